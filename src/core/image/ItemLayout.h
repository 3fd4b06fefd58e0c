#pragma once

#include "core/image/DeviceLimits.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Record sizes and field offsets of the items, derived from a limits table.
namespace dialmap::layout {

inline size_t Count(int32_t value) {
    return value < 0 ? 0 : size_t(value);
}
inline constexpr size_t Align4(size_t x) {
    return (x + 3) & ~size_t(3);
}
inline constexpr size_t Align2(size_t x) {
    return (x + 1) & ~size_t(1);
}

// DialEntry: 12 header bytes, name, number buffer, then a 44-byte tail.
inline constexpr size_t kDialHeaderSize = 12;
inline constexpr size_t kDialTailSize = 44;
inline constexpr size_t kDialNameOffset = 12;
// Offsets inside the tail.
inline constexpr size_t kTailSpeed = 0;
inline constexpr size_t kTailReserved1 = 4;
inline constexpr size_t kTailDialMode = 8;
inline constexpr size_t kTailReserved2 = 12;
inline constexpr size_t kTailEncKeyNo = 16;
inline constexpr size_t kTailEncBoxNo = 18;
inline constexpr size_t kTailSubAddress = 20;
inline constexpr size_t kTailSubPassword = 31;
inline constexpr size_t kSubFieldSize = 11;

inline size_t AbbrNumberSize(const DeviceLimits& l) {
    return Align4(Count(l.dialNameLen) + Count(l.faxNumberBytes)) - Count(l.dialNameLen);
}
inline size_t DialNumberSize(const DeviceLimits& l) {
    return Align4(Count(l.dialNameLen) + Count(l.memberListLen)) - Count(l.dialNameLen);
}
inline size_t DialRecordSize(const DeviceLimits& l, size_t numberSize) {
    return kDialHeaderSize + Count(l.dialNameLen) + numberSize + kDialTailSize;
}
// Records of IMG_ABBR in memory, and of both IMG_ABBR and IMG_DIAL in an image file.
inline size_t AbbrRecordSize(const DeviceLimits& l) {
    return DialRecordSize(l, AbbrNumberSize(l));
}
inline size_t DialRecordSize(const DeviceLimits& l) {
    return DialRecordSize(l, DialNumberSize(l));
}
inline size_t FileDialRecordSize(const DeviceLimits& l) {
    return AbbrRecordSize(l);
}
inline size_t MemberRecordSize(const DeviceLimits& l) {
    return Count(l.memberListLen) + 7;
}

inline size_t OwnNumberBuffer(const DeviceLimits& l) {
    return Align4(Count(l.ownNumberBytes));
}
inline size_t OwnNumberSize(const DeviceLimits& l) {
    return 2 * OwnNumberBuffer(l) + 8;
}

inline size_t OwnName2Size(const DeviceLimits& l) {
    return Align4(2 * Count(l.ownNameLen)) - Count(l.ownNameLen);
}
inline size_t OwnNameRecordSize(const DeviceLimits& l) {
    return 4 + Align4(2 * Count(l.ownNameLen));
}

inline size_t RelayDestinationSize(const DeviceLimits& l) {
    return Align4(Count(l.reportAddressLen) + Count(l.memberListLen)) - Count(l.reportAddressLen);
}
inline size_t RelayRecordSize(const DeviceLimits& l) {
    return 16 + Align4(Count(l.reportAddressLen) + Count(l.memberListLen));
}

inline size_t Item72Size(const DeviceLimits& l) {
    return 64 + Align4(Count(l.faxNumberBytes));
}

// IMG_NETFAX: the in-memory buffer and the field sizes stored in an image.
enum NetfaxText {
    NetfaxHost,
    NetfaxMail,
    NetfaxTxName,
    NetfaxRxName,
    NetfaxAccount,
    NetfaxPassword
};
inline constexpr int kNetfaxTextCount = 6;

struct NetfaxLayout {
    size_t textTotal = 0;           // T
    std::array<size_t, 6> offset{}; // in memory
    std::array<size_t, 6> buffer{}; // in memory, room for the terminator
    std::array<size_t, 6> stored{}; // in an image; 0 = not stored
    size_t port2Offset = 0;         // in memory
    size_t memorySize = 0;
    size_t itemSize = 0;   // T + 8, the stated item length
    size_t storedSize = 0; // bytes an image really holds
};

inline NetfaxLayout MakeNetfaxLayout(const DeviceLimits& l) {
    const size_t h = Count(l.netfaxHostLen), m = Count(l.netfaxMailLen);
    const size_t f = Count(l.netfaxFileNameLen), a = Count(l.netfaxAccountLen);
    const size_t p = Count(l.netfaxPasswordLen);
    NetfaxLayout n;
    n.textTotal = Align2(p + 2 * f + a + m + h);
    const size_t shortRx = Align4(m + 2 * f + h) - f - m - h;
    const size_t longRx = n.textTotal - f - m - h;
    // The received-documents name buffer holds either layout, even for odd limits.
    n.buffer = {h + 1, m + 1, f + 1, (longRx > shortRx ? longRx : shortRx) + 1, a + 1, p + 5};
    if (l.netfaxExtended != 0)
        n.stored = {h, m, f, f, a, n.textTotal - 2 * f - a - m - h};
    else
        n.stored = {h, m, f, shortRx, 0, 0};
    size_t at = 4;
    for (int i = 0; i < kNetfaxTextCount; ++i) {
        n.offset[i] = at;
        at += n.buffer[i];
    }
    n.port2Offset = at;
    n.memorySize = at + 4;
    n.itemSize = n.textTotal + 8;
    n.storedSize = 8;
    for (size_t s : n.stored)
        n.storedSize += s;
    return n;
}

} // namespace dialmap::layout
