#pragma once

#include "core/document/FileChooser.h"
#include "core/document/StartPageLink.h"
#include "core/document/UndoHistory.h"
#include "core/format/DataFile.h"
#include "core/format/ImageFile.h"
#include "core/messages/MessageCatalogue.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace dialmap {

class RecentFileList;

// What the document asks of the main window and the application.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // Writes the edits of the view on screen back into the image; false when the view refused.
    virtual bool SettlePendingEdits() { return true; }
    // Selects the own-information entry of the navigation tree.
    virtual void SelectOwnInformation() {}
    // Drops the views' working copies of the image (before its storage is released).
    virtual void ReleaseEditArrays() {}
    // Undo or redo put image parts back: the views show the image again.
    virtual void ImageRestored() {}
    // A wait cursor while a file is written.
    virtual void BeginWait() {}
    virtual void EndWait() {}
};

// The document: stands for the application's device image (it holds no records), with the
// title, path and modified flag of a data file, and runs Open, Open Recent, Save, Save As and
// the question about unsaved data. The commands show nothing: each answers an Outcome with the
// messages to show and, where it stops at the question about unsaved data, the question and
// the rest of the command to resume with the answer. Its signals tell the main window what
// changed.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(const ImageContext& context, QObject* parent = nullptr);

    // The image the document stands for, with its limits, profile state and style.
    const ImageContext& Context() const { return m_context; }

    // Collaborators; a null one is replaced by a neutral stand-in.
    void SetHost(DocumentHost* host);
    void SetFileChooser(FileChooser* chooser) { m_chooser = chooser; }
    void SetStartPage(StartPageLink* startPage);
    StartPageLink& StartPage() const { return *m_startPage; }
    void SetRecentFiles(RecentFileList* recent) { m_recent = recent; }
    RecentFileList* RecentFiles() const { return m_recent; }
    // The local date of the default name (tests fix it).
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }
    // What writes a data file (SaveDataFile; tests put a failing device behind it).
    using FileWriter = std::function<void(const QString& path, const DeviceImage& image)>;
    void SetFileWriter(FileWriter writer);

    // State.
    bool IsModified() const { return m_modified; }
    // Clearing the flag marks the saved state of the undo history; setting it outside an undo
    // step (an edit the history does not hold) means no undo gets back to that state.
    void SetModified(bool modified = true);
    // The view on screen has edits not yet written back into the image (0 or 1).
    int32_t viewEdited = 0;
    // An image is loaded (opened, received or created); enables the data commands.
    bool DataLoaded() const { return m_dataLoaded; }
    void SetDataLoaded(bool loaded) { m_dataLoaded = loaded; }
    const QString& Title() const { return m_title; }
    const QString& PathName() const { return m_pathName; }
    // The path last given to open.
    const QString& OpenedPath() const { return m_openedPath; }
    void ClearOpenedPath() { m_openedPath.clear(); }
    // The application's current data file path.
    const QString& CurrentDataPath() const { return m_currentDataPath; }
    void SetCurrentDataPath(const QString& path);

    // Asks about unsaved data (message 69, when the data is modified) and resets the image: Yes
    // saves first, and a save that did not happen stops it; Cancel stops it.
    Outcome CloseData();
    // Empties the image without asking: no storage, not modified, untitled, dataLoaded 0. Data
    // left empty is reported by the caller (ReportDataReplaced); an open reports its new data.
    void ResetData();
    // The device link received an image or the start page dropped the data: dataReplaced.
    void ReportDataReplaced() { emit dataReplaced(); }

    // Commands.
    Outcome FileOpen();                // Open... (32796)
    Outcome OpenRecentFile(int index); // recent files 1 to 4 (57616 to 57619), index 0 to 3
    Outcome Save();                    // Save (57603)
    Outcome SaveAs();                  // Save As... (57604)
    // Opens PATH as Open... does once a file is chosen: a file without the data-file extension
    // is refused unread (message 13), anything else goes to OpenDataFile.
    Outcome OpenFile(const QString& path);
    // Opens the data file at PATH: it is read into an image of its own, then the question about
    // unsaved data is asked and only then does it replace the data open now (title and recent
    // list follow the path). A file that cannot be read is reported (9, 10 or 12) and leaves the
    // document, its image and its title as they were; so does Cancel on the question.
    Outcome OpenDataFile(const QString& path);
    // New data of a built-in profile, as the start page's "New Data" creates it: untitled,
    // modified, dataLoaded 1, the frame restarted on own information.
    bool StartNewData(int profile);

    // The undo history of the address-book operations; cleared whenever the data is closed,
    // opened, created or received.
    UndoHistory& History() { return m_history; }
    const UndoHistory& History() const { return m_history; }
    // Edit > Undo / Redo: the edits on screen are settled first; the modified flag follows the
    // history (clear again at the saved state). False when nothing changed.
    bool Undo();
    bool Redo();

    // The handler behind the save commands: message 7 or 8 when the file was not written.
    Outcome OnSaveDocument(const QString& path);
    // The default-name step: true when the data still needs a name (untitled, or titled today's
    // default name). The title changes only when a save succeeded.
    bool DefaultNameNeeded() const;
    // Untitled, not modified, no path.
    void NewDocument();

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    // Other data took the image's place (opened, created, received) or it was emptied: the
    // navigation tree and the connection text are built again.
    void dataReplaced();
    // The undo history changed (a step recorded, undone, redone, the saved state, cleared).
    void historyChanged();

public:
    // "fdt" with month and day of DATE, two digits each.
    static QString DefaultName(const QDate& date);
    // The string-library texts as Unicode.
    static QString UntitledTitle();
    static QString DataFileExtension();
    static QString DataFileFilter();
    // The save dialog's filter, the same in every interface language.
    static QString SaveFileFilter();

private:
    Outcome DoSave(const QString& path);
    // OpenDataFile; UNREADABLE tells that the file could not be read.
    Outcome ReadAndOpen(const QString& path, bool* unreadable);
    // The data file read into STAGED becomes the data open now.
    Outcome Adopt(const QString& path, SeparateImage& staged);
    Outcome CloseWithAnswer(MessageAnswer answer);
    void SetPathName(const QString& path, bool addToRecentFiles);
    void SetTitle(const QString& title);
    static Notice OpenFailure(DataFileStatus status, const QString& path);
    // The steps after a data file became the document's image.
    void AfterOpen(const QString& path);
    QString DialogFolder() const;
    // The name the save dialog offers: today's default name for untitled data, else the path
    // or the title.
    QString ProposedSaveName() const;
    bool Restore(bool (UndoHistory::*step)());

    ImageContext m_context;
    DocumentHost m_neutralHost;
    StartPageState m_ownStartPage;
    DocumentHost* m_host = &m_neutralHost;
    StartPageLink* m_startPage = &m_ownStartPage;
    FileChooser* m_chooser = nullptr;
    RecentFileList* m_recent = nullptr;
    std::function<QDate()> m_today;
    FileWriter m_writer;
    bool m_modified = false;
    bool m_dataLoaded = false;
    UndoHistory m_history;
    QString m_title;
    QString m_pathName;
    QString m_openedPath;
    QString m_currentDataPath;
};

} // namespace dialmap
