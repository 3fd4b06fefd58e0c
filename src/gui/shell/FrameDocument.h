#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What the main frame asks of the document: its state, the file commands and the question at
// closing, and the signals its menus and toolbar follow. The composition root hands one to the
// frame; a frame without one has the file commands disabled and an unmodified document.
class FrameDocument : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool IsModified() const = 0;
    // The view on screen has edits not yet written back into the image (0 or 1).
    virtual int ViewEdited() const = 0;
    // An image is loaded (opened, received or created): enables the data commands.
    virtual int DataLoaded() const = 0;
    // The title the window shows (a file name, or the untitled text); empty: none.
    virtual QString Title() const { return {}; }
    // Whether item ITEM of the image was received (or read, or created): the navigation tree
    // offers the entries of the items at hand.
    virtual bool IsItemReceived(int item) const = 0;

    virtual void FileOpen() = 0;
    virtual void FileSave() = 0;
    virtual void FileSaveAs() = 0;
    virtual void OpenRecentFile(int index) = 0; // 0 to 3
    virtual QStringList RecentFiles() const = 0;

    // Edit > Undo / Redo of the address-book operations: the name of the step ("Delete 3
    // entries"), empty when there is none; Undo/Redo answer whether the image changed.
    virtual QString UndoName() const { return {}; }
    virtual QString RedoName() const { return {}; }
    virtual bool Undo() { return false; }
    virtual bool Redo() { return false; }

    // Asks about unsaved data; false keeps the program running.
    virtual bool CloseData() = 0;
    // Releases the image's item storage as the program ends.
    virtual void ReleaseItemStorage() = 0;

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    // Other data took the image's place or it was emptied: the frame starts over.
    void dataReplaced();
    // The undo history changed: the Undo and Redo texts follow.
    void historyChanged();
};
