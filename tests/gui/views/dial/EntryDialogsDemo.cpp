// A manual check of the entry dialogs: dialmap_entry_demo [entry|onetouch|detail|picker|selectno|
// newdial] shows one dialog on an example entry. The interface language follows the locale.
#include "core/image/ImageContext.h"
#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "gui/views/common/CDlgDialDetail.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/common/CDlgSearchChar.h"
#include "gui/views/dial/CDlgNewDial.h"
#include "gui/views/dial/CDlgSelectNo.h"
#include "gui/widgets/CMessageBoxPresenter.h"
#include "gui/widgets/InterfaceTranslation.h"

#include <QApplication>
#include <cstring>

using namespace dialmap;

// Builds the one dialog named on the command line and runs the event loop until it is closed. An
// unknown name ends in the entry dialog. The name onetouch has no branch of its own: it also gets
// the entry dialog, with a different twin in the context.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallInterfaceTranslation(app);
    CMessageBoxPresenter presenter;
    const char* which = argc > 1 ? argv[1] : "entry";
    const bool japanese = IsJapaneseInterface();
    // No data: the default limits and profile state.
    const SeparateImage data;

    EntryDialogContext context;
    context.twin = std::strcmp(which, "onetouch") == 0 ? EntryTwin::OneTouch : EntryTwin::Abbr;
    // One flag for each of 200 numbers, 1 meaning taken. Indexes 0 and 1 are taken, so the example
    // number 0002 is free and can be accepted.
    context.registered.assign(200, 0);
    context.registered[0] = context.registered[1] = 1;
    DialEntryFields fields;
    fields.number = "0002";
    // The fields hold text in the interface code page, not Unicode, hence the conversion of the
    // Japanese name.
    fields.name = japanese ? FromUnicode(QString::fromUtf8("かんとう営業所")) : "Kanto Office";
    fields.faxNumber = "03-1234-5678";
    fields.speed = 1;
    fields.searchChar = japanese ? 6 : 0;
    fields.detail = {2, "", "", "1234", ""};

    // Declared after the presenter and the context, so it is destroyed before them. It must live
    // until exec returns, because show does not block.
    std::unique_ptr<QDialog> dialog;
    if (std::strcmp(which, "detail") == 0)
        dialog = std::make_unique<CDlgDialDetail>(CDlgDialDetail::kAbbrDialogId, fields.detail,
                                                  EncKeyRange{}, &presenter);
    else if (std::strcmp(which, "picker") == 0)
        dialog = std::make_unique<CDlgSearchChar>(6);
    else if (std::strcmp(which, "selectno") == 0)
        dialog = std::make_unique<CDlgSelectNo>(EntryTwin::Abbr, context.registered, &presenter);
    else if (std::strcmp(which, "newdial") == 0)
        dialog = std::make_unique<CDlgNewDial>(data.profile.featureSwitches);
    else
        dialog = std::make_unique<CDlgDialEntry>(
            context, fields, CDlgDialEntry::DisplayOf(data.limits, japanese, data.tagMode),
            &presenter);
    dialog->move(40, 40);
    dialog->show();
    return app.exec();
}
