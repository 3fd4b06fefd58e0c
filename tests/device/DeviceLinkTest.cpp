// The link client against a real dialmap-device started as a child process.
#include "DeviceImages.h"
#include "DeviceProcess.h"
#include "FullFilesystem.h"
#include "comlib/LinkTestEnvironment.h"
#include "protocol/Discovery.h"
#include "protocol/LinkClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

using namespace dialmap::link;

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That query sits in
// a nested #if because a compiler without __has_feature could not parse it in the same condition.
// The constant decides whether the cycle test at the end checks resident memory.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

namespace {

const QByteArray kPassword = DeviceProcess::kDevicePassword;

// Gives each test its own device process with profile 3, whose class is 2, so the default
// deviceClass of the helpers matches the device. The helpers make a new LinkClient per call, so no
// client object carries over from one exchange to the next.
class DeviceLinkTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test talks to a
    // device that did not start.
    void SetUp() override { ASSERT_TRUE(device_.Start(3)) << device_.log().constData(); }

    Endpoint endpoint() const { return {QStringLiteral("127.0.0.1"), device_.port()}; }

    int Identify(DeviceIdentity* identity, const QByteArray& password = kPassword) {
        LinkClient client(password);
        QString ip;
        return client.Identify(endpoint(), {}, identity, &ip);
    }
    int Receive(QByteArray* image, const std::vector<quint8>& ids = ReceiveIds(),
                const QByteArray& password = kPassword, quint16 deviceClass = 2) {
        LinkClient client(password);
        return client.Receive(endpoint(), {deviceClass, ids, {}}, image);
    }
    // The default ids name 65 and 71 even when the image holds 65 alone, as the one from
    // ChangedImage does; the device is expected to accept that.
    int Send(const QByteArray& image, const QByteArray& password = kPassword,
             quint16 deviceClass = 2, const std::vector<quint8>& ids = {65, 71}) {
        LinkClient client(password);
        return client.Send(endpoint(), {deviceClass, ids, image});
    }

    DeviceProcess device_;
};

// A TLS connection authenticated like the client's, for writing raw frames to the device.
std::unique_ptr<QSslSocket> OpenAuthenticated(quint16 port) {
    // Follows the order of the protocol: connect, read the plain greeting, then start TLS. Returns
    // null when the connection or the handshake does not complete in time.
    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(PskTlsConfiguration());
    // Connected before encryption starts, because the signal is emitted during the handshake. The
    // key depends on the hint the device sends, so it cannot be set up in advance.
    QObject::connect(socket.get(), &QSslSocket::preSharedKeyAuthenticationRequired, socket.get(),
                     [](QSslPreSharedKeyAuthenticator* authenticator) {
                         authenticator->setPreSharedKey(
                             DeriveKey(kPassword, *DecodeHint(authenticator->identityHint())));
                     });
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(kTestTimeoutMs))
        return nullptr;
    QElapsedTimer timer;
    timer.start();
    // The greeting is a frame header with two bytes of payload. It has to be complete and taken
    // out of the buffer before the handshake, or its remaining bytes would be read as TLS data.
    while (socket->bytesAvailable() < kFrameHeaderSize + 2 && timer.elapsed() < kTestTimeoutMs)
        socket->waitForReadyRead(50);
    socket->read(kFrameHeaderSize + 2); // the greeting
    socket->startClientEncryption();
    if (!socket->waitForEncrypted(kTestTimeoutMs))
        return nullptr;
    return socket;
}

// Waits a little for a line of the device's log (it logs a session when its client has gone).
bool WaitForLog(DeviceProcess& device, const char* text) {
    // Looks up to 40 times with 50 ms between, about two seconds, and stops as soon as the text
    // appears.
    for (int i = 0; i < 40 && !device.log().contains(text); ++i) {
        QThread::msleep(50);
        QCoreApplication::processEvents(); // the child's output is read by the event loop
    }
    return device.log().contains(text);
}

