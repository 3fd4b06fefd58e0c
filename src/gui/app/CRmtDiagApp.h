#pragma once

#include "core/document/RecentFileList.h"
#include "core/platform/InstanceLock.h"
#include "gui/app/FileHandOver.h"
#include "gui/widgets/CMessageBoxPresenter.h"
#include "gui/widgets/DialogWindowFlags.h"

#include <QApplication>
#include <QTimer>
#include <memory>

class CMainFrame;
class EditorComposition;

// The application object and composition root: single instance, settings, language, the
// message boxes, and the editor's parts wired together (EditorComposition).
class CRmtDiagApp : public QApplication {
    Q_OBJECT
public:
    CRmtDiagApp(int& argc, char** argv);
    ~CRmtDiagApp() override;

    // Runs the start-up steps; false ends the process at once.
    bool Start();
    // After a false Start: the data file named went to the copy that runs (nothing failed).
    bool HandedOver() const { return m_handedOver; }

    CMainFrame* MainWindow() const;

    // The data file named on the command line (ARGUMENTS as QCoreApplication::arguments() gives
    // them, the program first), or empty. Options are passed over; "--" ends them.
    static QString DataFileArgument(const QStringList& arguments);

    // Opens PATH, handed over by a second copy, as soon as no dialog or data exchange is in
    // progress (the newest file wins when several come meanwhile).
    void OpenHandedOverFile(const QString& path);

private:
    bool AcquireSingleInstance();
    void OpenPendingFile();
    void PrepareSettings();
    void LoadLanguage();

    dialmap::InstanceLock m_instanceLock{dialmap::kInstanceLockName};
    std::unique_ptr<dialmap::RecentFileList> m_recentFiles;
    CMessageBoxPresenter m_messages;
    DialogWindowFlags m_dialogFlags;
    std::unique_ptr<EditorComposition> m_editor;
    FileHandOver m_handOver{QString::fromLatin1(dialmap::kInstanceLockName)};
    QString m_pendingFile;
    QTimer m_pendingTimer;
    bool m_handedOver = false;
};
