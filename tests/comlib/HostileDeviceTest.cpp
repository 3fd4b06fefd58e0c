// The client against a device that misbehaves: every broken answer ends the exchange with a
// result code, within the timeout, without a crash.
#include "LinkTestEnvironment.h"
#include "protocol/LinkClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <QtEndian>
#include <future>
#include <gtest/gtest.h>
#include <memory>

using namespace dialmap::link;

namespace {

const QByteArray kPassword = "secret1";

// The first four values act before or instead of a valid greeting, CloseInHandshake acts right
// after it, and the rest answer a request over the encrypted connection.
enum class Behaviour {
    GarbageHello,
    WrongVersionHello,
    OversizeHello,
    SilentHello,
    CloseInHandshake,
    TruncatedReply,
    StalledReply,
    OversizeReply,
    GarbageReply,
    UnexpectedReply,
    ErrorClaimingSuccess,
    TrickledReply,
};

// Writes a header without a matching payload, so a reply can announce a length or version that
// EncodeFrame would not produce.
QByteArray RawHeader(quint16 version, quint16 type, quint32 length) {
    QByteArray header("DMLK");
    char bytes[8];
    qToLittleEndian(version, bytes);
    qToLittleEndian(type, bytes + 2);
    qToLittleEndian(length, bytes + 4);
    return header + QByteArray(bytes, 8);
}

// A device that lives on the test's thread and works only while events are processed there. Its
// sockets are its children and go away with it.
class FakeDevice : public QTcpServer {
public:
    explicit FakeDevice(Behaviour behaviour) : behaviour_(behaviour) {
        parameters_ = KeyParameters{QByteArray(kSaltLength, 'k'), kMinIterations};
        // Port 0 lets the system choose; the client reads the number from serverPort(). A failure
        // to listen shows only in isListening().
        listen(QHostAddress::LocalHost, 0);
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        switch (behaviour_) {
        case Behaviour::GarbageHello:
            socket->write("this is not a frame at all");
            return;
        case Behaviour::WrongVersionHello:
            socket->write(RawHeader(2, 1, 2) + QByteArray(2, '\0'));
            return;
        case Behaviour::OversizeHello:
            // 3 << 20 announces 3145728 bytes, but none follow: the client has to refuse on the
            // header alone.
            socket->write(RawHeader(1, 1, 3u << 20));
            return;
        case Behaviour::SilentHello:
            return;
        default:
            break;
        }
        socket->write(EncodeFrame(MessageType::Hello, EncodeHello(kHelloReady)));
        if (behaviour_ == Behaviour::CloseInHandshake) {
            // The first bytes after the greeting belong to the client's handshake, and the
            // connection is dropped on their arrival.
            connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->abort(); });
            return;
        }
        // The hint must be set before encryption starts, because the client derives its key from
        // it. Both sides use the same password and parameters, so the handshake succeeds and only
        // the later reply is at fault.
        QSslConfiguration configuration = PskTlsConfiguration();
        configuration.setPreSharedKeyIdentityHint(EncodeHint(parameters_));
        socket->setSslConfiguration(configuration);
        connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, socket,
                [this](QSslPreSharedKeyAuthenticator* authenticator) {
                    authenticator->setPreSharedKey(DeriveKey(kPassword, parameters_));
                });
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            // Bytes may arrive while the handshake is still going on; answering then would be too
            // early. Later the request is discarded unread, as the reply depends on the behaviour
            // alone.
            if (!socket->isEncrypted())
                return;
            socket->readAll();
            Answer(socket);
        });
        socket->startServerEncryption();
    }

