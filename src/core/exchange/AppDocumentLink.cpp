#include "core/exchange/AppDocumentLink.h"

#include "core/format/NewData.h"

namespace dialmap {

// Untitled keeps the modified flag: a received image is unsaved data without a name.
void AppDocumentLink::SetUntitled() {
    const bool modified = document_.IsModified();
    document_.NewDocument();
    document_.SetModified(modified);
}

void AppDocumentLink::SetDataLoaded() {
    document_.SetDataLoaded(true);
    // The document tells the frame about its state when its flag is set again.
    document_.SetModified(document_.IsModified());
}

void AppDocumentLink::ClearPaths() {
    document_.SetCurrentDataPath(QString());
    document_.ClearOpenedPath();
}

bool AppDocumentLink::CreateNewData(int profile) {
    return dialmap::CreateNewData(profile, document_.Context());
}

} // namespace dialmap
