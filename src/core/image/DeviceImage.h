#pragma once

#include "core/image/DeviceLimits.h"
#include "core/image/ImageRecords.h"
#include "core/image/ItemIds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace dialmap {

// The 160-byte capability block of a device. 16-bit fields are stored least significant byte
// first, at any offset.
struct AbilityBlock {
    static constexpr size_t kSize = 160;
    std::array<uint8_t, kSize> bytes{};

    uint8_t u8(size_t at) const { return bytes[at]; }
    void setU8(size_t at, uint8_t v) { bytes[at] = v; }
    uint16_t u16(size_t at) const { return uint16_t(bytes[at] | bytes[at + 1] << 8); }
    void setU16(size_t at, uint16_t v) {
        bytes[at] = uint8_t(v);
        bytes[at + 1] = uint8_t(v >> 8);
    }
    bool bit(size_t at, int n) const { return (bytes[at] >> n) & 1; }
    void setBit(size_t at, int n, bool on) {
        bytes[at] = on ? uint8_t(bytes[at] | 1u << n) : uint8_t(bytes[at] & ~(1u << n));
    }
};

// Whether AllocateItems gives the records of IMG_ABBR and IMG_DIAL their empty value, or leaves
// them zero for a caller that fills or resets each (ResetEntry).
enum class EntryReset { Now, ByCaller };

struct ItemSlot {
    uint32_t received = 0;
    uint32_t toSend = 0;
    uint32_t itemSize = 0;        // byte size of the item in an image
    std::vector<uint8_t> storage; // one contiguous buffer, see DeviceImage
};

// The registration data of one device, as held in memory.
//
// Each item's storage is one contiguous buffer. Every item except IMG_NETFAX is laid out exactly
// as its records in an image (fields in storage order), with multi-byte integers in host order
// between conversions. IMG_NETFAX holds the two port-1 folders, the six text buffers (each with
// room for its terminator) and the two port-2 folders; see layout::NetfaxLayout.
//
// The storage keeps the sizes of the limits it was created with (`layout()`); every accessor
// takes its sizes from there, never from the limits a profile sets later.
class DeviceImage {
public:
    // Connection and carried header fields.
    std::array<char, 33> deviceAddress{};
    std::array<char, 16> ipAddress{};
    std::array<char, 16> adminPassword{};
    std::array<uint8_t, 12> headerField1{};
    std::array<uint8_t, 12> headerField2{};
    std::array<char, 260> headerText{};
    std::array<uint8_t, 20> headerField20{};
    std::array<uint8_t, 10> headerField10{};
    uint16_t modelCode = 1;

    AbilityBlock ability;
    std::array<ItemSlot, kItemSlotCount> items;
    // One value per abbreviated dial, then one per dial entry; used by the dial views.
    std::vector<uint32_t> entryValues;
    // Items that a view changed on behalf of other screens (member lists repaired after a
    // delete) since the last send: the next send of a single screen carries them as well.
    std::set<int> repairedItems;

    bool hasItems() const { return hasItems_; }
    const DeviceLimits& layout() const { return layout_; }

    std::span<uint8_t> item(int id) { return items[size_t(id)].storage; }
    std::span<const uint8_t> item(int id) const { return items[size_t(id)].storage; }

    // Record counts of the storage (0 without storage).
    size_t abbrCount() const { return recordCount(IMG_ABBR, entries_.abbrRecord); }
    size_t dialCount() const { return recordCount(IMG_DIAL, entries_.dialRecord); }
    size_t ownCount() const {
        return recordCount(IMG_OWN_NAME, layout::OwnNameRecordSize(layout_));
    }
    size_t permitNumberCount() const { return recordCount(IMG_PERMIT_NUMBER, 16); }
    size_t permitNumber2Count() const { return recordCount(IMG_PERMIT_NUMBER_2, 16); }
    size_t permitIdCount() const { return recordCount(IMG_PERMIT_ID, 8); }
    size_t encBoxCount() const { return recordCount(IMG_ENC_BOX, 16); }
    size_t confBoxCount() const { return recordCount(IMG_CONF_BOX, 12); }
    size_t relayBoxCount() const {
        return recordCount(IMG_RELAY_BOX, layout::RelayRecordSize(layout_));
    }
    size_t encKeyCount() const { return recordCount(IMG_ENC_KEY, 16); }

