/*
 * Checks the binary framing, the message payloads and the key derivation of the device link. The
 * frame tests encode a message to bytes, feed them to a FrameParser in pieces and watch its state:
 * more bytes needed, a frame ready to take, or an error with its fault. The message tests cut or
 * extend encoded payloads to show that decoding is strict about length. The key tests carry salt
 * and iteration count through the hint text and compare the derived key with Qt's PBKDF2.
 */
#include "protocol/Frame.h"
#include "protocol/Messages.h"
#include "protocol/PskKey.h"

#include <QPasswordDigestor>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace dialmap::link;

namespace {

// Builds a 12-byte header by hand, so that a test can state versions, types and lengths it wants
// refused: four magic bytes, then version at 4, type at 6 and payload length at 8, little-endian.
// The magic must hold at least four characters.
QByteArray Header(const char* magic, quint16 version, quint16 type, quint32 length) {
    QByteArray header(magic, 4);
    char bytes[8];
    qToLittleEndian(version, bytes);
    qToLittleEndian(type, bytes + 2);
    qToLittleEndian(length, bytes + 4);
    return header + QByteArray(bytes, 8);
}

} // namespace

TEST(FrameParser, ReadsAFrameFedByteByByteAndTheNextOneAfterIt) {
    const QByteArray payload("hello device");
    const QByteArray wire =
        EncodeFrame(MessageType::ImageData, payload) + EncodeFrame(MessageType::SendDone, {});
    FrameParser parser;
    std::vector<Frame> frames;
    for (char byte : wire) {
        // A frame is taken as soon as it is ready, so the next byte begins a new header. SendDone
        // has no payload and is complete with the last byte of its header.
        EXPECT_EQ(parser.Feed(&byte, 1), 1);
        if (parser.state() == FrameParser::State::FrameReady)
            frames.push_back(parser.Take());
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].type, MessageType::ImageData);
    EXPECT_EQ(frames[0].payload, payload);
    EXPECT_EQ(frames[1].type, MessageType::SendDone);
    EXPECT_TRUE(frames[1].payload.isEmpty());
}

TEST(FrameParser, TakesOnlyWhatTheCurrentFrameNeeds) {
    const QByteArray wire = EncodeFrame(MessageType::Hello, EncodeHello(0)) + "rest";
    FrameParser parser;
    // The four bytes of "rest" are not consumed; the return value tells the caller where the next
    // frame starts.
    EXPECT_EQ(parser.Feed(wire.constData(), wire.size()), wire.size() - 4);
    EXPECT_EQ(parser.state(), FrameParser::State::FrameReady);
}

TEST(FrameParser, RefusesBadHeadersBeforeAnyPayload) {
    struct Case {
        const char* name;
        QByteArray header;
        FrameParser::Fault fault;
    };
    const Case cases[] = {
        {"garbage", QByteArray("GET / HTTP/1.1\r\n"), FrameParser::Fault::BadMagic},
        {"wrong version", Header("DMLK", 2, 5, 4), FrameParser::Fault::BadVersion},
        {"unknown type", Header("DMLK", 1, 99, 0), FrameParser::Fault::UnknownType},
        {"type zero", Header("DMLK", 1, 0, 0), FrameParser::Fault::UnknownType},
        {"oversize", Header("DMLK", 1, 5, kMaxPayload + 1), FrameParser::Fault::Oversize},
        {"huge", Header("DMLK", 1, 5, 0xFFFFFFFFu), FrameParser::Fault::Oversize},
    };
    // The 64 bytes after the header must stay untouched: the fault is found from the header alone,
    // before a payload of the claimed length is awaited. The error is lasting, so a second Feed
    // takes nothing.
    for (const Case& c : cases) {
        FrameParser parser;
        const QByteArray wire = c.header + QByteArray(64, 'x');
        EXPECT_EQ(parser.Feed(wire.constData(), wire.size()), kFrameHeaderSize) << c.name;
        EXPECT_EQ(parser.state(), FrameParser::State::Error) << c.name;
        EXPECT_EQ(parser.fault(), c.fault) << c.name;
        EXPECT_EQ(parser.Feed(wire.constData(), wire.size()), 0) << c.name;
    }
}

TEST(FrameParser, AcceptsThePayloadLimitExactlyAndHonoursASmallerOne) {
    FrameParser parser;
    // Feeding just the header is enough here: a length equal to kMaxPayload is accepted and the
    // parser waits for the payload, while one more is Oversize in the table above.
    const QByteArray header = Header("DMLK", 1, 5, kMaxPayload);
    parser.Feed(header.constData(), header.size());
    EXPECT_EQ(parser.state(), FrameParser::State::NeedMore);
    EXPECT_EQ(parser.expectedPayload(), kMaxPayload);

    // A limit given to the constructor replaces the default; 17 bytes against 16 is one too many.
    FrameParser small(16);
    const QByteArray wire = EncodeFrame(MessageType::ImageData, QByteArray(17, 'x'));
    small.Feed(wire.constData(), wire.size());
    EXPECT_EQ(small.fault(), FrameParser::Fault::Oversize);
}

