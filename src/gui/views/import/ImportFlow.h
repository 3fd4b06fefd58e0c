#pragma once

#include "core/book/DialBook.h"
#include "core/format/ImportSession.h"
#include "core/messages/MessageCatalogue.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;
namespace dialmap {
class DeviceImage;
class FileChooser;
struct ImageContext;
} // namespace dialmap

// What the import dialogs work on: the calling list's import session (its dial book with the
// unapplied edits, the image and the list the rows go to) and the presenter their messages go
// to. The dialogs write only the book; the list view refills itself afterwards.
struct ImportDialogSession : dialmap::ImportSession {
    ImportDialogSession(dialmap::DialBook& book, const dialmap::DeviceImage& image,
                        dialmap::ImportTarget target, int tagMode,
                        dialmap::MessagePresenter* messages);

    dialmap::MessagePresenter* messages = nullptr;

    // Shows a catalogue message on the session's presenter (null: none).
    dialmap::MessageAnswer Show(dialmap::MessageCode code) const;
};

// The sources the Import Tool offers, in its order: three kinds of file, vCard files, and the
// company directory (no file).
enum class ImportKind { Csv = 0, AddressText = 1, DataFile = 2, VCard = 3, Directory = 4 };

// The file dialog's filter ("description|pattern|") and the extension a file of KIND must have.
QString ImportFileFilter(ImportKind kind);
QString ImportExtension(ImportKind kind);
// Whether PATH ends in the extension of KIND, ignoring case.
bool ImportExtensionMatches(const QString& path, ImportKind kind);

// The rows of what a reader gave, in its order.
std::vector<dialmap::ImportRow> RowsOf(std::vector<dialmap::ImportRecord> records);

// What the calling list does when the import changed its book or the image.
struct ImportCallbacks {
    // Rows were added or written into the book (SESSION tells which entries).
    std::function<void(const dialmap::ImportSession& session)> placed;
    // The dials of another data file replaced those of the image: the book must be taken again.
    std::function<void()> dataFileImported;
};

// The Import button of a list: the Import Tool, the file dialog, the file checks (messages 10
// and 11), then the column map and the confirmation (CSV), the confirmation (address text,
// vCard) or the data-file import (message 73, and 50 when the file is of another device; a
// failed import changes nothing). For the directory: the directory dialog, then the
// confirmation. FILES null: the platform's file dialog.
void RunImport(QWidget* parent, dialmap::DialBook& book, const dialmap::ImageContext& image,
               dialmap::ImportTarget target, dialmap::MessagePresenter* messages,
               dialmap::FileChooser* files, const ImportCallbacks& callbacks);

class CSortListCtrl;
// After a placement: the rows of the entries written selected (rows are found by their number,
// the entry index plus FIRST_NUMBER), the first of them focused and in view.
void SelectImportedRows(CSortListCtrl* list, const std::vector<size_t>& written, int firstNumber);
// Adds what a placement repaired to what the list's earlier deletes repaired.
void MergeRepair(dialmap::RepairResult& into, const dialmap::RepairResult& from);
