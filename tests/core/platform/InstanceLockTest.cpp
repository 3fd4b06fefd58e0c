/*
 * Checks that an instance lock has one holder at a time, within a process and between processes,
 * and that it comes free when the holder releases it or is killed. For the second process the
 * tests start a helper program that takes the lock named on its command line.
 */
#include "core/platform/InstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace dialmap;

namespace {

// The process id keeps test runs going on side by side apart; within one run the name stays the
// same.
QString UniqueName() {
    return QStringLiteral("TelvaneorTest-%1").arg(QCoreApplication::applicationPid());
}

// The lock file outlives its holders by design; the tests clear theirs away.
struct RemoveLockFile {
    ~RemoveLockFile() { QFile::remove(InstanceLock::LockFilePath(UniqueName())); }
};

TEST(InstanceLock, SecondHolderInTheSameProcessIsRefused) {
    // Declared first and so destroyed last, after the locks.
    RemoveLockFile cleanup;
    InstanceLock first(UniqueName());
    InstanceLock second(UniqueName());
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire()); // holding it already
    EXPECT_FALSE(second.TryAcquire());
    first.Release();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(InstanceLock, HeldByAnotherProcessUntilItDies) {
    RemoveLockFile cleanup;
    QProcess holder;
    holder.start(INSTANCE_LOCK_HOLDER, {UniqueName()});
    ASSERT_TRUE(holder.waitForStarted(10000));
    // The helper prints once it has the lock, so waiting for its line rules out a race with its
    // start.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "locked");

    InstanceLock lock(UniqueName());
    EXPECT_FALSE(lock.TryAcquire());
    EXPECT_FALSE(lock.IsHeld());

    holder.kill(); // no chance to clean up, as in a crash
    ASSERT_TRUE(holder.waitForFinished(10000));
    // The file alone does not mean that the lock is held: it is still there, yet the next
    // TryAcquire succeeds.
    EXPECT_TRUE(QFileInfo::exists(InstanceLock::LockFilePath(UniqueName())));
    EXPECT_TRUE(lock.TryAcquire());

    // And a new holder is refused while we hold it.
    QProcess second;
    second.start(INSTANCE_LOCK_HOLDER, {UniqueName()});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 2);
}

TEST(InstanceLock, LockFileIsPerUser) {
    const QString path = InstanceLock::LockFilePath("Telvaneor");
    EXPECT_TRUE(path.endsWith(".lock"));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Telvaneor"));
    // Without a runtime folder of the user's own, the user id in the path keeps users apart.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        EXPECT_TRUE(path.contains(QString::number(getuid())));
    }
}

} // namespace
