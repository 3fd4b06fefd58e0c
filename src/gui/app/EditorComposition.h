#pragma once

#include "gui/document/CRmtDiagDoc.h"
#include "gui/link/CDeviceLink.h"
#include "gui/shell/FormViewRegistry.h"
#include "gui/views/check/CBookTools.h"

#include <memory>

class CMainFrame;

namespace dialmap {
class MessagePresenter;
class RecentFileList;
} // namespace dialmap

// The editor's parts and their wiring: the document, the device link, the form views of the
// right pane and the main frame. Each part is handed the small interfaces it needs here; none
// reaches another through a global.
class EditorComposition {
public:
    // Every message box and question of the editor goes to MESSAGES; Open and Save keep RECENT
    // (null: no list).
    EditorComposition(dialmap::Document& document, dialmap::RecentFileList* recent,
                      dialmap::MessagePresenter* messages);
    ~EditorComposition();
    EditorComposition(const EditorComposition&) = delete;
    EditorComposition& operator=(const EditorComposition&) = delete;

    CRmtDiagDoc& document() { return m_document; }
    CDeviceLink& link() { return m_link; }
    const FormViewRegistry& views() const { return m_views; }

    // Creates the main frame with the registered views; the document and the link report to it
    // from then on. One frame per composition.
    CMainFrame* CreateFrame();
    CMainFrame* frame() const { return m_frame.get(); }

private:
    void RegisterViews();

    CRmtDiagDoc m_document;
    CDeviceLink m_link;
    FormViewRegistry m_views;
    CBookTools m_bookTools;
    std::unique_ptr<CMainFrame> m_frame;
};
