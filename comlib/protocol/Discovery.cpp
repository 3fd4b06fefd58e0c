/*
 * Both sides of the UDP device search meet here: the searching side sends one nonce-marked probe
 * to each target, then blocks while it gathers matching answers, and the device side replies to
 * probes from its Qt event loop. Either side accepts a datagram only when it parses as exactly one
 * frame. The nonce ties the two together: the device echoes it, and the search drops an answer
 * that carries another one. Targets come from the settings text or, when that is empty, from the
 * network interfaces, and the devices found are turned into text lines for the result file.
 */
#include "protocol/Discovery.h"

#include "protocol/Frame.h"
#include "protocol/Messages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUdpSocket>
#include <algorithm>
#include <set>

namespace dialmap::link {

namespace {

// Both receive calls add 64 bytes to this, which leaves room for the 12-byte frame header around a
// payload of full size.
constexpr quint32 kMaxDatagramPayload = 512;
constexpr int kNonceSize = 8;
constexpr int kMaxAnswers = 256;
// Counted in UTF-8 bytes. With 64, the largest answer payload is 8 + 2 + 2 + 1 + 64 = 77 bytes, 89
// with the frame header. It must stay below 256 because the length travels in one byte.
constexpr int kMaxAnsweredHostName = 64;
// A probe carries its nonce and then zero bytes up to the size of the largest answer, so that a
// device never sends more than it was sent (no amplification with a forged sender).
constexpr int kProbePayloadSize = kNonceSize + 2 + 2 + 1 + kMaxAnsweredHostName;
// Probes smaller than their answer (from older clients) are answered at most this many times a
// second.
constexpr int kSmallProbeAnswersPerSecond = 10;

// Feed takes no more than one frame needs, so a count below the datagram size means trailing
// bytes, and a truncated frame never becomes ready. Both give nothing.
std::optional<Frame> ParseDatagram(const QByteArray& data) {
    FrameParser parser(kMaxDatagramPayload);
    const qsizetype used = parser.Feed(data.constData(), data.size());
    if (parser.state() != FrameParser::State::FrameReady || used != data.size())
        return std::nullopt;
    return parser.Take();
}

} // namespace

QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Veltrin Dovo/TELVane/Telvane.ini");
}

// Profile-file lookup with its usual rules: section and key names ignore case, the first
// matching key of the first matching section wins.
QString ReadSearchSetting() {
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inSection = false;
    // Both limits bound the work on a damaged or huge file; a line longer than the read limit
    // comes back in pieces, each handled as a line of its own.
    for (int lines = 0; !file.atEnd() && lines < 100000; ++lines) {
        const QString line = QString::fromLocal8Bit(file.readLine(4096)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[Search]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // A position of 0 would be a line without a key name. Only the first equals sign splits,
        // so later ones stay in the value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inSection && equals > 0 &&
            line.left(equals).trimmed().compare(QLatin1String("Broadcast"), Qt::CaseInsensitive) ==
                0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QList<QHostAddress> BroadcastTargets(const QString& setting) {
    QList<QHostAddress> targets;
    for (const QString& part : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QHostAddress address(part.trimmed());
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !targets.contains(address))
            targets.append(address);
    }
    // Only a blank setting falls through to the interfaces. One whose entries are all invalid
    // returns an empty list, and SearchDevices then answers kNoConnection.
    if (!setting.trimmed().isEmpty())
        return targets;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsUp) ||
            !(interface.flags() & QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            // An entry without a broadcast address, such as an IPv6 one, yields a null address,
            // which the protocol test drops.
            const QHostAddress broadcast = entry.broadcast();
            if (broadcast.protocol() == QAbstractSocket::IPv4Protocol &&
                !targets.contains(broadcast))
                targets.append(broadcast);
        }
    }
    return targets;
}

