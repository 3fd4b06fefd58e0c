// dialmap-tool fleet against several device child processes on loopback.
#include "DeviceImages.h"
#include "DeviceProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the built tool's fleet commands against real device processes on loopback and checks exit
// codes, report lines and the data the devices hold afterwards. A test starts its devices first,
// makes a book from device 0, then writes an inventory with the ports the devices got. The fixture
// owns the folder, the password files and the device processes. RunTool spins an event loop while
// it waits, so that a relay on the same thread can carry traffic between tool and device during a
// run.
struct FleetRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool while this thread's event loop keeps serving (the relay below lives on it).
FleetRun RunTool(const QStringList& arguments, const QStringList& environment = {}) {
    QProcess process;
    if (!environment.isEmpty())
        process.setEnvironment(QProcess::systemEnvironment() + environment);
    // Standard input is the null device, so a run that wants an answer reads end of file at once
    // instead of waiting for one.
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    // Connected before the start, so that even a very short run ends the loop.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(ToolPath(), arguments);
    loop.exec();
    FleetRun run;
    // Still running here means the 60 second timer ended the loop. The child is killed and waited
    // for, and the untouched result goes back with exit code -1, which no expectation here asks
    // for.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// NAME may lead into a subfolder, which must exist already because QFile creates none. An existing
// file is truncated, and MODE is set last, once the bytes are written.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes,
                  QFileDevice::Permissions mode = QFileDevice::ReadOwner |
                                                  QFileDevice::WriteOwner) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.setPermissions(mode);
    return file.fileName();
}

// The report line of device NAME.
QString ReportLine(const QString& out, const QString& name) {
    // The tab belongs to the match, so that "office-1" does not find the line of an "office-10".
    // With no such line the result is an empty string, which fails the text expectations that
    // follow.
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(name + QLatin1Char('\t')))
            return line;
    return {};
}

// Passes one device's connections through, and once more than KILLAFTER bytes have gone from
// the client to the device on one connection, calls KILL (which ends the device) and drops the
// client: the device dies in the middle of the frame it is reading.
class KillingRelay {
public:
    KillingRelay(quint16 devicePort, qint64 killAfter, std::function<void()> kill)
        : devicePort_(devicePort), killAfter_(killAfter), kill_(std::move(kill)) {
        // Port 0 lets the system choose a free port; port() reads it back for the inventory line.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { Accept(); });
    }
    quint16 port() const { return server_.serverPort(); }
    bool killed() const { return killed_; }

private:
    void Accept() {
        // One signal may stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket* client = server_.nextPendingConnection()) {
            // The device socket is a child of the client socket: deleting the client also closes
            // and frees the device side.
            auto* device = new QTcpSocket(client);
            // The count belongs to one connection and must outlive this call, because the handlers
            // below use it later. It is freed when the client socket is destroyed.
            auto* forwarded = new qint64(0);
            QObject::connect(client, &QObject::destroyed, [forwarded] { delete forwarded; });
            // This only begins to connect. Bytes the client sends meanwhile wait in the socket's
            // write buffer.
            device->connectToHost(QHostAddress::LocalHost, devicePort_);
            QObject::connect(device, &QTcpSocket::readyRead,
                             [client, device] { client->write(device->readAll()); });
            QObject::connect(client, &QTcpSocket::readyRead, [=, this] {
                QByteArray bytes = client->readAll();
                // With a limit of 6000, 5500 bytes already passed and 1000 arriving, the sum 6500
                // is over the limit: 500 more go to the device, which gets 6000 in all. Exactly
                // 6000 would still pass whole.
                if (!killed_ && *forwarded + bytes.size() > killAfter_) {
                    device->write(bytes.left(killAfter_ - *forwarded));
                    // The event loop does not run again before the kill, so the last bytes have to
                    // be pushed out here.
                    device->flush();
                    killed_ = true;
                    kill_();
                    client->abort();
                    return;
                }
                *forwarded += bytes.size();
                device->write(bytes);
            });
            // When the device ends a connection itself, the client still gets what was already
            // written to it before its side closes.
            QObject::connect(device, &QTcpSocket::disconnected, client,
                             &QTcpSocket::disconnectFromHost);
            // Deleted later and not at once, since the signal can come from abort() inside the
            // client's own readyRead handler.
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        }
    }

    QTcpServer server_;
    quint16 devicePort_;
    qint64 killAfter_;
    std::function<void()> kill_;
    bool killed_ = false;
};

class FleetToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        password = WriteFile(dir, QStringLiteral("pw"), "secret1\n");
        wrong = WriteFile(dir, QStringLiteral("wrong.pw"), "secret9\n");
    }
    // Starts COUNT devices of PROFILE.
    void StartDevices(int count, int profile) {
        // Calls add up in devices, so a test can mix profiles. The names start at fleet-0 again
        // with each call; tests tell the devices apart by their index and their inventory name.
        for (int i = 0; i < count; ++i) {
            devices.push_back(std::make_unique<DeviceProcess>());
            ASSERT_TRUE(devices.back()->Start(profile, QStringLiteral("fleet-%1").arg(i)));
        }
    }
    // Each call writes the same inventory.csv, so a second inventory in one test would replace the
    // first.
    QString Inventory(const QStringList& lines) {
        return WriteFile(
            dir, QStringLiteral("inventory.csv"),
            ("name,host,password-file\n" + lines.join(QLatin1Char('\n')) + "\n").toUtf8());
    }
    // The password file goes in by its bare name: inventory and password files lie side by side in
    // dir.
    QString Line(const QString& name, const QString& address, const QString& passwordFile) {
        return QStringLiteral("%1,%2,%3").arg(name, address, QFileInfo(passwordFile).fileName());
    }
    // A book: device 0's data with abbreviated dial 3 added.
    QString Book() {
        // Needs device 0 running with the right password. The book takes its device class from
        // device 0, so it fits the devices started with the same profile.
        const QString received = dir.filePath(QStringLiteral("received.kvb"));
        const QString book = dir.filePath(QStringLiteral("book.kvb"));
        EXPECT_EQ(RunTool({"receive", "--device", devices[0]->address(), "--password-file",
                           password, "-o", received})
                      .exitCode,
                  0);
        // The edit writes to a second file, so the only difference between the book and device 0
        // is the added entry 3.
        EXPECT_EQ(RunTool({"edit", received, "--add", "abbr:3", "name=Fleet book", "fax=0312345678",
                           "-o", book})
                      .exitCode,
                  0);
        return book;
    }

    QTemporaryDir dir;
    QString password;
    QString wrong;
    std::vector<std::unique_ptr<DeviceProcess>> devices;
};

} // namespace

