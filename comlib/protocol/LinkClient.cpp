/*
 * Runs one request and one reply with a device over a socket that starts in clear and switches to
 * TLS with a key derived from the password. Open resolves, connects, reads the Hello and then
 * encrypts; Identify, Receive and Send each call it, write one frame, read one frame and end with
 * Close. A step runs only while result is still kSuccess, so a failure skips the rest. The socket,
 * the unparsed bytes in pending_ and the two handshake flags belong to a single exchange, and
 * Close resets them.
 */
#include "protocol/LinkClient.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>

namespace dialmap::link {

namespace {

// Longest single wait on the socket, in milliseconds. The loops look at cancel_ and the timers
// between two slices, so a larger value makes a cancel take effect later.
constexpr int kSliceMs = 50;
constexpr qint64 kReadChunk = 64 * 1024;

// Codes a device may report in an Error frame. Success and purely local outcomes are left out: a
// frame carrying 1 (kSuccess) would otherwise make ReplyError answer success for a refused
// request.
bool IsDeviceResult(int code) {
    switch (code) {
    case kPasswordRefused:
    case kWrongModel:
    case kTimeout:
    case kBusy:
    case kConnectionBroken:
    case kDataRefused:
    case kProtocolError:
        return true;
    default:
        return false;
    }
}

// Tells a wrong key from other handshake failures by the error text, since both can arrive as
// SslHandshakeFailedError. The match depends on the wording of the TLS library's messages.
bool LooksLikeWrongKey(const QString& error) {
    return error.contains(QLatin1String("bad record mac"), Qt::CaseInsensitive) ||
           error.contains(QLatin1String("decrypt"), Qt::CaseInsensitive);
}

} // namespace

// Splits the trimmed text at its only colon. "panel:6000" gives host "panel" and port 6000,
// "panel" keeps the default port, and "panel:" is refused because an empty port is not a number.
std::optional<Endpoint> ParseDeviceAddress(const QString& text) {
    QString host = text.trimmed();
    Endpoint endpoint;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        if (host.indexOf(QLatin1Char(':')) != colon)
            return std::nullopt; // IPv6 literals are not used by the devices
        bool ok = false;
        const uint port = host.mid(colon + 1).toUInt(&ok);
        // The range is checked before the cast to quint16, which would turn 70000 into 4464.
        if (!ok || port == 0 || port > 65535)
            return std::nullopt;
        endpoint.port = quint16(port);
        host.truncate(colon);
    }
    // Catches blank text as well as a port without a host, such as ":6000".
    if (host.isEmpty())
        return std::nullopt;
    endpoint.host = host;
    return endpoint;
}

LinkClient::LinkClient(QByteArray password, ProgressCallback progress,
                       const std::atomic<bool>* cancel, int timeoutMs)
    : password_(std::move(password)), progress_(std::move(progress)), cancel_(cancel),
      timeoutMs_(timeoutMs) {}

LinkClient::~LinkClient() {
    Close();
    password_.fill('\0');
}

// Drops the connection at once with abort(), without waiting for unsent data. It may be called
// with no socket, as Open does first to start from a clean state. SocketFailure reads the socket
// and the flags, so it has to run before this.
void LinkClient::Close() {
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
    pending_.clear();
    authenticating_ = false;
    handshakeFailed_ = false;
}

// Turns the socket's state into a result code. The same broken connection means different things
// depending on authenticating_, which is true only from the start of encryption until it succeeds
// or Close runs.
int LinkClient::SocketFailure(bool timedOut) const {
    if (qEnvironmentVariableIsSet("DIALMAP_LINK_DEBUG") && socket_)
        qWarning("link: socket error %d: %s (auth %d, handshake failed %d)", int(socket_->error()),
                 qPrintable(socket_->errorString()), authenticating_, handshakeFailed_);
    if (timedOut)
        return kTimeout;
    if (authenticating_ && socket_ &&
        (handshakeFailed_ || socket_->error() == QAbstractSocket::SslHandshakeFailedError) &&
        LooksLikeWrongKey(socket_->errorString()))
        return kPasswordRefused;
    // A device answers a key that does not fit with an alert (above). A connection that ends
    // in the handshake without one broke: the device went away, or something between dropped
    // it. Saying "wrong password" here would make the operator retype a right one.
    if (authenticating_ && socket_ && socket_->error() == QAbstractSocket::SslHandshakeFailedError)
        return kProtocolError;
    return kConnectionBroken;
}

