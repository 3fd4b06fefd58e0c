/*
 * Moves the own name, numbers, ID, permit lists and remote-switch byte between a DeviceImage and a
 * text record. ShowOwnInfo decodes the image into text; StoreOwnInfo decodes it again into a
 * scratch record and encodes just the fields whose text differs from that. The two must stay in
 * step: a change to how a field is shown also changes when it is written. CheckOwnInfo belongs
 * before the store, which does not test the ID length itself.
 */
#include "core/records/OwnInfoRecord.h"

#include "core/image/DeviceImage.h"
#include "core/rules/FieldEncoding.h"

#include <algorithm>
#include <cstdio>

namespace dialmap {

namespace {

// Clamped because span::first with more than size() elements is undefined behaviour. As a template
// it serves both read-only and writable spans.
template <typename Span> auto Head(Span field, size_t n) {
    return field.first(std::min(field.size(), n));
}

size_t NameLength(const DeviceImage& image) {
    return layout::Count(image.layout().ownNameLen);
}
size_t NumberBytes(const DeviceImage& image) {
    return layout::Count(image.layout().ownNumberBytes);
}

// A field without an end nibble reads as empty text: 12 3F gives "123", while 12 34 gives "".
std::string NumberText(std::span<const uint8_t> packed) {
    std::string text;
    if (!UnpackNumber(packed, kUnpackPlain, text, false))
        text.clear();
    return text;
}

// SET is an output that the caller must copy into the record's flag. A cleared number becomes flag
// 0 with all bytes 0xFF, so no old digits stay behind the flag.
void StoreNumber(const std::string& text, uint32_t& set, std::span<uint8_t> field) {
    if (text.empty()) {
        set = 0;
        std::fill(field.begin(), field.end(), uint8_t(0xFF));
    } else {
        set = 1;
        PackNumber(text, field, 1);
    }
}

// Guards the accesses below: an item shorter than its record is passed over instead of being read
// past its end.
bool HasRecord(const DeviceImage& image, int id, size_t size) {
    return image.item(id).size() >= size;
}

} // namespace

OwnInfoLimits OwnInfoInputLimits(const DeviceLimits& limits) {
    OwnInfoLimits result;
    // One less than the device limit, but not below 0: a limit of 17 gives 16, and a limit of 0
    // stays 0.
    result.nameBytes = std::max(limits.ownNameLen - 1, 0);
    result.numberChars = std::max(limits.ownNumberDigits - 1, 0);
    return result;
}

void PrepareOwnInfo(const DeviceImage& image, OwnInfoRecord& record) {
    record.permitNumbers.assign(image.permitNumberCount(), std::string());
    record.permitIds.assign(image.permitIdCount(), std::string());
    record.permitNumbers2.assign(image.permitNumber2Count(), std::string());
    // ShowOwnInfo goes by this flag, not by the list sizes, since a list may rightly have no
    // entries.
    record.listsAllocated = true;
}

void ReleaseOwnInfo(OwnInfoRecord& record) {
    record.permitNumbers.clear();
    record.permitIds.clear();
    record.permitNumbers2.clear();
    record.listsAllocated = false;
}

void ShowOwnInfo(const DeviceImage& image, OwnInfoRecord& record) {
    record.name.clear();
    record.name2.clear();
    record.number1.clear();
    record.number2.clear();
    record.ownId.clear();
    record.remoteSwitch = "00";
    if (!image.hasItems())
        return;
    // Lists that are already allocated keep their size; the loops below stop at the shorter of
    // list and image.
    if (!record.listsAllocated)
        PrepareOwnInfo(image, record);

    const int charSet = int(image.charSetRow());
    const size_t nameLen = NameLength(image);
    // Each pass overwrites the names, so the last own-name record decides what is shown, and if it
    // is unset both names end up empty.
    for (size_t i = 0; i < image.ownCount(); ++i) {
        const ConstOwnNameRef own = image.ownName(i);
        if (own.set() == 1) {
            record.name = UnpackName(Head(own.name(), nameLen), charSet);
            record.name2 = UnpackName(Head(own.name2(), nameLen), charSet);
        } else {
            record.name.clear();
            record.name2.clear();
        }
    }

    if (HasRecord(image, IMG_OWN_NUMBER, layout::OwnNumberSize(image.layout()))) {
        const ConstOwnNumberRef numbers = image.ownNumber();
        const size_t bytes = NumberBytes(image);
        if (numbers.set1() == 1)
            record.number1 = NumberText(Head(numbers.number1(), bytes));
        if (numbers.set2() == 1)
            record.number2 = NumberText(Head(numbers.number2(), bytes));
    }

    if (HasRecord(image, IMG_OWN_ID, 8) && image.ownId(0).set() == 1)
        record.ownId = UnpackCode(image.ownId(0).code());

    for (size_t i = 0; i < record.permitNumbers.size() && i < image.permitNumberCount(); ++i) {
        const auto permit = image.permitNumber(i);
        record.permitNumbers[i] = permit.set() == 1 ? NumberText(permit.number()) : std::string();
    }
    for (size_t i = 0; i < record.permitNumbers2.size() && i < image.permitNumber2Count(); ++i) {
        const auto permit = image.permitNumber2(i);
        record.permitNumbers2[i] = permit.set() == 1 ? NumberText(permit.number()) : std::string();
    }
    for (size_t i = 0; i < record.permitIds.size() && i < image.permitIdCount(); ++i) {
        const auto permit = image.permitId(i);
        record.permitIds[i] = permit.set() == 1 ? UnpackCode(permit.code()) : std::string();
    }

    if (HasRecord(image, IMG_REMOTE_SW, 1)) {
        char text[8];
        // At least two digits: 5 is shown as "05". StoreOwnInfo compares with this text, so the
        // format must match its normalised form.
        std::snprintf(text, sizeof text, "%02d", int(image.item(IMG_REMOTE_SW)[0]));
        record.remoteSwitch = text;
    }
}

bool CheckOwnInfo(const OwnInfoRecord& record, OwnInfoField* bad) {
    if (record.ownId.empty() || record.ownId.size() == 4)
        return true;
    if (bad)
        *bad = OwnInfoField::OwnId;
    return false;
}

void StoreOwnInfo(OwnInfoRecord& record, DeviceImage& image) {
    if (!image.hasItems())
        return;
    // What the screen showed of the image: a field whose text is still the same is left as the
    // device stored it, so that bytes its text form cannot hold (national codes, the
    // double-byte name in the single-byte interface, unused bytes) survive an Apply.
    OwnInfoRecord shown;
    // The scratch record has no lists yet, so ShowOwnInfo sizes them from this image.
    ShowOwnInfo(image, shown);

    const int charSet = int(image.charSetRow());
    const size_t nameLen = NameLength(image);
    const bool noName = record.name.empty() && record.name2.empty();
    // With both names unchanged the loop is not entered, so flags and bytes stay as they are.
    // Otherwise it visits each own-name record, not just the one that was shown.
    const bool namesChanged = record.name != shown.name || record.name2 != shown.name2;
    for (size_t i = 0; namesChanged && i < image.ownCount(); ++i) {
        const OwnNameRef own = image.ownName(i);
        const auto first = Head(own.name(), nameLen);
        const auto second = Head(own.name2(), nameLen);
        if (noName) {
            own.setSet(0);
            std::fill(first.begin(), first.end(), uint8_t(0));
            std::fill(second.begin(), second.end(), uint8_t(0));
            continue;
        }
        // Read before setSet(1) overwrites it. An unset record is shown as empty whatever its
        // bytes are, so both names are written then; an unchanged empty name2 would otherwise
        // leave stale bytes that the flag now makes visible.
        const bool wasSet = own.set() == 1;
        own.setSet(1);
        if (record.name != shown.name || !wasSet)
            PackName(record.name, first, charSet);
        // The second name is double-byte text: national codes do not apply to its bytes.
        if (record.name2 != shown.name2 || !wasSet)
            PackName(record.name2, second, charSet, true);
    }

    if (HasRecord(image, IMG_OWN_NUMBER, layout::OwnNumberSize(image.layout()))) {
        const OwnNumberRef numbers = image.ownNumber();
        const size_t bytes = NumberBytes(image);
        uint32_t set = 0;
        if (record.number1 != shown.number1) {
            StoreNumber(record.number1, set, Head(numbers.number1(), bytes));
            numbers.setSet1(set);
        }
        if (record.number2 != shown.number2) {
            StoreNumber(record.number2, set, Head(numbers.number2(), bytes));
            numbers.setSet2(set);
        }
    }

    if (HasRecord(image, IMG_OWN_ID, 8) && record.ownId != shown.ownId) {
        const CodeRecordRef id = image.ownId(0);
        id.setSet(1);
        id.setCode(record.ownId.empty() ? uint16_t(0) : PackCode(record.ownId, 0));
    }

    for (size_t i = 0; i < record.permitNumbers.size() && i < image.permitNumberCount(); ++i) {
        // The bound on the shown list keeps the comparison in range; an entry without a shown
        // counterpart counts as changed.
        if (i < shown.permitNumbers.size() && record.permitNumbers[i] == shown.permitNumbers[i])
            continue;
        const PermitNumberRef permit = image.permitNumber(i);
        uint32_t set = 0;
        StoreNumber(record.permitNumbers[i], set, permit.number());
        permit.setSet(set);
    }
    for (size_t i = 0; i < record.permitNumbers2.size() && i < image.permitNumber2Count(); ++i) {
        if (i < shown.permitNumbers2.size() && record.permitNumbers2[i] == shown.permitNumbers2[i])
            continue;
        const PermitNumberRef permit = image.permitNumber2(i);
        uint32_t set = 0;
        StoreNumber(record.permitNumbers2[i], set, permit.number());
        permit.setSet(set);
    }
    for (size_t i = 0; i < record.permitIds.size() && i < image.permitIdCount(); ++i) {
        if (i < shown.permitIds.size() && record.permitIds[i] == shown.permitIds[i])
            continue;
        const CodeRecordRef permit = image.permitId(i);
        const std::string& text = record.permitIds[i];
        // A cleared ID takes flag 0 and 0xFFFF, the value that UnpackCode reads as no code.
        permit.setSet(text.empty() ? 0 : 1);
        permit.setCode(text.empty() ? uint16_t(0xFFFF) : PackCode(text, 1));
    }

    if (HasRecord(image, IMG_REMOTE_SW, 1) && record.remoteSwitch != shown.remoteSwitch) {
        int value = 0;
        // Characters other than digits are skipped, and the cap keeps the running value from
        // overflowing int however long the text is.
        for (char c : record.remoteSwitch)
            if (c >= '0' && c <= '9')
                value = std::min(value * 10 + (c - '0'), 0xFFFF);
        image.item(IMG_REMOTE_SW)[0] = uint8_t(value);
    }
    // Brings the caller's record to the form ShowOwnInfo produces: "" becomes "00" and "7" becomes
    // "07".
    if (record.remoteSwitch.empty())
        record.remoteSwitch = "00";
    else if (record.remoteSwitch.size() == 1)
        record.remoteSwitch.insert(0, 1, '0');
}

} // namespace dialmap