TEST_F(FleetToolTest, SendsToTheDevicesThatFitAndNamesTheOthers) {
    // Profile 3 gives class 2, the class of the book made from device 0, while profile 4 gives
    // class 1. The first four devices therefore fit the book, and office-4 fails only for its
    // password.
    StartDevices(4, 3);
    StartDevices(1, 4); // another device class
    const QString book = Book();
    const QString inventory = Inventory({
        Line("office-1", devices[0]->address(), password),
        Line("office-2", devices[1]->address(), password),
        Line("office-3", devices[2]->address(), password),
        Line("office-4", devices[3]->address(), wrong),
        Line("office-5", devices[4]->address(), password),
    });
    // Taken after the book is made and before the send, so that the byte comparisons further down
    // cover the send alone.
    const QByteArray otherClassData = devices[4]->data();
    const QByteArray wrongPasswordData = devices[3]->data();

    const FleetRun send = RunTool({"fleet", "send", "--inventory", inventory, book});
    // One device without success is enough for exit code 3, even though three were sent.
    EXPECT_EQ(send.exitCode, 3) << send.err.toStdString();
    for (const char* name : {"office-1", "office-2", "office-3"})
        EXPECT_TRUE(
            ReportLine(send.out, name).startsWith(QString::fromLatin1(name) + "\tsent\t1\t"))
            << send.out.toStdString();
    // Refused at the login, the device has a dash where the sent ones have their count of 1.
    EXPECT_TRUE(ReportLine(send.out, "office-4").contains("\tfailed\t-\t"));
    EXPECT_TRUE(ReportLine(send.out, "office-4").endsWith("the administrator password was refused"))
        << send.out.toStdString();
    EXPECT_TRUE(ReportLine(send.out, "office-5")
                    .endsWith("\tthe device is of class 1, the book of class 2"))
        << send.out.toStdString();
    // The text stops at "in " because the time taken follows and differs from run to run.
    EXPECT_TRUE(send.out.contains(
        "fleet send: 5 devices, 3 sent, 1 skipped (office-5), 1 failed (office-4) in "))
        << send.out.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AbbrName(devices[size_t(i)]->data(), 3), QByteArray("Fleet book")) << i;
    EXPECT_EQ(devices[3]->data(), wrongPasswordData);
    EXPECT_EQ(devices[4]->data(), otherClassData);

    // A second compare finds nothing left to change on the three.
    const FleetRun diff = RunTool({"fleet", "diff", "--inventory", inventory, "--json", book});
    // Still 3, although nothing differs on the first three: office-4 and office-5 are unsuccessful
    // in a compare too.
    EXPECT_EQ(diff.exitCode, 3);
    const QStringList lines = diff.out.trimmed().split(QLatin1Char('\n'));
    // Five device lines and one summary line. This has to stop the test if it fails, because the
    // lines are read by index below.
    ASSERT_EQ(lines.size(), 6) << diff.out.toStdString();
    // Index 0 to 2 are office-1 to office-3: the report is expected in the order of the inventory.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].contains(R"("changed":0,"changes":[])")) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(R"("result":"compared")")) << lines[i].toStdString();
    }
    EXPECT_TRUE(lines[5].contains(R"("unsuccessful":["office-4","office-5"])"))
        << lines[5].toStdString();

    // Receive: one private file per device that answered, none for the refused one.
    const QString out = dir.filePath(QStringLiteral("received"));
    const FleetRun receive =
        RunTool({"fleet", "receive", "--inventory", inventory, "--out", out, "--jobs", "2"});
    // This time the 3 comes from office-4 alone. A receive has no book to fit, so office-5 with
    // its other class gets a file as well.
    EXPECT_EQ(receive.exitCode, 3);
    for (const char* name : {"office-1", "office-2", "office-3", "office-5"}) {
        const QFileInfo file(QDir(out).filePath(QString::fromLatin1(name) + ".kvb"));
        EXPECT_TRUE(file.exists()) << name;
        EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions{})
            << name;
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("office-4.kvb")));
}