// What the device answers to raw bytes: the decoded error code, or 0 when it only closed.
int DeviceAnswerTo(quint16 port, const QByteArray& bytes) {
    // Returns -1 when no authenticated connection could be made and -2 when the device answered
    // with a frame other than a decodable error, so neither can be mistaken for the 0 of a plain
    // close.
    auto socket = OpenAuthenticated(port);
    if (!socket)
        return -1;
    socket->write(bytes);
    socket->waitForBytesWritten(kTestTimeoutMs);
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    // Collects until the device closes the connection, since an answer may arrive in pieces. The
    // time limit ends the loop if the device never closes.
    while (socket->state() == QAbstractSocket::ConnectedState &&
           timer.elapsed() < 2 * kTestTimeoutMs) {
        socket->waitForReadyRead(50);
        answer += socket->readAll();
    }
    // Picks up bytes that arrived together with the disconnect, after the last read in the loop.
    answer += socket->readAll();
    FrameParser parser;
    parser.Feed(answer.constData(), answer.size());
    // No complete frame came, either because nothing was sent or because the answer was cut short.
    if (parser.state() != FrameParser::State::FrameReady)
        return 0;
    const Frame frame = parser.Take();
    const auto error = DecodeError(frame.payload);
    return frame.type == MessageType::Error && error ? error->result : -2;
}

} // namespace

TEST(DeviceIdentity, ReportsTheClassOfItsModel) {
    // Pairs a profile with its expected class. The first element names std::pair so that the list
    // type can be deduced; the others convert to it.
    for (const auto& [profile, deviceClass] : {std::pair{0, 3}, {3, 2}, {4, 1}}) {
        DeviceProcess device;
        ASSERT_TRUE(device.Start(profile, QStringLiteral("model-%1").arg(profile)));
        LinkClient client(kPassword);
        DeviceIdentity identity;
        QString ip;
        // Connects by host name on purpose, so that the ip checked below has to come from
        // resolving it.
        ASSERT_EQ(client.Identify({QStringLiteral("localhost"), device.port()}, {}, &identity, &ip),
                  kSuccess);
        EXPECT_EQ(identity.deviceClass, deviceClass);
        EXPECT_EQ(identity.profile, profile);
        EXPECT_EQ(identity.hostName, QStringLiteral("model-%1").arg(profile));
        EXPECT_EQ(ip, QStringLiteral("127.0.0.1"));
    }
}

TEST_F(DeviceLinkTest, ReceiveReturnsExactlyTheRequestedItemsItHolds) {
    // These are twelve of the thirteen ids in ReceiveIds. Comparing sets leaves the order of the
    // ids out of the check.
    const std::set<int> held = {4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71};
    struct Case {
        std::vector<quint8> requested;
        std::set<int> expected;
    };
    const Case cases[] = {
        {ReceiveIds(), held}, // item 3 is asked for but a new device does not hold it
        {{33, 34, 35}, {33, 34, 35}}, {{65, 71}, {65, 71}},
        {{66, 81, 71}, {66, 81, 71}}, {{4, 43}, {4, 43}},
    };
    for (const Case& c : cases) {
        QByteArray image;
        ASSERT_EQ(Receive(&image, c.requested), kSuccess);
        EXPECT_EQ(ItemsOf(image), c.expected) << c.requested.size();
    }
}

TEST_F(DeviceLinkTest, SendStoresTheItemsOfTheImageAndKeepsTheOthers) {
    QByteArray before;
    ASSERT_EQ(Receive(&before), kSuccess);
    // Built from the device's current data with dial 1 renamed, and checked to hold item 65 alone,
    // so any other item that changes later was not changed by the image.
    const QByteArray sent = ChangedImage(device_, 1);
    ASSERT_EQ(ItemsOf(sent), std::set<int>{65});
    ASSERT_EQ(Send(sent), kSuccess) << device_.log().constData();

    QByteArray after;
    ASSERT_EQ(Receive(&after), kSuccess);
    EXPECT_EQ(AbbrName(after, 1), QByteArray("Variant 1"));
    ExpectSameItems(after, sent);
    // ExpectSameItems looks just at what was sent; this comparison shows that the send neither
    // added nor dropped an item.
    EXPECT_EQ(ItemsOf(after), ItemsOf(before));
    before.clear();

    // Ending the process and starting it again shows that the change reached the data file and was
    // not merely held in memory. The exit code is read while the first process is over and the
    // next has not begun.
    device_.Stop();
    EXPECT_EQ(device_.exitCode(), 0);
    ASSERT_TRUE(device_.Restart());
    QByteArray afterRestart;
    ASSERT_EQ(Receive(&afterRestart), kSuccess);
    EXPECT_EQ(AbbrName(afterRestart, 1), QByteArray("Variant 1"));
}

