#include "DeviceServer.h"

#include "protocol/Messages.h"

#include <QDateTime>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTimer>
#include <cstdio>

using namespace dialmap::link;

namespace {
bool LooksLikeWrongKey(const QString& error) {
    return error.contains(QLatin1String("bad record mac"), Qt::CaseInsensitive) ||
           error.contains(QLatin1String("decrypt"), Qt::CaseInsensitive);
}
} // namespace

DeviceServer::DeviceServer(DeviceData* data, StoredKey key, Settings settings, QObject* parent)
    : QTcpServer(parent), data_(data), key_(std::move(key)), settings_(std::move(settings)),
      timeout_(new QTimer(this)) {
    timeout_->setSingleShot(true);
    connect(timeout_, &QTimer::timeout, this, [this] { EndSession(QStringLiteral("timed out")); });
    setMaxPendingConnections(8);
}

void DeviceServer::Log(const QString& line) const {
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate);
    std::fprintf(stderr, "%s %s\n", qPrintable(stamp), qPrintable(line));
    std::fflush(stderr);
}

bool DeviceServer::Locked() const {
    return lockedSince_.isValid() && lockedSince_.elapsed() < settings_.lockoutMs;
}

int DeviceServer::PenaltyMs() const {
    if (wrongPasswords_ == 0)
        return 0;
    return std::min(settings_.maxPenaltyMs, 100 << std::min(wrongPasswords_ - 1, 8));
}

void DeviceServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        socket->deleteLater();
        return;
    }
    const QString peer = socket->peerAddress().toString();
    if (socket_ || Locked()) {
        const bool locked = !socket_;
        Log(QStringLiteral("%1 refused: %2")
                .arg(peer, locked ? "locked after wrong passwords" : "busy"));
        socket->write(
            EncodeFrame(MessageType::Hello, EncodeHello(locked ? kHelloLocked : kHelloBusy)));
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
        QTimer::singleShot(settings_.timeoutMs, socket, &QObject::deleteLater);
        return;
    }
    if (lockedSince_.isValid() && !Locked()) {
        lockedSince_.invalidate();
        wrongPasswords_ = 0;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_ = socket;
    peer_ = peer;
    operation_ = QStringLiteral("connect");
    replied_ = false;
    parser_ = FrameParser();

    QSslConfiguration configuration = PskTlsConfiguration();
    configuration.setPreSharedKeyIdentityHint(EncodeHint(key_.parameters));
    socket->setSslConfiguration(configuration);
    connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
            [this](QSslPreSharedKeyAuthenticator* authenticator) {
                authenticator->setPreSharedKey(key_.key);
            });
    connect(socket, &QSslSocket::encrypted, this, [this] {
        wrongPasswords_ = 0;
        operation_ = QStringLiteral("authenticated");
        timeout_->start(settings_.timeoutMs);
    });
    connect(socket, &QSslSocket::readyRead, this, &DeviceServer::OnReadyRead);
    // Handshake failures are handled once the TLS back end has finished with the socket: it
    // still uses it after emitting the error.
    auto handshakeFailed = [this, socket](const QString& error) {
        QMetaObject::invokeMethod(
            this,
            [this, socket, error] {
                if (socket == socket_)
                    OnHandshakeFailed(error);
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
            if (socket == socket_)
                EndSession(replied_ ? QStringLiteral("ok") : QStringLiteral("client disconnected"));
        },
        Qt::QueuedConnection);

    socket->write(EncodeFrame(MessageType::Hello, EncodeHello(kHelloReady)));
    timeout_->start(settings_.timeoutMs);
    // Each wrong password in a row makes the next handshake wait longer.
    QTimer::singleShot(PenaltyMs(), this, [this, socket] {
        if (socket == socket_)
            StartHandshake();
    });
}

void DeviceServer::StartHandshake() {
    socket_->startServerEncryption();
}

void DeviceServer::OnHandshakeFailed(const QString& error) {
    if (LooksLikeWrongKey(error)) {
        ++wrongPasswords_;
        if (wrongPasswords_ >= settings_.lockoutAfter)
            lockedSince_.start();
        EndSession(QStringLiteral("wrong password (%1 in a row)").arg(wrongPasswords_));
    } else {
        EndSession(QStringLiteral("handshake failed"));
    }
}

