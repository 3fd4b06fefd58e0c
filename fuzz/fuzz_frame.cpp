// Frame parser and message decoders with hostile input, fed in chunks of varying size.
#include "protocol/Frame.h"
#include "protocol/Messages.h"
#include "protocol/PskKey.h"

#include <cstddef>
#include <cstdint>

using namespace dialmap::link;

// The decoders' results are dropped: a run fails just by crashing, hanging or tripping a
// sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Gives 1 to 32 bytes: a first byte of 0 means 1, and 33 means 2.
    const size_t chunk = size_t(data[0] % 32) + 1; // chunk size as the network might split it
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    qsizetype left = qsizetype(size - 1);
    FrameParser parser(64 * 1024);
    while (left > 0 && parser.state() != FrameParser::State::Error) {
        const qsizetype used = parser.Feed(bytes, std::min<qsizetype>(left, qsizetype(chunk)));
        bytes += used;
        left -= used;
        if (parser.state() == FrameParser::State::FrameReady) {
            const Frame frame = parser.Take();
            // The payload goes to each decoder whatever kind of frame it came in, so they also
            // meet data meant for another.
            DecodeIdentity(frame.payload);
            DecodeItemRequest(frame.payload, false);
            DecodeItemRequest(frame.payload, true);
            DecodeError(frame.payload);
            DecodeHello(frame.payload);
            DecodeHint(frame.payload);
        } else if (used == 0) {
            // Nothing consumed and no frame ready means no progress; without this the loop would
            // not end.
            break;
        }
    }
    return 0;
}
