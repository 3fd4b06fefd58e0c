// dialmap-tool's search, receive and send against a device child process.
#include "DeviceImages.h"
#include "DeviceProcess.h"
#include "FullFilesystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the built tool's search, receive, send and diff commands against a single device process
// and checks exit codes, printed texts, written files and the device's own data and log. Each test
// starts its own device and keeps its files in a temporary folder that goes with it. Password
// files are written owner-only, because the tool refuses others. The device's log serves as
// witness for what reached it, so a test can tell a local refusal from one by the device.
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
    // No event loop is needed, since nothing on this thread has to serve the tool. After 20
    // seconds the result keeps exit code -1, and the QProcess destructor kills the child.
    if (!process.waitForFinished(20000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A file for its owner only, as password files must be.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.fileName();
}

QByteArray ReadFile(const QString& path) {
    // A file that cannot be opened reads as empty, so a missing output shows up as a failed
    // comparison.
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
    // Puts the device and password options right after the command and the caller's own arguments
    // last.
    auto withDevice = [&](const QString& command, const QString& passwordFile,
                          const QStringList& rest) {
        return RunTool(QStringList{command, QStringLiteral("--device"), device.address(),
                                   QStringLiteral("--password-file"), passwordFile} +
                       rest);
    };

    const ToolRun search = RunTool({QStringLiteral("search")}); // the loopback search setting
    EXPECT_EQ(search.exitCode, 0);
    // Only this device's line is looked for, which leaves room for other devices that answer the
    // same search.
    EXPECT_TRUE(
        search.out.contains("tool-dev:" + QByteArray::number(device.port()) + ",127.0.0.1\n"))
        << search.out.constData();
    // JSON lines, one object per device, for a window of the caller's choosing.
    const ToolRun json = RunTool({QStringLiteral("search"), QStringLiteral("--json"),
                                  QStringLiteral("--wait"), QStringLiteral("400")});
    EXPECT_EQ(json.exitCode, 0);
    // Matched as text, so the order of the keys, the spacing and the line break at the end count
    // too.
    const QByteArray object = R"({"address":"tool-dev:)" + QByteArray::number(device.port()) +
                              R"(","class":2,"host":"tool-dev","ip":"127.0.0.1","port":)" +
                              QByteArray::number(device.port()) + "}\n";
    EXPECT_TRUE(json.out.contains(object)) << json.out.constData();
    // The wait has to be a number above 0, and 60001 is already too long.
    for (const char* wait : {"0", "x", "60001"})
        EXPECT_EQ(RunTool({QStringLiteral("search"), QStringLiteral("--wait"), wait}).exitCode, 64)
            << wait;

    EXPECT_EQ(withDevice("receive", password, {"-o", received}).exitCode, 0);
    // A set compares without regard to order, but exactly: one item more or less than these twelve
    // fails.
    EXPECT_EQ(ItemsOf(ReadFile(received)),
              (std::set<int>{4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71}));

    // The image holds only abbreviated dials, with number 7 registered as "Variant 7", the name
    // looked for after the send.
    const QString changed = WriteFile(dir, QStringLiteral("changed.kvb"), ChangedImage(device, 7));
    EXPECT_EQ(withDevice("send", password, {"--items", "abbr", changed}).exitCode, 0);
    EXPECT_EQ(AbbrName(device.data(), 7), QByteArray("Variant 7"));

    // The output path already holds the file of the first receive. Exit code 6 stands for the
    // refused password.
    const ToolRun refused = withDevice("receive", wrong, {"-o", received});
    EXPECT_EQ(refused.exitCode, 6);
    EXPECT_TRUE(refused.err.contains("password was refused"));

    const QByteArray before = device.data();
    const QString otherModel = WriteFile(dir, QStringLiteral("other.kvb"), NewDataImage(0));
    // The successful send above is in the log already, so the number of sends is compared before
    // and after instead of expecting none.
    const qsizetype sendsBefore = device.log().count("send ");
    const ToolRun other = withDevice("send", password, {otherModel});
    // Another model has exit code 7, distinct from the 6 of a refused password. The password here
    // is the right one, so only the data can be the reason.
    EXPECT_EQ(other.exitCode, 7) << other.err.constData() << device.log().constData();
    EXPECT_EQ(device.data(), before);
    EXPECT_EQ(device.log().count("send "), sendsBefore); // refused before anything was sent

    // An unknown item name and an unknown command are both errors of the command line and share
    // exit code 64.
    EXPECT_EQ(withDevice("send", password, {"--items", "nonsense", changed}).exitCode, 64);
    EXPECT_EQ(RunTool({QStringLiteral("frobnicate")}).exitCode, 64);
}

