#pragma once

#include "protocol/Frame.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Payloads of the link's messages (docs/protocol.md). Decoders answer nothing for a payload
// that does not have the stated layout, so a hostile peer can only end the exchange.
namespace dialmap::link {

struct DeviceIdentity {
    quint16 deviceClass = 0;
    quint16 profile = 0;
    QString hostName;
    QString ipAddress;
};
QByteArray EncodeIdentity(const DeviceIdentity& identity);
std::optional<DeviceIdentity> DecodeIdentity(const QByteArray& payload);

struct ItemRequest {
    quint16 deviceClass = 0;
    std::vector<quint8> itemIds;
    QByteArray image; // only in a send request
};
QByteArray EncodeItemRequest(const ItemRequest& request);
std::optional<ItemRequest> DecodeItemRequest(const QByteArray& payload, bool withImage);

struct ErrorReply {
    int result = kProtocolError;
    QString text;
};
QByteArray EncodeError(const ErrorReply& error);
std::optional<ErrorReply> DecodeError(const QByteArray& payload);

// A text from a device (host name, error text) made safe to print on a terminal or in a log:
// control characters, escape sequences' introducers and other unprintable characters (such as
// direction overrides) are left out.
QString PrintableText(const QString& text);

QByteArray EncodeHello(quint16 status);
std::optional<quint16> DecodeHello(const QByteArray& payload);

} // namespace dialmap::link
