#pragma once

#include "core/document/Document.h"
#include "core/image/ImageContext.h"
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

// The editor's parts and their wiring: the image, the document, the device link, the form views
// of the right pane and the main frame. The composition owns the editor's image and hands it to
// each part with the small interfaces that part needs; none reaches another through a global.
class EditorComposition {
public:
    // Every message box and question of the editor goes to MESSAGES; Open and Save keep RECENT
    // (null: no list).
    EditorComposition(dialmap::RecentFileList* recent, dialmap::MessagePresenter* messages);
    ~EditorComposition();
    EditorComposition(const EditorComposition&) = delete;
    EditorComposition& operator=(const EditorComposition&) = delete;

    // The editor's image, with its limits, profile state and search-character style.
    dialmap::ImageContext image() { return m_image.Context(); }
    CRmtDiagDoc& document() { return m_document; }
    CDeviceLink& link() { return m_link; }
    const FormViewRegistry& views() const { return m_views; }

    // Creates the main frame with the registered views; the document and the link report to it
    // from then on. One frame per composition.
    CMainFrame* CreateFrame();
    CMainFrame* frame() const { return m_frame.get(); }

private:
    void RegisterViews();

    dialmap::SeparateImage m_image;
    dialmap::Document m_coreDocument;
    CRmtDiagDoc m_document;
    CDeviceLink m_link;
    FormViewRegistry m_views;
    CBookTools m_bookTools;
    std::unique_ptr<CMainFrame> m_frame;
};
