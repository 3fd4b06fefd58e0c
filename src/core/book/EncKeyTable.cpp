/*
 * Turns the key records of an image into editable texts and back. LoadEncKeys keeps each record's
 * flag, bytes and text beside the editable copy, and WriteEncKeys compares against them to tell
 * edited keys from untouched ones. Table index and image record run in parallel, while typed key
 * numbers are shifted by the first key number. Key texts and bytes are overwritten before the
 * table gives them up.
 */
#include "core/book/EncKeyTable.h"

#include "core/platform/SecretText.h"

#include "core/image/DeviceImage.h"
#include "core/rules/FieldEncoding.h"

#include <algorithm>
#include <cstdio>

namespace dialmap {

int32_t FirstKeyNumber(const DeviceLimits& limits) {
    return limits.encryptionSupported ? 1 : 0;
}

namespace {

// The key digits the field can hold: two a byte.
size_t KeyDigits(int32_t digits) {
    // Limits the count to 0 to 18, two digits for each of the nine bytes: 16 stays 16, 20 becomes
    // 18, and a negative count becomes 0 before the unsigned conversion.
    return size_t(std::clamp<int32_t>(digits, 0, int32_t(2 * kEncKeyBytes)));
}

} // namespace

std::string ReadKeyText(ConstEncKeyRef record, int32_t digits) {
    if (record.registered() != 1)
        return {};
    return NibblesToHex(record.key(), KeyDigits(digits));
}

// Four digits keep the value at 9999 or less, so the sum cannot overflow. Leading zeros are
// accepted ("07" gives 7); signs and blanks are not.
std::optional<int> DecimalNumber(std::string_view text) {
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsKeyRegistered(const DeviceImage& image, int64_t keyNumber) {
    if (!image.hasItems())
        return false;
    // With a first number of 1, key 1 is record 0 and key 0 gives -1, which the next test rejects.
    const int64_t record = keyNumber - FirstKeyNumber(image.layout());
    if (record < 0 || uint64_t(record) >= image.encKeyCount())
        return false;
    return image.encKey(size_t(record)).registered() == 1;
}

bool IsKeyRegistered(const DeviceImage& image, std::string_view keyNumber) {
    const auto number = DecimalNumber(keyNumber);
    return number && IsKeyRegistered(image, int64_t(*number));
}

bool IsCompleteKey(std::string_view text, int32_t digits) {
    // The test for a positive count matters because all_of holds for an empty text.
    return digits > 0 && text.size() == size_t(digits) && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

std::string MaskedKey(std::string_view text) {
    return std::string(text.size(), '*');
}

std::string EncKeyTable::numberText(size_t i) const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", int(firstNumber + int64_t(i)));
    return buf;
}

// Reverses numberText. A record without a key is found too; registered answers that question.
std::optional<size_t> EncKeyTable::recordOf(std::string_view numberText) const {
    const auto number = DecimalNumber(numberText);
    if (!number || *number < firstNumber || size_t(*number - firstNumber) >= keys.size())
        return std::nullopt;
    return size_t(*number - firstNumber);
}

// Overwrites first, because clear() destroys the strings without erasing their characters.
// firstNumber and digits keep their values.
void EncKeyTable::Wipe() {
    for (std::string& key : keys)
        WipeText(key);
    keys.clear();
    for (Original& original : original_) {
        WipeText(original.text);
        WipeBytes(original.bytes.data(), original.bytes.size());
    }
    original_.clear();
}

EncKeyTable& EncKeyTable::operator=(const EncKeyTable& other) {
    // Without this test, self-assignment would wipe the keys it is about to copy.
    if (this == &other)
        return *this;
    // The old keys are wiped first, since vector assignment may reuse or release their storage
    // without erasing it.
    Wipe();
    keys = other.keys;
    firstNumber = other.firstNumber;
    digits = other.digits;
    original_ = other.original_;
    return *this;
}

void LoadEncKeys(const DeviceImage& image, EncKeyTable& table) {
    table.Wipe();
    if (!image.hasItems())
        return;
    table.firstNumber = FirstKeyNumber(image.layout());
    table.digits = int32_t(KeyDigits(image.layout().encKeyDigits));
    const size_t n = image.encKeyCount();
    // Reserving keeps push_back from reallocating, which could leave characters of short strings
    // in the released block.
    table.keys.reserve(n);
    table.original_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const ConstEncKeyRef record = image.encKey(i);
        auto& original = table.original_[i];
        original.registered = record.registered();
        std::ranges::copy(record.key(), original.bytes.begin());
        original.text = ReadKeyText(record, table.digits);
        table.keys.push_back(original.text);
    }
}

void WriteEncKeys(const EncKeyTable& table, DeviceImage& image) {
    if (!image.hasItems())
        return;
    const size_t n = std::min(table.keys.size(), image.encKeyCount());
    for (size_t i = 0; i < n; ++i) {
        const EncKeyRef record = image.encKey(i);
        const std::string& text = table.keys[i];
        // A key edited and then typed back to its old text counts as unchanged. This also restores
        // a record whose flag is not 1, which reads as empty text.
        if (i < table.original_.size() && table.original_[i].text == text) {
            record.setRegistered(table.original_[i].registered);
            std::ranges::copy(table.original_[i].bytes, record.key().begin());
            continue;
        }
        if (text.empty()) {
            record.setRegistered(0);
            std::ranges::fill(record.key(), uint8_t(0xFF));
        } else {
            record.setRegistered(1);
            PackNumber(text, record.key(), 1);
        }
    }
}

} // namespace dialmap
