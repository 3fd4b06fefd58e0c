/*
 * Runs the commands on the whole address book: each loads a fresh DialBook from the image, then
 * lists its problems, prints it or writes it to a file. The commands read the image and leave it
 * unchanged, so edits still pending in a view do not appear until they are written back. Export
 * and PDF take the same path: ask for a file name, build the bytes, write them, then report a
 * failure as a message or a success through the status callback.
 */
#include "gui/views/check/CBookTools.h"

#include "core/book/DialBook.h"
#include "core/document/FileFolders.h"
#include "core/format/BookExport.h"
#include "core/format/ImportRow.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CheckedFile.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/shell/ViewServices.h"
#include "gui/views/check/BookPrinter.h"
#include "gui/views/check/CDlgBookList.h"
#include "gui/views/check/CheckTexts.h"
#include "gui/widgets/CFileDialogChooser.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

using namespace dialmap;

namespace {

// The help page of the export options.
constexpr int kExportDialogId = 2003;

} // namespace

CBookTools::CBookTools(ImageContext image) : m_image(image) {}

// Both pointers are kept without ownership and have to stay valid for as long as a command can
// run.
void CBookTools::SetFrame(QWidget* window, EntrySelector* navigation) {
    m_window = window;
    m_navigation = navigation;
}

void CBookTools::CheckData() {
    const bool japanese = IsJapaneseInterface();
    auto book = std::make_unique<DialBook>();
    LoadDialBook(m_image.image, *book, japanese);
    // The check works on the image itself; the book loaded above serves to turn its entries and
    // problems into text.
    const std::vector<CheckProblem> problems = CheckBook(m_image.image, japanese);
    std::vector<CDlgBookList::Row> rows;
    // Besides its two visible texts a row carries the tree entry and the list index of the
    // problem, the place the report can lead to through m_navigation.
    for (const CheckProblem& p : problems)
        rows.push_back({checktext::EntryText(*book, p.entry), checktext::ProblemText(*book, p),
                        checktext::TreeEntryOf(p.entry), checktext::ListIndexOf(p.entry)});
    // The count is passed to tr as a number, which lets a translation choose its plural form: 3
    // problems replace %n with 3. The dialog also opens when there are none, to say so.
    const QString summary =
        problems.empty() ? tr("Nothing was found that the device would refuse or misdial.")
                         : tr("%n problem(s) that the device would refuse or misdial:", nullptr,
                              int(problems.size()));
    CDlgBookList dialog(tr("Check Data"), summary, {tr("Entry"), tr("Problem")}, rows, m_navigation,
                        m_window);
    dialog.setObjectName(QStringLiteral("checkReportDialog"));
    dialog.exec();
}

