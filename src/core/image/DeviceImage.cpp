/*
 * Sizes, empties and frees the item storage of a device image, hands out references to its records
 * and swaps its integers between byte orders. Record sizes and counts come from DeviceLimits:
 * AllocateItems sizes the storage by them and keeps a copy in the image, from which the accessors
 * compute their offsets, so storage and layout have to change together. Emptying has two steps,
 * zeroing the bytes and then ResetValues, which writes just the values that are not zero.
 * ConvertItem swaps in place, so the caller has to know which order an item is in.
 */
#include "core/image/DeviceImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace dialmap {

using namespace layout;

namespace {

void Fill(std::span<uint8_t> s, uint8_t v) {
    std::fill(s.begin(), s.end(), v);
}

// The record is already zero.
inline void ResetDialEntry(DialEntryRef e, size_t i, uint32_t kind, size_t numberUsed) {
    e.setKind(kind);
    // Stored in 16 bits: entry 65536 would get index 0 again.
    e.setIndex(uint16_t(i));
    auto number = e.number();
    // NUMBERUSED says whether the limits give the number a length at all. If it is 0 the number
    // stays zero although its buffer may exist; otherwise just its first byte becomes 0xFF.
    if (!number.empty() && numberUsed > 0)
        number[0] = 0xFF;
    e.setReserved1(1);
    e.setEncKeyNo(0xFF);
    e.setEncBoxNo(0xFFFF);
    Fill(e.subAddress(), 0xFF);
    Fill(e.subPassword(), 0xFF);
}

// Every whole record of IMG_ABBR or IMG_DIAL, zero already; the sizes are the storage's.
void ResetDialEntries(std::span<uint8_t> item, size_t nameLen, size_t numberSize, uint32_t kind,
                      size_t numberUsed) {
    const size_t r = kDialHeaderSize + nameLen + numberSize + kDialTailSize;
    for (size_t i = 0, at = 0; at + r <= item.size(); ++i, at += r)
        ResetDialEntry(DialEntryRef(item.data() + at, nameLen, numberSize), i, kind, numberUsed);
}

void ResetItem72(std::span<uint8_t> item) {
    // The fixed writes below end at byte 61 (40 + 22 - 1), so 64 bytes are enough for them; a
    // shorter item is left as it is.
    if (item.size() < 64)
        return;
    Fill(item, 0);
    bytes::Store32(item.data() + 12, 0xFFFFFFFFu);
    bytes::Store32(item.data() + 16, 0xFFFFFFFFu);
    bytes::Store32(item.data() + 24, 1);
    std::fill_n(item.data() + 40, 22, uint8_t(0xFF));
    if (item.size() > 64)
        item[64] = 0xFF;
}

// Record indexes come from files and devices: the check stays on in every build.
void Require(bool inRange) {
    if (!inRange)
        throw std::out_of_range("device image record access out of range");
}

// FIRST and LAST are word numbers, both included: 2 and 4 swap the bytes 8 to 19.
void SwapWords32(uint8_t* p, size_t first, size_t last) {
    for (size_t w = first; w <= last; ++w)
        bytes::Swap32(p + 4 * w);
}

} // namespace

// ---- record accessors ----

