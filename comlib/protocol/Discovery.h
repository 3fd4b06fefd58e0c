#pragma once

#include "protocol/Protocol.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

class QUdpSocket;

// Device search: a UDP probe to each configured broadcast address; every device that hears
// it answers with its host name, its service port and its class. Probes and answers carry no
// secret.
namespace dialmap::link {

struct FoundDevice {
    QString hostName;
    QString ipAddress; // the address the answer came from
    quint16 port = kDefaultPort;
    quint16 deviceClass = 0;
};

// The "Search" / "Broadcast" setting of the settings file: comma-separated IPv4 broadcast
// addresses. Invalid entries are left out; an empty or missing setting gives the broadcast
// address of every interface that is up.
QString SettingsFilePath();
QString ReadSearchSetting();
QList<QHostAddress> BroadcastTargets(const QString& setting);

// Called for each device the moment its answer is in (on the searching thread); false ends the
// search at once (every device looked for has answered).
using FoundCallback = std::function<bool(const FoundDevice& device)>;

// Probes the targets and collects answers for windowMs (or until *cancel, or until onFound
// answers false). Answers kSuccess, kCancelled or kNoConnection when no probe could be sent.
int SearchDevices(const QList<QHostAddress>& targets, quint16 discoveryPort, int windowMs,
                  const std::atomic<bool>* cancel, std::vector<FoundDevice>* found,
                  const FoundCallback& onFound = {});

// "host name,IP address" lines of the search result file. A non-default port travels in the
// host name as "name:port", which the library's address parser accepts.
QByteArray SearchResultLines(const std::vector<FoundDevice>& found);
// The line of one device, without its line end.
QByteArray SearchResultLine(const FoundDevice& device);
// The host name part of that line: the host name, with its port when not the default.
QString SearchResultAddress(const FoundDevice& device);

// The device's side: answers probes on the discovery port (shared with other devices on the
// same machine, so every one of them hears a broadcast). An answer is never larger than its
// probe, except for a few a second to probes of older clients.
class DiscoveryResponder : public QObject {
    Q_OBJECT
public:
    DiscoveryResponder(QString hostName, quint16 servicePort, quint16 deviceClass,
                       QHostAddress listenAddress, QObject* parent = nullptr);
    bool Start(quint16 discoveryPort, QString* error);

private:
    void OnReadyRead();

    QString hostName_;
    quint16 servicePort_;
    quint16 deviceClass_;
    QHostAddress listenAddress_;
    QUdpSocket* socket_ = nullptr;
    QElapsedTimer smallProbeWindow_;
    int smallProbeAnswers_ = 0;
};

} // namespace dialmap::link
