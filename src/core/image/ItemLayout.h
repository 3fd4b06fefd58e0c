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

// The integer fields of the records. Each record's table is the one description of where its
// integers lie: the record views read and write through it, and the byte-order conversion swaps
// exactly the fields it lists. Byte strings (names, numbers, keys) are not listed.

// One integer field: its offset from the start of its record (or of the part of the record it
// belongs to) and its width in bytes. Fields of 2 and 4 bytes are big-endian in a device image
// and in host order in memory; a 1-byte field needs no conversion.
struct IntField {
    size_t offset;
    size_t width;
};

// DialEntry: 12 header bytes, name, number buffer, then a 44-byte tail.
inline constexpr size_t kDialHeaderSize = 12;
inline constexpr size_t kDialTailSize = 44;
inline constexpr size_t kDialNameOffset = 12;
inline constexpr size_t kSubFieldSize = 11;
struct DialHeaderFields {
    static constexpr IntField registered{0, 4}, kind{4, 4}, index{8, 2}, searchChar{10, 2};
    // Every header field but the kind, which decides how the tail of a dial is converted.
    static constexpr IntField kAllButKind[] = {registered, index, searchChar};
};
// Offsets from the start of the tail.
struct DialTailFields {
    static constexpr IntField speed{0, 4}, reserved1{4, 4}, dialMode{8, 4}, reserved2{12, 4},
        encKeyNo{16, 2}, encBoxNo{18, 2};
    // A program dial keeps two 16-bit codes in reserved2.
    static constexpr IntField reserved2First{12, 2}, reserved2Second{14, 2};
    static constexpr size_t kSubAddress = 20, kSubPassword = 31; // kSubFieldSize bytes each
    // The tail of an abbreviated entry and of a one-touch dial.
    static constexpr IntField kAddress[] = {speed,     reserved1, dialMode,
                                            reserved2, encKeyNo,  encBoxNo};
    // The tail of a program dial; chain, group and text dials convert no tail field.
    static constexpr IntField kProgram[] = {speed,          reserved1,       dialMode,
                                            reserved2First, reserved2Second, encKeyNo};
};

// Each half of IMG_OWN_NUMBER: a 32-bit flag, then the number buffer.
struct OwnNumberHalfFields {
    static constexpr IntField set{0, 4};
    static constexpr IntField kAll[] = {set};
};
// A record of IMG_OWN_NAME: a 32-bit flag, then the two names.
struct OwnNameFields {
    static constexpr IntField set{0, 4};
    static constexpr IntField kAll[] = {set};
};
// Records of IMG_OWN_ID and IMG_PERMIT_ID, and IMG_ITEM37 and IMG_ITEM40: a flag, a
// four-character code, 2 pad bytes.
struct CodeRecordFields {
    static constexpr size_t kSize = 8;
    static constexpr IntField set{0, 4}, code{4, 2};
    static constexpr IntField kAll[] = {set, code};
};
// IMG_ITEM38: a flag and two 16-bit values.
struct Item38Fields {
    static constexpr size_t kSize = 8;
    static constexpr IntField kAll[] = {{0, 4}, {4, 2}, {6, 2}};
};
// Records of IMG_PERMIT_NUMBER and IMG_PERMIT_NUMBER_2: a flag, then 11 number bytes.
struct PermitNumberFields {
    static constexpr size_t kSize = 16, kNumber = 4, kNumberSize = 11;
    static constexpr IntField set{0, 4};
    static constexpr IntField kAll[] = {set};
};
struct EncBoxFields {
    static constexpr size_t kSize = 16;
    static constexpr IntField registered{0, 4}, boxNumber{4, 2}, boxId{6, 2}, setting32{8, 4},
        setting16{12, 2}, keyNo{14, 1}, flags{15, 1};
    static constexpr IntField kAll[] = {registered, boxNumber, boxId, setting32,
                                        setting16,  keyNo,     flags};
};
struct ConfBoxFields {
    static constexpr size_t kSize = 12;
    static constexpr IntField registered{0, 4}, subAddress{4, 2}, password{6, 2}, setting{8, 2},
        flags{10, 1};
    static constexpr IntField kAll[] = {registered, subAddress, password, setting, flags};
};
// A record of IMG_RELAY_BOX: 16 header bytes, then the report address and the destinations.
struct RelayBoxFields {
    static constexpr size_t kHeaderSize = 16;
    static constexpr IntField registered{0, 4}, subAddress{4, 2}, password{6, 2}, setting1{8, 4},
        setting2{12, 4};
    static constexpr IntField kAll[] = {registered, subAddress, password, setting1, setting2};
};
struct EncKeyFields {
    static constexpr size_t kSize = 16, kKey = 4, kKeySize = 9;
    static constexpr IntField registered{0, 4};
    static constexpr IntField kAll[] = {registered};
};
// Each port of IMG_NETFAX (the first at the start of the item, the second at port2Offset): the
// transmit and the receive folder.
struct NetfaxPortFields {
    static constexpr IntField txFolder{0, 2}, rxFolder{2, 2};
    static constexpr IntField kAll[] = {txFolder, rxFolder};
};
// IMG_SETTINGS and IMG_NETWORK are arrays of 32-bit words, some of them byte strings; the
// conversion swaps the words of these ranges (first and last included) when the item is whole.
struct WordRange {
    size_t first;
    size_t last;
};
struct SettingsFields {
    static constexpr size_t kSize = 164;
    static constexpr WordRange kWords[] = {{0, 34}, {37, 39}};
};
struct NetworkFields {
    static constexpr size_t kSize = 240;
    static constexpr WordRange kWords[] = {{0, 6}, {9, 9}};
};
// The head of IMG_ITEM72 that holds integers (the item is longer).
struct Item72Fields {
    static constexpr size_t kIntegerHead = 40;
    static constexpr WordRange kWords[] = {{0, 7}};
    static constexpr IntField kAll[] = {{32, 2}, {34, 2}, {36, 4}};
};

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
    return RelayBoxFields::kHeaderSize + Align4(Count(l.reportAddressLen) + Count(l.memberListLen));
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