int SearchDevices(const QList<QHostAddress>& targets, quint16 discoveryPort, int windowMs,
                  const std::atomic<bool>* cancel, std::vector<FoundDevice>* found,
                  const FoundCallback& onFound) {
    // Cleared before anything can fail, so an early error leaves no old results; after a cancel
    // the list keeps the devices found so far.
    found->clear();
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, 0))
        return kNoConnection;
    QByteArray nonce(kNonceSize, '\0');
    QRandomGenerator::global()->generate(nonce.begin(), nonce.end());
    const QByteArray probe =
        EncodeFrame(MessageType::Probe, nonce + QByteArray(kProbePayloadSize - kNonceSize, '\0'));
    int sent = 0;
    // One target that takes the probe is enough; an unreachable network among several does not
    // fail the search.
    for (const QHostAddress& target : targets)
        if (socket.writeDatagram(probe, target, discoveryPort) == probe.size())
            ++sent;
    if (sent == 0)
        return kNoConnection;

    // Keyed by address and port: a device that hears the probe through two broadcast addresses is
    // listed once, while two devices on one machine with different service ports are both kept.
    std::set<std::pair<QString, quint16>> seen;
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = windowMs; left > 0; left = windowMs - timer.elapsed()) {
        if (cancel && cancel->load())
            return kCancelled;
        // Woken by an answer at once; the slice only bounds how late a cancel is seen.
        socket.waitForReadyRead(int(std::min<qint64>(left, 50)));
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram(kMaxDatagramPayload + 64);
            const auto frame = ParseDatagram(datagram.data());
            if (!frame || frame->type != MessageType::ProbeAnswer)
                continue;
            PayloadReader reader(frame->payload);
            QByteArray answerNonce, host;
            quint16 port = 0, deviceClass = 0;
            quint8 hostLength = 0;
            // The reads follow the order in which OnReadyRead appends the fields, and the host
            // length must be read before the host. Leftover bytes or a zero port discard the
            // answer.
            if (!reader.Bytes(kNonceSize, &answerNonce) || answerNonce != nonce ||
                !reader.U16(&port) || !reader.U16(&deviceClass) || !reader.U8(&hostLength) ||
                !reader.Bytes(hostLength, &host) || !reader.AtEnd() || port == 0)
                continue;
            QHostAddress sender = datagram.senderAddress();
            bool isV4 = false;
            const quint32 v4 = sender.toIPv4Address(&isV4);
            if (!isV4)
                continue;
            const QString ip = QHostAddress(v4).toString();
            // The size test comes first, so once the list is full nothing more is added to the set
            // either.
            if (found->size() >= kMaxAnswers || !seen.insert({ip, port}).second)
                continue;
            // Host names go into a comma-separated file: keep them printable and comma-free.
            QString name = PrintableText(QString::fromUtf8(host));
            name.remove(QLatin1Char(','));
            name.removeIf([](QChar c) { return c.isSpace(); });
            found->push_back({name, ip, port, deviceClass});
            // The device is stored before the callback runs, so the one that ends the search is in
            // the results too.
            if (onFound && !onFound(found->back()))
                return kSuccess;
        }
    }
    return kSuccess;
}

// With the default port 5731 a device "alpha" stays "alpha"; on port 5800 it becomes "alpha:5800".
// An empty name stays empty.
QString SearchResultAddress(const FoundDevice& device) {
    QString name = device.hostName;
    if (!name.isEmpty() && device.port != kDefaultPort)
        name += QLatin1Char(':') + QString::number(device.port);
    return name;
}

QByteArray SearchResultLine(const FoundDevice& device) {
    return SearchResultAddress(device).toUtf8() + ',' + device.ipAddress.toLatin1();
}

QByteArray SearchResultLines(const std::vector<FoundDevice>& found) {
    QByteArray out;
    for (const FoundDevice& device : found)
        out += SearchResultLine(device) + "\r\n";
    return out;
}

DiscoveryResponder::DiscoveryResponder(QString hostName, quint16 servicePort, quint16 deviceClass,
                                       QHostAddress listenAddress, QObject* parent)
    : QObject(parent), hostName_(std::move(hostName)), servicePort_(servicePort),
      deviceClass_(deviceClass), listenAddress_(std::move(listenAddress)) {}

bool DiscoveryResponder::Start(quint16 discoveryPort, QString* error) {
    socket_ = new QUdpSocket(this);
    // Bound to every address: a datagram to a broadcast address is only delivered to sockets
    // bound to the wildcard. Several devices on one machine share the port.
    if (!socket_->bind(QHostAddress::AnyIPv4, discoveryPort,
                       QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        if (error)
            *error = socket_->errorString();
        return false;
    }
    connect(socket_, &QUdpSocket::readyRead, this, &DiscoveryResponder::OnReadyRead);
    return true;
}

void DiscoveryResponder::OnReadyRead() {
    // All waiting datagrams must be read here, because Qt does not emit readyRead again while one
    // is left unread.
    while (socket_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_->receiveDatagram(kMaxDatagramPayload + 64);
        const auto frame = ParseDatagram(datagram.data());
        if (!frame || frame->type != MessageType::Probe || frame->payload.size() < kNonceSize)
            continue;
        // A device that serves only loopback does not announce itself to other machines.
        if (listenAddress_.isLoopback() && !datagram.senderAddress().isLoopback())
            continue;
        QByteArray payload = frame->payload.left(kNonceSize);
        AppendU16(&payload, servicePort_);
        AppendU16(&payload, deviceClass_);
        const QByteArray host = hostName_.toUtf8().left(kMaxAnsweredHostName);
        payload.append(char(host.size()));
        payload.append(host);
        const QByteArray answer = EncodeFrame(MessageType::ProbeAnswer, payload);
        // A full probe is 89 bytes, as large as the largest answer, and skips the limit. A bare
        // nonce probe is 20 bytes and even an answer without a host name is 25, so it is counted.
        if (answer.size() > datagram.data().size()) {
            // One counter serves all senders: the first small probe opens a one-second window, the
            // eleventh within it gets no answer, and the first one after it starts a new count.
            if (!smallProbeWindow_.isValid() || smallProbeWindow_.elapsed() >= 1000) {
                smallProbeWindow_.start();
                smallProbeAnswers_ = 0;
            }
            if (++smallProbeAnswers_ > kSmallProbeAnswersPerSecond)
                continue;
        }
        socket_->writeDatagram(answer, datagram.senderAddress(), datagram.senderPort());
    }
}

} // namespace dialmap::link
