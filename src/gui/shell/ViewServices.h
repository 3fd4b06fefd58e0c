#pragma once

#include "core/image/ImageContext.h"
#include <functional>

namespace dialmap {
class FileChooser;
class MessagePresenter;
class UndoHistory;
} // namespace dialmap

// The document flags a form view sets.
class ViewDocumentFlags {
public:
    virtual ~ViewDocumentFlags() = default;
    // An edit of the working copies: the document is modified and the view has pending edits.
    virtual void MarkEdited() = 0;
    // The working copies match the image again (after a fill or an apply).
    virtual void ClearViewEdited() = 0;
    // A dialog wrote into the image itself (the encryption keys): the document is modified;
    // the pending-edit flag of the view on screen is left as it is.
    virtual void MarkModified() = 0;
};

// Selects an entry of the navigation tree, as a click on it does: the edits of the view on
// screen are written back first, and a view that refuses them stays on screen.
class EntrySelector {
public:
    virtual ~EntrySelector() = default;
    virtual void SelectEntry(int entryIndex) = 0;
    // Selects entry ENTRYINDEX and, in its view, the row of record RECORD (an entry of a list).
    virtual void SelectRecord(int entryIndex, int record) {
        (void)record;
        SelectEntry(entryIndex);
    }
};

// What a form view is handed when it is created: everything it reaches outside its widgets.
struct ViewServices {
    // The document flags; null for views that never edit (the tests that don't look).
    ViewDocumentFlags* flags = nullptr;
    // The image the view shows and its limits.
    dialmap::ImageContext image;
    // Where its message boxes and questions go; null shows none, and every question gets its
    // last button (No or Cancel).
    dialmap::MessagePresenter* messages = nullptr;
    // The navigation tree (list views select other entries, e.g. a dial from its member list).
    EntrySelector* navigation = nullptr;
    // The open-file dialog of imports; null: the platform's file dialog.
    dialmap::FileChooser* files = nullptr;
    // Where the address-book operations record their undo steps; null: no undo.
    dialmap::UndoHistory* undo = nullptr;
    // Where a finished operation says what it did (the status bar); null: nowhere.
    std::function<void(const QString&)> status = nullptr;
};