// The abbreviated dials an image carries replace the device's list: an entry deleted in the
// editor (left out of the image) is free on the device afterwards.
TEST_F(DeviceLinkTest, SentListReplacesTheDevicesSoDeletedEntriesGo) {
    // Dial 1 has to be registered first, otherwise finding it free at the end would prove nothing.
    ASSERT_EQ(Send(ChangedImage(device_, 1)), kSuccess) << device_.log().constData();
    QByteArray registered;
    ASSERT_EQ(Receive(&registered), kSuccess);
    ASSERT_TRUE(AbbrRegistered(registered, 1));

    // FreedImage starts from the device's present data, so it has to follow the first send; dial 1
    // is then the one entry it changes.
    const QByteArray freed = FreedImage(device_, 1);
    ASSERT_EQ(Send(freed), kSuccess) << device_.log().constData();
    QByteArray after;
    ASSERT_EQ(Receive(&after), kSuccess);
    EXPECT_FALSE(AbbrRegistered(after, 1));
    ExpectSameItems(after, freed);
}

TEST_F(DeviceLinkTest, WrongPasswordIsRefusedAndTheDataStays) {
    const QByteArray before = device_.data();
    QByteArray image;
    // Three refusals in a row stay below the five that bring on the lock in the lockout tests, so
    // the login at the end is still answered.
    EXPECT_EQ(Receive(&image, ReceiveIds(), "wrong"), kPasswordRefused);
    EXPECT_EQ(Send(ChangedImage(device_, 2), "wrong"), kPasswordRefused);
    EXPECT_EQ(Send(ChangedImage(device_, 2), ""), kPasswordRefused);
    EXPECT_EQ(device_.data(), before);
    // The device's log must not reveal the password it was started with.
    EXPECT_FALSE(device_.log().contains(kPassword));
    DeviceIdentity identity;
    EXPECT_EQ(Identify(&identity), kSuccess); // a correct password resets the count
}

TEST_F(DeviceLinkTest, ImageOrRequestOfAnotherModelIsRefusedAndTheDataStays) {
    const QByteArray before = device_.data();
    // An image of a model with another class, named with the device's class.
    EXPECT_EQ(Send(NewDataImage(0)), kWrongModel);
    EXPECT_EQ(Send(NewDataImage(4)), kWrongModel);
    // A request naming another class.
    EXPECT_EQ(Send(ChangedImage(device_, 3), kPassword, 3), kWrongModel);
    QByteArray image;
    EXPECT_EQ(Receive(&image, ReceiveIds(), kPassword, 1), kWrongModel);
    EXPECT_EQ(device_.data(), before);
    // Comes last because this send succeeds and changes the data compared above. It also shows
    // that the refusals came from the model and not from the way NewDataImage builds an image.
    EXPECT_EQ(Send(NewDataImage(3)), kSuccess); // the device's own model
}

// A client that connects and never logs in (or keeps reconnecting) does not keep an operator
// out, and is dropped within the login deadline counted from its connection.
TEST_F(DeviceLinkTest, SilentClientsDoNotKeepAnOperatorOut) {
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, device_.port());
    ASSERT_TRUE(silent.waitForConnected(kTestTimeoutMs));
    // The greeting shows that the device has taken the connection, so the time measured from here
    // belongs to a client it knows about.
    ASSERT_TRUE(silent.waitForReadyRead(kTestTimeoutMs));
    QElapsedTimer timer;
    timer.start();
    DeviceIdentity identity;
    EXPECT_EQ(Identify(&identity), kSuccess);
    EXPECT_EQ(Identify(&identity), kSuccess);
    // The loop limit of four timeouts merely keeps the test from hanging; the real requirement is
    // the tighter check below, one timeout plus a second of slack.
    while (silent.state() == QAbstractSocket::ConnectedState &&
           timer.elapsed() < 4 * kTestTimeoutMs)
        silent.waitForDisconnected(50);
    EXPECT_EQ(silent.state(), QAbstractSocket::UnconnectedState);
    EXPECT_LT(timer.elapsed(), kTestTimeoutMs + 1000);
    EXPECT_TRUE(WaitForLog(device_, "no login begun")) << device_.log().constData();
}

