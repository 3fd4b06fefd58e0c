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
void ResetDialEntry(DialEntryRef e, size_t i, uint32_t kind, size_t numberUsed) {
    e.setKind(kind);
    e.setIndex(uint16_t(i));
    auto number = e.number();
    if (!number.empty() && numberUsed > 0)
        number[0] = 0xFF;
    e.setReserved1(1);
    e.setEncKeyNo(0xFF);
    e.setEncBoxNo(0xFFFF);
    Fill(e.subAddress(), 0xFF);
    Fill(e.subPassword(), 0xFF);
}

void ResetItem72(std::span<uint8_t> item) {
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

void SwapWords32(uint8_t* p, size_t first, size_t last) {
    for (size_t w = first; w <= last; ++w)
        bytes::Swap32(p + 4 * w);
}

} // namespace

// ---- record accessors ----

DialEntryRef DeviceImage::abbr(size_t i) {
    Require(i < abbrCount());
    return {at(IMG_ABBR, i * AbbrRecordSize(layout_)), Count(layout_.dialNameLen),
            AbbrNumberSize(layout_)};
}
ConstDialEntryRef DeviceImage::abbr(size_t i) const {
    Require(i < abbrCount());
    return {at(IMG_ABBR, i * AbbrRecordSize(layout_)), Count(layout_.dialNameLen),
            AbbrNumberSize(layout_)};
}
DialEntryRef DeviceImage::dial(size_t i) {
    Require(i < dialCount());
    return {at(IMG_DIAL, i * DialRecordSize(layout_)), Count(layout_.dialNameLen),
            DialNumberSize(layout_)};
}
ConstDialEntryRef DeviceImage::dial(size_t i) const {
    Require(i < dialCount());
    return {at(IMG_DIAL, i * DialRecordSize(layout_)), Count(layout_.dialNameLen),
            DialNumberSize(layout_)};
}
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
        return 164;
    case IMG_NETWORK:
        return 240;
    case IMG_ITEM5:
        return 4;
    case IMG_OWN_NUMBER:
        return uint32_t(OwnNumberSize(l));
    case IMG_OWN_NAME:
        return uint32_t(OwnNameRecordSize(l) * Count(l.ownCount));
    case IMG_OWN_ID:
        return uint32_t(8 * Count(l.ownCount));
    case IMG_ITEM37:
    case IMG_ITEM38:
    case IMG_ITEM40:
        return 8;
    case IMG_REMOTE_SW:
        return 1;
    case IMG_PERMIT_NUMBER:
        return uint32_t(16 * Count(l.permitNumberCount));
    case IMG_PERMIT_ID:
        return uint32_t(8 * Count(l.permitIdCount));
    case IMG_NETFAX:
        return uint32_t(MakeNetfaxLayout(l).itemSize);
    case IMG_PERMIT_NUMBER_2:
        return uint32_t(16 * Count(l.permitNumber2Count));
    case IMG_ABBR:
        return uint32_t(AbbrRecordSize(l) * Count(l.abbrCount));
    case IMG_DIAL:
        return uint32_t(DialRecordSize(l) * Count(l.dialCount));
    case IMG_ENC_BOX:
        return uint32_t(16 * Count(l.encBoxCount));
    case IMG_CONF_BOX:
        return uint32_t(12 * Count(l.confBoxCount));
    case IMG_RELAY_BOX:
        return uint32_t(RelayRecordSize(l) * Count(l.relayBoxCount));
    case IMG_ENC_KEY:
        return uint32_t(16 * Count(l.encKeyCount));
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

void ResetValues(DeviceImage& image);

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

bool AllocateItems(DeviceImage& image, const DeviceLimits& limits) {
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
    image.layout_ = limits;
    image.hasItems_ = true;
    for (auto& slot : image.items)
        slot.received = slot.toSend = 0;
    ResetValues(image); // the storage is zero already
    return true;
}

