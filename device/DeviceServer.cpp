#include "DeviceServer.h"

#include "protocol/Messages.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/socket.h>

using namespace dialmap::link;

namespace {

bool LooksLikeWrongKey(const QString& error) {
    return error.contains(QLatin1String("bad record mac"), Qt::CaseInsensitive) ||
           error.contains(QLatin1String("decrypt"), Qt::CaseInsensitive);
}

// A fatal TLS alert "bad_record_mac" as a plain record. The device has not sent its own
// Finished message yet, so its records are still unencrypted: the client reads this as the
// device's answer to a key that does not fit, and can tell it from a connection that broke.
constexpr char kBadKeyAlert[] = {0x15, 0x03, 0x03, 0x00, 0x02, 0x02, 0x14};

} // namespace

struct DeviceServer::Session {
    QPointer<QSslSocket> socket;
    qintptr descriptor = -1;
    QTimer* timer = nullptr;
    QDeadlineTimer exchangeDeadline; // set at login
    dialmap::link::FrameParser parser;
    QString peer;
    QString operation = QStringLiteral("connect");
    bool authenticated = false;
    bool replied = false;
    bool refused = false; // the reply was an error
    bool alertSent = false;
    bool heard = false; // the client's first login message came
};

DeviceServer::DeviceServer(DeviceData* data, StoredKey key, Settings settings, QObject* parent)
    : QTcpServer(parent), data_(data), key_(std::move(key)), settings_(std::move(settings)) {
    setMaxPendingConnections(16);
}

DeviceServer::~DeviceServer() {
    for (const auto& session : sessions_)
        if (session->socket)
            session->socket->disconnect(this);
}

void DeviceServer::Log(const QString& line) const {
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate);
    std::fprintf(stderr, "%s %s\n", qPrintable(stamp), qPrintable(line));
    std::fflush(stderr);
}

DeviceServer::PeerGuesses& DeviceServer::Guesses(const QString& peer) {
    PeerGuesses& guesses = guesses_[peer];
    // A lock that ran out starts the count again.
    if (guesses.lockedSince.isValid() && guesses.lockedSince.elapsed() >= settings_.lockoutMs) {
        guesses.lockedSince.invalidate();
        guesses.wrongPasswords = 0;
    }
    return guesses;
}

bool DeviceServer::Locked(const QString& peer) {
    return guesses_.contains(peer) && Guesses(peer).lockedSince.isValid();
}

int DeviceServer::PenaltyMs(const QString& peer) {
    const int wrong = guesses_.contains(peer) ? Guesses(peer).wrongPasswords : 0;
    if (wrong == 0)
        return 0;
    return std::min(settings_.maxPenaltyMs, 100 << std::min(wrong - 1, 8));
}

DeviceServer::Session* DeviceServer::Find(const QSslSocket* socket) const {
    for (const auto& session : sessions_)
        if (session->socket == socket)
            return session.get();
    return nullptr;
}

int DeviceServer::Handshaking(const QString* peer) const {
    return int(std::count_if(sessions_.begin(), sessions_.end(), [peer](const auto& session) {
        return !session->authenticated && (!peer || session->peer == *peer);
    }));
}

void DeviceServer::Refuse(QSslSocket* socket, const QString& peer, quint16 status,
                          const QString& why) {
    Log(QStringLiteral("%1 refused: %2").arg(peer, why));
    socket->write(EncodeFrame(MessageType::Hello, EncodeHello(status)));
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    QTimer::singleShot(settings_.timeoutMs, socket, &QObject::deleteLater);
}

void DeviceServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        socket->deleteLater();
        return;
    }
    const QString peer = socket->peerAddress().toString();
    if (Locked(peer))
        return Refuse(socket, peer, kHelloLocked, QStringLiteral("locked after wrong passwords"));
    if (served_)
        return Refuse(socket, peer, kHelloBusy, QStringLiteral("busy"));
    // One peer address holds at most part of the login slots, and a peer that holds none finds
    // one more beyond the limit: clients that keep connecting without logging in cannot keep
    // everyone out.
    const int fromPeer = Handshaking(&peer);
    if (fromPeer >= settings_.maxHandshakesPerPeer)
        return Refuse(socket, peer, kHelloBusy, QStringLiteral("busy with logins of this peer"));
    if (Handshaking() >= settings_.maxHandshakes + (fromPeer == 0 ? 1 : 0))
        return Refuse(socket, peer, kHelloBusy, QStringLiteral("busy with logins"));

    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto owned = std::make_unique<Session>();
    Session* session = owned.get();
    session->socket = socket;
    session->descriptor = descriptor;
    session->peer = peer;
    session->timer = new QTimer(socket);
    session->timer->setSingleShot(true);
    sessions_.push_back(std::move(owned));
    connect(session->timer, &QTimer::timeout, this, [this, socket] {
        if (Session* s = Find(socket))
            EndSession(s, s->authenticated ? QStringLiteral("timed out")
                                           : QStringLiteral("login timed out"));
    });

    QSslConfiguration configuration = PskTlsConfiguration();
    configuration.setPreSharedKeyIdentityHint(EncodeHint(key_.parameters));
    socket->setSslConfiguration(configuration);
    connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
            [this, socket](QSslPreSharedKeyAuthenticator* authenticator) {
                // The client's first login message has come.
                if (Session* s = Find(socket))
                    s->heard = true;
                authenticator->setPreSharedKey(key_.key);
            });
    connect(socket, &QSslSocket::encrypted, this, [this, socket] {
        if (Session* s = Find(socket))
            OnEncrypted(s);
    });
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        if (Session* s = Find(socket))
            OnReadyRead(s);
    });
    // A key that does not fit is answered with an alert while the connection is still there;
    // the rest of the failure is handled once the TLS back end has finished with the socket
    // (it still uses it after emitting the error).
    auto handshakeFailed = [this, socket](const QString& error) {
        Session* s = Find(socket);
        if (!s)
            return;
        if (LooksLikeWrongKey(error) && !s->alertSent &&
            socket->state() == QAbstractSocket::ConnectedState) {
            s->alertSent = true;
            ::send(int(s->descriptor), kBadKeyAlert, sizeof kBadKeyAlert, MSG_NOSIGNAL);
        }
        QMetaObject::invokeMethod(
            this,
            [this, socket, error] {
                if (Session* found = Find(socket))
                    OnHandshakeFailed(found, error);
            },
            Qt::QueuedConnection);
    };
    connect(socket, &QSslSocket::errorOccurred, this,
            [socket, handshakeFailed](QAbstractSocket::SocketError e) {
                if (e == QAbstractSocket::SslHandshakeFailedError)
                    handshakeFailed(socket->errorString());
            });
    connect(socket, &QSslSocket::handshakeInterruptedOnError, this,
            [handshakeFailed](const QSslError& error) { handshakeFailed(error.errorString()); });
    connect(
        socket, &QSslSocket::disconnected, this,
        [this, socket] {
            Session* s = Find(socket);
            if (!s)
                return;
            if (!s->replied)
                EndSession(s, s->authenticated ? QStringLiteral("client disconnected")
                                               : QStringLiteral("client left during login"));
            else
                EndSession(s, s->refused ? QStringLiteral("error sent") : QStringLiteral("ok"));
        },
        Qt::QueuedConnection);

    socket->write(EncodeFrame(MessageType::Hello, EncodeHello(kHelloReady)));
    // The login has to be done within its deadline from now, whatever the client sends.
    const int penalty = PenaltyMs(peer);
    session->timer->start(settings_.handshakeMs + penalty);
    // Each wrong password in a row makes the next handshake wait longer.
    QTimer::singleShot(penalty, socket, [this, socket] {
        if (Find(socket))
            socket->startServerEncryption();
    });
    // A client that has not begun its login soon after the handshake could start leaves its slot.
    QTimer::singleShot(penalty + settings_.firstMessageMs, socket, [this, socket] {
        if (Session* s = Find(socket); s && !s->heard && !s->authenticated)
            EndSession(s, QStringLiteral("no login begun"));
    });
}

void DeviceServer::OnEncrypted(Session* session) {
    guesses_.erase(session->peer);
    session->authenticated = true;
    session->operation = QStringLiteral("authenticated");
    session->exchangeDeadline = QDeadlineTimer(settings_.exchangeMs);
    // The slot is taken now; another client that logged in first keeps it, and this one is
    // told so when its request comes.
    if (!served_)
        served_ = session;
    RestartTimer(session);
}

void DeviceServer::RestartTimer(Session* session) {
    // A logged-in client may pause for the timeout between reads, but never beyond the deadline
    // of its whole exchange.
    const qint64 left = std::max<qint64>(0, session->exchangeDeadline.remainingTime());
    session->timer->start(int(std::min<qint64>(settings_.timeoutMs, left)));
}

void DeviceServer::OnHandshakeFailed(Session* session, const QString& error) {
    // Only a finished handshake whose key did not fit counts as a wrong password; a client that
    // went away or sent nonsense does not.
    if (LooksLikeWrongKey(error)) {
        PeerGuesses& guesses = Guesses(session->peer);
        ++guesses.wrongPasswords;
        if (guesses.wrongPasswords >= settings_.lockoutAfter)
            guesses.lockedSince.start();
        // A table of peers that only grows would let many addresses fill the memory: peers
        // without a lock and without guesses are dropped once it is large.
        if (guesses_.size() > 4096)
            std::erase_if(guesses_, [](const auto& entry) {
                return entry.second.wrongPasswords == 0 && !entry.second.lockedSince.isValid();
            });
        EndSession(session,
                   QStringLiteral("wrong password (%1 in a row)").arg(guesses.wrongPasswords));
    } else {
        EndSession(session, QStringLiteral("handshake failed"));
    }
}

