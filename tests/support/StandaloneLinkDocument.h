#pragma once

#include "core/exchange/LinkDocument.h"
#include "core/exchange/LinkState.h"
#include "core/format/ImageFile.h"

#include <QString>

namespace dialmap {

// The document's flags and data operations for the device link on their own, over an image
// context: what the link uses while no document object is installed (and in core tests).
class StandaloneLinkDocument : public LinkDocument {
public:
    StandaloneLinkDocument(const ImageContext& image, LinkState& state)
        : image_(image), state_(state) {}

    bool IsModified() const override { return modified; }
    void SetModified() override { modified = true; }
    int ViewEdited() const override { return viewEdited; }
    void ClearViewEdited() override { viewEdited = 0; }
    void SetUntitled() override { untitled = true; }
    void SetDataLoaded() override { dataLoaded = 1; }
    void ClearPaths() override { currentPath.clear(); }
    Outcome Save() override { return modified ? Outcome::Stopped() : Outcome::Done(); }
    void ResetData() override;
    bool CreateNewData(int profile) override;
    void DataReplaced() override { ++replacements; }

    bool modified = false;
    int viewEdited = 0;
    bool untitled = true;
    int dataLoaded = 0;
    QString currentPath;
    int replacements = 0; // DataReplaced calls

private:
    ImageContext image_;
    LinkState& state_;
};

// The items that new data of PROFILE holds.
bool NewDataItem(int profile, int item);

} // namespace dialmap