// Four clients that connect, say nothing and connect again as soon as they are dropped do not
// keep the operator out: nearly every login is served, each within two seconds.
TEST_F(DeviceLinkTest, SilentReconnectingClientsLeaveRoomForTheOperator) {
    // Shared with the threads by reference, so they have to be joined before this variable goes
    // out of scope.
    std::atomic<bool> stop = false;
    std::vector<std::thread> silent;
    for (int i = 0; i < 4; ++i) {
        // The port is copied into the lambda, so the threads do not touch the fixture's device
        // object. Each socket is created inside its thread because a Qt socket belongs to the
        // thread that made it.
        silent.emplace_back([&stop, port = device_.port()] {
            while (!stop) {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port);
                if (!socket.waitForConnected(1000))
                    continue;
                // Waits in steps of 50 ms so that a change of stop is noticed soon, not just when
                // the device drops the connection.
                while (!stop && socket.state() == QAbstractSocket::ConnectedState)
                    socket.waitForDisconnected(50);
            }
        });
    }
    QThread::msleep(300); // the silent ones are in
    int served = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        DeviceIdentity identity;
        const int result = Identify(&identity);
        // A login that succeeds but takes two seconds or longer does not count as served.
        if (result == kSuccess && timer.elapsed() < 2000)
            ++served;
    }
    // Set before the joins, or the threads would reconnect for ever and the joins would not
    // return.
    stop = true;
    for (std::thread& thread : silent)
        thread.join();
    // One of the ten attempts may fail or be slow, since the silent clients compete for
    // connections at random moments.
    EXPECT_GE(served, 9);
}

// The one service slot belongs to a client that logged in; others hear "busy" until it is done.
TEST_F(DeviceLinkTest, BusyWhileALoggedInClientIsServed) {
    // Completes the login but sends no request, so it holds the slot for as long as the socket
    // stays open.
    auto served = OpenAuthenticated(device_.port());
    ASSERT_TRUE(served);
    DeviceIdentity identity;
    EXPECT_EQ(Identify(&identity), kBusy);
    // The device needs a moment to notice the closed connection, so the login is repeated while
    // the answer is still busy, up to 20 times with 50 ms before each.
    served->abort();
    int result = kBusy;
    for (int attempt = 0; attempt < 20 && result == kBusy; ++attempt) {
        QThread::msleep(50);
        result = Identify(&identity);
    }
    EXPECT_EQ(result, kSuccess);
}

// After the login a client has one deadline for its whole exchange: sending a byte now and
// then does not keep the slot.
TEST(DeviceDeadline, TricklingClientIsDroppedAtTheExchangeDeadline) {
    // Does not use the fixture, whose device is already running when the test body begins; the
    // environment has to be set before the start.
    DeviceProcess device;
    constexpr int kTimeoutMs = 500; // the exchange deadline is four times this
    device.SetEnvironment({QStringLiteral("DIALMAP_LINK_TIMEOUT_MS=%1").arg(kTimeoutMs)});
    ASSERT_TRUE(device.Start(3));
    auto socket = OpenAuthenticated(device.port());
    ASSERT_TRUE(socket);
    // Writes a valid header by hand: the magic, version 1, the message type and a payload length
    // of 1 << 20, that is 1048576 bytes. The loop sends at most 100 bytes in all, so the device
    // never receives the whole frame.
    QByteArray header("DMLK");
    char fields[8];
    qToLittleEndian<quint16>(1, fields);
    qToLittleEndian<quint16>(quint16(MessageType::SendRequest), fields + 2);
    qToLittleEndian<quint32>(1u << 20, fields + 4);
    header.append(fields, 8);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 100 && socket->state() == QAbstractSocket::ConnectedState; ++i) {
        socket->write(i < header.size() ? header.mid(i, 1) : QByteArray(1, 'x'));
        socket->waitForBytesWritten(100);
        // Pauses about 166 ms between bytes, well under the 500 ms timeout, so a limit on idle
        // time alone would not end the session. A hundred rounds would last over 16 seconds, far
        // past the deadline of 2000 ms.
        socket->waitForDisconnected(kTimeoutMs / 3);
    }
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    // Allows 2000 ms for the deadline and 1500 ms of slack, 3500 ms together.
    EXPECT_LT(timer.elapsed(), 4 * kTimeoutMs + 1500);
    // Shows that the slot is free again once the slow client has been dropped.
    LinkClient client(kPassword, {}, nullptr, kTimeoutMs);
    DeviceIdentity identity;
    QString ip;
    EXPECT_EQ(client.Identify({QStringLiteral("127.0.0.1"), device.port()}, {}, &identity, &ip),
              kSuccess);
}

