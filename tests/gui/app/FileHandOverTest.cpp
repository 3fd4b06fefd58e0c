// A data file named to a second copy reaches the copy that runs, and nothing else does.
#include "gui/app/FileHandOver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A channel name of this test process only.
QString TestName(const char* what) {
    return QStringLiteral("dialmap-handover-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QString::fromLatin1(what));
}

// Runs WORK on a thread of its own while this thread serves the listening end.
template <class Work> auto WhileServing(Work work) {
    std::atomic<bool> done = false;
    decltype(work()) result{};
    std::thread thread([&] {
        result = work();
        done = true;
    });
    // processEvents returns at once when nothing is pending: the loop is bounded by time.
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    thread.join();
    QCoreApplication::processEvents();
    return result;
}

// The answer of the running copy to a raw MESSAGE.
QByteArray RawAnswer(const QString& name, const QByteArray& message) {
    return WhileServing([&] {
        QLocalSocket socket;
        socket.connectToServer(FileHandOver::SocketPath(name));
        if (!socket.waitForConnected(3000))
            return QByteArray("no connection");
        socket.write(message);
        socket.waitForBytesWritten(3000);
        QByteArray answer;
        while (!answer.endsWith('\n') && socket.waitForReadyRead(3000))
            answer += socket.readAll();
        return answer;
    });
}

TEST(FileHandOver, FileReachesTheRunningCopy) {
    const QString name = TestName("send");
    // A socket file left by a copy that ended does not keep the next one from listening.
    QFile stale(FileHandOver::SocketPath(name));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    FileHandOver running(name);
    ASSERT_TRUE(running.Listen());
    QSignalSpy arrived(&running, &FileHandOver::FileArrived);
    const QString path = QStringLiteral("/data/本社 2026/../fax book.kvb");
    EXPECT_TRUE(WhileServing([&] { return FileHandOver::Send(name, path); }));
    ASSERT_EQ(arrived.count(), 1);
    EXPECT_EQ(arrived.at(0).at(0).toString(), QStringLiteral("/data/fax book.kvb"));
}

TEST(FileHandOver, OnlyAWholeOpenWithAnAbsolutePathIsTaken) {
    const QString name = TestName("refuse");
    FileHandOver running(name);
    ASSERT_TRUE(running.Listen());
    QSignalSpy arrived(&running, &FileHandOver::FileArrived);
    struct Case {
        const char* what;
        QByteArray message;
    };
    const Case cases[] = {
        {"another command", "RUN /bin/sh\n"},
        {"relative path", "OPEN ../secret.kvb\n"},
        {"empty path", "OPEN \n"},
        {"too long", "OPEN /" + QByteArray(FileHandOver::kMaxMessage + 10, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RawAnswer(name, c.message), "NO\n") << c.what;
    EXPECT_EQ(arrived.count(), 0);
}

TEST(FileHandOver, SendWithoutARunningCopyOrWithARelativePathFails) {
    EXPECT_FALSE(FileHandOver::Send(TestName("nobody"), QStringLiteral("/tmp/a.kvb"), 500));
    const QString name = TestName("relative");
    FileHandOver running(name);
    ASSERT_TRUE(running.Listen());
    QSignalSpy arrived(&running, &FileHandOver::FileArrived);
    EXPECT_FALSE(FileHandOver::Send(name, QStringLiteral("a.kvb"), 500));
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived.count(), 0);
}

} // namespace
