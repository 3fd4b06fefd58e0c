// dialmap-tool's search, receive and send against a device child process.
#include "DeviceImages.h"
#include "DeviceProcess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun RunTool(const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(ToolPath(), arguments);
    ToolRun run;
    if (!process.waitForFinished(20000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ToolLink, SearchReceiveAndSendAgainstADevice) {
    DeviceProcess device;
    ASSERT_TRUE(device.Start(3, QStringLiteral("tool-dev")));
    QTemporaryDir dir;
    const QString password = WriteFile(dir, QStringLiteral("pw"), "secret1\n");
    const QString wrong = WriteFile(dir, QStringLiteral("wrong"), "secret2\n");
    const QString received = dir.filePath(QStringLiteral("received.kvb"));
    auto withDevice = [&](const QString& command, const QString& passwordFile,
                          const QStringList& rest) {
        return RunTool(QStringList{command, QStringLiteral("--device"), device.address(),
                                   QStringLiteral("--password-file"), passwordFile} +
                       rest);
    };

    const ToolRun search = RunTool({QStringLiteral("search")}); // the loopback search setting
    EXPECT_EQ(search.exitCode, 0);
    EXPECT_TRUE(
        search.out.contains("tool-dev:" + QByteArray::number(device.port()) + ",127.0.0.1\n"))
        << search.out.constData();

    EXPECT_EQ(withDevice("receive", password, {"-o", received}).exitCode, 0);
    EXPECT_EQ(ItemsOf(ReadFile(received)),
              (std::set<int>{4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71}));

    const QString changed = WriteFile(dir, QStringLiteral("changed.kvb"), ChangedImage(device, 7));
    EXPECT_EQ(withDevice("send", password, {"--items", "abbr", changed}).exitCode, 0);
    EXPECT_EQ(AbbrName(device.data(), 7), QByteArray("Variant 7"));

    const ToolRun refused = withDevice("receive", wrong, {"-o", received});
    EXPECT_EQ(refused.exitCode, 6);
    EXPECT_TRUE(refused.err.contains("password was refused"));

    const QByteArray before = device.data();
    const QString otherModel = WriteFile(dir, QStringLiteral("other.kvb"), NewDataImage(0));
    const qsizetype sendsBefore = device.log().count("send ");
    const ToolRun other = withDevice("send", password, {otherModel});
    EXPECT_EQ(other.exitCode, 7) << other.err.constData() << device.log().constData();
    EXPECT_EQ(device.data(), before);
    EXPECT_EQ(device.log().count("send "), sendsBefore); // refused before anything was sent

    EXPECT_EQ(withDevice("send", password, {"--items", "nonsense", changed}).exitCode, 64);
    EXPECT_EQ(RunTool({QStringLiteral("frobnicate")}).exitCode, 64);
}
