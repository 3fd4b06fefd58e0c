/*
 * Checks how search targets, result lines and device addresses are read and written, then runs a
 * responder against real sockets on the loopback address. The responder shares the test's thread,
 * so the test has to keep processing events while it waits. Collect does that for plain datagrams,
 * and a polling loop does it while the search runs on another thread.
 */
#include "protocol/Discovery.h"
#include "protocol/LinkClient.h"

#include "protocol/Frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <future>
#include <gtest/gtest.h>

using namespace dialmap::link;

TEST(Discovery, SettingListsBroadcastAddressesAndDropsInvalidOnes) {
    EXPECT_EQ(BroadcastTargets(QStringLiteral("127.255.255.255")),
              QList<QHostAddress>{QHostAddress(QStringLiteral("127.255.255.255"))});
    // Blanks around an entry are trimmed, the word and the IPv6 address are dropped, the repeated
    // address is listed once, and the order stays.
    EXPECT_EQ(BroadcastTargets(QStringLiteral(" 127.255.255.255 , nonsense,::1,"
                                              "127.255.255.255,10.0.0.255")),
              (QList<QHostAddress>{QHostAddress(QStringLiteral("127.255.255.255")),
                                   QHostAddress(QStringLiteral("10.0.0.255"))}));
    EXPECT_TRUE(BroadcastTargets(QStringLiteral("nonsense")).isEmpty());
}

// Expects the value that InstallLinkTestEnvironment writes to the settings file, so that must have
// run first.
TEST(Discovery, TheTestSettingIsReadFromTheSettingsFile) {
    EXPECT_EQ(ReadSearchSetting(), QStringLiteral("127.255.255.255"));
}

TEST(Discovery, ResultLinesCarryANonDefaultPortInTheHostName) {
    const std::vector<FoundDevice> found = {
        {QStringLiteral("dev-a"), QStringLiteral("127.0.0.1"), kDefaultPort, 3},
        {QStringLiteral("dev-b"), QStringLiteral("127.0.0.1"), 40000, 2},
    };
    // The default port is left out and 40000 is appended to the name; ParseDeviceAddress then
    // splits that text into host and port again.
    EXPECT_EQ(SearchResultLines(found), QByteArray("dev-a,127.0.0.1\r\ndev-b:40000,127.0.0.1\r\n"));
    const auto endpoint = ParseDeviceAddress(QStringLiteral("dev-b:40000"));
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->host, QStringLiteral("dev-b"));
    EXPECT_EQ(endpoint->port, 40000);
}

TEST(Discovery, DeviceAddressesThatCannotBeUsed) {
    // Ports 0 and 65536 lie just outside the usable range of 1 to 65535.
    for (const char* text : {"", " ", ":5731", "host:", "host:0", "host:65536", "host:x", "::1"})
        EXPECT_FALSE(ParseDeviceAddress(QString::fromLatin1(text))) << text;
    EXPECT_EQ(ParseDeviceAddress(QStringLiteral("printer"))->port, kDefaultPort);
}

namespace {

// Port 0 lets the system choose; the probe socket closes on return, which frees the number for the
// responder.
quint16 FreeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// Datagrams that arrive at SOCKET within MS, while the event loop runs.
QList<QByteArray> Collect(QUdpSocket& socket, int ms) {
    QList<QByteArray> datagrams;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (socket.hasPendingDatagrams())
            datagrams.append(socket.receiveDatagram().data());
    }
    return datagrams;
}

} // namespace

// A forged probe makes a device answer to someone else: an answer is never larger than its
// probe, and probes too small for their answer (older clients) get only a few answers a second.
TEST(Discovery, AnswersAreNoLargerThanTheProbeOrRateLimited) {
    const quint16 port = FreeUdpPort();
    const QString longName(64, QLatin1Char('n'));
    DiscoveryResponder responder(longName, 40001, 2, QHostAddress::LocalHost);
    QString error;
    ASSERT_TRUE(responder.Start(port, &error)) << error.toStdString();
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));

    // The payload has 8 bytes while the answer carries a 64-character name, so these probes fall
    // under the rate limit: 50 are sent and at most 10 may be answered.
    const QByteArray small = EncodeFrame(MessageType::Probe, QByteArray(8, 'n'));
    for (int i = 0; i < 50; ++i)
        client.writeDatagram(small, QHostAddress::LocalHost, port);
    const QList<QByteArray> answers = Collect(client, 300);
    EXPECT_GE(answers.size(), 1);
    EXPECT_LE(answers.size(), 10);

    // 8 + 69 = 77 payload bytes make room for the answer, so all 20 probes are answered although
    // the small ones have just used up their allowance.
    const QByteArray padded =
        EncodeFrame(MessageType::Probe, QByteArray(8, 'p') + QByteArray(69, '\0'));
    for (int i = 0; i < 20; ++i)
        client.writeDatagram(padded, QHostAddress::LocalHost, port);
    const QList<QByteArray> paddedAnswers = Collect(client, 300);
    EXPECT_EQ(paddedAnswers.size(), 20);
    for (const QByteArray& answer : paddedAnswers)
        EXPECT_LE(answer.size(), padded.size());

    // The search's own probe is large enough to be answered however many small ones came.
    std::vector<FoundDevice> found;
    // The search waits for answers that only this thread's event loop can produce, hence the
    // worker thread.
    auto search = std::async(std::launch::async, [&] {
        return SearchDevices({QHostAddress::LocalHost}, port, 300, nullptr, &found);
    });
    while (search.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    ASSERT_EQ(search.get(), kSuccess);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].hostName, longName);
}
