#pragma once

#include "DeviceData.h"
#include "KeyStore.h"
#include "protocol/Frame.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>

class QSslSocket;
class QTimer;

// The device's service: one client at a time over TLS-PSK (docs/protocol.md). A client that
// comes while another is served hears "busy"; repeated wrong passwords slow the handshake
// down and then lock the service for a while.
class DeviceServer : public QTcpServer {
    Q_OBJECT
public:
    struct Settings {
        QString hostName;
        int timeoutMs = 15000;
        int lockoutAfter = 5;    // wrong passwords in a row before the lock
        int lockoutMs = 60000;   // how long the lock lasts
        int maxPenaltyMs = 2000; // longest delay before a handshake
    };

    DeviceServer(DeviceData* data, StoredKey key, Settings settings, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Session;
    void StartHandshake();
    void OnReadyRead();
    void OnFrame(const dialmap::link::Frame& frame);
    void Reply(dialmap::link::MessageType type, const QByteArray& payload);
    void ReplyError(int result, const QString& text);
    void OnHandshakeFailed(const QString& error);
    void EndSession(const QString& outcome);
    void Log(const QString& line) const;
    int PenaltyMs() const;
    bool Locked() const;

    DeviceData* data_;
    StoredKey key_;
    Settings settings_;
    QPointer<QSslSocket> socket_;
    QTimer* timeout_;
    dialmap::link::FrameParser parser_;
    QString peer_;
    QString operation_;
    bool replied_ = false;
    int wrongPasswords_ = 0;
    QElapsedTimer lockedSince_;
};
