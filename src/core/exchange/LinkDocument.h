#pragma once

#include "core/messages/MessageCatalogue.h"

namespace dialmap {

// What the start page and the exchange ask of the document: its flags, saving, dropping the
// data and creating new data.
class LinkDocument {
public:
    virtual ~LinkDocument() = default;

    virtual bool IsModified() const = 0;
    virtual void SetModified() = 0;
    virtual int ViewEdited() const = 0;
    virtual void ClearViewEdited() = 0;
    // The document's title becomes the untitled text.
    virtual void SetUntitled() = 0;
    // dataLoaded = 1.
    virtual void SetDataLoaded() = 0;
    // Empties the current data file path and the path last opened.
    virtual void ClearPaths() = 0;
    // Save (asks for a name when there is none); not done when nothing was saved.
    virtual Outcome Save() = 0;
    // Empties the image without asking: no storage, not modified, untitled, dataLoaded 0.
    virtual void ResetData() = 0;
    // New data of a built-in profile: the items of new data received. False without storage.
    virtual bool CreateNewData(int profile) = 0;
    // The image was received, created or emptied: the main window rebuilds its navigation tree
    // and connection text.
    virtual void DataReplaced() = 0;
};

} // namespace dialmap
