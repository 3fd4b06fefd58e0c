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
    // Services with these flags on IMAGE; the view's messages go to MESSAGES (a test's presenter;
    // null: none, and every question gets its last button).
    ViewServices Services(const dialmap::ImageContext& image,
                          dialmap::MessagePresenter* messages = nullptr) {
        ViewServices services{this, image};
        services.messages = messages;
        return services;
    }
};
