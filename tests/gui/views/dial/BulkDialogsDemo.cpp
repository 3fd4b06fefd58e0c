// A manual check of the bulk dialogs on the demo book: dialmap_bulk_demo [multiedit|dialedit|
// replace|sort|dialsort]. The interface language follows the locale.
#include "core/book/DemoBook.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/image/ImageContext.h"
#include "core/platform/CodePage.h"
#include "gui/views/dial/CDlgMultiEdit.h"
#include "gui/views/dial/CDlgReplace.h"
#include "gui/views/dial/CDlgSort.h"
#include "gui/widgets/CMessageBoxPresenter.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/InterfaceTranslation.h"

#include <QApplication>
#include <cstring>

using namespace dialmap;

// Builds an image, loads the book from it and shows the one dialog named by the argument.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallInterfaceTranslation(app);
    CMessageBoxPresenter presenter;
    const char* which = argc > 1 ? argv[1] : "multiedit";
    const bool japanese = IsJapaneseInterface();
    SeparateImage data;
    // The order is fixed: the profile sets the limits, the limits size the items, and the seed
    // needs the items allocated before the book can be loaded.
    ApplyProfile(3, data.image, data.limits, data.profile);
    AllocateItems(data.image, data.limits);
    SeedDemoBook(data.image, japanese);
    // Being static, the book stays off the stack and outlives the dialog, which is destroyed when
    // main returns.
    static DialBook book;
    LoadDialBook(data.image, book, japanese);

    std::unique_ptr<QDialog> dialog;
    // The two lengths handed to the dialogs are one below the book's limits.
    const CDlgMultiEdit::Display display{japanese,
                                         {book.limits.searchCharMode != 0, 0},
                                         book.limits.dialNameLen - 1,
                                         book.limits.faxNumberDigits - 1,
                                         NameRuleOf(book.limits)};
    if (std::strcmp(which, "replace") == 0) {
        dialog = std::make_unique<CDlgReplace>(display.nameBytes, display.faxDigits,
                                               display.nameRule, &presenter);
    } else if (std::strcmp(which, "sort") == 0 || std::strcmp(which, "dialsort") == 0) {
        const bool abbr = std::strcmp(which, "sort") == 0;
        // Kept as its own type until the buffer is set up, because ToBuffer cannot be called
        // through the QDialog pointer.
        auto sort = std::make_unique<CDlgSort>(book, abbr ? SortTwin::Abbr : SortTwin::Dial,
                                               SearchCharStyle{true, 0}, &presenter);
        // One entry waiting in the buffer, a free number chosen for it.
        auto* dials = sort->findChild<CSortListCtrl*>("dialList");
        // Row 2 in the abbreviated list and row 1 in the dial list both stand for number 2, since
        // dials count from 1.
        dials->SelectRow(abbr ? 2 : 1);
        // Works on the selected row, so the selection comes first. It is cleared afterwards
        // because SelectRow would only add to it.
        sort->ToBuffer();
        dials->clearSelection();
        dials->SelectRow(9);
        dialog = std::move(sort);
    } else {
        // Anything but dialedit ends up here as the abbreviated dialog, including a misspelt
        // argument.
        const bool abbr = std::strcmp(which, "dialedit") != 0;
        const std::vector<int> selected =
            abbr ? std::vector<int>{0, 1, 7} : std::vector<int>{0, 1, 4};
        const MultiEditValues values =
            abbr ? PrefillAbbrMultiEdit(book, selected) : PrefillDialMultiEdit(book, selected);
        // The kind of entry, the prefilled values and the availability all depend on the same flag
        // and must change together.
        dialog = std::make_unique<CDlgMultiEdit>(
            abbr ? EntryTwin::Abbr : EntryTwin::OneTouch, values,
            abbr ? MultiEditAvailability{} : DialMultiEditAvailability(book, selected), display,
            EncKeyRangeOf(book.limits), &presenter);
    }
    dialog->move(40, 40);
    dialog->show();
    return app.exec();
}
