#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Whole-text checks of the entry dialogs and the import code. Each answers whether a text obeys
// one rule; the caller shows the message or skips the record. Only the checks that depend on the
// interface language use the object's setting; the others are static.
namespace dialmap {

struct DeviceLimits;

class InputCheck {
public:
    InputCheck(); // the process-wide interface language
    explicit InputCheck(bool japaneseInterface);

    static bool IsFaxNumber(std::string_view text);
    static bool IsFaxNumberNoHyphen(std::string_view text);
    // One entry of the search-character table (the empty text included).
    static bool IsSearchCharWide(std::string_view text);
    // One of the first three rows of the string-library table SpeedStr / q_dialmode (in the
    // object's interface language), ignoring ASCII case; or of the rows given.
    bool IsSpeedName(std::string_view text) const;
    bool IsDialModeName(std::string_view text) const;
    bool IsSpeedName(std::string_view text, std::span<const std::string> speedRows) const;
    bool IsDialModeName(std::string_view text, std::span<const std::string> dialModeRows) const;
    // Letters, digits, tab and ! # $ % & ' * + - . / = @ [ ] ^ _ ` { }. ALLOWED_PREFIX receives
    // the length of the text's longest prefix of such characters.
    static bool IsMailAddressChars(std::string_view text, size_t* allowedPrefix = nullptr);
    // Letters, digits, tab, hyphen and period.
    static bool IsHostNameChars(std::string_view text, size_t* allowedPrefix = nullptr);
    // None of " ' * , / : ; < > ? \ |.
    static bool HasNoForbiddenChars(std::string_view text, size_t* allowedPrefix = nullptr);
    // Every byte 0x20 to 0x7E or 0xA1 to 0xDF.
    static bool IsSingleByteNameChars(std::string_view text, size_t* allowedPrefix = nullptr);
    // The first two bytes form a legal double-byte character of the interface code page.
    bool IsLegalDoubleByte(std::string_view text) const;
    // Every byte half-width katakana 0xA6 to 0xDF or a tab.
    static bool IsHalfWidthKana(std::string_view text);
    // The single-byte characters (double-byte ones are skipped) are printable ASCII or
    // half-width katakana in the Japanese interface, and no control character elsewhere.
    bool IsNameChars(std::string_view text) const;
    // Empty or ASCII digits only.
    static bool IsDigitsOnly(std::string_view text);

private:
    bool japanese_;
};

// The name the dialogs use for it.
using CInputCheck = InputCheck;

// Whether TEXT is a decimal key number from FIRST_KEY_NO to FIRST_KEY_NO + KEY_COUNT − 1. A text
// that is not a decimal number is out of range.
bool IsEncKeyNoInRange(std::string_view text, int firstKeyNo, int keyCount);
// With a device's limits: the first key is 1 when encryption is supported, else 0.
bool IsEncKeyNoInRange(std::string_view text, const DeviceLimits& limits);

// Checks a time of day. An empty hour empties the minute and answers -1 (no time); an empty
// minute becomes "0". Answers 1 for an hour outside 0..23, 2 for a minute outside 0..59, else -1.
int32_t CheckTimeOfDay(std::string& hour, std::string& minute);

} // namespace dialmap
