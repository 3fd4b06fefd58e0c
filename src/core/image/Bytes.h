#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Unaligned loads and stores of integers inside item storage and file buffers.
namespace dialmap::bytes {

inline uint16_t Load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, sizeof v);
}
inline void Store32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, sizeof v);
}

inline void Swap16(uint8_t* p) {
    Store16(p, __builtin_bswap16(Load16(p)));
}
inline void Swap32(uint8_t* p) {
    Store32(p, __builtin_bswap32(Load32(p)));
}

inline uint16_t LoadBE16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}
inline uint32_t LoadBE32(const uint8_t* p) {
    // The casts come before the shifts because a byte is promoted to int, where 0x80 << 24 would
    // not fit.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline void StoreBE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void StoreBE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

inline uint16_t LoadLE16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t LoadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void StoreLE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Copies a part of a record (tens of bytes, sizes known only from the limits) without a library
// call: 32-byte blocks, the last one overlapping. The two ranges must not overlap.
inline void CopyPart(uint8_t* to, const uint8_t* from, size_t n) {
    if (n < 32) {
        std::memcpy(to, from, n);
        return;
    }
    for (size_t i = 0; i + 32 < n; i += 32)
        std::memcpy(to + i, from + i, 32);
    std::memcpy(to + n - 32, from + n - 32, 32);
}

} // namespace dialmap::bytes