TEST_F(DeviceLinkTest, BrokenFramesAreRefusedAndTheDeviceServesOn) {
    // A bare header announcing one byte more than the largest payload. No payload follows, so the
    // refusal has to come from the length field alone.
    QByteArray oversize("DMLK");
    char header[8];
    qToLittleEndian<quint16>(1, header);
    qToLittleEndian<quint16>(quint16(MessageType::SendRequest), header + 2);
    qToLittleEndian<quint32>(kMaxPayload + 1, header + 4);
    oversize.append(header, 8);
    QByteArray otherVersion = EncodeFrame(MessageType::IdentifyRequest, {});
    // Bytes 0 to 3 are the magic and bytes 4 and 5 the little-endian version, so this turns
    // version 1 into version 2.
    otherVersion[4] = 2;
    // Names class 2 and announces 200 ids, then ends, so a decoder that believed the count would
    // read past the end.
    QByteArray request;
    AppendU16(&request, 2);
    AppendU16(&request, 200); // more ids than it holds
    struct Case {
        const char* name;
        QByteArray bytes;
        int expected;
    };
    // The expected codes separate two layers. Broken framing or a malformed request is a protocol
    // error, while a well-formed request whose image cannot be read is refused as data. The last
    // case stops after seven bytes, inside the header, and gets no answer but the close.
    const Case cases[] = {
        {"oversize", oversize, kProtocolError},
        {"garbage", QByteArray(64, '\x5a'), kProtocolError},
        {"other version", otherVersion, kProtocolError},
        {"reply type as request", EncodeFrame(MessageType::ImageData, "x"), kProtocolError},
        {"identify with payload", EncodeFrame(MessageType::IdentifyRequest, "x"), kProtocolError},
        {"malformed request", EncodeFrame(MessageType::ReceiveRequest, request), kProtocolError},
        {"send without image", EncodeFrame(MessageType::SendRequest, QByteArray(4, '\0')),
         kProtocolError},
        {"unreadable image",
         EncodeFrame(MessageType::SendRequest, EncodeItemRequest({2, {65}, QByteArray(500, '\1')})),
         kDataRefused},
        {"truncated frame", EncodeFrame(MessageType::IdentifyRequest, {}).left(7), 0},
    };
    // Taken before the first case and compared after the last, so a write caused by one of them
    // would show.
    const QByteArray before = device_.data();
    for (const Case& c : cases)
        EXPECT_EQ(DeviceAnswerTo(device_.port(), c.bytes), c.expected) << c.name;
    EXPECT_EQ(device_.data(), before);
    DeviceIdentity identity;
    EXPECT_EQ(Identify(&identity), kSuccess);
}

TEST_F(DeviceLinkTest, StoppedDeviceGivesTimeoutWithinTheLimit) {
    // A paused process keeps its listening port, so the client is expected to run into its own
    // timeout and not into a refused connection.
    device_.Pause(true);
    QElapsedTimer timer;
    timer.start();
    QByteArray image;
    EXPECT_EQ(Receive(&image), kTimeout);
    EXPECT_LT(timer.elapsed(), 3 * kTestTimeoutMs);
    // Resumed before the fixture takes the device down, because a stopped process does not act on
    // a request to terminate until it continues.
    device_.Pause(false);
}

