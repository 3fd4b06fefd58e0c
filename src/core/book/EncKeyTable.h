#pragma once

#include "core/image/ImageRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The encryption keys of an image as editable texts. A key is secret: it is kept exact here and
// shown only masked.
namespace dialmap {

class DeviceImage;
struct DeviceLimits;

// Bytes of the packed key field of an IMG_ENC_KEY record.
inline constexpr size_t kEncKeyBytes = 9;

// The number of key record 0: 1 on devices with encryption support, else 0.
int32_t FirstKeyNumber(const DeviceLimits& limits);

// The text of a key record: empty for a record that is not registered, else the first DIGITS
// nibbles of the key field as hexadecimal digits (every nibble counts, F included).
std::string ReadKeyText(ConstEncKeyRef record, int32_t digits);

// Whether KEY_NUMBER designates a registered key record of IMAGE. Numbers below the first key
// number or beyond the image's key records are not registered.
bool IsKeyRegistered(const DeviceImage& image, int64_t keyNumber);
// The same for a typed key number ("%02d" text); a text that is no decimal number is not
// registered.
bool IsKeyRegistered(const DeviceImage& image, std::string_view keyNumber);

// Whether TEXT is a whole key: exactly DIGITS hexadecimal digits (upper case).
bool IsCompleteKey(std::string_view text, int32_t digits);

// Each character of TEXT as an asterisk.
std::string MaskedKey(std::string_view text);

// The working copy of IMG_ENC_KEY.
class EncKeyTable {
public:
    // Record i: the key text (empty: not registered).
    std::vector<std::string> keys;
    int32_t firstNumber = 1;
    int32_t digits = 16;

    size_t count() const { return keys.size(); }
    // "%02d" of the key number of record I.
    std::string numberText(size_t i) const;
    // The record that a key number text designates; nullopt for a text that is no number or
    // designates no record.
    std::optional<size_t> recordOf(std::string_view numberText) const;
    bool registered(size_t i) const { return i < keys.size() && !keys[i].empty(); }

    // The key texts and the records as read are overwritten when the table lets them go.
    EncKeyTable() = default;
    EncKeyTable(const EncKeyTable&) = default;
    EncKeyTable& operator=(const EncKeyTable& other);
    ~EncKeyTable() { Wipe(); }
    void Wipe();

private:
    friend void LoadEncKeys(const DeviceImage&, EncKeyTable&);
    friend void WriteEncKeys(const EncKeyTable&, DeviceImage&);
    // The record as read: a key whose text did not change is written back byte for byte.
    struct Original {
        uint32_t registered = 0;
        std::array<uint8_t, kEncKeyBytes> bytes{};
        std::string text;
    };
    std::vector<Original> original_;
};

// Image to table (an image without IMG_ENC_KEY storage gives an empty table).
void LoadEncKeys(const DeviceImage& image, EncKeyTable& table);
// Table to image: a changed key is written registered and packed, an emptied one free (all key
// bytes 0xFF); an unchanged key keeps its bytes. Records beyond the image's count are passed
// over.
void WriteEncKeys(const EncKeyTable& table, DeviceImage& image);

// A decimal number of at most four digits; nullopt for anything else.
std::optional<int> DecimalNumber(std::string_view text);

} // namespace dialmap