// Brings the link up to the encrypted state and leaves socket_ ready for WriteFrame. Failures
// return without cleaning up; the caller's Close does that.
int LinkClient::Open(const Endpoint& endpoint, const QString& fallbackIp, QString* connectedIp) {
    Close();
    // One deadline for the whole exchange, whatever the peer sends and however slowly.
    deadline_ = QDeadlineTimer(ExchangeDeadlineMs(timeoutMs_));
    if (progress_)
        progress_(Stage::Resolving, 0, 0);
    QList<QHostAddress> addresses;
    if (QHostAddress literal(endpoint.host); !literal.isNull()) {
        addresses.append(literal);
    } else {
        const QHostInfo info = QHostInfo::fromName(endpoint.host);
        for (const QHostAddress& address : info.addresses())
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append(address);
    }
    // The fallback counts only when the name gave no IPv4 address. It is not tried when the name
    // resolves but its addresses do not answer.
    if (addresses.isEmpty() && !fallbackIp.isEmpty()) {
        if (QHostAddress fallback(fallbackIp); !fallback.isNull())
            addresses.append(fallback);
    }
    if (addresses.isEmpty())
        return kNameNotResolved;

    // Addresses are tried in order and the first that connects is kept. Each attempt gets a new
    // socket, and the assignment destroys the one before it together with its signal connections.
    for (const QHostAddress& address : addresses) {
        if (Cancelled())
            return kCancelled;
        if (progress_)
            progress_(Stage::Connecting, 0, 0);
        socket_ = std::make_unique<QSslSocket>();
        socket_->setSslConfiguration(PskTlsConfiguration());
        // The connection has to be direct: the handler fills the authenticator through a pointer,
        // and the handshake goes on with whatever it holds when the signal returns.
        QObject::connect(
            socket_.get(), &QSslSocket::preSharedKeyAuthenticationRequired, socket_.get(),
            [this](QSslPreSharedKeyAuthenticator* authenticator) {
                // The device's hint carries the salt and iteration count, so the key cannot be
                // computed before this point of the handshake.
                const auto parameters = DecodeHint(authenticator->identityHint());
                if (!parameters)
                    return; // no key: the handshake fails
                authenticator->setIdentity("dialmap");
                authenticator->setPreSharedKey(CachedKey(password_, *parameters));
            },
            Qt::DirectConnection);
        QObject::connect(
            socket_.get(), &QSslSocket::handshakeInterruptedOnError, socket_.get(),
            [this](const QSslError&) { handshakeFailed_ = true; }, Qt::DirectConnection);
        if (!localAddress_.isNull() && !socket_->bind(localAddress_))
            return kNoConnection;
        socket_->connectToHost(address, endpoint.port);
        QElapsedTimer timer;
        timer.start();
        while (socket_->state() != QAbstractSocket::ConnectedState) {
            if (Cancelled())
                return kCancelled;
            if (socket_->state() == QAbstractSocket::UnconnectedState ||
                timer.elapsed() > timeoutMs_ || deadline_.hasExpired())
                break;
            socket_->waitForConnected(kSliceMs);
        }
        if (socket_->state() == QAbstractSocket::ConnectedState) {
            // The handshake is many small writes: no Nagle delay between them.
            socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            if (connectedIp)
                *connectedIp = address.toString();
            break;
        }
    }
    // After the loop socket_ is either the connected one or the last one that failed.
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        return kNoConnection;

    Frame hello;
    if (const int result = ReadFrame(&hello, Stage::Connecting); result != kSuccess)
        return result;
    if (hello.type != MessageType::Hello)
        return kProtocolError;
    const auto status = DecodeHello(hello.payload);
    if (!status)
        return kProtocolError;
    // Both refusals become kBusy, so a caller cannot tell a locked device from an occupied one.
    // They arrive before encryption, so no key is derived for them.
    if (*status == kHelloBusy || *status == kHelloLocked)
        return kBusy;
    if (*status != kHelloReady)
        return kProtocolError;

    if (progress_)
        progress_(Stage::Authenticating, 0, 0);
    // Must be set before encryption starts and stay set on the failure returns below, or
    // SocketFailure would report a refused key as kConnectionBroken.
    authenticating_ = true;
    handshakeFailed_ = false;
    socket_->startClientEncryption();
    QElapsedTimer timer;
    timer.start();
    while (!socket_->isEncrypted()) {
        if (Cancelled())
            return kCancelled;
        if (socket_->state() != QAbstractSocket::ConnectedState || handshakeFailed_)
            return SocketFailure(false);
        if (timer.elapsed() > timeoutMs_ || deadline_.hasExpired())
            return kTimeout;
        socket_->waitForEncrypted(kSliceMs);
    }
    authenticating_ = false;
    return kSuccess;
}

// Sends one frame and waits until both the plain and the encrypted buffers are empty. Success
// means the bytes were handed to the system, not that the device accepted them; only the reply
// tells that. The timer restarts whenever the amount left changes, so a slow but moving transfer
// is limited by deadline_ alone.
int LinkClient::WriteFrame(MessageType type, const QByteArray& payload, Stage stage) {
    const QByteArray data = EncodeFrame(type, payload);
    const qint64 total = data.size();
    socket_->write(data);
    QElapsedTimer timer;
    timer.start();
    qint64 lastLeft = -1;
    for (;;) {
        const qint64 left = socket_->bytesToWrite() + socket_->encryptedBytesToWrite();
        if (left != lastLeft) {
            // Encryption adds bytes, so left can exceed total and is capped to keep the count from
            // going negative. With total 112, a left of 150 reports 0 done and a left of 40
            // reports 72.
            if (progress_)
                progress_(stage, total - std::min(left, total), total);
            lastLeft = left;
            timer.restart();
        }
        if (left == 0)
            return kSuccess;
        if (Cancelled())
            return kCancelled;
        if (socket_->state() != QAbstractSocket::ConnectedState)
            return SocketFailure(false);
        if (timer.elapsed() > timeoutMs_ || deadline_.hasExpired())
            return kTimeout;
        socket_->waitForBytesWritten(kSliceMs);
    }
}