TEST_F(FleetToolTest, PasswordsComeFromPrivateFilesOnly) {
    StartDevices(2, 3);
    const QString book = Book();
    // Holds the right password, so nothing but its permissions can be the reason for a refusal.
    const QString open = WriteFile(dir, QStringLiteral("open.pw"), "secret1\n",
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString inventory =
        Inventory({Line("a", devices[0]->address(), open),
                   Line("b", devices[1]->address(), password), "c,127.0.0.1:1,"});
    const FleetRun send = RunTool({"fleet", "send", "--inventory", inventory, book});
    EXPECT_EQ(send.exitCode, 3);
    EXPECT_TRUE(ReportLine(send.out, "a").contains("may be read by other users"));
    EXPECT_TRUE(ReportLine(send.out, "b").startsWith("b\tsent\t1\t")) << send.out.toStdString();
    // Without a password file the password is asked on a terminal, and there is none here.
    EXPECT_TRUE(ReportLine(send.out, "c").endsWith("no password file, and no terminal to ask on"));
    EXPECT_NE(AbbrName(devices[0]->data(), 3), QByteArray("Fleet book"));

    // No option takes a password, and unusable command lines answer 64.
    const struct {
        // Each case spoils one thing: a password option, no inventory, an item list that fleet
        // send does not take, zero jobs, a receive without an output folder, an unknown verb, and
        // an inventory that does not exist.
        QStringList arguments;
    } unusable[] = {
        {{"fleet", "send", "--inventory", inventory, "--password", "secret1", book}},
        {{"fleet", "send", book}},
        {{"fleet", "send", "--inventory", inventory, "--items", "own", book}},
        {{"fleet", "send", "--inventory", inventory, "--jobs", "0", book}},
        {{"fleet", "receive", "--inventory", inventory}},
        {{"fleet", "copy", "--inventory", inventory, book}},
        {{"fleet", "send", "--inventory", dir.filePath("missing.csv"), book}},
    };
    for (const auto& c : unusable)
        EXPECT_EQ(RunTool(c.arguments).exitCode, 64) << c.arguments.join(' ').toStdString();
}

TEST_F(FleetToolTest, ADeviceKilledDuringItsSendKeepsItsDataAndTheOthersFinish) {
    StartDevices(3, 3);
    const QString book = Book();
    const QByteArray before = devices[1]->data();
    // The book's frame is far larger than the login and the requests before it.
    KillingRelay relay(devices[1]->port(), 6000, [&] { devices[1]->Kill(); });
    const QString inventory =
        Inventory({Line("first", devices[0]->address(), password),
                   Line("killed", QStringLiteral("127.0.0.1:%1").arg(relay.port()), password),
                   Line("third", devices[2]->address(), password)});

    const FleetRun send = RunTool({"fleet", "send", "--inventory", inventory, book});
    // Without this, a book smaller than the limit would pass through whole and the test would
    // prove nothing about a broken send.
    EXPECT_TRUE(relay.killed());
    EXPECT_EQ(send.exitCode, 3);
    // The count of 1 shows that the comparison was done and the failure came afterwards, in the
    // send itself.
    EXPECT_TRUE(ReportLine(send.out, "killed").startsWith("killed\tfailed\t1\t"))
        << send.out.toStdString();
    EXPECT_TRUE(ReportLine(send.out, "first").startsWith("first\tsent\t1\t"));
    EXPECT_TRUE(ReportLine(send.out, "third").startsWith("third\tsent\t1\t"));
    // Compared while the device is down; the check after the restart shows that this data can also
    // be loaded again.
    EXPECT_EQ(devices[1]->data(), before);
    // Started again, the device still serves its old data.
    ASSERT_TRUE(devices[1]->Restart());
    EXPECT_NE(AbbrName(devices[1]->data(), 3), QByteArray("Fleet book"));
}

TEST_F(FleetToolTest, TheEditorsRecentDevicesAreAnInventoryWithPasswordsAskedFor) {
    StartDevices(1, 3);
    const QString book = Book();
    // WriteFile creates no folders, so the settings path is made first.
    QDir(dir.path()).mkpath(QStringLiteral("config/Veltrin Dovo/TELVane"));
    WriteFile(dir, QStringLiteral("config/Veltrin Dovo/TELVane/Telvane.ini"),
              "[Scanner Address]\nAddress00=" + devices[0]->address().toUtf8() +
                  "\nIP Address00=127.0.0.1\nAddress01=fax.example:5731\n");
    // Points the tool to the settings above instead of those of the user who runs the tests.
    const QStringList environment{QStringLiteral("XDG_CONFIG_HOME=") + dir.filePath("config")};
    const FleetRun diff = RunTool({"fleet", "diff", "--recent", book}, environment);
    EXPECT_EQ(diff.exitCode, 3);
    // Names as file names; no terminal here to ask the passwords on.
    const QString first = QStringLiteral("127_0_0_1_%1").arg(devices[0]->port());
    EXPECT_TRUE(ReportLine(diff.out, first).endsWith("no password file, and no terminal to ask on"))
        << diff.out.toStdString();
    EXPECT_TRUE(ReportLine(diff.out, "fax_example_5731").contains("\tfailed\t"))
        << diff.out.toStdString();

    // An empty list of recent devices counts as an unusable command line and not as a successful
    // run over no devices.
    WriteFile(dir, QStringLiteral("config/Veltrin Dovo/TELVane/Telvane.ini"), "");
    EXPECT_EQ(RunTool({"fleet", "diff", "--recent", book}, environment).exitCode, 64);
}