void DeviceImage::OutOfRange() {
    throw std::out_of_range("device image record access out of range");
}
// There is one such record, so the check is for storage alone. This reference and those below
// point into the storage and dangle once FreeItems has released it.
OwnNumberRef DeviceImage::ownNumber() {
    Require(hasItems_);
    return {at(IMG_OWN_NUMBER, 0), OwnNumberBuffer(layout_)};
}
ConstOwnNumberRef DeviceImage::ownNumber() const {
    Require(hasItems_);
    return {at(IMG_OWN_NUMBER, 0), OwnNumberBuffer(layout_)};
}
OwnNameRef DeviceImage::ownName(size_t i) {
    Require(i < ownCount());
    return {at(IMG_OWN_NAME, i * OwnNameRecordSize(layout_)), Count(layout_.ownNameLen),
            OwnName2Size(layout_)};
}
ConstOwnNameRef DeviceImage::ownName(size_t i) const {
    Require(i < ownCount());
    return {at(IMG_OWN_NAME, i * OwnNameRecordSize(layout_)), Count(layout_.ownNameLen),
            OwnName2Size(layout_)};
}
// The literal 8 has to agree with CodeRecordFields::kSize, by which ItemSize sizes the item;
// record 3 starts at byte 24.
CodeRecordRef DeviceImage::ownId(size_t i) {
    Require(i < recordCount(IMG_OWN_ID, 8));
    return CodeRecordRef(at(IMG_OWN_ID, 8 * i));
}
ConstCodeRecordRef DeviceImage::ownId(size_t i) const {
    Require(i < recordCount(IMG_OWN_ID, 8));
    return ConstCodeRecordRef(at(IMG_OWN_ID, 8 * i));
}
PermitNumberRef DeviceImage::permitNumber(size_t i) {
    Require(i < permitNumberCount());
    return PermitNumberRef(at(IMG_PERMIT_NUMBER, 16 * i));
}
ConstPermitNumberRef DeviceImage::permitNumber(size_t i) const {
    Require(i < permitNumberCount());
    return ConstPermitNumberRef(at(IMG_PERMIT_NUMBER, 16 * i));
}
PermitNumberRef DeviceImage::permitNumber2(size_t i) {
    Require(i < permitNumber2Count());
    return PermitNumberRef(at(IMG_PERMIT_NUMBER_2, 16 * i));
}
ConstPermitNumberRef DeviceImage::permitNumber2(size_t i) const {
    Require(i < permitNumber2Count());
    return ConstPermitNumberRef(at(IMG_PERMIT_NUMBER_2, 16 * i));
}
CodeRecordRef DeviceImage::permitId(size_t i) {
    Require(i < permitIdCount());
    return CodeRecordRef(at(IMG_PERMIT_ID, 8 * i));
}
ConstCodeRecordRef DeviceImage::permitId(size_t i) const {
    Require(i < permitIdCount());
    return ConstCodeRecordRef(at(IMG_PERMIT_ID, 8 * i));
}
NetfaxRef DeviceImage::netfax() {
    Require(hasItems_);
    return {at(IMG_NETFAX, 0), MakeNetfaxLayout(layout_)};
}
ConstNetfaxRef DeviceImage::netfax() const {
    Require(hasItems_);
    return {at(IMG_NETFAX, 0), MakeNetfaxLayout(layout_)};
}
EncBoxRef DeviceImage::encBox(size_t i) {
    Require(i < encBoxCount());
    return EncBoxRef(at(IMG_ENC_BOX, 16 * i));
}
ConstEncBoxRef DeviceImage::encBox(size_t i) const {
    Require(i < encBoxCount());
    return ConstEncBoxRef(at(IMG_ENC_BOX, 16 * i));
}
ConfBoxRef DeviceImage::confBox(size_t i) {
    Require(i < confBoxCount());
    return ConfBoxRef(at(IMG_CONF_BOX, 12 * i));
}
ConstConfBoxRef DeviceImage::confBox(size_t i) const {
    Require(i < confBoxCount());
    return ConstConfBoxRef(at(IMG_CONF_BOX, 12 * i));
}
// Relay records vary in size with the limits, so the three lengths go with the pointer to let the
// reference find its fields.
RelayBoxRef DeviceImage::relayBox(size_t i) {
    Require(i < relayBoxCount());
    return {at(IMG_RELAY_BOX, i * RelayRecordSize(layout_)), Count(layout_.reportAddressLen),
            RelayDestinationSize(layout_), Count(layout_.memberListLen)};
}
ConstRelayBoxRef DeviceImage::relayBox(size_t i) const {
    Require(i < relayBoxCount());
    return {at(IMG_RELAY_BOX, i * RelayRecordSize(layout_)), Count(layout_.reportAddressLen),
            RelayDestinationSize(layout_), Count(layout_.memberListLen)};
}
EncKeyRef DeviceImage::encKey(size_t i) {
    Require(i < encKeyCount());
    return EncKeyRef(at(IMG_ENC_KEY, 16 * i));
}
ConstEncKeyRef DeviceImage::encKey(size_t i) const {
    Require(i < encKeyCount());
    return ConstEncKeyRef(at(IMG_ENC_KEY, 16 * i));
}