// Feeds the parser until it holds one whole frame. Parser results are looked at before cancel and
// timeouts, so a frame that is already complete is still delivered.
int LinkClient::ReadFrame(Frame* frame, Stage stage) {
    FrameParser parser;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (!pending_.isEmpty()) {
            const qsizetype used = parser.Feed(pending_.constData(), pending_.size());
            pending_.remove(0, used);
        }
        if (parser.state() == FrameParser::State::Error)
            return kProtocolError;
        if (parser.state() == FrameParser::State::FrameReady) {
            *frame = parser.Take();
            return kSuccess;
        }
        if (Cancelled())
            return kCancelled;
        // Checked before the connection state, so that a reply followed at once by a disconnect is
        // still read.
        if (socket_->bytesAvailable() > 0) {
            // Overwriting loses nothing: a parser that still needs more has taken all of pending_.
            pending_ = socket_->read(kReadChunk);
            timer.restart();
            // The new chunk has not been fed yet, so the figures are those before it, and the
            // first chunk of a frame reports nothing.
            if (progress_ && parser.expectedPayload() > 0)
                progress_(stage, parser.payloadReceived(), parser.expectedPayload());
            continue;
        }
        if (socket_->state() != QAbstractSocket::ConnectedState)
            return SocketFailure(false);
        // The pause between bytes is bounded, and so is the whole exchange: a peer that trickles
        // a byte now and then cannot keep the client waiting.
        if (timer.elapsed() > timeoutMs_ || deadline_.hasExpired())
            return kTimeout;
        socket_->waitForReadyRead(kSliceMs);
    }
}

// Keeps the device's text for deviceMessage() even when its code is not accepted and becomes
// kProtocolError.
int LinkClient::ReplyError(const Frame& frame) {
    const auto error = DecodeError(frame.payload);
    if (!error)
        return kProtocolError;
    deviceMessage_ = error->text;
    return IsDeviceResult(error->result) ? error->result : kProtocolError;
}

// Writes *identity only on success, whereas *connectedIp is set as soon as a connection stands,
// even if the exchange fails later.
int LinkClient::Identify(const Endpoint& endpoint, const QString& fallbackIp,
                         DeviceIdentity* identity, QString* connectedIp) {
    int result = Open(endpoint, fallbackIp, connectedIp);
    if (result == kSuccess)
        result = WriteFrame(MessageType::IdentifyRequest, {}, Stage::Waiting);
    Frame reply;
    if (result == kSuccess)
        result = ReadFrame(&reply, Stage::Waiting);
    if (result == kSuccess) {
        if (reply.type == MessageType::Error) {
            result = ReplyError(reply);
        } else if (reply.type != MessageType::IdentifyReply) {
            result = kProtocolError;
        } else if (const auto decoded = DecodeIdentity(reply.payload)) {
            *identity = *decoded;
        } else {
            result = kProtocolError;
        }
    }
    Close();
    return result;
}

// Fetches an image and moves it into *image, which stays untouched on failure. An empty ImageData
// payload counts as a protocol error.
int LinkClient::Receive(const Endpoint& endpoint, const ItemRequest& request, QByteArray* image) {
    int result = Open(endpoint, {}, nullptr);
    if (result == kSuccess)
        result =
            WriteFrame(MessageType::ReceiveRequest, EncodeItemRequest(request), Stage::Waiting);
    Frame reply;
    if (result == kSuccess)
        result = ReadFrame(&reply, Stage::Receiving);
    if (result == kSuccess) {
        if (reply.type == MessageType::Error)
            result = ReplyError(reply);
        else if (reply.type != MessageType::ImageData || reply.payload.isEmpty())
            result = kProtocolError;
        else
            *image = std::move(reply.payload);
    }
    Close();
    return result;
}

// Separates a cancel before the request is written from a later one. Once WriteFrame has started,
// a cancel gives plain kCancelled, because part or all of the image may have gone out.
int LinkClient::Send(const Endpoint& endpoint, const ItemRequest& request) {
    int result = Open(endpoint, {}, nullptr);
    // The second test catches a cancel that arrives after Open's last check.
    if (result == kCancelled || (result == kSuccess && Cancelled()))
        result = kCancelledBeforeSend;
    if (result == kSuccess)
        result = WriteFrame(MessageType::SendRequest, EncodeItemRequest(request), Stage::Sending);
    Frame reply;
    if (result == kSuccess)
        result = ReadFrame(&reply, Stage::Waiting);
    if (result == kSuccess) {
        if (reply.type == MessageType::Error)
            result = ReplyError(reply);
        else if (reply.type != MessageType::SendDone)
            result = kProtocolError;
    }
    Close();
    return result;
}

} // namespace dialmap::link