TEST(FrameParser, TruncatedFrameStaysIncomplete) {
    const QByteArray wire = EncodeFrame(MessageType::ImageData, QByteArray(100, 'x'));
    FrameParser parser;
    // One byte is held back, so 99 of 100 payload bytes have arrived. Take before the frame is
    // ready gives an empty payload, not the partial one.
    parser.Feed(wire.constData(), wire.size() - 1);
    EXPECT_EQ(parser.state(), FrameParser::State::NeedMore);
    EXPECT_EQ(parser.payloadReceived(), 99);
    EXPECT_EQ(parser.Take().payload.size(), 0);
}

TEST(Messages, DecodersRefuseEveryTruncationAndTrailingBytes) {
    const QByteArray identity =
        EncodeIdentity({2, 3, QStringLiteral("dev-a"), QStringLiteral("127.0.0.1")});
    const QByteArray request = EncodeItemRequest({3, {65, 71}, {}});
    const QByteArray send = EncodeItemRequest({3, {65}, QByteArray("image")});
    for (qsizetype n = 0; n < identity.size(); ++n)
        EXPECT_FALSE(DecodeIdentity(identity.left(n))) << n;
    for (qsizetype n = 0; n < request.size(); ++n)
        EXPECT_FALSE(DecodeItemRequest(request.left(n), false)) << n;
    // Two 16-bit fields and one id make 5 bytes, so the cut at 5 leaves a whole request without
    // its image, which is refused when an image is expected (second argument true).
    for (qsizetype n = 0; n <= 5; ++n)
        EXPECT_FALSE(DecodeItemRequest(send.left(n), true)) << n;
    EXPECT_FALSE(DecodeIdentity(identity + 'x'));
    EXPECT_FALSE(DecodeItemRequest(request + 'x', false));
    EXPECT_FALSE(DecodeHello(EncodeHello(0) + 'x'));

    const auto decoded = DecodeIdentity(identity);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->deviceClass, 2);
    EXPECT_EQ(decoded->hostName, QStringLiteral("dev-a"));
    const auto decodedSend = DecodeItemRequest(send, true);
    ASSERT_TRUE(decodedSend);
    EXPECT_EQ(decodedSend->itemIds, std::vector<quint8>{65});
    EXPECT_EQ(decodedSend->image, QByteArray("image"));
}

// The payload really holds as many id bytes as its count claims, so the refusal comes from the
// count being over kMaxItemIds and not from a truncation.
TEST(Messages, ItemRequestWithMoreIdsThanSlotsIsRefused) {
    QByteArray payload;
    AppendU16(&payload, 1);
    AppendU16(&payload, kMaxItemIds + 1);
    payload.append(QByteArray(kMaxItemIds + 1, '\x01'));
    EXPECT_FALSE(DecodeItemRequest(payload, false));
}

TEST(PskKey, HintRoundTripsAndBoundsTheWorkAHostileDeviceCanAsk) {
    const KeyParameters parameters = NewKeyParameters();
    const auto decoded = DecodeHint(EncodeHint(parameters));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->salt, parameters.salt);
    EXPECT_EQ(decoded->iterations, parameters.iterations);

    const QByteArray salt = QByteArray(kSaltLength, 'a').toHex();
    // The wrong hints, in turn: too many iterations, too few, no number, another prefix, a salt of
    // the right length that is not hexadecimal, a salt that is too short, and an empty hint.
    for (const QByteArray& hint :
         {QByteArray("dmlk1:2000000:") + salt, QByteArray("dmlk1:999:") + salt,
          QByteArray("dmlk1:x:") + salt, QByteArray("dmlk2:20000:") + salt,
          QByteArray("dmlk1:20000:zz") + salt.mid(2), QByteArray("dmlk1:20000:abcd"), QByteArray()})
        EXPECT_FALSE(DecodeHint(hint)) << hint.constData();
}

// The password lengths 64 and 65 lie on both sides of the SHA-256 block size: HMAC hashes a longer
// key first, so the two take different paths. The bytes 0xfe show that passwords are handled as
// raw bytes, not as text.
TEST(PskKey, DerivedKeyDependsOnPasswordAndSalt) {
    KeyParameters parameters{QByteArray(kSaltLength, 's'), kMinIterations};
    KeyParameters otherSalt{QByteArray(kSaltLength, 't'), kMinIterations};
    const QByteArray key = DeriveKey("secret1", parameters);
    EXPECT_EQ(key.size(), kKeyLength);
    EXPECT_EQ(key, DeriveKey("secret1", parameters));
    // The same PBKDF2 as Qt's: keys that devices stored before stay valid.
    for (const QByteArray& password :
         {QByteArray("secret1"), QByteArray("x"), QByteArray(15, '\xfe'), QByteArray(64, 'p'),
          QByteArray(65, 'q')})
        for (int iterations : {kMinIterations, 20000})
            EXPECT_EQ(DeriveKey(password, {parameters.salt, iterations}),
                      QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password,
                                                         parameters.salt, iterations, 32))
                << password.size() << " " << iterations;
    EXPECT_NE(key, DeriveKey("secret2", parameters));
    EXPECT_NE(key, DeriveKey("secret1", otherSalt));
    EXPECT_TRUE(PskAvailable());
}
