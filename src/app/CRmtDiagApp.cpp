#include "app/CRmtDiagApp.h"

#include "app/AppResources.h"
#include "file/CRmtDiagDoc.h"
#include "frame/CMainFrame.h"
#include "link/CDeviceLink.h"
#include "link/CDlgPcFax.h"
#include "rules/messages/CMessageBoxPresenter.h"
#include "platform/CodePage.h"
#include "platform/SettingsFile.h"
#include "strings/InterfaceTranslation.h"
#include "views/own/CDlgOwnInfo.h"

#include <QMainWindow>
#include <QMessageBox>
#include <cstdio>

CRmtDiagApp::CRmtDiagApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Dialmap");
    setDesktopFileName("dialmap");
}

CRmtDiagApp::~CRmtDiagApp() {
    delete m_mainWindow;
    m_instanceLock.Release();
}

CRmtDiagApp* CRmtDiagApp::Instance() {
    return qobject_cast<CRmtDiagApp*>(QCoreApplication::instance());
}

// The command line is not interpreted: whatever it names, the program starts with empty data.
bool CRmtDiagApp::Start() {
    if (!AcquireSingleInstance())
        return false;
    m_programFolder = applicationDirPath() + '/';
    PrepareSettings();
    LoadLanguage();
    InstallMessageBoxPresenter();
    TitleFont();
    CaptionFont();
    IconListA();
    IconListB();
    setWindowIcon(dialmap::ui::ApplicationIcon());
    if (!CreateDocument())
        return false;
    m_mainWindow = CreateMainWindow();
    if (!m_mainWindow)
        return false;
    m_mainWindow->showNormal();
    SendStartupCommand();
    return true;
}

bool CRmtDiagApp::AcquireSingleInstance() {
    if (m_instanceLock.TryAcquire())
        return true;
    // Also on stderr: without a screen (offscreen, a broken display) the box is not seen.
    std::fprintf(stderr, "dialmap: Dialmap is already running.\n");
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Warning, "Dialmap", "Dialmap is already running.",
                    QMessageBox::Ok);
    box.exec();
    return false;
}

void CRmtDiagApp::PrepareSettings() {
    m_settingsPath = dialmap::PrepareSettingsFile();
    dialmap::SetAppProfilePath(m_settingsPath);
    m_recentFiles = std::make_unique<dialmap::RecentFileList>(
        dialmap::AppProfile(), dialmap::RecentFileList::kDefaultSize);
    m_recentFiles->Load();
}

void CRmtDiagApp::LoadLanguage() {
    m_interfaceLanguage = dialmap::InterfaceLanguage();
    // A missing translation is not reported: the built-in English texts are used.
    InstallInterfaceTranslation(*this);
}

// The document stands for the one device image and takes the file commands of the main frame.
bool CRmtDiagApp::CreateDocument() {
    auto* document = new CRmtDiagDoc(dialmap::AppDocument(), this);
    document->InstallFrameHooks();
    return true;
}

// The main window of the program.
QMainWindow* CRmtDiagApp::CreateMainWindow() {
    RegisterDeviceLink();
    RegisterOwnInfoView();
    RegisterPcFaxView();
    return new CMainFrame;
}

// The main window answers the start-up command through a slot "OnCommand(int)" when it has
// one.
void CRmtDiagApp::SendStartupCommand() {
    if (m_mainWindow->metaObject()->indexOfMethod("OnCommand(int)") < 0)
        return;
    QMetaObject::invokeMethod(m_mainWindow, "OnCommand", Qt::DirectConnection,
                              Q_ARG(int, kStartupCommand));
}

const QFont& CRmtDiagApp::TitleFont() {
    static const QFont font = dialmap::ui::MakeTitleFont(dialmap::InterfaceLanguage());
    return font;
}

const QFont& CRmtDiagApp::CaptionFont() {
    static const QFont font = dialmap::ui::MakeCaptionFont(dialmap::InterfaceLanguage());
    return font;
}

const QList<QIcon>& CRmtDiagApp::IconListA() {
    static const QList<QIcon> icons = dialmap::ui::MakeIconListA();
    return icons;
}

const QList<QIcon>& CRmtDiagApp::IconListB() {
    static const QList<QIcon> icons = dialmap::ui::MakeIconListB();
    return icons;
}