    // Record accessors; the index must be below the matching count (checked in every build:
    // indexes come from files and devices).
    DialEntryRef abbr(size_t i) {
        return {entryAt(IMG_ABBR, i, entries_.abbrRecord), entries_.nameLen, entries_.abbrNumber};
    }
    ConstDialEntryRef abbr(size_t i) const {
        return {entryAt(IMG_ABBR, i, entries_.abbrRecord), entries_.nameLen, entries_.abbrNumber};
    }
    DialEntryRef dial(size_t i) {
        return {entryAt(IMG_DIAL, i, entries_.dialRecord), entries_.nameLen, entries_.dialNumber};
    }
    ConstDialEntryRef dial(size_t i) const {
        return {entryAt(IMG_DIAL, i, entries_.dialRecord), entries_.nameLen, entries_.dialNumber};
    }
    OwnNumberRef ownNumber();
    ConstOwnNumberRef ownNumber() const;
    OwnNameRef ownName(size_t i);
    ConstOwnNameRef ownName(size_t i) const;
    CodeRecordRef ownId(size_t i);
    ConstCodeRecordRef ownId(size_t i) const;
    PermitNumberRef permitNumber(size_t i);
    ConstPermitNumberRef permitNumber(size_t i) const;
    PermitNumberRef permitNumber2(size_t i);
    ConstPermitNumberRef permitNumber2(size_t i) const;
    CodeRecordRef permitId(size_t i);
    ConstCodeRecordRef permitId(size_t i) const;
    NetfaxRef netfax();
    ConstNetfaxRef netfax() const;
    EncBoxRef encBox(size_t i);
    ConstEncBoxRef encBox(size_t i) const;
    ConfBoxRef confBox(size_t i);
    ConstConfBoxRef confBox(size_t i) const;
    RelayBoxRef relayBox(size_t i);
    ConstRelayBoxRef relayBox(size_t i) const;
    EncKeyRef encKey(size_t i);
    ConstEncKeyRef encKey(size_t i) const;

    // 32-bit words of IMG_SETTINGS (41) and IMG_NETWORK (60).
    uint32_t settingsWord(size_t word) const;
    void setSettingsWord(size_t word, uint32_t value);
    uint32_t networkWord(size_t word) const;
    void setNetworkWord(size_t word, uint32_t value);
    // Word 0 of IMG_SETTINGS: the character-set row of device name text.
    uint32_t charSetRow() const { return settingsWord(0); }
    // Word 17 of IMG_SETTINGS: the device's search-character style.
    uint32_t tagModeWord() const { return settingsWord(17); }

    // Clears the connection fields (device address, IP address, administrator password).
    void clearConnection();
    void clearAdminPassword();

private:
    friend bool AllocateItems(DeviceImage&, const DeviceLimits&, EntryReset);
    friend void FreeItems(DeviceImage&);
    // The sizes of the DialEntry records of the storage's limits, worked out once per layout:
    // the record accessors run once per entry in every pass over the book.
    struct EntryGeometry {
        explicit EntryGeometry(const DeviceLimits& l)
            : nameLen(layout::Count(l.dialNameLen)), abbrNumber(layout::AbbrNumberSize(l)),
              dialNumber(layout::DialNumberSize(l)), abbrRecord(layout::AbbrRecordSize(l)),
              dialRecord(layout::DialRecordSize(l)) {}
        size_t nameLen, abbrNumber, dialNumber, abbrRecord, dialRecord;
    };
    size_t recordCount(int id, size_t recordSize) const {
        return recordSize ? items[size_t(id)].storage.size() / recordSize : 0;
    }
    [[noreturn]] static void OutOfRange();
    // Offset of record i when the whole record lies inside the item; the same test as
    // i < recordCount() without a division.
    size_t entryOffset(int id, size_t i, size_t recordSize) const {
        const size_t size = items[size_t(id)].storage.size();
        size_t offset = 0;
        if (recordSize == 0 || recordSize > size ||
            __builtin_mul_overflow(i, recordSize, &offset) || offset > size - recordSize)
            OutOfRange();
        return offset;
    }
    uint8_t* entryAt(int id, size_t i, size_t recordSize) {
        return items[size_t(id)].storage.data() + entryOffset(id, i, recordSize);
    }
    const uint8_t* entryAt(int id, size_t i, size_t recordSize) const {
        return items[size_t(id)].storage.data() + entryOffset(id, i, recordSize);
    }
    uint8_t* at(int id, size_t offset) { return items[size_t(id)].storage.data() + offset; }
    const uint8_t* at(int id, size_t offset) const {
        return items[size_t(id)].storage.data() + offset;
    }

