// The editor started while another copy runs: the notice also reaches stderr, so that a start
// without a visible screen does not just wait in silence; a data file named goes to the copy
// that runs.
#include "core/format/DataFile.h"
#include "core/format/NewData.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/InstanceLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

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

namespace {

// New data of profile 3 saved at PATH.
bool WriteNewDataFile(const QString& path) {
    auto image = std::make_unique<dialmap::DeviceImage>();
    dialmap::DeviceLimits limits;
    dialmap::ProfileState profile;
    int32_t tagMode = 0;
    if (!dialmap::CreateNewData(3, {*image, limits, profile, tagMode}))
        return false;
    dialmap::MarkReceivedToSend(*image);
    dialmap::SaveDataFile(path, *image);
    return true;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A data file named to a second copy opens in the copy that runs (it lands in its recent files),
// and the second copy ends without a notice.
TEST(SecondInstance, DataFileGoesToTheRunningCopy) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString dataFile = home.filePath(QStringLiteral("handed over.kvb"));
    ASSERT_TRUE(WriteNewDataFile(dataFile));

    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(QStringLiteral(DIALMAP_EDITOR_PATH), QStringList());
    ASSERT_TRUE(running.waitForStarted(10000));
    const QString socket = home.filePath(QString::fromLatin1(dialmap::kInstanceLockName) + ".sock");
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(socket) && timer.elapsed() < 20000)
        running.waitForFinished(100);
    ASSERT_TRUE(QFileInfo::exists(socket));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(DIALMAP_EDITOR_PATH), {dataFile});
    const bool ended = second.waitForFinished(20000);
    const QByteArray err = second.readAllStandardError();
    const QString settings =
        home.filePath(QStringLiteral("config/Veltrin Dovo/TELVane/Telvane.ini"));
    timer.restart();
    while (!ReadAll(settings).contains("handed over.kvb") && timer.elapsed() < 20000)
        running.waitForFinished(100);
    const QByteArray recent = ReadAll(settings);
    running.kill();
    running.waitForFinished(5000);
    if (!ended)
        second.kill();

    ASSERT_TRUE(ended);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(err.contains("already running")) << err.constData();
    EXPECT_TRUE(recent.contains("handed over.kvb")) << recent.constData();
}
