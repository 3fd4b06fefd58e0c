#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// Hands a data file named to a second copy of the editor (a double-click in a file manager while
// the editor runs) over to the copy that runs, which opens it. The channel is a local socket in
// the user's runtime folder, open to this user only; both ends check that the peer runs as the
// same user. One message per connection: "OPEN <absolute path>\n", answered "OK\n" or "NO\n".
class FileHandOver : public QObject {
    Q_OBJECT
public:
    // NAME names the channel (the instance lock's name).
    explicit FileHandOver(QString name, QObject* parent = nullptr);
    ~FileHandOver() override;

    // The running copy: starts listening. False when the channel cannot be opened; the program
    // runs on without it.
    bool Listen();

    // A second copy: gives PATH (absolute) to the copy that runs; true when it took the file.
    static bool Send(const QString& name, const QString& path, int timeoutMs = 3000);

    // Where the channel of NAME lives.
    static QString SocketPath(const QString& name);

    // The longest message read; a longer one is refused.
    static constexpr qsizetype kMaxMessage = 8192;

signals:
    // A second copy handed over PATH (absolute).
    void FileArrived(const QString& path);

private:
    void OnConnection();
    void ReadMessage(QLocalSocket* socket);

    QString m_name;
    QLocalServer m_server;
};
