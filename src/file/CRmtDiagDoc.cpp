/*
 * Connects the core document to the Qt interface. The constructor registers the object with the
 * document as its host and lends it the file chooser and the recent-file list; the destructor
 * withdraws all three. Notifications meant for the main frame go to the one given to SetFrame and
 * are dropped while there is none. In the other direction, small methods set the document's
 * modified state or read its recent files. Both file dialogs build their name filters with the
 * same parser.
 */
#include "file/CRmtDiagDoc.h"

#include "data/DeviceImage.h"
#include "file/RecentFileList.h"
#include "frame/FrameControl.h"
#include "frame/Navigation.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

using namespace dialmap;

// The string is read in pairs, and a pair with an empty half is skipped. "Data|*.a;*.b||" splits
// into "Data", "*.a;*.b" and two empty parts, which gives the single filter "Data (*.a *.b)".
QStringList CFileDialogChooser::NameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() || patterns.isEmpty())
            continue;
        // Qt separates the patterns of one filter with spaces, not semicolons.
        patterns.replace(';', ' ');
        // A description that already shows its patterns is kept as it is, so they don't appear
        // twice.
        filters.append(description.contains(patterns) ? description
                                                      : description + " (" + patterns + ')');
    }
    return filters;
}

std::optional<QString> CFileDialogChooser::ChooseOpenFile(const Request& request) {
    QFileDialog dialog(m_owner, QString(), request.folder);
    dialog.setObjectName(QStringLiteral("openDataFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(request.filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> CFileDialogChooser::ChooseSaveFile(const Request& request) {
    QFileDialog dialog(m_owner, QString(), request.folder);
    dialog.setObjectName(QStringLiteral("saveDataFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(request.filter));
    // Qt appends this suffix when the user types a name without one.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

CRmtDiagDoc::CRmtDiagDoc(Document& document, RecentFileList* recent, QObject* parent)
    : QObject(parent), m_document(document) {
    m_document.SetHost(this);
    m_document.SetFileChooser(&m_chooser);
    m_document.SetRecentFiles(recent);
}

// The document is held by reference, so it must still exist here. Its pointers are cleared because
// the chooser is a member and goes away with this object.
CRmtDiagDoc::~CRmtDiagDoc() {
    m_document.SetHost(nullptr);
    m_document.SetFileChooser(nullptr);
    m_document.SetRecentFiles(nullptr);
}

void CRmtDiagDoc::SetFrame(FrameControl* frame) {
    m_frame = frame;
    m_chooser.SetOwner(frame ? frame->Window() : nullptr);
    // Title changes made before a frame was attached went nowhere, so the current title is sent
    // again now.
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

// Besides marking the document modified, this records that the view on screen has edits;
// MarkModified leaves that flag alone.
void CRmtDiagDoc::MarkEdited() {
    m_document.SetModified(true);
    m_document.viewEdited = 1;
}

void CRmtDiagDoc::MarkModified() {
    m_document.SetModified(true);
}

bool CRmtDiagDoc::SettlePendingEdits() {
    // The frame answers 0 for success, which becomes true here. With no frame there are no views
    // to settle, so the answer is also true.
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
    // Qt keeps override cursors on a stack, so every BeginWait needs its own EndWait before the
    // normal cursor returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CRmtDiagDoc::EndWait() {
    QApplication::restoreOverrideCursor();
}
