#pragma once

#include "protocol/Protocol.h"

#include <QByteArray>

namespace dialmap::link {

struct Frame {
    MessageType type = MessageType::Error;
    QByteArray payload;
};

// A frame on the wire: 12-byte little-endian header (magic "DMLK", u16 version, u16 type,
// u32 payload length) and the payload.
QByteArray EncodeFrame(MessageType type, const QByteArray& payload);

// Incremental frame parser. Bytes are fed as they arrive; the header is checked as soon as it
// is complete, so an oversize, garbage or wrong-version frame is refused before its payload is
// read. Memory is bounded by kMaxPayload (or the smaller limit given).
class FrameParser {
public:
    enum class State { NeedMore, FrameReady, Error };
    enum class Fault { None, BadMagic, BadVersion, UnknownType, Oversize };

    explicit FrameParser(quint32 maxPayload = kMaxPayload) : maxPayload_(maxPayload) {}

    // Appends at most what the current frame still needs; answers how many bytes it took.
    // Call again with the rest after taking a ready frame.
    qsizetype Feed(const char* data, qsizetype size);
    State state() const { return state_; }
    Fault fault() const { return fault_; }
    // Payload length announced by the header being read (0 before the header is complete).
    quint32 expectedPayload() const { return expected_; }
    qsizetype payloadReceived() const { return headerDone_ ? buffer_.size() : 0; }
    // Takes the ready frame and starts on the next one.
    Frame Take();

private:
    void CheckHeader();

    quint32 maxPayload_;
    QByteArray buffer_;
    bool headerDone_ = false;
    quint16 type_ = 0;
    quint32 expected_ = 0;
    State state_ = State::NeedMore;
    Fault fault_ = Fault::None;
};

// Little-endian field helpers for payloads; readers answer false instead of reading past the end.
class PayloadReader {
public:
    explicit PayloadReader(const QByteArray& data) : data_(data) {}
    bool U8(quint8* value);
    bool U16(quint16* value);
    bool Bytes(qsizetype count, QByteArray* out);
    QByteArray Rest();
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};
void AppendU16(QByteArray* out, quint16 value);

} // namespace dialmap::link
