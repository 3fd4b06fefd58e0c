/*
 * Carries the open data through its life: new, opened, edited, undone, saved and closed. The image
 * in m_context is shared with the undo history, while the path, title and modified flag are kept
 * here and announced by signals. Opening reads into a separate image, closes the current data, and
 * only then adopts what was read. Steps that need an answer return an Outcome that holds the
 * question and its continuation, so control comes back here later. Save and undo first let the
 * host settle pending edits, and stop if it refuses.
 */
#include "core/document/Document.h"

#include "core/document/FileFolders.h"
#include "core/document/RecentFileList.h"
#include "core/document/UnsavedDataQuestion.h"
#include "core/format/DataFile.h"
#include "core/format/NewData.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <utility>

namespace dialmap {

namespace {

Notice WithPath(MessageCode code, const QString& path) {
    return {code, FromUnicode(QDir::toNativeSeparators(path))};
}

} // namespace

Document::Document(const ImageContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_today([] { return QDate::currentDate(); }),
      m_writer([](const QString& path, const DeviceImage& image) { SaveDataFile(path, image); }),
      m_history(context.image), m_title(UntitledTitle()) {
    connect(&m_history, &UndoHistory::changed, this, &Document::historyChanged);
}

// Null selects the document's own neutral host, so the code here calls m_host without a null
// check. SetStartPage works the same way.
void Document::SetHost(DocumentHost* host) {
    m_host = host ? host : &m_neutralHost;
}

void Document::SetStartPage(StartPageLink* startPage) {
    m_startPage = startPage ? startPage : &m_ownStartPage;
}

// An empty writer restores SaveDataFile. Calling an empty std::function would throw
// std::bad_function_call, which OnSaveDocument does not catch.
void Document::SetFileWriter(FileWriter writer) {
    m_writer = writer ? std::move(writer) : [](const QString& path, const DeviceImage& image) {
        SaveDataFile(path, image);
    };
}

// The history is told before the early return, so it is updated even when the flag already has the
// wanted value. A change made while the history is not recording makes it forget its saved state,
// so undo cannot report that state as reached again.
void Document::SetModified(bool modified) {
    if (!modified)
        m_history.MarkSaved();
    else if (!m_history.Recording())
        m_history.ForgetSavedState();
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void Document::SetCurrentDataPath(const QString& path) {
    m_currentDataPath = path;
}

// Month, then day, two digits each: 5 March gives "fdt0305". The year is not part of the name, so
// the same name returns every year.
QString Document::DefaultName(const QDate& date) {
    return QString::asprintf("fdt%02d%02d", date.month(), date.day());
}

QString Document::UntitledTitle() {
    return ToUnicode(Str(StrId::ST_UNTITLED));
}

QString Document::DataFileExtension() {
    return ToUnicode(Str(StrId::EXT_KVB));
}

QString Document::DataFileFilter() {
    return ToUnicode(Str(StrId::FT_KVB)) + '|';
}

QString Document::SaveFileFilter() {
    return QStringLiteral("FAX Data Files (*.kvb)|*.kvb|");
}

void Document::SetTitle(const QString& title) {
    m_title = title;
    emit titleChanged(title);
}

void Document::SetPathName(const QString& path, bool addToRecentFiles) {
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentFiles && m_recent) {
        m_recent->Add(m_pathName);
        m_recent->Save();
    }
}

// Resets the bookkeeping only; the image is the caller's business. The history is cleared first,
// so that SetModified(false) marks the emptied history as the saved state.
void Document::NewDocument() {
    m_history.Clear();
    m_pathName.clear();
    SetTitle(UntitledTitle());
    SetModified(false);
}

bool Document::Undo() {
    return Restore(&UndoHistory::Undo);
}

bool Document::Redo() {
    return Restore(&UndoHistory::Redo);
}

bool Document::Restore(bool (UndoHistory::*step)()) {
    // The || keeps the order: when the host refuses to settle its edits, the history does not
    // move.
    if (!m_host->SettlePendingEdits() || !(m_history.*step)())
        return false;
    viewEdited = 0;
    // Set directly: SetModified(true) would forget the saved state the history just left.
    const bool wasModified = std::exchange(m_modified, !m_history.AtSavedState());
    // The host is told after m_modified is set, so it already sees the new state. Undoing back to
    // the saved state ends with modifiedChanged(false).
    m_host->ImageRestored();
    if (m_modified != wasModified)
        emit modifiedChanged(m_modified);
    return true;
}

// With unsaved changes nothing is released yet: the data stay until CloseWithAnswer runs. The
// continuation holds a plain this, so the document must outlive the Outcome.
Outcome Document::CloseData() {
    if (!m_modified) {
        ResetData();
        return Outcome::Done();
    }
    // The question names the file of the "Saved File" field, as the document's title does.
    return Outcome::Ask(UnsavedDataQuestion(m_startPage->SavedFile()),
                        [this](MessageAnswer answer) { return CloseWithAnswer(answer); });
}

Outcome Document::CloseWithAnswer(MessageAnswer answer) {
    Outcome saved = Outcome::Done();
    switch (answer) {
    case MessageAnswer::Yes:
        saved = Save();
        // The modified flag tells whether the save succeeded, since OnSaveDocument clears it only
        // after a complete write. A cancelled Save As or a failed write therefore keeps the data
        // open.
        if (m_modified) {
            saved.done = false;
            return saved;
        }
        break;
    case MessageAnswer::No:
        break;
    default:
        return Outcome::Stopped();
    }
    ResetData();
    saved.done = true;
    return saved;
}

void Document::ResetData() {
    m_context.image.clearConnection();
    if (m_context.image.hasItems()) {
        // The host lets go of its edit arrays before the items are freed.
        m_host->ReleaseEditArrays();
        FreeItems(m_context.image);
    }
    viewEdited = 0;
    m_startPage->ClearConnected();
    m_dataLoaded = false;
    NewDocument();
}

// Without a folder of its own the dialog starts where the last data file was, else in the
// user's documents folder (the program's own folder is no place for data here).
QString Document::ProposedSaveName() const {
    if (m_title == UntitledTitle())
        return DefaultName(m_today());
    const QFileInfo current(m_pathName.isEmpty() ? m_title : m_pathName);
    return current.isAbsolute() ? current.absoluteFilePath() : current.fileName();
}

QString Document::DialogFolder() const {
    // In order of preference: this document's folder, that of the last data file, that of the
    // first recent file. Only the folder has to exist, not the file; empty and relative paths are
    // passed over.
    QStringList candidates{m_pathName, m_currentDataPath};
    if (m_recent && !m_recent->Entries().isEmpty())
        candidates.append(m_recent->Entries().first());
    for (const QString& path : candidates) {
        const QFileInfo info(path);
        if (!path.isEmpty() && info.isAbsolute() && info.absoluteDir().exists())
            return info.absolutePath();
    }
    return FileFolders::DefaultFolder();
}

Outcome Document::FileOpen() {
    if (!m_chooser)
        return Outcome::Stopped();
    FileChooser::Request request;
    request.filter = DataFileFilter();
    request.folder = DialogFolder();
    request.kind = FileKind::DataFile;
    const std::optional<QString> chosen = m_chooser->ChooseOpenFile(request);
    if (!chosen || chosen->isEmpty())
        return Outcome::Stopped();
    return OpenFile(*chosen);
}

Outcome Document::OpenFile(const QString& path) {
    // A file of another type is never read, and the data open now stays as it is.
    if (QFileInfo(path).suffix().compare(DataFileExtension(), Qt::CaseInsensitive) != 0)
        return Outcome::Failed(WithPath(MessageCode::FileInvalidSelection, path));
    return OpenDataFile(path);
}

Outcome Document::OpenRecentFile(int index) {
    if (!m_recent || index < 0 || index >= m_recent->Entries().size())
        return Outcome::Stopped();
    // A copy, because a successful open adds the path to the recent list and may change the entry
    // at this index.
    const QString path = m_recent->Entries().at(index);
    bool unreadable = false;
    Outcome opened = ReadAndOpen(path, &unreadable);
    // A recent file that cannot be opened leaves the list, as in every desktop program.
    if (unreadable) {
        m_recent->Remove(int(m_recent->Entries().indexOf(path)));
        m_recent->Save();
    }
    return opened;
}

Outcome Document::OpenDataFile(const QString& path) {
    return ReadAndOpen(path, nullptr);
}

Outcome Document::ReadAndOpen(const QString& path, bool* unreadable) {
    m_openedPath = path;
    // The file is read into an image of its own: the data open now is given up only for a file
    // that read completely, and only after the question about unsaved changes.
    auto staged = std::make_shared<SeparateImage>();
    // The shared pointer is captured by the continuation below, so the image that was read lives
    // on while the question about unsaved changes waits for its answer.
    const DataFileStatus read = ReadDataFile(path, staged->Context());
    if (read != DataFileStatus::Ok) {
        if (unreadable)
            *unreadable = true;
        return Outcome::Failed(OpenFailure(read, path));
    }
    return CloseData().AndThen([this, path, staged] { return Adopt(path, *staged); });
}

Outcome Document::Adopt(const QString& path, SeparateImage& staged) {
    m_context.image = std::move(staged.image);
    // Limits, profile and tag mode belong to the image that was read and must change together with
    // it.
    m_context.limits = staged.limits;
    m_context.profile = staged.profile;
    m_context.tagMode = staged.tagMode;
    m_context.image.clearConnection();
    m_startPage->ClearConnectionState();
    SetCurrentDataPath(path);
    AfterOpen(path);
    SetPathName(path, true);
    // Comes last, so that a modified flag raised by listeners while they refresh in AfterOpen does
    // not remain.
    SetModified(false);
    return Outcome::Done();
}

Notice Document::OpenFailure(DataFileStatus status, const QString& path) {
    switch (status) {
    case DataFileStatus::NotFound:
        return WithPath(MessageCode::FileNotFound, path);
    case DataFileStatus::CannotOpen:
        return MessageCode::FileOpenFailed;
    case DataFileStatus::Ok:
    case DataFileStatus::NotDataFile:
    case DataFileStatus::Damaged:
    case DataFileStatus::NotRegular:
    case DataFileStatus::TooLarge:
        break;
    }
    return WithPath(MessageCode::FileInvalid, path);
}

void Document::AfterOpen(const QString& path) {
    // Set before the signal, so that listeners already find the data marked as loaded.
    m_dataLoaded = true;
    emit dataReplaced();
    m_host->SelectOwnInformation();
    m_startPage->SetSavedFile(path);
    m_startPage->SetOfflineMode(true);
}

// A title equal to today's default name counts as not yet chosen, with or without the extension
// and in any case. On 5 March a document titled "fdt0305" makes Save ask for a name; on 6 March it
// no longer does.
bool Document::DefaultNameNeeded() const {
    if (m_title == UntitledTitle())
        return true;
    const QString name = DefaultName(m_today());
    QString stem = m_title;
    const QString extension = '.' + DataFileExtension();
    if (stem.endsWith(extension, Qt::CaseInsensitive))
        stem.chop(extension.size());
    return stem.compare(name, Qt::CaseInsensitive) == 0;
}

Outcome Document::Save() {
    if (!m_host->SettlePendingEdits())
        return Outcome::Stopped();
    // A path that is not absolute was never written (the default name of a cancelled Save As):
    // writing to it would put the file wherever the program happens to run, so ask for one.
    if (DefaultNameNeeded() || !QFileInfo(m_pathName).isAbsolute())
        return DoSave(QString());
    return DoSave(m_pathName);
}

Outcome Document::SaveAs() {
    if (!m_host->SettlePendingEdits())
        return Outcome::Stopped();
    return DoSave(QString());
}

// An empty PATH asks for one, offering the current path or title.
Outcome Document::DoSave(const QString& path) {
    QString target = path;
    if (target.isEmpty()) {
        if (!m_chooser)
            return Outcome::Stopped();
        FileChooser::Request request;
        request.filter = SaveFileFilter();
        request.folder = DialogFolder();
        request.kind = FileKind::DataFile;
        request.defaultSuffix = DataFileExtension();
        request.proposedName = ProposedSaveName();
        const std::optional<QString> chosen = m_chooser->ChooseSaveFile(request);
        if (!chosen || chosen->isEmpty())
            return Outcome::Stopped();
        target = *chosen;
        // A name typed without a suffix gets the data file extension; any other suffix is kept as
        // chosen.
        if (QFileInfo(target).suffix().isEmpty())
            target += '.' + DataFileExtension();
    }
    Outcome saved = OnSaveDocument(target);
    // Path, title and recent list change only after a successful write, so a failed Save As leaves
    // the document under its old name.
    if (saved.done)
        SetPathName(target, true);
    return saved;
}

Outcome Document::OnSaveDocument(const QString& path) {
    // This acts on the image itself before writing, so its effect remains even when the write
    // fails.
    MarkReceivedToSend(m_context.image);
    m_host->BeginWait();
    try {
        m_writer(path, m_context.image);
    } catch (const FileWriteError& error) {
        m_host->EndWait();
        return Outcome::Failed(error.kind == FileWriteError::DiskFull
                                   ? MessageCode::DiskFull
                                   : MessageCode::FileWriteFailed);
    }
    m_startPage->SetSavedFile(path);
    viewEdited = 0;
    SetModified(false);
    m_host->EndWait();
    return Outcome::Done();
}

// Does not ask about unsaved changes; a caller that wants the question must go through CloseData
// first. When CreateNewData fails, path, title and history stay as they were.
bool Document::StartNewData(int profile) {
    if (!CreateNewData(profile, m_context))
        return false;
    m_context.image.clearConnection();
    m_startPage->ClearConnectionState();
    NewDocument();
    // Must follow NewDocument, which clears the flag: new data count as unsaved from the start.
    SetModified(true);
    m_dataLoaded = true;
    emit dataReplaced();
    m_host->SelectOwnInformation();
    return true;
}

} // namespace dialmap