private:
    void Answer(QSslSocket* socket) {
        switch (behaviour_) {
        case Behaviour::TruncatedReply:
            // Announces 1000 bytes, sends 10 and closes; the stalled reply below sends the same
            // but stays open, so there only the client's timeout ends the wait.
            socket->write(RawHeader(1, 5, 1000) + QByteArray(10, 'x'));
            socket->disconnectFromHost();
            break;
        case Behaviour::StalledReply:
            socket->write(RawHeader(1, 5, 1000) + QByteArray(10, 'x'));
            break;
        case Behaviour::OversizeReply:
            socket->write(RawHeader(1, 5, kMaxPayload + 1));
            break;
        case Behaviour::GarbageReply:
            socket->write(QByteArray(40, '\xff'));
            break;
        case Behaviour::UnexpectedReply:
            socket->write(EncodeFrame(MessageType::SendDone, {}));
            break;
        case Behaviour::ErrorClaimingSuccess:
            // An error frame that carries the success code must not reach the caller as a success.
            socket->write(EncodeFrame(MessageType::Error, EncodeError({kSuccess, "fine"})));
            break;
        case Behaviour::TrickledReply: {
            // Announces a large image, then one byte every 100 ms (for 10 s at most).
            socket->write(RawHeader(1, 5, kMaxPayload));
            // As a child of the socket, the timer ends with it. The counter is shared because the
            // handler outlives this call.
            auto* timer = new QTimer(socket);
            auto sent = std::make_shared<int>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, sent] {
                // Ticks 1 to 100 send a byte each, and tick 101 stops the timer.
                if (++*sent > 100)
                    return timer->stop();
                socket->write("x");
            });
            timer->start(100);
            break;
        }
        default:
            break;
        }
    }

    Behaviour behaviour_;
    KeyParameters parameters_;
};

// Runs the blocking client on a worker thread while this one processes the device's events;
// without that, the device would not even greet.
int ReceiveFrom(FakeDevice& device, int timeoutMs = kTestTimeoutMs) {
    const Endpoint endpoint{QStringLiteral("127.0.0.1"), device.serverPort()};
    auto outcome = std::async(std::launch::async, [endpoint, timeoutMs] {
        LinkClient client(kPassword, {}, nullptr, timeoutMs);
        QByteArray image;
        return client.Receive(endpoint, {3, {65}, {}}, &image);
    });
    QElapsedTimer timer;
    timer.start();
    // The bound is well above the exchange deadline: with the default of 2000 ms it is 6 * 2000 +
    // 12000 = 24000 ms. After that, get() waits for the client without processing events.
    while (outcome.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready &&
           timer.elapsed() < 6 * timeoutMs + 12000)
        QCoreApplication::processEvents();
    return outcome.get();
}

} // namespace

TEST(HostileDevice, EveryBrokenAnswerEndsWithAResultCode) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"garbage greeting", Behaviour::GarbageHello, {kProtocolError}},
        {"greeting of another version", Behaviour::WrongVersionHello, {kProtocolError}},
        {"oversize greeting", Behaviour::OversizeHello, {kProtocolError}},
        {"no greeting", Behaviour::SilentHello, {kTimeout}},
        // Without the device's alert for a wrong key a broken connection is no password fault.
        {"closed in the handshake", Behaviour::CloseInHandshake, {kConnectionBroken}},
        {"reply cut off", Behaviour::TruncatedReply, {kConnectionBroken}},
        {"reply stalls", Behaviour::StalledReply, {kTimeout}},
        {"oversize reply", Behaviour::OversizeReply, {kProtocolError}},
        {"garbage reply", Behaviour::GarbageReply, {kProtocolError}},
        {"reply of the wrong kind", Behaviour::UnexpectedReply, {kProtocolError}},
        {"error claiming success", Behaviour::ErrorClaimingSuccess, {kProtocolError}},
    };
    for (const Case& c : cases) {
        // Each case has a device and port of its own, so nothing carries over from the case
        // before.
        FakeDevice device(c.behaviour);
        ASSERT_TRUE(device.isListening());
        const int result = ReceiveFrom(device);
        EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), result), c.expected.end())
            << c.name << ": " << result;
    }
}

// A device that announces a large reply and then trickles it byte by byte never keeps the
// client beyond the deadline of the whole exchange (four times the timeout).
TEST(HostileDevice, TrickledReplyEndsAtTheExchangeDeadline) {
    FakeDevice device(Behaviour::TrickledReply);
    ASSERT_TRUE(device.isListening());
    // A byte arrives every 100 ms, well within 500 ms, so waiting for the next byte never runs
    // out. Only the total deadline of 4 * 500 = 2000 ms can end the exchange, and the check allows
    // 1500 ms on top, far below the 10 s the device could go on.
    constexpr int kTimeoutMs = 500;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(ReceiveFrom(device, kTimeoutMs), kTimeout);
    EXPECT_LT(timer.elapsed(), 4 * kTimeoutMs + 1500);
}
