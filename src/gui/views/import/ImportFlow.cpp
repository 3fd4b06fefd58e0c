/*
 * Takes an import from the choice of a source to the callback that tells the calling list what
 * changed. RunImport() decides the path: the directory has its own dialog and no file, a data file
 * replaces the dials of the image, and the other kinds hand one session to the dialogs that place
 * rows in the book. A callback runs only after its path has ended in success, so each early return
 * leaves the calling list as it is. SelectImportedRows() and MergeRepair() do the work that
 * follows a placement.
 */
#include "gui/views/import/ImportFlow.h"

#include "core/format/DataFileImport.h"
#include "core/format/ImageFile.h"
#include "core/image/DeviceImage.h"
#include "core/platform/CodePage.h"
#include "core/platform/SettingsFile.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/import/CDlgDialImport.h"
#include "gui/views/import/CDlgDirectoryImport.h"
#include "gui/views/import/CDlgImportConfirm.h"
#include "gui/views/import/CDlgImportTool.h"
#include "gui/widgets/CFileDialogChooser.h"
#include "gui/widgets/CSortListCtrl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace dialmap;

ImportDialogSession::ImportDialogSession(DialBook& book, const DeviceImage& image,
                                         ImportTarget target, int tagMode,
                                         MessagePresenter* messages)
    : ImportSession(book, image, target, tagMode, InterfaceCodePage()), messages(messages) {}

MessageAnswer ImportDialogSession::Show(MessageCode code) const {
    return ShowMessage(messages, code);
}

QString ImportFileFilter(ImportKind kind) {
    switch (kind) {
    case ImportKind::Csv:
        return ToUnicode(Str(StrId::FT_CSV));
    case ImportKind::AddressText:
        return ToUnicode(Str(StrId::FT_FDT));
    case ImportKind::VCard:
        return QCoreApplication::translate("ImportFlow", "vCard Files (*.vcf)") +
               QStringLiteral("|*.vcf|");
    case ImportKind::DataFile:
    // The directory has no file; it is named here only so that the switch covers the whole enum.
    // RunImport() branches off for it before it asks for a filter.
    case ImportKind::Directory:
        break;
    }
    return ToUnicode(Str(StrId::FT_KVB));
}

QString ImportExtension(ImportKind kind) {
    switch (kind) {
    case ImportKind::Csv:
        return QStringLiteral("csv");
    case ImportKind::AddressText:
        return QStringLiteral("fdt");
    case ImportKind::VCard:
        return QStringLiteral("vcf");
    case ImportKind::DataFile:
    case ImportKind::Directory:
        break;
    }
    return QStringLiteral("kvb");
}

bool ImportExtensionMatches(const QString& path, ImportKind kind) {
    // suffix() is the part after the last dot, without the dot: "list.old.CSV" gives "CSV" and
    // matches csv. A name without a dot gives an empty suffix and matches no kind.
    return QFileInfo(path).suffix().compare(ImportExtension(kind), Qt::CaseInsensitive) == 0;
}

// Takes the records by value and moves each row out, so a caller that passes them with std::move
// copies no row.
std::vector<ImportRow> RowsOf(std::vector<ImportRecord> records) {
    std::vector<ImportRow> rows;
    rows.reserve(records.size());
    for (ImportRecord& record : records)
        rows.push_back(std::move(record.row));
    return rows;
}

