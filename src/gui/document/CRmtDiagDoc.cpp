/*
 * Links the core document to the main frame in both directions. Signals of the core document are
 * passed on to the frame, and requests the core makes of its host are forwarded to the frame if
 * there is one. The constructor registers this object with the core document and the destructor
 * withdraws it, so the core document must outlive it.
 */
#include "gui/document/CRmtDiagDoc.h"

#include "core/document/RecentFileList.h"
#include "core/image/DeviceImage.h"
#include "core/navigation/Navigation.h"
#include "gui/shell/FrameControl.h"

#include <QApplication>

using namespace dialmap;

CRmtDiagDoc::CRmtDiagDoc(Document& document, MessagePresenter* messages, RecentFileList* recent,
                         QObject* parent)
    : FrameDocument(parent), m_document(document), m_messages(messages) {
    connect(&m_document, &Document::modifiedChanged, this, &FrameDocument::modifiedChanged);
    connect(&m_document, &Document::titleChanged, this, &FrameDocument::titleChanged);
    connect(&m_document, &Document::dataReplaced, this, &FrameDocument::dataReplaced);
    connect(&m_document, &Document::historyChanged, this, &FrameDocument::historyChanged);
    m_document.SetHost(this);
    m_document.SetFileChooser(&m_chooser);
    m_document.SetRecentFiles(recent);
}

CRmtDiagDoc::~CRmtDiagDoc() {
    m_document.SetHost(nullptr);
    m_document.SetFileChooser(nullptr);
    m_document.SetRecentFiles(nullptr);
}

void CRmtDiagDoc::SetFrame(FrameControl* frame) {
    m_frame = frame;
    // The file dialogs get the frame's window as owner, and lose it when the frame goes.
    m_chooser.SetOwner(frame ? frame->Window() : nullptr);
}

int CRmtDiagDoc::DataLoaded() const {
    return int(m_document.DataLoaded());
}

bool CRmtDiagDoc::IsItemReceived(int item) const {
    const DeviceImage& image = m_document.Context().image;
    // The range check comes first because item is used as an array index; numbers outside the
    // slots count as not received.
    return item >= 0 && item < kItemSlotCount && image.items[size_t(item)].received == 1;
}

QStringList CRmtDiagDoc::RecentFiles() const {
    return m_document.RecentFiles() ? m_document.RecentFiles()->Entries() : QStringList();
}

void CRmtDiagDoc::ReleaseItemStorage() {
    DeviceImage& image = m_document.Context().image;
    if (image.hasItems())
        FreeItems(image);
}

// Sets viewEdited as well as the modified flag, where MarkModified leaves viewEdited alone.
void CRmtDiagDoc::MarkEdited() {
    m_document.SetModified(true);
    m_document.viewEdited = 1;
}

void CRmtDiagDoc::MarkModified() {
    m_document.SetModified(true);
}

bool CRmtDiagDoc::SettlePendingEdits() {
    // The frame reports 0 when its edits are settled. Without a frame there is nothing pending, so
    // the answer is true.
    return !m_frame || m_frame->SettlePendingEdits() == 0;
}

void CRmtDiagDoc::SelectOwnInformation() {
    if (m_frame)
        m_frame->SelectEntry(entry::kOwnInfo);
}

void CRmtDiagDoc::ReleaseEditArrays() {
    if (m_frame)
        m_frame->ReleaseEditArrays();
}

void CRmtDiagDoc::ImageRestored() {
    if (m_frame)
        m_frame->RefillViewOnScreen();
}

void CRmtDiagDoc::BeginWait() {
    // Override cursors form a stack, so each BeginWait needs its own EndWait or the wait cursor
    // stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CRmtDiagDoc::EndWait() {
    QApplication::restoreOverrideCursor();
}
