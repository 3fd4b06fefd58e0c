/*
 * Passes a file path from a second copy of the program to the running one over a local socket. The
 * running copy calls Listen, checks each connection's user, reads one line and answers it, then
 * emits FileArrived for an accepted path. The second copy calls Send, which blocks until the
 * answer or a timeout.
 */
#include "gui/app/FileHandOver.h"

#include "core/platform/InstanceLock.h"

#include <QDir>
#include <QLocalSocket>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char kOpen[] = "OPEN ";
constexpr int kConnectionTimeoutMs = 3000;

// Whether the process at the other end of the local socket FD runs as this user.
bool PeerIsThisUser(qintptr fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The kernel supplies these credentials, so they do not depend on anything the peer sends. A
    // failed query counts as a different user.
    return fd >= 0 && getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials && credentials.uid == getuid();
}

} // namespace

FileHandOver::FileHandOver(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)) {
    connect(&m_server, &QLocalServer::newConnection, this, &FileHandOver::OnConnection);
}

FileHandOver::~FileHandOver() {
    m_server.close();
}

QString FileHandOver::SocketPath(const QString& name) {
    // Beside the instance lock: the user's runtime folder, or a per-user name in the temp folder.
    QString path = dialmap::InstanceLock::LockFilePath(name);
    path.chop(int(qstrlen(".lock")));
    return path + QStringLiteral(".sock");
}

bool FileHandOver::Listen() {
    const QString path = SocketPath(m_name);
    // Only the holder of the instance lock listens, so a socket file left here belongs to a copy
    // that ended without removing it.
    QLocalServer::removeServer(path);
    // The access option takes effect only when set before listen.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(path);
}

void FileHandOver::OnConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that says nothing is dropped.
        QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessage(socket); });
        // Data may have arrived before readyRead was connected, and no further signal would
        // announce it.
        if (socket->bytesAvailable() > 0)
            ReadMessage(socket);
    }
}

void FileHandOver::ReadMessage(QLocalSocket* socket) {
    // An incomplete line waits for the next readyRead, unless more than kMaxMessage bytes have
    // already gathered without a newline.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxMessage) {
            socket->write("NO\n");
            socket->disconnectFromServer();
        }
        return;
    }
    QByteArray line = socket->readLine(kMaxMessage + 1);
    // A line cut off by the read limit has no newline and is refused. "OPEN /tmp/a.dat\n" yields
    // "/tmp/a.dat".
    const bool whole = line.endsWith('\n');
    line.chop(1);
    const QString path = whole && line.startsWith(kOpen)
                             ? QString::fromUtf8(line.mid(qsizetype(qstrlen(kOpen))))
                             : QString();
    const bool taken =
        !path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(u'\0'));
    // "OK" means the path was accepted, not that the file has been opened; the signal follows the
    // answer.
    socket->write(taken ? "OK\n" : "NO\n");
    socket->disconnectFromServer();
    if (taken)
        emit FileArrived(QDir::cleanPath(path));
}

// The timeout applies to each wait separately, so the whole exchange can take longer than
// timeoutMs.
bool FileHandOver::Send(const QString& name, const QString& path, int timeoutMs) {
    if (!QDir::isAbsolutePath(path))
        return false;
    const QByteArray message = kOpen + path.toUtf8() + '\n';
    if (message.size() > kMaxMessage)
        return false;
    QLocalSocket socket;
    socket.connectToServer(SocketPath(name));
    if (!socket.waitForConnected(timeoutMs) || !PeerIsThisUser(socket.socketDescriptor()))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine(16) == "OK\n";
}