// receive -o writes through the checked path: on a full disk it says so, exits with result 12
// and keeps the previous file; what it writes is readable by its owner only.
TEST(ToolLink, ReceiveOnAFullDiskKeepsThePreviousFile) {
    FullFilesystem disk;
    // The disk has 1 << 20 bytes, 1 MiB. Where it cannot be mounted the test is skipped with the
    // reason, not failed.
    if (!disk.Mount(1 << 20))
        GTEST_SKIP() << disk.why().toStdString();
    DeviceProcess device;
    ASSERT_TRUE(device.Start(3, QStringLiteral("full-dev")));
    QTemporaryDir dir;
    const QString password = WriteFile(dir, QStringLiteral("pw"), "secret1\n");
    // The same arguments serve both runs, so the second one aims at the file the first one wrote.
    const QStringList receive{QStringLiteral("receive"),
                              QStringLiteral("--device"),
                              device.address(),
                              QStringLiteral("--password-file"),
                              password,
                              QStringLiteral("-o"),
                              disk.filePath(QStringLiteral("out.kvb"))};
    const ToolRun first = RunTool(receive);
    // Everything below compares with this first file, so the test ends here if there is none.
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // None of the six group and other bits may be set, not only the read bits.
    EXPECT_EQ(QFile::permissions(disk.filePath(QStringLiteral("out.kvb"))) & others, 0);
    // Has to be read before the disk is filled and the second run starts, to have something to
    // compare with.
    const QByteArray previous = disk.Contents(QStringLiteral("out.kvb"));
    ASSERT_TRUE(disk.Fill());
    const ToolRun full = RunTool(receive);
    EXPECT_EQ(full.exitCode, 12);
    EXPECT_TRUE(full.err.contains("No space left")) << full.err.constData();
    // The word of a successful receive must not appear beside the error.
    EXPECT_FALSE(full.err.contains("received"));
    EXPECT_EQ(disk.Contents(QStringLiteral("out.kvb")), previous);
    // The output file is the only entry, so the failed run leaves no partly written file beside
    // it.
    EXPECT_EQ(disk.Entries(), QStringList{QStringLiteral("out.kvb")});
}

// Passwords the dialog would not take are refused before anything goes to the device, so they
// never count towards its lock-out.
TEST(ToolLink, PasswordFileOutsideTheDialogLimitsIsRefusedLocally) {
    DeviceProcess device;
    ASSERT_TRUE(device.Start(3, QStringLiteral("pw-dev")));
    QTemporaryDir dir;
    // The allowed length is 1 to 15 characters without the line break: two cases hold none, and
    // the third holds 16, one too many.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"only a line break", "\n"},
        {"16 characters", "0123456789abcdef\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = WriteFile(dir, QString::fromLatin1(c.name), c.content);
        const ToolRun run = RunTool({QStringLiteral("receive"), QStringLiteral("--device"),
                                     device.address(), QStringLiteral("--password-file"), file,
                                     QStringLiteral("-o"), dir.filePath(QStringLiteral("o.kvb"))});
        EXPECT_EQ(run.exitCode, 64);
        EXPECT_TRUE(run.err.contains("1 to 15 characters")) << run.err.constData();
    }
    // Checked once after all the cases. A login attempt that got through would have left
    // "identify" in the device's log.
    EXPECT_FALSE(device.log().contains("identify")) << device.log().constData();
    // A password file other users may read is refused before anything is sent.
    const QString open = WriteFile(dir, QStringLiteral("open"), "secret1\n");
    // The content is the right password, so the added read permission for others is the only
    // reason to refuse the file.
    QFile(open).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadOther);
    const ToolRun opened = RunTool({QStringLiteral("receive"), QStringLiteral("--device"),
                                    device.address(), QStringLiteral("--password-file"), open,
                                    QStringLiteral("-o"), dir.filePath(QStringLiteral("o.kvb"))});
    // Any failing exit code will do here; the message is what tells the reason.
    EXPECT_NE(opened.exitCode, 0);
    EXPECT_TRUE(opened.err.contains("may be read by other users")) << opened.err.constData();
    EXPECT_FALSE(device.log().contains("identify")) << device.log().constData();
    // The upper limit itself. Being of allowed length it goes to the device, and exit code 6 shows
    // that the refusal came from there. This has to come after the log checks, because it does
    // reach the device.
    const QString fifteen = WriteFile(dir, QStringLiteral("fifteen"), "0123456789abcde\n");
    EXPECT_EQ(RunTool({QStringLiteral("receive"), QStringLiteral("--device"), device.address(),
                       QStringLiteral("--password-file"), fifteen, QStringLiteral("-o"),
                       dir.filePath(QStringLiteral("o.kvb"))})
                  .exitCode,
              6); // long enough to be tried: the device's password is another
}

