#pragma once

#include "gui/shell/ViewServices.h"

// Records the document flags a view sets; Services() hands them to a view under test, on IMAGE.
struct RecordedDocumentFlags : ViewDocumentFlags {
    int viewEdited = 0;
    bool modified = false;

    void MarkEdited() override {
        modified = true;
        viewEdited = 1;
    }
    void ClearViewEdited() override { viewEdited = 0; }
    void MarkModified() override { modified = true; }
    ViewServices Services(const dialmap::ImageContext& image) { return ViewServices{this, image}; }
};
