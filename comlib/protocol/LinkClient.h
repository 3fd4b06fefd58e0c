#pragma once

#include "protocol/Messages.h"
#include "protocol/PskKey.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QSslSocket;

namespace dialmap::link {

// "host", "host:port" or "a.b.c.d:port"; the port defaults to kDefaultPort.
struct Endpoint {
    QString host;
    quint16 port = kDefaultPort;
};
std::optional<Endpoint> ParseDeviceAddress(const QString& text);

enum class Stage { Resolving, Connecting, Authenticating, Waiting, Receiving, Sending };
// Called on the thread that runs the client; done/total in bytes (total 0 when unknown).
using ProgressCallback = std::function<void(Stage stage, qint64 done, qint64 total)>;

// Blocking client of the device link: one exchange per connection. Every wait is bounded by
// the timeout, the whole exchange (from the connection to the reply) by ExchangeDeadlineMs, and
// both are broken off within about 50 ms when *cancel becomes true. Answers a Result.
// Runs on any thread that has no other use for the socket (the library's worker, the tool).
class LinkClient {
public:
    LinkClient(QByteArray password, ProgressCallback progress = {},
               const std::atomic<bool>* cancel = nullptr, int timeoutMs = LinkTimeoutMs());
    ~LinkClient();

    // Asks the device for its identity. host may be a name; when it cannot be resolved,
    // fallbackIp is tried. *connectedIp receives the address actually reached.
    int Identify(const Endpoint& endpoint, const QString& fallbackIp, DeviceIdentity* identity,
                 QString* connectedIp);
    int Receive(const Endpoint& endpoint, const ItemRequest& request, QByteArray* image);
    // Answers kCancelledBeforeSend when cancelled before the image went out.
    int Send(const Endpoint& endpoint, const ItemRequest& request);

    // The device's last error text, if it sent one.
    QString deviceMessage() const { return deviceMessage_; }

    // Connects from LOCAL (a host with several addresses); a null address lets the system choose.
    void SetLocalAddress(const QHostAddress& local) { localAddress_ = local; }

private:
    int Open(const Endpoint& endpoint, const QString& fallbackIp, QString* connectedIp);
    int WriteFrame(MessageType type, const QByteArray& payload, Stage stage);
    int ReadFrame(Frame* frame, Stage stage);
    int ReplyError(const Frame& frame);
    int SocketFailure(bool timedOut) const;
    bool Cancelled() const { return cancel_ && cancel_->load(); }
    void Close();

    QByteArray password_;
    ProgressCallback progress_;
    const std::atomic<bool>* cancel_;
    int timeoutMs_;
    QDeadlineTimer deadline_;
    std::unique_ptr<QSslSocket> socket_;
    QByteArray pending_;
    bool handshakeFailed_ = false;
    bool authenticating_ = false;
    QString deviceMessage_;
    QHostAddress localAddress_;
};

} // namespace dialmap::link
