#include "gui/document/CRmtDiagDoc.h"

#include "core/document/RecentFileList.h"
#include "core/image/DeviceImage.h"
#include "core/navigation/Navigation.h"
#include "gui/shell/FrameControl.h"

#include <QApplication>

using namespace dialmap;

CRmtDiagDoc::CRmtDiagDoc(Document& document, MessagePresenter* messages, RecentFileList* recent,
                         QObject* parent)
    : QObject(parent), m_document(document), m_messages(messages) {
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
    m_chooser.SetOwner(frame ? frame->Window() : nullptr);
    if (m_frame)
        TitleChanged(m_document.Title());
}

int CRmtDiagDoc::DataLoaded() const {
    return int(dialmap::DataLoaded());
}

QStringList CRmtDiagDoc::RecentFiles() const {
    return m_document.RecentFiles() ? m_document.RecentFiles()->Entries() : QStringList();
}

void CRmtDiagDoc::ReleaseItemStorage() {
    if (Image().hasItems())
        FreeItems();
}

void CRmtDiagDoc::MarkEdited() {
    m_document.SetModified(true);
    m_document.viewEdited = 1;
}

void CRmtDiagDoc::MarkModified() {
    m_document.SetModified(true);
}

bool CRmtDiagDoc::SettlePendingEdits() {
    return !m_frame || m_frame->SettlePendingEdits() == 0;
}

void CRmtDiagDoc::SendFrameCommand(int command) {
    if (m_frame)
        m_frame->ExecuteCommand(command);
}

void CRmtDiagDoc::SelectOwnInformation() {
    if (m_frame)
        m_frame->SelectEntry(entry::kOwnInfo);
}

void CRmtDiagDoc::ReleaseEditArrays() {
    if (m_frame)
        m_frame->ReleaseEditArrays();
}

void CRmtDiagDoc::TitleChanged(const QString& title) {
    if (m_frame)
        m_frame->SetDocumentTitle(title);
}

void CRmtDiagDoc::StateChanged() {
    if (m_frame)
        m_frame->UpdateCommandStates();
}

void CRmtDiagDoc::ImageRestored() {
    if (m_frame)
        m_frame->RefillViewOnScreen();
}

void CRmtDiagDoc::BeginWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CRmtDiagDoc::EndWait() {
    QApplication::restoreOverrideCursor();
}
