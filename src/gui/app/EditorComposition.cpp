/*
 * Builds the editor's parts around one image and connects them with plain pointers. The
 * constructor gives the document, the link and the views what they need and registers the screens.
 * CreateFrame later adds the main window and tells the document, the link and the book tools about
 * it. The destructor detaches the document and the link from the frame before it deletes the
 * frame.
 */
#include "gui/app/EditorComposition.h"

#include "core/navigation/Navigation.h"
#include "gui/frame/CMainFrame.h"
#include "gui/views/box/CDlgConfBox.h"
#include "gui/views/common/EncryptionKeys.h"
#include "gui/views/dial/CDlg1Tch.h"
#include "gui/views/dial/CDlgAbbr.h"
#include "gui/views/netfax/CDlgPcFax.h"
#include "gui/views/own/CDlgOwnInfo.h"

#include <QStatusBar>

using namespace dialmap;

namespace {
// How long the status bar says where a written file went (milliseconds).
constexpr int kWrittenFileStatusTime = 20000;
} // namespace

EditorComposition::EditorComposition(RecentFileList* recent, MessagePresenter* messages)
    : m_coreDocument(m_image.Context()), m_document(m_coreDocument, messages, recent),
      m_link(m_coreDocument, messages),
      m_views(ViewServices{&m_document, m_image.Context(), messages, nullptr, nullptr,
                           &m_coreDocument.History()}),
      m_bookTools(m_image.Context()) {
    m_coreDocument.SetStartPage(&m_link);
    RegisterViews();
}

// The frame holds raw pointers to the document, the link and the views, so it goes while they
// still exist. The start page is cleared because m_link, declared after m_coreDocument, is
// destroyed before it.
EditorComposition::~EditorComposition() {
    m_document.SetFrame(nullptr);
    m_link.SetFrame(nullptr);
    m_frame.reset();
    m_document.document().SetStartPage(nullptr);
}

// One line per screen; entries without a view show placeholders.
void EditorComposition::RegisterViews() {
    m_views.Register(entry::kStartPage, [this](const ViewServices& services, QWidget* parent) {
        return m_link.CreateStartPage(services, parent);
    });
    m_views.Add<CDlgOwnInfo>();
    m_views.Add<CDlgPcFax>();
    m_views.Add<CDlgAbbr>();
    m_views.Add<CDlg1Tch>();
    m_views.Add<CDlgConfBox>();
    m_views.RegisterAction(entry::kEncryptionKey, OpenEncryptionKeys);
}

CMainFrame* EditorComposition::CreateFrame() {
    // A repeated call returns the same frame and connects nothing twice.
    if (m_frame)
        return m_frame.get();
    m_frame = std::make_unique<CMainFrame>(&m_document, &m_link, &m_views);
    m_document.SetFrame(m_frame.get());
    m_link.SetFrame(m_frame.get());
    m_bookTools.SetFrame(m_frame.get(), m_frame.get());
    m_bookTools.SetMessages(m_views.Services().messages);
    m_bookTools.SetStatus([frame = m_frame.get()](const QString& text) {
        frame->statusBar()->showMessage(text, kWrittenFileStatusTime);
    });
    m_frame->SetBookTools(&m_bookTools);
    return m_frame.get();
}