    bool hasItems_ = false;
    DeviceLimits layout_;
    EntryGeometry entries_{layout_};
};

// Largest total item storage that AllocateItems creates; a capability block asking for more
// (only absurd combinations of 16-bit counts and sizes do) gets no storage.
inline constexpr size_t kMaxItemStorage = size_t(128) << 20;

// Byte size in an image of every item that has storage, from a limits table.
uint32_t ItemSize(int id, const DeviceLimits& limits);

// Creates the storage of every item from `limits`, records each itemSize and the limits used,
// creates the per-entry values and empties everything (ResetImage). Returns false and changes
// nothing when the storage already exists, and false without storage when the limits ask for
// more than kMaxItemStorage (hasItems() tells the two apart).
bool AllocateItems(DeviceImage& image, const DeviceLimits& limits,
                   EntryReset entries = EntryReset::Now);
// Gives record i of IMG_ABBR or IMG_DIAL, still zero, its empty value.
void ResetEntry(DeviceImage& image, int id, size_t i);
// Gives every item its empty value and clears all received and toSend flags.
void ResetImage(DeviceImage& image);
// Releases all item storage and clears every received and toSend flag.
void FreeItems(DeviceImage& image);

enum class ByteOrder { ToHost, ToDevice };
using ItemSet = std::set<int>;

// Converts the multi-byte fields of the items in `ids` between device order (big-endian) and
// host order, then empties `ids`. Items without storage are passed over.
void ConvertByteOrder(DeviceImage& image, ItemSet& ids, ByteOrder direction);

// Conversion of single items or records, in place; used by the image file reader and writer.
void ConvertItem(int id, std::span<uint8_t> item, const DeviceLimits& layout, ByteOrder direction);
// The integer fields of a DialEntry record, read from `from` (tail at `fromTail`) and stored
// converted into `to` (tail at `toTail`); the other bytes of `to` are left as they are. `isDial`
// selects the IMG_DIAL rule (only the fields that the kind uses). The two may be the same record.
// Inline, and reading from the source rather than from bytes just copied: the image file reader
// and writer convert every entry record they copy.
namespace detail {
// Each field's offset and width are constants: the swaps unroll into plain loads and stores.
template <size_t Offset, size_t Width> void SwapDialField(uint8_t* to, const uint8_t* from) {
    if constexpr (Width == 4)
        bytes::Store32(to + Offset, __builtin_bswap32(bytes::Load32(from + Offset)));
    else if constexpr (Width == 2)
        bytes::Store16(to + Offset, __builtin_bswap16(bytes::Load16(from + Offset)));
}
template <const auto& Fields, size_t... I>
void SwapDialFields(uint8_t* to, const uint8_t* from, std::index_sequence<I...>) {
    (SwapDialField<Fields[I].offset, Fields[I].width>(to, from), ...);
}
template <const auto& Fields> void SwapDialFields(uint8_t* to, const uint8_t* from) {
    SwapDialFields<Fields>(to, from, std::make_index_sequence<std::size(Fields)>{});
}
} // namespace detail

inline void ConvertDialFields(uint8_t* to, size_t toTail, const uint8_t* from, size_t fromTail,
                              bool isDial, ByteOrder direction) {
    using Header = layout::DialHeaderFields;
    using Tail = layout::DialTailFields;
    static_assert(Header::kind.width == 4);
    // The kind decides which fields of a dial exist, so it is taken in host order.
    const uint32_t stored = bytes::Load32(from + Header::kind.offset);
    const uint32_t kind = direction == ByteOrder::ToHost ? __builtin_bswap32(stored) : stored;
    detail::SwapDialFields<Header::kAllButKind>(to, from);
    bytes::Store32(to + Header::kind.offset, __builtin_bswap32(stored));
    if (!isDial || kind == kKindOneTouch)
        detail::SwapDialFields<Tail::kAddress>(to + toTail, from + fromTail);
    else if (kind == kKindProgram)
        detail::SwapDialFields<Tail::kProgram>(to + toTail, from + fromTail);
}

// One DialEntry record whose 44-byte tail starts at `tailOffset`, in place.
inline void ConvertDialRecord(uint8_t* record, size_t tailOffset, bool isDial,
                              ByteOrder direction) {
    ConvertDialFields(record, tailOffset, record, tailOffset, isDial, direction);
}

} // namespace dialmap