// The device stops (or dies) while an image is on its way: the send ends within the timeout
// and the device's data file is never left half written.
TEST_F(DeviceLinkTest, DeviceThatStopsOrDiesDuringASendKeepsItsData) {
    const QByteArray before = device_.data();
    // About 1.9 MB, so that much of it is still to be sent when the first progress report stops
    // the device.
    const QByteArray big = LargeImage(device_);
    for (const bool dies : {false, true}) {
        // The first round ends by killing the device, so the second needs a new one. The pid is
        // read after the restart because it changes with it.
        ASSERT_TRUE(device_.Restart());
        std::atomic<bool> stopped{false};
        std::thread killer;
        const qint64 pid = device_.pid();
        // Progress can be reported several times; the exchange lets just the first report of the
        // sending stage act. Stopping the device from this callback ties the moment to the
        // transfer instead of to a guessed delay.
        LinkClient client(kPassword, [&](Stage stage, qint64, qint64) {
            if (stage != Stage::Sending || stopped.exchange(true))
                return;
            ::kill(pid_t(pid), SIGSTOP);
            if (dies)
                killer = std::thread([pid] {
                    QThread::msleep(200);
                    ::kill(pid_t(pid), SIGKILL);
                });
        });
        QElapsedTimer timer;
        timer.start();
        const int result = client.Send(endpoint(), {2, {65, 71}, big});
        // Destroying a std::thread that is still joinable would end the test program. In the round
        // where the device is merely stopped, no thread was started.
        if (killer.joinable())
            killer.join();
        // Either result is accepted in both rounds, as it depends on whether the client notices
        // the broken connection before its time is up.
        EXPECT_TRUE(result == kTimeout || result == kConnectionBroken) << dies << ": " << result;
        EXPECT_LT(timer.elapsed(), 3 * kTestTimeoutMs);
        // Ends the process before the file is compared, so nothing can write to it afterwards.
        device_.Kill();
        EXPECT_EQ(device_.data(), before);
    }
}

TEST(DeviceLockout, RepeatedWrongPasswordsLockForAWhile) {
    DeviceProcess device;
    // A lock of one second keeps the test short while leaving time to observe it.
    ASSERT_TRUE(device.Start(4, QStringLiteral("locked"),
                             {QStringLiteral("--lockout-seconds"), QStringLiteral("1")}));
    const Endpoint endpoint{QStringLiteral("127.0.0.1"), device.port()};
    DeviceIdentity identity;
    QString ip;
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(LinkClient("guess").Identify(endpoint, {}, &identity, &ip), kPasswordRefused);
    // Even the correct password is answered with busy during the lock, which tells a locked
    // address apart from a wrong password.
    EXPECT_EQ(LinkClient(kPassword).Identify(endpoint, {}, &identity, &ip), kBusy);
    // Waits 100 ms longer than the one-second lock.
    QThread::msleep(1100);
    EXPECT_EQ(LinkClient(kPassword).Identify(endpoint, {}, &identity, &ip), kSuccess);
}

// The lock belongs to the address that guessed: the administrator at another address gets in
// while it lasts.
TEST(DeviceLockout, GuessesFromOneAddressDoNotLockOutAnother) {
    DeviceProcess device;
    // Sixty seconds is far longer than the attempts should take, so the success at the end cannot
    // be explained by an expired lock.
    ASSERT_TRUE(device.Start(4, QStringLiteral("locked"),
                             {QStringLiteral("--lockout-seconds"), QStringLiteral("60")}));
    const Endpoint endpoint{QStringLiteral("127.0.0.1"), device.port()};
    DeviceIdentity identity;
    QString ip;
    const auto from = [](const char* local, const QByteArray& password) {
        auto client = std::make_unique<LinkClient>(password);
        client->SetLocalAddress(QHostAddress(QString::fromLatin1(local)));
        return client;
    };
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(from("127.0.0.2", "guess")->Identify(endpoint, {}, &identity, &ip),
                  kPasswordRefused);
    EXPECT_EQ(from("127.0.0.2", kPassword)->Identify(endpoint, {}, &identity, &ip), kBusy);
    EXPECT_EQ(from("127.0.0.1", kPassword)->Identify(endpoint, {}, &identity, &ip), kSuccess);
}