void DeviceServer::OnReadyRead(Session* session) {
    QSslSocket* socket = session->socket;
    if (!socket || !socket->isEncrypted())
        return;
    while (socket->bytesAvailable() > 0 && !session->replied) {
        char chunk[16384];
        const qint64 count = socket->read(chunk, sizeof chunk);
        if (count <= 0)
            break;
        RestartTimer(session);
        qint64 offset = 0;
        while (offset < count && !session->replied) {
            offset += session->parser.Feed(chunk + offset, count - offset);
            if (session->parser.state() == FrameParser::State::Error)
                return ReplyError(session, kProtocolError, QStringLiteral("malformed frame"));
            if (session->parser.state() == FrameParser::State::FrameReady)
                OnFrame(session, session->parser.Take());
            // One request per connection: anything after it is not read.
        }
    }
}

void DeviceServer::OnFrame(Session* session, const Frame& frame) {
    QString& operation = session->operation;
    if (served_ != session) {
        operation = QStringLiteral("request while another client is served");
        return ReplyError(session, kBusy, QStringLiteral("the device is busy"));
    }
    switch (frame.type) {
    case MessageType::IdentifyRequest: {
        operation = QStringLiteral("identify");
        if (!frame.payload.isEmpty())
            return ReplyError(session, kProtocolError, QStringLiteral("malformed request"));
        DeviceIdentity identity;
        identity.deviceClass = data_->deviceClass();
        identity.profile = data_->profile();
        identity.hostName = settings_.hostName;
        identity.ipAddress = session->socket->localAddress().toString();
        return Reply(session, MessageType::IdentifyReply, EncodeIdentity(identity));
    }
    case MessageType::ReceiveRequest: {
        operation = QStringLiteral("receive");
        const auto request = DecodeItemRequest(frame.payload, false);
        if (!request)
            return ReplyError(session, kProtocolError, QStringLiteral("malformed request"));
        if (request->deviceClass != data_->deviceClass())
            return ReplyError(session, kWrongModel,
                              QStringLiteral("the device is of another class"));
        QByteArray image;
        QString why;
        const int result = data_->ImageFor(request->itemIds, &image, &why);
        if (result != kSuccess)
            return ReplyError(session, result, why);
        operation +=
            QStringLiteral(" %1 items, %2 bytes").arg(request->itemIds.size()).arg(image.size());
        return Reply(session, MessageType::ImageData, image);
    }
    case MessageType::SendRequest: {
        operation = QStringLiteral("send");
        const auto request = DecodeItemRequest(frame.payload, true);
        if (!request)
            return ReplyError(session, kProtocolError, QStringLiteral("malformed request"));
        operation += QStringLiteral(" %1 bytes").arg(request->image.size());
        if (request->deviceClass != data_->deviceClass())
            return ReplyError(session, kWrongModel,
                              QStringLiteral("the device is of another class"));
        QString why;
        const int result = data_->Store(request->image, &why);
        if (result != kSuccess)
            return ReplyError(session, result, why);
        return Reply(session, MessageType::SendDone, {});
    }
    default:
        operation = QStringLiteral("unexpected message %1").arg(quint16(frame.type));
        return ReplyError(session, kProtocolError, QStringLiteral("unexpected message"));
    }
}

void DeviceServer::Reply(Session* session, MessageType type, const QByteArray& payload) {
    session->replied = true;
    QSslSocket* socket = session->socket;
    socket->write(EncodeFrame(type, payload));
    // The client closes when it has the answer; the timer ends a client that does not.
    RestartTimer(session);
    connect(socket, &QSslSocket::bytesWritten, this, [socket] {
        if (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0)
            socket->disconnectFromHost();
    });
}

void DeviceServer::ReplyError(Session* session, int result, const QString& text) {
    session->refused = true;
    session->operation += QStringLiteral(" refused (%1: %2)").arg(result).arg(text);
    Reply(session, MessageType::Error, EncodeError({result, text}));
}

void DeviceServer::EndSession(Session* session, const QString& outcome) {
    const auto at = std::find_if(sessions_.begin(), sessions_.end(),
                                 [session](const auto& s) { return s.get() == session; });
    if (at == sessions_.end())
        return;
    std::unique_ptr<Session> ended = std::move(*at);
    sessions_.erase(at);
    if (served_ == session)
        served_ = nullptr;
    Log(QStringLiteral("%1 %2: %3").arg(ended->peer, ended->operation, outcome));
    QSslSocket* socket = ended->socket;
    if (!socket)
        return;
    ended->timer->stop();
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    // Let a pending reply reach the client, then drop the connection.
    socket->disconnectFromHost();
    QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(1500, socket, &QObject::deleteLater);
}
