// A manual check of the form views: the main frame with an image built in code (own
// information, network fax settings and the demo address book), as if it had been received.
// Usage: dialmap_views_demo [entry] [profile] [check|whereused N|pdf FILE|message CODE [TEXT]]
// (entry 4, 10, 12 or 14, profile 0 to 4; the abbreviated dials need profile 3). "check" plants
// a group that lists a free abbreviated dial and opens the check report; "whereused N" opens
// where used for the abbreviated dial N; "pdf FILE" writes the printed book to FILE and ends;
// "message CODE" shows that catalogue message (with TEXT before it for the codes that take one).
// The interface language follows the locale as in the editor.
#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/book/MemberTokens.h"
#include "core/document/Document.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/messages/MessageCatalogue.h"
#include "core/navigation/CommandIds.h"
#include "core/platform/CheckedFile.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"
#include "gui/app/EditorComposition.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/views/check/BookPrinter.h"
#include "gui/views/own/CDlgOwnInfo.h"
#include "gui/widgets/CMessageBoxPresenter.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/FocusFrameStyle.h"
#include "gui/widgets/InterfaceTranslation.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstring>

using namespace dialmap;

namespace {

// The editor's image: new data of PROFILE as if received.
void BuildImage(const ImageContext& context, int profile) {
    ApplyProfile(profile, context.image, context.limits, context.profile);
    AllocateItems(context.image, context.limits);
    DeviceImage& image = context.image;
    const bool japanese = IsJapaneseInterface();
    SeedDemoStation(image, context.limits, japanese);
    image.netfax().setText(layout::NetfaxPassword, "not-a-real-secret");
    SeedDemoBook(image, japanese);

    for (int id : {IMG_NETWORK, IMG_OWN_NUMBER, IMG_OWN_NAME, IMG_OWN_ID, IMG_REMOTE_SW,
                   IMG_PERMIT_NUMBER, IMG_PERMIT_ID, IMG_NETFAX, IMG_PERMIT_NUMBER_2, IMG_DIAL,
                   IMG_DIAL_MEMBERS, IMG_ENC_BOX, IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY})
        image.items[size_t(id)].received = 1;
    if (image.abbrCount() > 0)
        image.items[IMG_ABBR].received = 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFocusFrameStyle();
    const int entry = argc > 1 ? std::atoi(argv[1]) : CDlgOwnInfo::kEntryIndex;
    const int profile = argc > 2 ? std::atoi(argv[2]) : 4;
    InstallInterfaceTranslation(app);
    CMessageBoxPresenter presenter;

    EditorComposition editor(nullptr, &presenter);
    const ImageContext context = editor.image();
    BuildImage(context, profile);
    const char* action = argc > 3 ? argv[3] : "";
    if (std::strcmp(action, "pdf") == 0 && argc > 4) {
        DialBook book;
        LoadDialBook(context.image, book, IsJapaneseInterface());
        return WriteFileChecked(QString::fromLocal8Bit(argv[4]), BookPdf(book)) ? 0 : 1;
    }
    if (std::strcmp(action, "check") == 0) {
        // Group dial 30 of abbreviated dial 150, which is free.
        auto group = context.image.dial(29);
        group.setRegistered(1);
        group.setKind(3);
        group.setIndex(29);
        PackName("SALES TEAM", group.name().first(size_t(context.limits.dialNameLen)), 0, false);
        PackMemberList("E296E200", group.number().first(size_t(context.limits.memberListLen)));
    }
    editor.document().document().SetDataLoaded(true);
    CMainFrame* frame = editor.CreateFrame();
    frame->resize(1100, 700);
    frame->show();
    frame->ExecuteCommand(cmd::kStartup);
    frame->treePane()->SelectEntry(entry);
    if (std::strcmp(action, "check") == 0)
        QTimer::singleShot(300, frame, [frame] { frame->ExecuteCommand(cmd::kCheckData); });
    if (std::strcmp(action, "message") == 0 && argc > 4) {
        // One catalogue message over the frame, to look at its layout in both languages.
        const int code = std::atoi(argv[4]);
        const std::string text = argc > 5 ? FromUnicode(QString::fromLocal8Bit(argv[5])) : "";
        QTimer::singleShot(300, frame, [&presenter, code, text] {
            if (text.empty())
                ShowMessage(&presenter, code);
            else
                ShowMessageWithText(&presenter, code, text);
        });
    }
    if (std::strcmp(action, "whereused") == 0 && argc > 4) {
        const int number = std::atoi(argv[4]);
        QTimer::singleShot(300, frame, [frame, number] {
            auto* list = frame->findChild<CSortListCtrl*>("abbrList");
            if (!list || list->FindRowByNumber(number) < 0)
                return;
            list->topLevelItem(list->FindRowByNumber(number))->setSelected(true);
            if (auto* action = list->findChild<QAction*>("whereUsedAction"))
                action->trigger();
        });
    }
    return app.exec();
}