namespace {

// The directory dialog, then the confirmation of what it read.
void RunDirectoryImport(QWidget* parent, DialBook& book, const ImageContext& image,
                        ImportTarget target, MessagePresenter* messages,
                        const ImportCallbacks& callbacks) {
    ImportDialogSession session(book, image.image, target, image.tagMode, messages);
    CDlgDirectoryImport directory(session.rules, AppProfile(), parent);
    if (directory.exec() != QDialog::Accepted)
        return;
    ContactRows contacts = directory.TakeRows();
    // There is no path to read, so Load() is not called for this source; the rows are set directly
    // below.
    CDlgImportConfirm confirm(ImportSource{QString(), ImportKind::Directory, {}, false}, session,
                              parent);
    confirm.SetRows(RowsOf(std::move(contacts.records)));
    // Only the records were moved out of contacts above, so its two lists of skipped contacts are
    // still whole here.
    confirm.SetSkipped(contacts.withoutFax, contacts.broken, directory.Truncated());
    if (confirm.exec() == QDialog::Accepted && callbacks.placed)
        callbacks.placed(session);
}

bool CanRead(const QString& path) {
    // Turns away folders and missing paths; the trial open below then finds a file that may not be
    // read. The file closes when the QFile goes out of scope.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

void RunImport(QWidget* parent, DialBook& book, const ImageContext& image, ImportTarget target,
               MessagePresenter* messages, FileChooser* files, const ImportCallbacks& callbacks) {
    const auto show = [messages](MessageCode code) { return ShowMessage(messages, code); };
    CDlgImportTool tool(parent);
    if (tool.exec() != QDialog::Accepted)
        return;
    const ImportKind kind = tool.kind();
    if (kind == ImportKind::Directory) {
        RunDirectoryImport(parent, book, image, target, messages, callbacks);
        return;
    }

    CFileDialogChooser platformChooser;
    platformChooser.SetOwner(parent ? parent->window() : nullptr);
    // The chooser may point to the local object above, which therefore has to live until the path
    // has been returned.
    FileChooser* chooser = files ? files : &platformChooser;
    FileChooser::Request request;
    request.filter = ImportFileFilter(kind);
    // The chooser starts in the folder of the last import (kept in the settings file).
    request.folder = QDir::homePath();
    request.kind = FileKind::Import;
    const std::optional<QString> path = chooser->ChooseOpenFile(request);
    if (!path || path->isEmpty())
        return;
    // Reading is tested before the extension, so a file that fails both gets the message about
    // opening.
    if (!CanRead(*path)) {
        show(MessageCode::FileOpenFailed);
        return;
    }
    if (!ImportExtensionMatches(*path, kind)) {
        show(MessageCode::FileWrongType);
        return;
    }

    if (kind == ImportKind::DataFile) {
        // Asked before the file is touched, because this kind replaces dials in the image and has
        // no confirmation list in which the user could still back out.
        if (show(MessageCode::ConfirmOneTouchOverImport) != MessageAnswer::Ok)
            return;
        // The import either replaces the dials whole or leaves the image untouched; a refused
        // file leaves the list, its unapplied edits and the document flags as they were.
        const DialsImportResult result = ImportDialsFromDataFile(*path, image);
        if (result.status != DialsImportStatus::Ok) {
            show(MessageCode::ImportFileVersionMismatch);
            return;
        }
        // No session exists on this path, as the image was changed and not the book in hand; that
        // is why this callback takes no argument.
        if (callbacks.dataFileImported)
            callbacks.dataFileImported();
        return;
    }

    // Lives in this call only, and the placed callback gets it by reference, so whatever the list
    // needs later it has to copy.
    ImportDialogSession session(book, image.image, target, image.tagMode, messages);
    bool placed = false;
    if (kind == ImportKind::Csv) {
        CDlgDialImport map(*path, session, parent);
        placed = map.exec() == QDialog::Accepted;
    } else {
        CDlgImportConfirm confirm(ImportSource{*path, kind, {}, false}, session, parent);
        // When Load() fails, exec() is not reached: no empty confirmation opens and nothing counts
        // as placed.
        placed = confirm.Load() && confirm.exec() == QDialog::Accepted;
    }
    if (placed && callbacks.placed)
        callbacks.placed(session);
}

void SelectImportedRows(CSortListCtrl* list, const std::vector<size_t>& written, int firstNumber) {
    list->DeselectAll();
    QTreeWidgetItem* first = nullptr;
    for (const size_t index : written) {
        // The list may be sorted, so an index is not a row: index 4 with a first number of 1 is
        // looked up as number 5. An entry without a row is passed over.
        const int row = list->FindRowByNumber(int(index) + firstNumber);
        QTreeWidgetItem* item = row >= 0 ? list->topLevelItem(row) : nullptr;
        if (!item)
            continue;
        item->setSelected(true);
        // The first in the order of WRITTEN, which need not be the topmost row on the screen.
        if (!first)
            first = item;
    }
    if (first) {
        // NoUpdate moves the focus alone; a plain setCurrentItem() would also change the selection
        // just built.
        list->setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        list->scrollToItem(first);
    }
}

void MergeRepair(RepairResult& into, const RepairResult& from) {
    // The flags are or-ed so that a repair without changes does not clear what an earlier one
    // reported. The freed dials are appended as they come, without a check for duplicates.
    into.dialsChanged |= from.dialsChanged;
    into.relayBoxesChanged |= from.relayBoxesChanged;
    into.freedDials.insert(into.freedDials.end(), from.freedDials.begin(), from.freedDials.end());
}