void DeviceServer::OnReadyRead() {
    if (!socket_ || !socket_->isEncrypted())
        return;
    while (socket_ && socket_->bytesAvailable() > 0 && !replied_) {
        char chunk[16384];
        const qint64 count = socket_->read(chunk, sizeof chunk);
        if (count <= 0)
            break;
        timeout_->start(settings_.timeoutMs);
        qint64 offset = 0;
        while (offset < count && !replied_) {
            offset += parser_.Feed(chunk + offset, count - offset);
            if (parser_.state() == FrameParser::State::Error) {
                ReplyError(kProtocolError, QStringLiteral("malformed frame"));
                return;
            }
            if (parser_.state() == FrameParser::State::FrameReady)
                OnFrame(parser_.Take());
            // One request per connection: anything after it is not read.
        }
    }
}

void DeviceServer::OnFrame(const Frame& frame) {
    switch (frame.type) {
    case MessageType::IdentifyRequest: {
        operation_ = QStringLiteral("identify");
        if (!frame.payload.isEmpty())
            return ReplyError(kProtocolError, QStringLiteral("malformed request"));
        DeviceIdentity identity;
        identity.deviceClass = data_->deviceClass();
        identity.profile = data_->profile();
        identity.hostName = settings_.hostName;
        identity.ipAddress = socket_->localAddress().toString();
        return Reply(MessageType::IdentifyReply, EncodeIdentity(identity));
    }
    case MessageType::ReceiveRequest: {
        operation_ = QStringLiteral("receive");
        const auto request = DecodeItemRequest(frame.payload, false);
        if (!request)
            return ReplyError(kProtocolError, QStringLiteral("malformed request"));
        if (request->deviceClass != data_->deviceClass())
            return ReplyError(kWrongModel, QStringLiteral("the device is of another class"));
        QByteArray image;
        QString why;
        const int result = data_->ImageFor(request->itemIds, &image, &why);
        if (result != kSuccess)
            return ReplyError(result, why);
        operation_ +=
            QStringLiteral(" %1 items, %2 bytes").arg(request->itemIds.size()).arg(image.size());
        return Reply(MessageType::ImageData, image);
    }
    case MessageType::SendRequest: {
        operation_ = QStringLiteral("send");
        const auto request = DecodeItemRequest(frame.payload, true);
        if (!request)
            return ReplyError(kProtocolError, QStringLiteral("malformed request"));
        operation_ += QStringLiteral(" %1 bytes").arg(request->image.size());
        if (request->deviceClass != data_->deviceClass())
            return ReplyError(kWrongModel, QStringLiteral("the device is of another class"));
        QString why;
        const int result = data_->Store(request->image, &why);
        if (result != kSuccess)
            return ReplyError(result, why);
        return Reply(MessageType::SendDone, {});
    }
    default:
        operation_ = QStringLiteral("unexpected message %1").arg(quint16(frame.type));
        return ReplyError(kProtocolError, QStringLiteral("unexpected message"));
    }
}

void DeviceServer::Reply(MessageType type, const QByteArray& payload) {
    replied_ = true;
    socket_->write(EncodeFrame(type, payload));
    // The client closes when it has the answer; the timeout ends a client that does not.
    timeout_->start(settings_.timeoutMs);
    connect(socket_, &QSslSocket::bytesWritten, this, [this] {
        if (socket_ && socket_->bytesToWrite() == 0 && socket_->encryptedBytesToWrite() == 0)
            socket_->disconnectFromHost();
    });
}

void DeviceServer::ReplyError(int result, const QString& text) {
    operation_ += QStringLiteral(" refused (%1: %2)").arg(result).arg(text);
    Reply(MessageType::Error, EncodeError({result, text}));
}

void DeviceServer::EndSession(const QString& outcome) {
    if (!socket_)
        return;
    timeout_->stop();
    Log(QStringLiteral("%1 %2: %3").arg(peer_, operation_, outcome));
    QSslSocket* socket = socket_;
    socket_ = nullptr;
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        parser_ = FrameParser();
        return;
    }
    // Let a pending reply reach the client, then drop the connection.
    socket->disconnectFromHost();
    QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(1500, socket, &QObject::deleteLater);
    parser_ = FrameParser();
}
