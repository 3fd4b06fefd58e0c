#pragma once

#include "app/RecentFileList.h"
#include "platform/InstanceLock.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <memory>

// The application object: single instance, settings, language, shared fonts and icons,
// the one device image, and the main window.
class CRmtDiagApp : public QApplication {
    Q_OBJECT
public:
    // The command the main window receives once it is shown: start page and connection state.
    static constexpr int kStartupCommand = 32000;

    CRmtDiagApp(int& argc, char** argv);
    ~CRmtDiagApp() override;

    // Runs the start-up steps; false ends the process at once.
    bool Start();

    // The application object of the process; null when the process runs another
    // QApplication (as the widget tests do).
    static CRmtDiagApp* Instance();

    // Shared fonts and icon lists. They live as long as the process and exist also without
    // an application object (built on first use in the interface language of the process).
    static const QFont& TitleFont();
    static const QFont& CaptionFont();
    static const QList<QIcon>& IconListA();
    static const QList<QIcon>& IconListB();

    // 1041 for the Japanese interface, 1033 otherwise.
    int InterfaceLanguage() const { return m_interfaceLanguage; }
    // The folder of the running program, ending in '/'.
    const QString& ProgramFolder() const { return m_programFolder; }
    // The settings file; dialmap::AppProfile() reads and writes it.
    const QString& SettingsPath() const { return m_settingsPath; }
    dialmap::RecentFileList& RecentFiles() { return *m_recentFiles; }
    // The open data file; empty while none is open.
    const QString& CurrentDataPath() const { return m_currentDataPath; }
    void SetCurrentDataPath(const QString& path) { m_currentDataPath = path; }
    QMainWindow* MainWindow() const { return m_mainWindow; }

private:
    bool AcquireSingleInstance();
    void PrepareSettings();
    void LoadLanguage();
    bool CreateDocument();
    QMainWindow* CreateMainWindow();
    void SendStartupCommand();

    dialmap::InstanceLock m_instanceLock{dialmap::kInstanceLockName};
    int m_interfaceLanguage = 0;
    QString m_programFolder;
    QString m_settingsPath;
    std::unique_ptr<dialmap::RecentFileList> m_recentFiles;
    QString m_currentDataPath;
    QPointer<QMainWindow> m_mainWindow;
};