// WORD counts 32-bit words: the last one allowed, 40, is the four bytes from 160. The value is
// read in the order of the host, so data in the other byte order has to go through ConvertItem
// first.
uint32_t DeviceImage::settingsWord(size_t word) const {
    Require(hasItems_ && word < 41);
    return bytes::Load32(at(IMG_SETTINGS, 4 * word));
}
void DeviceImage::setSettingsWord(size_t word, uint32_t value) {
    Require(hasItems_ && word < 41);
    bytes::Store32(at(IMG_SETTINGS, 4 * word), value);
}
uint32_t DeviceImage::networkWord(size_t word) const {
    Require(hasItems_ && word < 60);
    return bytes::Load32(at(IMG_NETWORK, 4 * word));
}
void DeviceImage::setNetworkWord(size_t word, uint32_t value) {
    Require(hasItems_ && word < 60);
    bytes::Store32(at(IMG_NETWORK, 4 * word), value);
}

void DeviceImage::clearAdminPassword() {
    // volatile so the password does not linger in memory after it is cleared
    volatile char* p = adminPassword.data();
    for (size_t i = 0; i < adminPassword.size(); ++i)
        p[i] = 0;
}

void DeviceImage::clearConnection() {
    deviceAddress.fill(0);
    ipAddress.fill(0);
    clearAdminPassword();
}

// ---- storage ----

uint32_t ItemSize(int id, const DeviceLimits& l) {
    switch (id) {
    case IMG_ITEM1:
        return 32;
    case IMG_ITEM2:
        return 52;
    case IMG_SETTINGS:
        return SettingsFields::kSize;
    case IMG_NETWORK:
        return NetworkFields::kSize;
    case IMG_ITEM5:
        return 4;
    case IMG_OWN_NUMBER:
        return uint32_t(OwnNumberSize(l));
    case IMG_OWN_NAME:
        return uint32_t(OwnNameRecordSize(l) * Count(l.ownCount));
    case IMG_OWN_ID:
        return uint32_t(CodeRecordFields::kSize * Count(l.ownCount));
    case IMG_ITEM37:
    case IMG_ITEM40:
        return CodeRecordFields::kSize;
    case IMG_ITEM38:
        return Item38Fields::kSize;
    case IMG_REMOTE_SW:
        return 1;
    case IMG_PERMIT_NUMBER:
        return uint32_t(PermitNumberFields::kSize * Count(l.permitNumberCount));
    case IMG_PERMIT_ID:
        return uint32_t(CodeRecordFields::kSize * Count(l.permitIdCount));
    case IMG_NETFAX:
        return uint32_t(MakeNetfaxLayout(l).itemSize);
    case IMG_PERMIT_NUMBER_2:
        return uint32_t(PermitNumberFields::kSize * Count(l.permitNumber2Count));
    case IMG_ABBR:
        return uint32_t(AbbrRecordSize(l) * Count(l.abbrCount));
    case IMG_DIAL:
        return uint32_t(DialRecordSize(l) * Count(l.dialCount));
    case IMG_ENC_BOX:
        return uint32_t(EncBoxFields::kSize * Count(l.encBoxCount));
    case IMG_CONF_BOX:
        return uint32_t(ConfBoxFields::kSize * Count(l.confBoxCount));
    case IMG_RELAY_BOX:
        return uint32_t(RelayRecordSize(l) * Count(l.relayBoxCount));
    case IMG_ENC_KEY:
        return uint32_t(EncKeyFields::kSize * Count(l.encKeyCount));
    case IMG_ITEM72:
        return uint32_t(Item72Size(l));
    case IMG_ITEM133:
        return uint32_t(Count(l.item133Size));
    // Item 36 has as many 8-byte records as its count, which profiles force to 0; the other
    // unused items have no records in any known device.
    case IMG_ITEM36:
        return uint32_t(8 * Count(l.item36Count));
    default:
        return 0;
    }
}

namespace {

void ResetValues(DeviceImage& image, bool entries);

// The bytes to allocate. Three products that ItemSize narrows to 32 bits are worked out here in
// size_t, so that the limit in AllocateItems sees their true size: 70000 records of 70000 bytes
// are 4900000000, which 32 bits would turn into 605032704.
size_t StorageSize(int id, const DeviceLimits& l) {
    if (id == IMG_NETFAX)
        return MakeNetfaxLayout(l).memorySize;
    switch (id) {
    case IMG_ABBR:
        return AbbrRecordSize(l) * Count(l.abbrCount);
    case IMG_DIAL:
        return DialRecordSize(l) * Count(l.dialCount);
    case IMG_RELAY_BOX:
        return RelayRecordSize(l) * Count(l.relayBoxCount);
    default:
        return ItemSize(id, l);
    }
}

} // namespace