// A device's name is the device's to choose: its terminal escapes never reach the terminal.
TEST(ToolLink, DeviceTextsArePrintedWithoutControlCharacters) {
    DeviceProcess device;
    // Without its five control characters the name reads "evil]0;owned[2Jdev", the text expected
    // below: what follows an escape character stays as harmless letters and signs.
    ASSERT_TRUE(device.Start(3, QStringLiteral("evil\x1b]0;owned\x07\x1b[2Jdev\r\x7f")));
    QTemporaryDir dir;
    const QString password = WriteFile(dir, QStringLiteral("pw"), "secret1\n");
    const QString image = dir.filePath(QStringLiteral("r.kvb"));
    // Comes first because the send takes its data from the file written here.
    const ToolRun receive =
        RunTool({QStringLiteral("receive"), QStringLiteral("--device"), device.address(),
                 QStringLiteral("--password-file"), password, QStringLiteral("-o"), image});
    const ToolRun send = RunTool({QStringLiteral("send"), QStringLiteral("--device"),
                                  device.address(), QStringLiteral("--password-file"), password,
                                  QStringLiteral("--items"), QStringLiteral("own"), image});
    // Both commands name the device in their error output, so both have to filter it.
    for (const ToolRun* run : {&receive, &send}) {
        EXPECT_EQ(run->exitCode, 0) << run->err.constData();
        EXPECT_TRUE(run->err.contains("evil]0;owned[2Jdev")) << run->err.constData();
        for (const char control : {'\x1b', '\x07', '\r', '\x7f'})
            EXPECT_FALSE(run->err.contains(control)) << int(control);
    }
}

// diff --device receives the device's data into a private temporary file and compares: only the
// lists the file holds count.
TEST(ToolLink, DiffAgainstADevice) {
    DeviceProcess device;
    ASSERT_TRUE(device.Start(3, QStringLiteral("diff-dev")));
    QTemporaryDir dir;
    const QString password = WriteFile(dir, QStringLiteral("pw"), "secret1\n");
    const QString received = dir.filePath(QStringLiteral("received.kvb"));
    auto withDevice = [&](const QString& command, const QStringList& rest) {
        return RunTool(QStringList{command, QStringLiteral("--device"), device.address(),
                                   QStringLiteral("--password-file"), password} +
                       rest);
    };
    ASSERT_EQ(withDevice("receive", {"-o", received}).exitCode, 0);

    // With a temporary folder of its own, to see that nothing of the device's data stays.
    QTemporaryDir temp;
    // Started by hand instead of through RunTool, which has no way to pass an environment.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited TMPDIR, so that the tool's temporary file goes into the empty folder
    // made above.
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(ToolPath(),
                  {"diff", "--device", device.address(), "--password-file", password, received});
    ASSERT_TRUE(process.waitForFinished(20000));
    // Exit code 0 means no difference, and then nothing is printed either.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    // Looked at only after the tool has ended, when its temporary copy has to be gone.
    EXPECT_TRUE(QDir(temp.path()).isEmpty());

    // This file holds nothing but abbreviated dials, while the device holds many more items. Those
    // would show up as differences if they were compared.
    const QString changed = WriteFile(dir, QStringLiteral("changed.kvb"), ChangedImage(device, 7));
    const ToolRun differ = withDevice("diff", {changed});
    // Differences give 1, as with the usual diff, while 2 below is for a comparison that could not
    // be made.
    EXPECT_EQ(differ.exitCode, 1) << differ.err.constData();
    EXPECT_TRUE(differ.out.startsWith("abbr 7 \"Variant 7\" ")) << differ.out.constData();
    // Each "abbr " has to stand at the start of a line. With three lines the left side is 2 + 1
    // and the right side 3; the first line has no line break before it, hence the one added.
    EXPECT_EQ(differ.out.count("\nabbr ") + 1, differ.out.count("abbr ")) << differ.out.constData();

    // The password and the file are still good, so the stopped device is the only reason for the
    // failure.
    device.Stop();
    EXPECT_EQ(withDevice("diff", {received}).exitCode, 2);
}
