/*
 * Builds and parses the little-endian frames that carry messages: 4 magic bytes, version, type,
 * payload length, then the payload. FrameParser accepts a frame in pieces of any size through
 * Feed, and Take hands it over and readies the parser for the next. PayloadReader then reads the
 * fields in order, and a read that would pass the end fails without moving the position.
 */
#include "protocol/Frame.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace dialmap::link {

bool IsKnownMessageType(quint16 type) {
    // Relies on the values from Hello to ProbeAnswer having no gaps; a type added outside that
    // range would be refused.
    return type >= quint16(MessageType::Hello) && type <= quint16(MessageType::ProbeAnswer);
}

void AppendU16(QByteArray* out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out->append(bytes, 2);
}

QByteArray EncodeFrame(MessageType type, const QByteArray& payload) {
    QByteArray out;
    out.reserve(kFrameHeaderSize + payload.size());
    out.append(kFrameMagic, 4);
    AppendU16(&out, kProtocolVersion);
    AppendU16(&out, quint16(type));
    char length[4];
    qToLittleEndian(quint32(payload.size()), length);
    out.append(length, 4);
    out.append(payload);
    return out;
}

qsizetype FrameParser::Feed(const char* data, qsizetype size) {
    // Nothing is consumed while a frame waits for Take or after an error. The caller has to pass
    // the untaken bytes again after Take.
    if (state_ != State::NeedMore || size <= 0)
        return 0;
    qsizetype taken = 0;
    if (!headerDone_) {
        const qsizetype want = std::min<qsizetype>(kFrameHeaderSize - buffer_.size(), size);
        buffer_.append(data, want);
        taken = want;
        if (buffer_.size() < kFrameHeaderSize)
            return taken;
        CheckHeader();
        if (state_ == State::Error)
            return taken;
    }
    // The buffer holds first the header, then the payload. An 89-byte frame fed as 10 and 79 bytes
    // takes 2 more header bytes and 77 of payload in the second call.
    const qsizetype want = std::min<qsizetype>(qsizetype(expected_) - buffer_.size(), size - taken);
    if (want > 0) {
        buffer_.append(data + taken, want);
        taken += want;
    }
    // Also reached with a length of 0, so a frame without payload is ready as soon as its header
    // is.
    if (buffer_.size() == qsizetype(expected_))
        state_ = State::FrameReady;
    return taken;
}

void FrameParser::CheckHeader() {
    const auto* header = reinterpret_cast<const uchar*>(buffer_.constData());
    const quint16 version = qFromLittleEndian<quint16>(header + 4);
    type_ = qFromLittleEndian<quint16>(header + 6);
    const quint32 length = qFromLittleEndian<quint32>(header + 8);
    if (std::memcmp(header, kFrameMagic, 4) != 0)
        fault_ = Fault::BadMagic;
    else if (version != kProtocolVersion)
        fault_ = Fault::BadVersion;
    else if (!IsKnownMessageType(type_))
        fault_ = Fault::UnknownType;
    else if (length > maxPayload_)
        fault_ = Fault::Oversize;
    if (fault_ != Fault::None) {
        // Take does not leave this state, so the parser accepts no further bytes after a bad
        // header. An oversized length ends here, before memory is reserved for it.
        state_ = State::Error;
        buffer_.clear();
        return;
    }
    expected_ = length;
    headerDone_ = true;
    buffer_.clear();
    buffer_.reserve(qsizetype(length));
}

Frame FrameParser::Take() {
    Frame frame;
    if (state_ != State::FrameReady)
        return frame;
    frame.type = MessageType(type_);
    frame.payload = std::move(buffer_);
    // The next header is counted from the buffer size, so the buffer must be empty again.
    buffer_ = QByteArray();
    headerDone_ = false;
    expected_ = 0;
    type_ = 0;
    state_ = State::NeedMore;
    return frame;
}

bool PayloadReader::U8(quint8* value) {
    if (data_.size() - pos_ < 1)
        return false;
    *value = quint8(data_[pos_++]);
    return true;
}

bool PayloadReader::U16(quint16* value) {
    if (data_.size() - pos_ < 2)
        return false;
    *value = qFromLittleEndian<quint16>(data_.constData() + pos_);
    pos_ += 2;
    return true;
}

bool PayloadReader::Bytes(qsizetype count, QByteArray* out) {
    // Comparing with the remaining size avoids a sum that could overflow for a large count.
    if (count < 0 || data_.size() - pos_ < count)
        return false;
    *out = data_.mid(pos_, count);
    pos_ += count;
    return true;
}

QByteArray PayloadReader::Rest() {
    QByteArray rest = data_.mid(pos_);
    pos_ = data_.size();
    return rest;
}

} // namespace dialmap::link