void ResetImage(DeviceImage& image) {
    for (auto& slot : image.items) {
        slot.received = 0;
        slot.toSend = 0;
        std::fill(slot.storage.begin(), slot.storage.end(), uint8_t(0));
    }
    std::fill(image.entryValues.begin(), image.entryValues.end(), 0u);
    image.repairedItems.clear();
    if (image.hasItems())
        ResetValues(image);
}

namespace {

// The values of an empty image that are not zero.
void ResetValues(DeviceImage& image) {
    const DeviceLimits& l = image.layout();

    image.setSettingsWord(0, 3);

    auto own = image.ownNumber();
    Fill(own.number1(), 0xFF);
    Fill(own.number2(), 0xFF);

    for (size_t i = 0; i < image.item(IMG_OWN_ID).size() / 8; ++i)
        image.ownId(i).setSet(1);
    auto item37 = image.item(IMG_ITEM37);
    bytes::Store32(item37.data(), 1);
    bytes::Store16(item37.data() + 4, 0x6482);
    image.item(IMG_REMOTE_SW)[0] = 0xFF;
    bytes::Store32(image.item(IMG_ITEM40).data(), 1);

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

    for (size_t i = 0; i < image.abbrCount(); ++i)
        ResetDialEntry(image.abbr(i), i, 0, AbbrNumberSize(l));
    for (size_t i = 0; i < image.dialCount(); ++i)
        ResetDialEntry(image.dial(i), i, kKindOneTouch, Count(l.memberListLen));
}

} // namespace

void FreeItems(DeviceImage& image) {
    // Without storage no item is present: the navigation must not offer the released data.
    for (auto& slot : image.items) {
        std::vector<uint8_t>().swap(slot.storage);
        slot.itemSize = 0;
        slot.received = 0;
        slot.toSend = 0;
    }
    std::vector<uint32_t>().swap(image.entryValues);
    image.repairedItems.clear();
    image.hasItems_ = false;
}

// ---- byte order ----

void ConvertDialRecord(uint8_t* record, size_t tailOffset, bool isDial, ByteOrder direction) {
    using bytes::Swap16;
    using bytes::Swap32;
    uint8_t* tail = record + tailOffset;
    Swap32(record);      // registered
    Swap16(record + 8);  // index
    Swap16(record + 10); // searchChar
    if (!isDial) {
        Swap32(record + 4);
        Swap32(tail + kTailSpeed);
        Swap32(tail + kTailReserved1);
        Swap32(tail + kTailDialMode);
        Swap32(tail + kTailReserved2);
        Swap16(tail + kTailEncKeyNo);
        Swap16(tail + kTailEncBoxNo);
        return;
    }
    // The kind decides which fields exist, so it is read while in host order.
    if (direction == ByteOrder::ToHost)
        Swap32(record + 4);
    const uint32_t kind = bytes::Load32(record + 4);
    if (kind == kKindOneTouch) {
        Swap32(tail + kTailSpeed);
        Swap32(tail + kTailReserved1);
        Swap32(tail + kTailDialMode);
        Swap32(tail + kTailReserved2);
        Swap16(tail + kTailEncKeyNo);
        Swap16(tail + kTailEncBoxNo);
    } else if (kind == kKindProgram) {
        Swap32(tail + kTailSpeed);
        Swap32(tail + kTailReserved1);
        Swap32(tail + kTailDialMode);
        Swap16(tail + kTailReserved2);
        Swap16(tail + kTailReserved2 + 2);
        Swap16(tail + kTailEncKeyNo);
    }
    if (direction == ByteOrder::ToDevice)
        Swap32(record + 4);
}

