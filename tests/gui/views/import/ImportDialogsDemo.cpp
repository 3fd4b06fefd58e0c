// A manual check of the import dialogs: dialmap_import_demo [tool|map|confirm|add|overwrite]
// shows one dialog on the demo address book and a small CSV file. The interface language
// follows the locale.
#include "core/book/DemoBook.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/image/ImageContext.h"
#include "core/platform/CodePage.h"
#include "gui/views/import/CDlgDialImport.h"
#include "gui/views/import/CDlgImportAdd.h"
#include "gui/views/import/CDlgImportConfirm.h"
#include "gui/views/import/CDlgImportOverwrite.h"
#include "gui/views/import/CDlgImportTool.h"
#include "gui/widgets/CMessageBoxPresenter.h"
#include "gui/widgets/InterfaceTranslation.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

using namespace dialmap;

// Prepares an image, a book and a CSV file on disk, then shows the dialog named on the command
// line. Any name without a branch, and no name at all, gives the confirm dialog.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallInterfaceTranslation(app);
    CMessageBoxPresenter presenter;
    const char* which = argc > 1 ? argv[1] : "confirm";
    const bool japanese = IsJapaneseInterface();

    SeparateImage data;
    // The order matters: the profile sets the limits, the limits size the items, and the demo book
    // needs those items before it can be written. Only then is there something to load.
    ApplyProfile(3, data.image, data.limits, data.profile);
    AllocateItems(data.image, data.limits);
    SeedDemoBook(data.image, japanese);
    DialBook book;
    LoadDialBook(data.image, book, japanese);
    ImportDialogSession session(book, data.image, ImportTarget::Abbreviated, data.tagMode,
                                &presenter);

    // The directory is deleted with its contents when this object is destroyed, so it has to stay
    // in scope until the event loop ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("addresses.csv"));
    {
        // The inner block closes the file at its end, so all data is written out before a dialog
        // opens the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Two rows have a usable fax number, one has a letter in it and one has none, so the
        // import has good and doubtful rows to show. The Japanese header has one more column than
        // the English one.
        const QString text = japanese ? QString::fromUtf8("宛先,索引,FAX番号,速度,予備,モード\r\n"
                                                          "関西支店,か,06-1234-5678,,,通常\r\n"
                                                          "名古屋営業所,な,052-987-6543,,,通常\r\n"
                                                          "札幌出張所,さ,011-x,,,通常\r\n"
                                                          "福岡倉庫,ふ,,,,通常\r\n")
                                      : QStringLiteral("Name,Fax,Speed,Spare,Mode\r\n"
                                                       "Osaka Branch,06-1234-5678,,,Normal\r\n"
                                                       "Nagoya Sales,052-987-6543,,,Normal\r\n"
                                                       "Sapporo Desk,011-x,,,Normal\r\n"
                                                       "Fukuoka Store,,,,Normal\r\n");
        // Written as bytes of the interface code page. The file is not opened in text mode, so the
        // line ends go out just as they are spelled above.
        file.write(QByteArray::fromStdString(FromUnicode(text)));
    }

    std::unique_ptr<QDialog> dialog;
    if (std::strcmp(which, "tool") == 0) {
        dialog = std::make_unique<CDlgImportTool>();
    } else if (std::strcmp(which, "map") == 0) {
        dialog = std::make_unique<CDlgDialImport>(path, session);
    } else if (std::strcmp(which, "overwrite") == 0) {
        dialog = std::make_unique<CDlgImportOverwrite>(session, 4);
    } else {
        // The column count must match the header written above: six in Japanese, five in English.
        ImportSource source{path, ImportKind::Csv, DefaultColumnMap(japanese ? 6 : 5, japanese),
                            false};
        auto confirm = std::make_unique<CDlgImportConfirm>(source, session);
        // Reads the file into rows. The add dialog needs them as well, so the confirm dialog is
        // built and loaded for both.
        confirm->Load();
        if (std::strcmp(which, "add") == 0) {
            // The confirm dialog is destroyed at the end of this branch when add is chosen, so its
            // rows are copied out first. Being static, the copy outlasts the block and is still
            // there while the add dialog is on screen.
            static std::vector<ImportRow> rows;
            rows = confirm->Rows();
            dialog = std::make_unique<CDlgImportAdd>(rows, session);
        } else {
            dialog = std::move(confirm);
        }
    }
    dialog->move(40, 40);
    dialog->show();
    return app.exec();
}