void CBookTools::ExportData() {
    QDialog options(m_window);
    Ui::CDlgExport form;
    form.setupUi(&options);
    InstallHelpTopic(&options, kExportDialogId);
    QObject::connect(form.buttonBox, &QDialogButtonBox::accepted, &options, &QDialog::accept);
    QObject::connect(form.buttonBox, &QDialogButtonBox::rejected, &options, &QDialog::reject);
    auto book = std::make_unique<DialBook>();
    // Loading and exporting share these rules, so the book is read with the same language setting
    // that the CSV is written with.
    const ImportRules rules = MakeImportRules(InterfaceCodePage(), m_image.limits);
    LoadDialBook(m_image.image, *book, rules.japanese);
    // With no abbreviated dials that choice is disabled and the dial list is checked instead;
    // otherwise a disabled button could stay checked and the export would be of an empty list.
    form.abbrButton->setEnabled(!book->abbr.empty());
    if (book->abbr.empty())
        form.dialButton->setChecked(true);
    if (options.exec() != QDialog::Accepted)
        return;

    ExportOptions chosen;
    chosen.list = form.dialButton->isChecked() ? ImportTarget::Dial : ImportTarget::Abbreviated;
    chosen.encoding =
        form.utf8Button->isChecked() ? ExportEncoding::Utf8Bom : ExportEncoding::CodePage;
    chosen.includeSecrets = form.passwordsBox->isChecked();
    chosen.search = {m_image.limits.searchCharMode != 0, m_image.tagMode};

    CFileDialogChooser platform;
    platform.SetOwner(m_window);
    // The platform chooser is built in any case and stands in when no other was set. It is a local
    // declared before the reference, so the reference stays valid to the end of the method.
    FileChooser& chooser = m_chooser ? *m_chooser : platform;
    FileChooser::Request request;
    request.filter = ToUnicode(Str(StrId::FT_CSV));
    request.kind = FileKind::Export;
    request.folder = FileFolders::DefaultFolder();
    request.proposedName = chosen.list == ImportTarget::Dial ? QStringLiteral("dials.csv")
                                                             : QStringLiteral("abbreviated.csv");
    request.defaultSuffix = QStringLiteral("csv");
    const std::optional<QString> path = chooser.ChooseSaveFile(request);
    // No path means the user cancelled: the command ends without a file, a message or a status
    // text.
    if (!path)
        return;
    const std::string file = ExportCsv(*book, rules, chosen);
    // A file that includes the secrets is written with the private file mode; without them the
    // default permissions apply.
    FileWriteOptions write;
    if (chosen.includeSecrets)
        write.permissions = kPrivateFileMode;
    // The view does not copy the text, so the string has to live until the write returns. The
    // length is passed along, so the text is not cut at a zero byte.
    const FileWriteResult written =
        WriteFileChecked(*path, QByteArrayView(file.data(), qsizetype(file.size())), write);
    if (!written) {
        ShowMessage(m_messages,
                    written.diskFull() ? MessageCode::DiskFull : MessageCode::FileWriteFailed);
        return;
    }
    // Reached after a successful write. The callback may be unset, and calling an empty
    // std::function would throw.
    if (m_status)
        m_status(tr("Exported to %1").arg(QDir::toNativeSeparators(*path)));
}

namespace {

std::unique_ptr<DialBook> LoadedBook(const ImageContext& image) {
    auto book = std::make_unique<DialBook>();
    LoadDialBook(image.image, *book, IsJapaneseInterface());
    return book;
}

} // namespace

// The preview asks for a new painting whenever its page settings change, so PrintBook can run
// several times on the one book loaded here. Book and printer are declared before the preview,
// which uses both without owning them, and are therefore destroyed after it.
void CBookTools::PrintPreview() {
    const auto book = LoadedBook(m_image);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, m_window);
    preview.setObjectName(QStringLiteral("printPreviewDialog"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&book](QPrinter* target) { PrintBook(*book, *target); });
    preview.exec();
}

void CBookTools::Print() {
    const auto book = LoadedBook(m_image);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_window);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The dialog puts the user's choices into the printer object, so the book has to be laid out
    // after it closes and on that same printer.
    if (dialog.exec() == QDialog::Accepted)
        PrintBook(*book, printer);
}

void CBookTools::SaveAsPdf() {
    CFileDialogChooser platform;
    platform.SetOwner(m_window);
    FileChooser& chooser = m_chooser ? *m_chooser : platform;
    FileChooser::Request request;
    // Description and pattern are separated by bars, which a translation has to keep.
    request.filter = tr("PDF file (*.pdf)|*.pdf|");
    request.kind = FileKind::Pdf;
    request.folder = FileFolders::DefaultFolder();
    request.proposedName = QStringLiteral("address-book.pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = chooser.ChooseSaveFile(request);
    if (!path)
        return;
    // Laid out after a path is chosen, so a cancelled dialog costs no work. The temporary book
    // lives until BookPdf returns, and the byte array owns its data.
    const QByteArray pdf = BookPdf(*LoadedBook(m_image));
    const FileWriteResult written = WriteFileChecked(*path, pdf);
    // A full disk gets its own message, since the user can do something about it; other failures
    // share the general one.
    if (!written) {
        ShowMessage(m_messages,
                    written.diskFull() ? MessageCode::DiskFull : MessageCode::FileWriteFailed);
        return;
    }
    if (m_status)
        m_status(tr("PDF saved to %1").arg(QDir::toNativeSeparators(*path)));
}
