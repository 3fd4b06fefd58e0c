#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>

// Wire constants of the device link (docs/protocol.md) and the result codes of the
// communication library. Shared by the library, the device and dialmap-tool.
namespace dialmap::link {

constexpr quint16 kProtocolVersion = 1;
constexpr quint16 kDefaultPort = 5731;          // TCP, device service
constexpr quint16 kDefaultDiscoveryPort = 5731; // UDP, device search

// Largest frame payload accepted: a full image of the largest model is well below 1 MiB.
constexpr quint32 kMaxPayload = 2u * 1024u * 1024u;
constexpr int kFrameHeaderSize = 12;
constexpr char kFrameMagic[4] = {'D', 'M', 'L', 'K'};

enum class MessageType : quint16 {
    Hello = 1,           // device → client, before encryption: u16 status
    IdentifyRequest = 2, // empty
    IdentifyReply = 3,   // u16 class, u16 profile, u8 len + host name, u8 len + IP
    ReceiveRequest = 4,  // u16 class, u16 n, n item ids
    ImageData = 5,       // an image in the data-file format
    SendRequest = 6,     // u16 class, u16 n, n item ids, image bytes
    SendDone = 7,        // empty
    Error = 8,           // u16 result code, UTF-8 text (at most 200 bytes)
    Probe = 9,           // UDP search probe: 8-byte nonce
    ProbeAnswer = 10,    // UDP answer: nonce, u16 port, u16 class, u8 len + host name
};
bool IsKnownMessageType(quint16 type);

// Hello status values.
constexpr quint16 kHelloReady = 0;
constexpr quint16 kHelloBusy = 9;
constexpr quint16 kHelloLocked = 19; // too many wrong passwords: refused for a while

// Outcomes of the library calls (the `result` values).
enum Result : int32_t {
    kSuccess = 1,
    kNoProgressWindow = 2,
    kCancelled = 3,
    kNameNotResolved = 4,
    kNoConnection = 5,
    kPasswordRefused = 6,
    kWrongModel = 7,
    kTimeout = 8,
    kBusy = 9,
    kConnectionBroken = 10,
    kDataRefused = 11,
    kWorkFileError = 12,
    kCancelledBeforeSend = 14,
    kProtocolError = 16,
};

// One line of English text for a result code (command line and logs).
QString ResultText(int result);

// How long every wait of the link may take, in milliseconds. DIALMAP_LINK_TIMEOUT_MS overrides
// the default of 15 s (tests make it short).
int LinkTimeoutMs();
// The longest a whole exchange may take, from the connection to the reply, on either side:
// four times the timeout (60 s by default).
constexpr int ExchangeDeadlineMs(int timeoutMs) {
    return timeoutMs > INT32_MAX / 4 ? INT32_MAX : 4 * timeoutMs;
}
// How long a device search listens for answers. DIALMAP_SEARCH_WINDOW_MS overrides 1.5 s.
int SearchWindowMs();

// Item ids travel as single bytes; an image has at most this many item slots.
constexpr int kMaxItemIds = 162;

} // namespace dialmap::link