// Creates zeroed storage for the stored items and fills in the values of an empty image. Existing
// storage is not replaced: it has to be released with FreeItems first. A result of false leaves
// the image unchanged.
bool AllocateItems(DeviceImage& image, const DeviceLimits& limits, EntryReset entries) {
    if (image.hasItems_)
        return false;
    size_t total = 0;
    for (int id : kStoredItems)
        total += StorageSize(id, limits);
    if (total > kMaxItemStorage)
        return false;
    for (int id : kStoredItems) {
        auto& slot = image.items[size_t(id)];
        slot.storage.assign(StorageSize(id, limits), 0);
        slot.itemSize = ItemSize(id, limits);
    }
    image.entryValues.assign(Count(limits.abbrCount) + Count(limits.dialCount), 0);
    // Layout, entry geometry and hasItems_ have to be set before ResetValues, whose accessors
    // compute with the layout and throw while hasItems_ is false.
    image.layout_ = limits;
    image.entries_ = DeviceImage::EntryGeometry(limits);
    image.hasItems_ = true;
    for (auto& slot : image.items)
        slot.received = slot.toSend = 0;
    ResetValues(image, entries == EntryReset::Now); // the storage is zero already
    return true;
}

// Empties the image but keeps its storage and layout, so references to records stay valid. The
// zeroing has to come first because ResetValues writes just what is not zero.
void ResetImage(DeviceImage& image) {
    for (auto& slot : image.items) {
        slot.received = 0;
        slot.toSend = 0;
        std::fill(slot.storage.begin(), slot.storage.end(), uint8_t(0));
    }
    std::fill(image.entryValues.begin(), image.entryValues.end(), 0u);
    image.repairedItems.clear();
    if (image.hasItems())
        ResetValues(image, true);
}

// Sets up one entry whose bytes are already zero; an ID other than IMG_ABBR is taken as IMG_DIAL.
// Kind and used length have to match those in ResetValues, or an entry reset alone would differ
// from one reset with the image.
void ResetEntry(DeviceImage& image, int id, size_t i) {
    if (id == IMG_ABBR)
        ResetDialEntry(image.abbr(i), i, 0, image.abbr(i).number().size());
    else
        ResetDialEntry(image.dial(i), i, kKindOneTouch, Count(image.layout().memberListLen));
}

namespace {

// The values of an empty image that are not zero; the entry records only with `entries`.
void ResetValues(DeviceImage& image, bool entries) {
    const DeviceLimits& l = image.layout();

    image.setSettingsWord(0, 3);

    auto own = image.ownNumber();
    Fill(own.number1(), 0xFF);
    Fill(own.number2(), 0xFF);

    for (size_t i = 0; i < image.item(IMG_OWN_ID).size() / 8; ++i)
        image.ownId(i).setSet(1);
    const CodeRecordRef item37(image.item(IMG_ITEM37).data());
    item37.setSet(1);
    item37.setCode(0x6482);
    image.item(IMG_REMOTE_SW)[0] = 0xFF;
    CodeRecordRef(image.item(IMG_ITEM40).data()).setSet(1);

    for (size_t i = 0; i < image.permitNumberCount(); ++i)
        Fill(image.permitNumber(i).number(), 0xFF);
    for (size_t i = 0; i < image.permitNumber2Count(); ++i)
        Fill(image.permitNumber2(i).number(), 0xFF);
    for (size_t i = 0; i < image.permitIdCount(); ++i)
        image.permitId(i).setCode(0xFFFF);

    auto netfax = image.netfax();
    netfax.setTxFolder1(1);
    netfax.setRxFolder1(1);
    netfax.setTxFolder2(1);
    netfax.setRxFolder2(1);
    netfax.setText(NetfaxTxName, "tx");
    netfax.setText(NetfaxRxName, "rx");

    for (size_t i = 0; i < image.encBoxCount(); ++i) {
        auto box = image.encBox(i);
        box.setBoxNumber(0xFFFF);
        box.setBoxId(0xFFFF);
        box.setKeyNo(0xFF);
    }
    for (size_t i = 0; i < image.confBoxCount(); ++i) {
        auto box = image.confBox(i);
        box.setSubAddress(0xFFFF);
        box.setPassword(0xFFFF);
    }
    for (size_t i = 0; i < image.relayBoxCount(); ++i) {
        auto box = image.relayBox(i);
        box.setSubAddress(0xFFFF);
        box.setPassword(0xFFFF);
        Fill(box.reportAddress(), 0xFF);
        Fill(box.destinationBuffer(), 0xFF);
    }
    for (size_t i = 0; i < image.encKeyCount(); ++i)
        Fill(image.encKey(i).key(), 0xFF);

    ResetItem72(image.item(IMG_ITEM72));

    // Entries left out here stay zero and can be set up later, one at a time, with ResetEntry.
    if (!entries)
        return;
    ResetDialEntries(image.item(IMG_ABBR), Count(l.dialNameLen), AbbrNumberSize(l), 0,
                     AbbrNumberSize(l));
    // The number buffer has DialNumberSize bytes, but whether it is used depends on the member
    // list length; with a length of 0 the first byte stays zero.
    ResetDialEntries(image.item(IMG_DIAL), Count(l.dialNameLen), DialNumberSize(l), kKindOneTouch,
                     Count(l.memberListLen));
}

} // namespace