void ConvertItem(int id, std::span<uint8_t> item, const DeviceLimits& l, ByteOrder direction) {
    using bytes::Swap16;
    using bytes::Swap32;
    uint8_t* p = item.data();
    const size_t size = item.size();
    auto eachRecord = [&](size_t recordSize, auto&& convert) {
        if (recordSize == 0)
            return;
        for (size_t at = 0; at + recordSize <= size; at += recordSize)
            convert(p + at);
    };
    switch (id) {
    case IMG_SETTINGS:
        if (size >= 164) {
            SwapWords32(p, 0, 34);
            SwapWords32(p, 37, 39);
        }
        break;
    case IMG_NETWORK:
        if (size >= 240) {
            SwapWords32(p, 0, 6);
            SwapWords32(p, 9, 9);
        }
        break;
    case IMG_OWN_NUMBER:
        if (size >= OwnNumberSize(l)) {
            Swap32(p);
            Swap32(p + 4 + OwnNumberBuffer(l));
        }
        break;
    case IMG_OWN_NAME:
        eachRecord(OwnNameRecordSize(l), [](uint8_t* r) { Swap32(r); });
        break;
    case IMG_OWN_ID:
        // Only the first record travels in device order.
        if (size >= 8) {
            Swap32(p);
            Swap16(p + 4);
        }
        break;
    case IMG_ITEM37:
    case IMG_ITEM40:
        if (size >= 8) {
            Swap32(p);
            Swap16(p + 4);
        }
        break;
    case IMG_ITEM38:
        if (size >= 8) {
            Swap32(p);
            Swap16(p + 4);
            Swap16(p + 6);
        }
        break;
    case IMG_PERMIT_NUMBER:
    case IMG_PERMIT_NUMBER_2:
        eachRecord(16, [](uint8_t* r) { Swap32(r); });
        break;
    case IMG_PERMIT_ID:
        eachRecord(8, [](uint8_t* r) {
            Swap32(r);
            Swap16(r + 4);
        });
        break;
    case IMG_NETFAX: {
        const auto n = MakeNetfaxLayout(l);
        if (size >= n.memorySize) {
            Swap16(p);
            Swap16(p + 2);
            Swap16(p + n.port2Offset);
            Swap16(p + n.port2Offset + 2);
        }
        break;
    }
    case IMG_ENC_BOX:
        eachRecord(16, [](uint8_t* r) {
            Swap32(r);
            Swap16(r + 4);
            Swap16(r + 6);
            Swap32(r + 8);
            Swap16(r + 12);
        });
        break;
    case IMG_CONF_BOX:
        eachRecord(12, [](uint8_t* r) {
            Swap32(r);
            Swap16(r + 4);
            Swap16(r + 6);
            Swap16(r + 8);
        });
        break;
    case IMG_RELAY_BOX:
        eachRecord(RelayRecordSize(l), [](uint8_t* r) {
            Swap32(r);
            Swap16(r + 4);
            Swap16(r + 6);
            Swap32(r + 8);
            Swap32(r + 12);
        });
        break;
    case IMG_ENC_KEY:
        eachRecord(16, [](uint8_t* r) { Swap32(r); });
        break;
    case IMG_ITEM72:
        if (size >= 40) {
            SwapWords32(p, 0, 7);
            Swap16(p + 32);
            Swap16(p + 34);
            Swap32(p + 36);
        }
        break;
    case IMG_ABBR: {
        const size_t r = AbbrRecordSize(l);
        eachRecord(
            r, [&](uint8_t* rec) { ConvertDialRecord(rec, r - kDialTailSize, false, direction); });
        break;
    }
    case IMG_DIAL: {
        const size_t r = DialRecordSize(l);
        eachRecord(
            r, [&](uint8_t* rec) { ConvertDialRecord(rec, r - kDialTailSize, true, direction); });
        break;
    }
    default:
        break; // byte strings only
    }
}

void ConvertByteOrder(DeviceImage& image, ItemSet& ids, ByteOrder direction) {
    if (image.hasItems()) {
        for (int id : ids) {
            if (id >= 0 && id < kItemSlotCount)
                ConvertItem(id, image.item(id), image.layout(), direction);
        }
    }
    ids.clear();
}

} // namespace dialmap
