#include "gui/app/CRmtDiagApp.h"

#include "core/document/Document.h"
#include "core/navigation/CommandIds.h"
#include "core/platform/SettingsFile.h"
#include "gui/app/EditorComposition.h"
#include "gui/frame/CMainFrame.h"
#include "gui/widgets/BringToFront.h"
#include "gui/widgets/FocusFrameStyle.h"
#include "gui/widgets/InterfaceTranslation.h"
#include "gui/widgets/UiResources.h"

#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <utility>

CRmtDiagApp::CRmtDiagApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Dialmap");
    setDesktopFileName("dialmap");
    installEventFilter(&m_dialogFlags);
    InstallFocusFrameStyle();
    m_pendingTimer.setInterval(500);
    connect(&m_pendingTimer, &QTimer::timeout, this, &CRmtDiagApp::OpenPendingFile);
    connect(&m_handOver, &FileHandOver::FileArrived, this, &CRmtDiagApp::OpenHandedOverFile);
}

CRmtDiagApp::~CRmtDiagApp() {
    removeEventFilter(&m_dialogFlags);
    m_editor.reset();
    m_instanceLock.Release();
}

bool CRmtDiagApp::Start() {
    if (!AcquireSingleInstance())
        return false;
    PrepareSettings();
    LoadLanguage();
    // The shared fonts and icons are built now, in the interface language just loaded.
    dialmap::ui::TitleFont();
    dialmap::ui::CaptionFont();
    dialmap::ui::IconListA();
    dialmap::ui::IconListB();
    setWindowIcon(dialmap::ui::ApplicationIcon());

    m_editor = std::make_unique<EditorComposition>(m_recentFiles.get(), &m_messages);
    CMainFrame* frame = m_editor->CreateFrame();
    frame->showNormal();
    // The start page and the connection state.
    frame->ExecuteCommand(dialmap::cmd::kStartup);
    // A data file named on the command line (or opened from a file manager) opens at once.
    if (const QString path = DataFileArgument(arguments()); !path.isEmpty())
        m_editor->document().OpenFile(QFileInfo(path).absoluteFilePath());
    // A file opened while the editor runs comes from a second copy.
    m_handOver.Listen();
    return true;
}

void CRmtDiagApp::OpenHandedOverFile(const QString& path) {
    m_pendingFile = path;
    OpenPendingFile();
}

void CRmtDiagApp::OpenPendingFile() {
    CMainFrame* frame = MainWindow();
    if (m_pendingFile.isEmpty() || !frame) {
        m_pendingTimer.stop();
        return;
    }
    // Not in the middle of a dialog, a message or a data exchange (the window is disabled then).
    if (activeModalWidget() || !frame->isEnabled()) {
        m_pendingTimer.start();
        return;
    }
    m_pendingTimer.stop();
    const QString path = std::exchange(m_pendingFile, QString());
    BringToFront(frame);
    m_editor->document().OpenFile(path);
}

QString CRmtDiagApp::DataFileArgument(const QStringList& arguments) {
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (argument.isEmpty() || (options && argument.startsWith('-')))
            continue;
        return argument;
    }
    return QString();
}

CMainFrame* CRmtDiagApp::MainWindow() const {
    return m_editor ? m_editor->frame() : nullptr;
}

bool CRmtDiagApp::AcquireSingleInstance() {
    if (m_instanceLock.TryAcquire())
        return true;
    // A data file goes to the copy that runs, which opens it.
    if (const QString path = DataFileArgument(arguments());
        !path.isEmpty() && FileHandOver::Send(QString::fromLatin1(dialmap::kInstanceLockName),
                                              QFileInfo(path).absoluteFilePath())) {
        m_handedOver = true;
        return false;
    }
    // Also on stderr: without a screen (offscreen, a broken display) the box is not seen.
    std::fprintf(stderr, "dialmap: Dialmap is already running.\n");
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Warning, "Dialmap", "Dialmap is already running.",
                    QMessageBox::Ok);
    box.exec();
    return false;
}

void CRmtDiagApp::PrepareSettings() {
    dialmap::SetAppProfilePath(dialmap::PrepareSettingsFile());
    m_recentFiles = std::make_unique<dialmap::RecentFileList>(
        dialmap::AppProfile(), dialmap::RecentFileList::kDefaultSize);
    m_recentFiles->Load();
}

void CRmtDiagApp::LoadLanguage() {
    // A missing translation is not reported: the built-in English texts are used.
    InstallInterfaceTranslation(*this);
}