void FreeItems(DeviceImage& image) {
    // Without storage no item is present: the navigation must not offer the released data.
    for (auto& slot : image.items) {
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(slot.storage);
        slot.itemSize = 0;
        slot.received = 0;
        slot.toSend = 0;
    }
    std::vector<uint32_t>().swap(image.entryValues);
    image.repairedItems.clear();
    // layout_ keeps its old limits, so hasItems_ is what tells whether it describes real storage.
    // Clearing it also lets AllocateItems run again.
    image.hasItems_ = false;
}

// ---- byte order ----

namespace {

// Every field of a table is 1, 2 or 4 bytes wide, lies inside its record and overlaps no other.
constexpr bool FieldsFit(std::span<const IntField> fields, size_t size) {
    for (size_t i = 0; i < fields.size(); ++i) {
        const IntField& f = fields[i];
        if ((f.width != 1 && f.width != 2 && f.width != 4) || f.offset + f.width > size)
            return false;
        // Each pair is compared once. Two fields overlap when each starts before the other ends:
        // offset 4 width 4 and offset 6 width 2 do (6 < 8 and 4 < 8), offset 4 width 4 and offset
        // 8 do not.
        for (size_t j = 0; j < i; ++j)
            if (f.offset < fields[j].offset + fields[j].width &&
                fields[j].offset < f.offset + f.width)
                return false;
    }
    return true;
}
// Checked while compiling, because a wrong table would corrupt data silently: bytes in two
// overlapping fields are swapped twice, and a field past the record reaches into the next one.
static_assert(FieldsFit(DialHeaderFields::kAllButKind, kDialHeaderSize));
static_assert(FieldsFit(DialTailFields::kAddress, DialTailFields::kSubAddress));
static_assert(FieldsFit(DialTailFields::kProgram, DialTailFields::kSubAddress));
static_assert(FieldsFit(CodeRecordFields::kAll, CodeRecordFields::kSize));
static_assert(FieldsFit(Item38Fields::kAll, Item38Fields::kSize));
// Here the bound is the start of the byte string and not the record size, so a swapped integer
// cannot reach into the string.
static_assert(FieldsFit(PermitNumberFields::kAll, PermitNumberFields::kNumber));
static_assert(FieldsFit(EncBoxFields::kAll, EncBoxFields::kSize));
static_assert(FieldsFit(ConfBoxFields::kAll, ConfBoxFields::kSize));
static_assert(FieldsFit(RelayBoxFields::kAll, RelayBoxFields::kHeaderSize));
static_assert(FieldsFit(EncKeyFields::kAll, EncKeyFields::kKey));
static_assert(FieldsFit(NetfaxPortFields::kAll, 4));
static_assert(FieldsFit(Item72Fields::kAll, Item72Fields::kIntegerHead));

// Swaps the 2- and 4-byte fields of FIELDS, offset from BASE (1-byte fields stay).
void SwapFields(uint8_t* base, std::span<const IntField> fields) {
    for (const IntField& f : fields) {
        if (f.width == 4)
            bytes::Swap32(base + f.offset);
        else if (f.width == 2)
            bytes::Swap16(base + f.offset);
    }
}

void SwapWords(uint8_t* item, std::span<const WordRange> ranges) {
    for (const WordRange& r : ranges)
        SwapWords32(item, r.first, r.last);
}

// Swaps the fields of every whole record of RECORDSIZE bytes in ITEM.
void SwapRecords(std::span<uint8_t> item, size_t recordSize, std::span<const IntField> fields) {
    // A size of 0 would keep the loop below from advancing.
    if (recordSize == 0)
        return;
    for (size_t at = 0; at + recordSize <= item.size(); at += recordSize)
        SwapFields(item.data() + at, fields);
}

} // namespace

