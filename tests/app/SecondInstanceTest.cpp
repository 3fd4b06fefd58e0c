// The editor started while another copy runs: the notice also reaches stderr, so that a start
// without a visible screen does not just wait in silence.
#include "platform/InstanceLock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SecondInstance, NoticeGoesToStderrToo) {
    QTemporaryDir runtime; // a lock of its own, whatever else runs on this machine
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess holder;
    holder.setProcessEnvironment(environment);
    holder.start(QStringLiteral(INSTANCE_LOCK_HOLDER),
                 {QString::fromLatin1(dialmap::kInstanceLockName)});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "locked");

    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(DIALMAP_EDITOR_PATH), QStringList());
    ASSERT_TRUE(editor.waitForStarted(10000));
    QByteArray err;
    QElapsedTimer timer;
    timer.start();
    while (!err.contains("already running") && timer.elapsed() < 20000 &&
           editor.state() == QProcess::Running) {
        editor.waitForReadyRead(100);
        err += editor.readAllStandardError();
    }
    editor.kill(); // it waits for its message box to be closed
    editor.waitForFinished(5000);
    holder.kill();
    holder.waitForFinished(5000);
    EXPECT_TRUE(err.contains("Dialmap is already running.")) << err.constData();
}