TEST(DeviceSearch, FindsEveryDeviceOnLoopback) {
    DeviceProcess first, second;
    ASSERT_TRUE(first.Start(3, QStringLiteral("search-a")));
    ASSERT_TRUE(second.Start(0, QStringLiteral("search-b")));
    std::vector<FoundDevice> found;
    ASSERT_EQ(SearchDevices(BroadcastTargets(ReadSearchSetting()), kDefaultDiscoveryPort, 500,
                            nullptr, &found),
              kSuccess);
    // Looks for a match instead of counting results, so other devices that answer the search do
    // not fail the test. Name, port and class have to match in the same entry.
    auto has = [&](const QString& name, quint16 port, quint16 deviceClass) {
        return std::any_of(found.begin(), found.end(), [&](const FoundDevice& device) {
            return device.hostName == name && device.port == port &&
                   device.deviceClass == deviceClass &&
                   device.ipAddress == QStringLiteral("127.0.0.1");
        });
    };
    EXPECT_TRUE(has(QStringLiteral("search-a"), first.port(), 2));
    EXPECT_TRUE(has(QStringLiteral("search-b"), second.port(), 3));
}

// A full disk: the send is refused with a reason, the device's data stays as it was, and the
// send works again once there is room.
TEST(DeviceDisk, SendOnAFullDiskIsRefusedAndKeepsTheData) {
    // Declared before the device, so it is destroyed after it and the process is gone before its
    // filesystem is.
    FullFilesystem disk;
    // Mounting can be impossible where the test runs; the test is then skipped with the reason
    // instead of failing.
    if (!disk.Mount(1 << 20))
        GTEST_SKIP() << disk.why().toStdString();
    DeviceProcess device;
    device.SetDataFolder(disk.path());
    ASSERT_TRUE(device.Start(3)) << device.log().constData();
    const Endpoint endpoint{QStringLiteral("127.0.0.1"), device.port()};
    const QByteArray before = device.data();
    const QByteArray changed = ChangedImage(device, 5);
    // Filled after the start, because the device needs room to write its first data and key.
    ASSERT_TRUE(disk.Fill());

    LinkClient client(kPassword);
    EXPECT_EQ(client.Send(endpoint, {2, {65, 71}, changed}), kDataRefused);
    EXPECT_TRUE(client.deviceMessage().contains("disk is full"))
        << client.deviceMessage().toStdString();
    EXPECT_FALSE(client.deviceMessage().contains(disk.path())); // no path of the device
    EXPECT_EQ(device.data(), before);
    // The data and its key are the sole files left, so the refused write leaves no partial file
    // behind.
    EXPECT_EQ(disk.Entries(), (QStringList{"device.kvb", "device.kvb.key"}));
    // The session is logged after the client has gone, so the log is waited for before it is split
    // into lines.
    EXPECT_TRUE(WaitForLog(device, "error sent")) << device.log().constData();
    const QList<QByteArray> lines = device.log().split('\n');
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.contains(" send ") && line.endsWith(": error sent");
    })) << device.log().constData();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.contains(" send ") && line.endsWith(": ok");
    }));

    // Frees 512 KiB and repeats the very same image, so the free space is what makes the
    // difference.
    ASSERT_TRUE(disk.LeaveFree(512 * 1024));
    EXPECT_EQ(LinkClient(kPassword).Send(endpoint, {2, {65, 71}, changed}), kSuccess);
    EXPECT_EQ(AbbrName(device.data(), 5), QByteArray("Variant 5"));
}

// A first start that cannot write the new data or the key does not serve, and leaves no cut
// file behind that would keep it from starting later.
TEST(DeviceDisk, StartOnAFullDiskFailsAndLeavesNoCutFile) {
    FullFilesystem disk;
    if (!disk.Mount(1 << 20))
        GTEST_SKIP() << disk.why().toStdString();
    ASSERT_TRUE(disk.Fill());
    ASSERT_TRUE(disk.LeaveFree(8192)); // room for the key, not for the data
    {
        // The inner scope ends this device before the disk is changed for the next step.
        DeviceProcess device;
        device.SetDataFolder(disk.path());
        EXPECT_FALSE(device.Start(3));
        EXPECT_TRUE(device.log().contains("cannot write")) << device.log().constData();
        EXPECT_FALSE(QFile::exists(disk.filePath("device.kvb")));
    }
    // A new password on a full disk keeps the old key.
    ASSERT_TRUE(disk.LeaveFree(1 << 19));
    {
        DeviceProcess device;
        device.SetDataFolder(disk.path());
        ASSERT_TRUE(device.Start(3)) << device.log().constData();
    }
    const QByteArray key = disk.Contents("device.kvb.key");
    ASSERT_TRUE(disk.Fill());
    // Starts on the existing data folder with the disk full again. The start has to fail without
    // truncating the key, which is compared byte for byte.
    DeviceProcess again;
    again.SetDataFolder(disk.path());
    EXPECT_FALSE(again.Start(3));
    EXPECT_TRUE(again.log().contains("cannot write")) << again.log().constData();
    EXPECT_EQ(disk.Contents("device.kvb.key"), key);
}

