#pragma once

#include "frame/Navigation.h"

#include <QString>
#include <QStringList>
#include <functional>

// What the main frame asks of the rest of the program, and the commands it hands on. The
// application, the document and the device link install their functions here (before or after
// the frame exists); the frame calls them whenever it needs them. Every hook is optional: an
// empty function means "not available yet" (the command is disabled or the answer is neutral).
struct FrameHooks {
    // State the frame reads.
    std::function<bool(int item)> itemReceived;                // an image item is received
    std::function<int()> dataLoaded;                           // process-wide dataLoaded
    std::function<int()> viewEdited;                           // the document's viewEdited
    std::function<bool()> documentModified;                    // the document's modified flag
    std::function<bool()> connected;                           // the application's connected flag
    std::function<QString()> deviceAddress;                    // the image's device address
    std::function<dialmap::NavigationTexts()> navigationTexts; // tree titles and compared texts

    // Document flags the form views set: the modified flag (set only) and viewEdited (0 or 1).
    std::function<void()> setDocumentModified;
    std::function<void(int)> setViewEdited;

    // Closing: the document's CloseData (false keeps the program running), then the release of
    // the item storage.
    std::function<bool()> closeData;
    std::function<void()> releaseItemStorage;

    // Commands other parts implement.
    std::function<void()> fileOpen;
    std::function<void()> fileSave;
    std::function<void()> fileSaveAs;
    std::function<void(int index)> openRecentFile; // 0 to 3
    std::function<QStringList()> recentFiles;
    std::function<void()> changeConnection;
    std::function<bool()> changeConnectionEnabled;
    std::function<void()> sendData;
    std::function<void()> sendAllData; // the tree pane's sendAll is set while it runs
};

// The one set of hooks of the process.
FrameHooks& MainFrameHooks();
