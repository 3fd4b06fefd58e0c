#pragma once

#include "core/document/Document.h"
#include "gui/shell/FrameDocument.h"
#include "gui/shell/ViewServices.h"
#include "gui/widgets/CFileDialogChooser.h"

class FrameControl;
class QWidget;

// The document of the editor: connects the core document to the main frame and the file
// dialogs, takes the frame's file commands, shows what they say and asks their questions,
// passes the document's signals on to the frame and holds the flags the form views set. One
// exists while the program runs; it is created before the main window, which it gets with
// SetFrame.
class CRmtDiagDoc : public FrameDocument, public dialmap::DocumentHost, public ViewDocumentFlags {
    Q_OBJECT
public:
    // MESSAGES shows the file commands' messages and questions; RECENT is the recent-file list
    // Open and Save keep (none: no list).
    CRmtDiagDoc(dialmap::Document& document, dialmap::MessagePresenter* messages,
                dialmap::RecentFileList* recent = nullptr, QObject* parent = nullptr);
    ~CRmtDiagDoc() override;

    dialmap::Document& document() const { return m_document; }
    // The main frame the document reports to (null before it exists).
    void SetFrame(FrameControl* frame);

    // FrameDocument
    bool IsModified() const override { return m_document.IsModified(); }
    int ViewEdited() const override { return m_document.viewEdited; }
    int DataLoaded() const override;
    QString Title() const override { return m_document.Title(); }
    bool IsItemReceived(int item) const override;
    void FileOpen() override { Settle(m_document.FileOpen()); }
    void FileSave() override { Settle(m_document.Save()); }
    void FileSaveAs() override { Settle(m_document.SaveAs()); }
    void OpenRecentFile(int index) override { Settle(m_document.OpenRecentFile(index)); }
    QStringList RecentFiles() const override;
    bool CloseData() override { return Settle(m_document.CloseData()); }
    // Opens the data file at PATH (one named on the command line or handed over).
    bool OpenFile(const QString& path) { return Settle(m_document.OpenFile(path)); }
    QString UndoName() const override { return m_document.History().UndoName(); }
    QString RedoName() const override { return m_document.History().RedoName(); }
    bool Undo() override { return m_document.Undo(); }
    bool Redo() override { return m_document.Redo(); }
    void ReleaseItemStorage() override;

    // ViewDocumentFlags
    void MarkEdited() override;
    void ClearViewEdited() override { m_document.viewEdited = 0; }
    void MarkModified() override;

    // DocumentHost
    bool SettlePendingEdits() override;
    void SelectOwnInformation() override;
    void ReleaseEditArrays() override;
    void ImageRestored() override;
    void BeginWait() override;
    void EndWait() override;

private:
    // Shows the messages of OUTCOME and asks its questions; whether the command did its work.
    bool Settle(dialmap::Outcome outcome) {
        return dialmap::Settle(m_messages, std::move(outcome));
    }

    dialmap::Document& m_document;
    dialmap::MessagePresenter* m_messages;
    CFileDialogChooser m_chooser;
    FrameControl* m_frame = nullptr;
};