// Swaps the integers of one item in place. A swap is its own inverse, so converting an item twice
// brings back the order it had; DIRECTION matters only for the dial records, where it is passed to
// ConvertDialRecord. Fixed-size items that are too short are left unswapped.
void ConvertItem(int id, std::span<uint8_t> item, const DeviceLimits& l, ByteOrder direction) {
    uint8_t* p = item.data();
    const size_t size = item.size();
    switch (id) {
    case IMG_SETTINGS:
        if (size >= SettingsFields::kSize)
            SwapWords(p, SettingsFields::kWords);
        break;
    case IMG_NETWORK:
        if (size >= NetworkFields::kSize)
            SwapWords(p, NetworkFields::kWords);
        break;
    case IMG_OWN_NUMBER:
        // The item is two halves of equal form. The second starts after the first half's 4 leading
        // bytes and its buffer, so at byte 24 for a buffer of 20.
        if (size >= OwnNumberSize(l)) {
            SwapFields(p, OwnNumberHalfFields::kAll);
            SwapFields(p + 4 + OwnNumberBuffer(l), OwnNumberHalfFields::kAll);
        }
        break;
    case IMG_OWN_NAME:
        SwapRecords(item, OwnNameRecordSize(l), OwnNameFields::kAll);
        break;
    case IMG_OWN_ID: // only the first record travels in device order
    case IMG_ITEM37:
    case IMG_ITEM40:
        if (size >= CodeRecordFields::kSize)
            SwapFields(p, CodeRecordFields::kAll);
        break;
    case IMG_ITEM38:
        if (size >= Item38Fields::kSize)
            SwapFields(p, Item38Fields::kAll);
        break;
    case IMG_PERMIT_NUMBER:
    case IMG_PERMIT_NUMBER_2:
        SwapRecords(item, PermitNumberFields::kSize, PermitNumberFields::kAll);
        break;
    case IMG_PERMIT_ID:
        SwapRecords(item, CodeRecordFields::kSize, CodeRecordFields::kAll);
        break;
    case IMG_NETFAX: {
        const auto n = MakeNetfaxLayout(l);
        // Two port blocks are swapped, the second at port2Offset. The length asked for is that of
        // the memory layout, which StorageSize allocates.
        if (size >= n.memorySize) {
            SwapFields(p, NetfaxPortFields::kAll);
            SwapFields(p + n.port2Offset, NetfaxPortFields::kAll);
        }
        break;
    }
    case IMG_ENC_BOX:
        SwapRecords(item, EncBoxFields::kSize, EncBoxFields::kAll);
        break;
    case IMG_CONF_BOX:
        SwapRecords(item, ConfBoxFields::kSize, ConfBoxFields::kAll);
        break;
    case IMG_RELAY_BOX:
        SwapRecords(item, RelayRecordSize(l), RelayBoxFields::kAll);
        break;
    case IMG_ENC_KEY:
        SwapRecords(item, EncKeyFields::kSize, EncKeyFields::kAll);
        break;
    case IMG_ITEM72:
        // Two tables are applied, whole words and then single fields; a field listed in both would
        // be swapped back.
        if (size >= Item72Fields::kIntegerHead) {
            SwapWords(p, Item72Fields::kWords);
            SwapFields(p, Item72Fields::kAll);
        }
        break;
    case IMG_ABBR:
    case IMG_DIAL: {
        const size_t r = id == IMG_ABBR ? AbbrRecordSize(l) : DialRecordSize(l);
        if (r == 0)
            break;
        // The tail is found from the end of the record, at r - kDialTailSize, because the name and
        // number lengths vary with the limits.
        for (size_t at = 0; at + r <= size; at += r)
            ConvertDialRecord(p + at, r - kDialTailSize, id == IMG_DIAL, direction);
        break;
    }
    default:
        break; // byte strings only
    }
}

void ConvertByteOrder(DeviceImage& image, ItemSet& ids, ByteOrder direction) {
    if (image.hasItems()) {
        for (int id : ids) {
            // Ids outside the slot range are skipped, as they would index past the items.
            if (id >= 0 && id < kItemSlotCount)
                ConvertItem(id, image.item(id), image.layout(), direction);
        }
    }
    // The set is emptied even without storage. A converted item must not stay listed, since a
    // second pass with the same set would swap it back.
    ids.clear();
}

} // namespace dialmap
