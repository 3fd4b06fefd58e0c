#pragma once

#include "DeviceData.h"
#include "KeyStore.h"
#include "protocol/Frame.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <map>
#include <memory>
#include <vector>

class QSslSocket;
class QTimer;

// The device's service over TLS-PSK (docs/protocol.md). Clients that have not logged in yet
// are handshaken side by side, a few at a time, each within a short deadline counted from its
// connection, and a client must begin its login within a second; one peer address may hold
// only part of the login slots, and a peer that holds none always finds one. Only a client that
// logged in takes the single service slot, and it has an overall deadline for its exchange. So
// silent or slow clients without the password never keep an operator out. Repeated wrong passwords
// slow the handshake down and then lock the service for a while, for the peer address that guessed:
// the right password from another address still gets in.
class DeviceServer : public QTcpServer {
    Q_OBJECT
public:
    struct Settings {
        QString hostName;
        int timeoutMs = 15000;        // longest wait for the next bytes of a logged-in client
        int handshakeMs = 5000;       // from the connection to a finished login
        int firstMessageMs = 1000;    // from the connection to the client's first login message
        int exchangeMs = 60000;       // from the login to the end of the exchange
        int maxHandshakes = 16;       // clients that may be logging in at the same time
        int maxHandshakesPerPeer = 8; // of them from one peer address
        int lockoutAfter = 5;         // wrong passwords in a row before the lock
        int lockoutMs = 60000;        // how long the lock lasts
        int maxPenaltyMs = 2000;      // longest delay before a handshake
    };

    DeviceServer(DeviceData* data, StoredKey key, Settings settings, QObject* parent = nullptr);
    ~DeviceServer() override;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Session;
    void Refuse(QSslSocket* socket, const QString& peer, quint16 status, const QString& why);
    void OnEncrypted(Session* session);
    void OnReadyRead(Session* session);
    void OnFrame(Session* session, const dialmap::link::Frame& frame);
    void Reply(Session* session, dialmap::link::MessageType type, const QByteArray& payload);
    void ReplyError(Session* session, int result, const QString& text);
    void OnHandshakeFailed(Session* session, const QString& error);
    void RestartTimer(Session* session);
    void EndSession(Session* session, const QString& outcome);
    Session* Find(const QSslSocket* socket) const;
    int Handshaking(const QString* peer = nullptr) const;
    void Log(const QString& line) const;
    // Wrong passwords in a row and the lock, per peer address.
    struct PeerGuesses {
        int wrongPasswords = 0;
        QElapsedTimer lockedSince;
    };
    PeerGuesses& Guesses(const QString& peer);
    int PenaltyMs(const QString& peer);
    bool Locked(const QString& peer);

    DeviceData* data_;
    StoredKey key_;
    Settings settings_;
    std::vector<std::unique_ptr<Session>> sessions_;
    Session* served_ = nullptr; // the logged-in client that holds the service slot
    std::map<QString, PeerGuesses> guesses_;
};
