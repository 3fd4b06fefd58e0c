#pragma once

#include "gui/shell/ViewServices.h"

// Records the document flags a view sets; Services() hands them to a view under test.
struct RecordedDocumentFlags : ViewDocumentFlags {
    int viewEdited = 0;
    bool modified = false;

    void MarkEdited() override {
        modified = true;
        viewEdited = 1;
    }
    void ClearViewEdited() override { viewEdited = 0; }
    void MarkModified() override { modified = true; }
    // Services with these flags; the view's messages go to MESSAGES (a test's presenter).
    ViewServices Services(dialmap::MessagePresenter* messages = nullptr) {
        ViewServices services{this};
        services.messages = messages;
        return services;
    }
};
