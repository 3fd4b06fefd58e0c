#include "file/CRmtDiagDoc.h"

#include "app/CRmtDiagApp.h"
#include "frame/CMainFrame.h"
#include "frame/CMenuFormPane.h"
#include "frame/CMenuTreePane.h"
#include "frame/FormView.h"
#include "frame/FrameHooks.h"
#include "frame/Navigation.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

using namespace dialmap;

QStringList CFileDialogChooser::NameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() || patterns.isEmpty())
            continue;
        patterns.replace(';', ' ');
        filters.append(description.contains(patterns) ? description
                                                      : description + " (" + patterns + ')');
    }
    return filters;
}

std::optional<QString> CFileDialogChooser::ChooseOpenFile(const Request& request) {
    QFileDialog dialog(CMainFrame::Instance(), QString(), request.folder);
    dialog.setObjectName(QStringLiteral("openDataFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(request.filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> CFileDialogChooser::ChooseSaveFile(const Request& request) {
    QFileDialog dialog(CMainFrame::Instance(), QString(), request.folder);
    dialog.setObjectName(QStringLiteral("saveDataFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

CRmtDiagDoc::CRmtDiagDoc(Document& document, QObject* parent)
    : QObject(parent), m_document(document) {
    m_document.SetHost(this);
    m_document.SetFileChooser(&m_chooser);
    if (CRmtDiagApp* app = CRmtDiagApp::Instance())
        m_document.SetRecentFiles(&app->RecentFiles());
    // The main window is created after the document: give it the title once it exists.
    QTimer::singleShot(0, this, [this] { TitleChanged(m_document.Title()); });
}

CRmtDiagDoc::~CRmtDiagDoc() {
    FrameHooks& hooks = MainFrameHooks();
    hooks.fileOpen = nullptr;
    hooks.fileSave = nullptr;
    hooks.fileSaveAs = nullptr;
    hooks.openRecentFile = nullptr;
    hooks.recentFiles = nullptr;
    hooks.closeData = nullptr;
    hooks.documentModified = nullptr;
    hooks.viewEdited = nullptr;
    hooks.dataLoaded = nullptr;
    m_document.SetHost(nullptr);
    m_document.SetFileChooser(nullptr);
    m_document.SetRecentFiles(nullptr);
}

void CRmtDiagDoc::InstallFrameHooks() {
    FrameHooks& hooks = MainFrameHooks();
    hooks.fileOpen = [this] { m_document.FileOpen(); };
    hooks.fileSave = [this] { m_document.Save(); };
    hooks.fileSaveAs = [this] { m_document.SaveAs(); };
    hooks.openRecentFile = [this](int index) { m_document.OpenRecentFile(index); };
    hooks.recentFiles = [this] {
        return m_document.RecentFiles() ? m_document.RecentFiles()->Entries() : QStringList();
    };
    hooks.closeData = [this] { return m_document.CloseData(); };
    hooks.documentModified = [this] { return m_document.IsModified(); };
    hooks.viewEdited = [this] { return int(m_document.viewEdited); };
    hooks.dataLoaded = [] { return int(DataLoaded()); };
}

bool CRmtDiagDoc::SettlePendingEdits() {
    CMainFrame* frame = CMainFrame::Instance();
    return !frame || frame->treePane()->SettlePendingEdits() == 0;
}

void CRmtDiagDoc::SendFrameCommand(int command) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ExecuteCommand(command);
}

void CRmtDiagDoc::SelectOwnInformation() {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->treePane()->SelectEntry(entry::kOwnInfo);
}

void CRmtDiagDoc::ReleaseEditArrays() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame)
        return;
    for (int index = 0; index < kTreeSlotCount; ++index)
        if (FormView* view = frame->formPane()->View(index))
            view->ReleaseEditArrays();
}

void CRmtDiagDoc::TitleChanged(const QString& title) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->SetDocumentTitle(title);
}

void CRmtDiagDoc::StateChanged() {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->UpdateCommandStates();
}

void CRmtDiagDoc::CurrentDataPathChanged(const QString& path) {
    if (CRmtDiagApp* app = CRmtDiagApp::Instance())
        app->SetCurrentDataPath(path);
}

void CRmtDiagDoc::BeginWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CRmtDiagDoc::EndWait() {
    QApplication::restoreOverrideCursor();
}
