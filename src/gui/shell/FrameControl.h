#pragma once

class QString;
class QWidget;

// What the document and the device link ask of the main frame. The frame implements it; the
// composition root hands it to them once the frame exists.
class FrameControl {
public:
    virtual ~FrameControl() = default;

    // The window that owns dialogs and message boxes.
    virtual QWidget* Window() = 0;
    // Runs a command by id as its menu item does; false when it is unknown or disabled.
    virtual bool ExecuteCommand(int commandId) = 0;
    // The entry index on screen.
    virtual int EntryOnScreen() const = 0;
    // Writes the edits of the view on screen back into the image: 0, or -1 when it refused.
    virtual int SettlePendingEdits() = 0;
    // Writes the edits of the view of ENTRYINDEX back: 0, or -1 when it refused.
    virtual int ApplyViewEdits(int entryIndex) = 0;
    // Drops every view's working copies (before the image's storage is released).
    virtual void ReleaseEditArrays() = 0;
    // Selects an entry of the navigation tree (after the edits on screen are settled).
    virtual void SelectEntry(int entryIndex) = 0;
    // Opens the device-information and address-book folders of the tree.
    virtual void ExpandFolders() = 0;
    virtual void SetConnectionText(const QString& text) = 0;
    // The frame takes no input while a transfer runs.
    virtual void SetInputEnabled(bool enabled) = 0;
    // The image changed under the views (undo, redo): the view on screen shows it again.
    virtual void RefillViewOnScreen() {}
};
