#pragma once

#include "frame/FrameHooks.h"

// Records the document flags the views set, for the life of the object.
struct RecordedDocumentFlags {
    FrameHooks saved = MainFrameHooks();
    int viewEdited = 0;
    bool modified = false;
    RecordedDocumentFlags() {
        MainFrameHooks().setViewEdited = [this](int v) { viewEdited = v; };
        MainFrameHooks().setDocumentModified = [this] { modified = true; };
        MainFrameHooks().viewEdited = [this] { return viewEdited; };
    }
    ~RecordedDocumentFlags() { MainFrameHooks() = saved; }
    RecordedDocumentFlags(const RecordedDocumentFlags&) = delete;
    RecordedDocumentFlags& operator=(const RecordedDocumentFlags&) = delete;
};