// Data on a FIFO or a device node is refused at once, before a key file is written beside it.
TEST(DeviceStart, RefusesDataThatIsNotARegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList paths{fifo};
    const QString zero = dir.filePath(QStringLiteral("zero"));
    // Creating a device node needs privileges; without them the call fails and the FIFO alone is
    // tested.
    if (::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0)
        paths << zero; // as root: a copy of /dev/zero, which never ends
    // A usable password file, readable by its owner alone, keeps the password from being the
    // reason for the refusal.
    QFile password(dir.filePath(QStringLiteral("pw")));
    ASSERT_TRUE(password.open(QIODevice::WriteOnly));
    password.write("secret1\n");
    password.close();
    password.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QProcess process;
        process.start(DevicePath(),
                      {QStringLiteral("--profile"), QStringLiteral("3"), QStringLiteral("--data"),
                       path, QStringLiteral("--port"), QStringLiteral("0"),
                       QStringLiteral("--password-file"), password.fileName()});
        // Opening a FIFO can block until the other end is opened, so a device that tried would
        // hang here. It is killed and reported, and the loop goes on to the next path.
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(2000);
            ADD_FAILURE() << "still running";
            continue;
        }
        EXPECT_NE(process.exitCode(), 0);
        EXPECT_TRUE(process.readAllStandardError().contains("not a regular file"));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".key")));
    }
}

TEST(DeviceStart, RefusesToStartWithoutAPasswordAndStopsCleanly) {
    QTemporaryDir dir;
    QProcess process;
    // The arguments leave out the password file, so the start has to fail with a message about the
    // password.
    process.start(DevicePath(), {QStringLiteral("--profile"), QStringLiteral("3"),
                                 QStringLiteral("--data"), dir.filePath(QStringLiteral("d.kvb")),
                                 QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().contains("password"));

    DeviceProcess device;
    ASSERT_TRUE(device.Start(3));
    // The key file lies beside the data. It must not contain the password itself, and neither the
    // group nor others may read it.
    QFile key(device.dataPath() + QStringLiteral(".key"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_FALSE(key.readAll().contains(kPassword));
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    device.Stop();
    EXPECT_EQ(device.exitCode(), 0);
}

TEST_F(DeviceLinkTest, TwoHundredCyclesWithoutFailureOrGrowth) {
    QByteArray image;
    // Registers a recognisable entry first. The loop then sends back exactly what it received, so
    // the name has to survive all 200 rounds.
    ASSERT_EQ(Send(ChangedImage(device_, 4)), kSuccess);
    ASSERT_EQ(Receive(&image, {65}), kSuccess);
    long deviceAfterWarmUp = 0, ownAfterWarmUp = 0;
    for (int cycle = 0; cycle < 200; ++cycle) {
        ASSERT_EQ(Receive(&image, {65}), kSuccess) << cycle;
        ASSERT_EQ(Send(image), kSuccess) << cycle;
        // Measured after 50 cycles, when caches and buffers should have reached their usual size.
        // The limit of 2048 KiB over the remaining 150 cycles catches a steady loss of about 14
        // KiB per cycle, in the device or in the client.
        if (cycle == 49) {
            deviceAfterWarmUp = device_.residentKiB();
            ownAfterWarmUp = OwnResidentKiB();
        }
    }
    // The address sanitizer holds freed memory back in its quarantine, so resident memory only
    // tells about leaks in a normal build (leaks are the sanitizer's own check there).
    if (!kAddressSanitizer) {
        EXPECT_LT(device_.residentKiB() - deviceAfterWarmUp, 2048);
        EXPECT_LT(OwnResidentKiB() - ownAfterWarmUp, 2048);
    }
    EXPECT_EQ(AbbrName(image, 4), QByteArray("Variant 4"));
}
