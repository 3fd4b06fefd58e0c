/*
 * Converts the link's messages between structs and payload bytes. Encoders append fields in wire
 * order; decoders read them back in the same order through a PayloadReader, whose chained tests
 * stop at the first field that does not fit. Apart from the error text, which has a size limit
 * instead, a decoder also insists that nothing is left over. A changed layout therefore has to be
 * changed in both halves.
 */
#include "protocol/Messages.h"

namespace dialmap::link {

namespace {

constexpr int kMaxText = 200;

// Writes a length byte and then the text, so "panel" becomes 5 and five bytes. The cut to 255
// counts UTF-8 bytes, not characters, to fit the length byte.
void AppendShortText(QByteArray* out, const QString& text) {
    QByteArray bytes = text.toUtf8().left(255);
    out->append(char(bytes.size()));
    out->append(bytes);
}

bool ReadShortText(PayloadReader& reader, QString* text) {
    quint8 length = 0;
    QByteArray bytes;
    if (!reader.U8(&length) || !reader.Bytes(length, &bytes))
        return false;
    *text = QString::fromUtf8(bytes);
    return true;
}

} // namespace

QByteArray EncodeIdentity(const DeviceIdentity& identity) {
    QByteArray out;
    AppendU16(&out, identity.deviceClass);
    AppendU16(&out, identity.profile);
    AppendShortText(&out, identity.hostName);
    AppendShortText(&out, identity.ipAddress);
    return out;
}

std::optional<DeviceIdentity> DecodeIdentity(const QByteArray& payload) {
    PayloadReader reader(payload);
    DeviceIdentity identity;
    if (!reader.U16(&identity.deviceClass) || !reader.U16(&identity.profile) ||
        !ReadShortText(reader, &identity.hostName) || !ReadShortText(reader, &identity.ipAddress) ||
        !reader.AtEnd())
        return std::nullopt;
    return identity;
}

// Writes class, id count, ids and then the image without a length of its own; the image runs to
// the end of the payload.
QByteArray EncodeItemRequest(const ItemRequest& request) {
    QByteArray out;
    AppendU16(&out, request.deviceClass);
    AppendU16(&out, quint16(request.itemIds.size()));
    for (quint8 id : request.itemIds)
        out.append(char(id));
    out.append(request.image);
    return out;
}

// withImage says which request is decoded. Three ids take 2 + 2 + 3 = 7 bytes: without an image
// the payload must end there, with one at least an eighth byte must follow.
std::optional<ItemRequest> DecodeItemRequest(const QByteArray& payload, bool withImage) {
    PayloadReader reader(payload);
    ItemRequest request;
    quint16 count = 0;
    QByteArray ids;
    if (!reader.U16(&request.deviceClass) || !reader.U16(&count) || count > kMaxItemIds ||
        !reader.Bytes(count, &ids))
        return std::nullopt;
    // Each byte goes from char to quint8, so an id above 127 comes back as it was sent.
    request.itemIds.assign(ids.begin(), ids.end());
    if (withImage)
        request.image = reader.Rest();
    if (!reader.AtEnd() || (withImage && request.image.isEmpty()))
        return std::nullopt;
    return request;
}

QByteArray EncodeError(const ErrorReply& error) {
    QByteArray out;
    AppendU16(&out, quint16(error.result));
    // Cut after the conversion to UTF-8, which keeps the payload within the 202 bytes DecodeError
    // accepts.
    out.append(error.text.toUtf8().left(kMaxText));
    return out;
}

std::optional<ErrorReply> DecodeError(const QByteArray& payload) {
    PayloadReader reader(payload);
    quint16 code = 0;
    if (!reader.U16(&code) || payload.size() > 2 + kMaxText)
        return std::nullopt;
    // The code is passed on unchecked; LinkClient::ReplyError decides which ones it accepts.
    return ErrorReply{code, QString::fromUtf8(reader.Rest())};
}

QByteArray EncodeHello(quint16 status) {
    QByteArray out;
    AppendU16(&out, status);
    return out;
}

std::optional<quint16> DecodeHello(const QByteArray& payload) {
    PayloadReader reader(payload);
    quint16 status = 0;
    if (!reader.U16(&status) || !reader.AtEnd())
        return std::nullopt;
    return status;
}

// Tests single UTF-16 units, so characters stored as surrogate pairs are dropped too, and line
// breaks vanish without a space in their place.
QString PrintableText(const QString& text) {
    QString printable = text;
    printable.removeIf([](QChar c) { return !c.isPrint(); });
    return printable;
}

} // namespace dialmap::link
