/*
 * Tests texts against the characters, table rows or number ranges allowed for them. Most character
 * tests run through AllBytes, which accepts an empty text and can report how many leading bytes
 * are allowed; the numeric tests run through InRange, which refuses an empty text. The language
 * flag set at construction decides which table rows are used and whether double-byte characters
 * are recognised. CheckTimeOfDay may also rewrite the texts it is given.
 */
#include "core/rules/InputCheck.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/rules/JapaneseText.h"
#include "core/rules/SearchChar.h"
#include "core/strings/StringLibrary.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace dialmap {

namespace {

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// The view leaves out the literal's terminating zero, so a zero byte in the text does not match.
bool IsOneOf(unsigned char c, std::string_view set) {
    return set.find(static_cast<char>(c)) != set.npos;
}

template <typename Allowed>
bool AllBytes(std::string_view text, size_t* allowedPrefix, Allowed allowed) {
    // The cast is needed because char may be signed, and bytes from 0x80 up would then fail the
    // range tests.
    const auto bad = std::find_if_not(
        text.begin(), text.end(), [&](char c) { return allowed(static_cast<unsigned char>(c)); });
    // For the host name "ab?c" this gives 2; when nothing is refused it is the full length.
    if (allowedPrefix)
        *allowedPrefix = static_cast<size_t>(bad - text.begin());
    return bad == text.end();
}

unsigned char AsciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Equality ignoring the case of ASCII letters; the bytes of double-byte characters (Japanese
// interface) are compared as they stand, so a trail byte never matches by case.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b, bool japanese) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size();) {
        // Character boundaries are taken from A alone. That is enough, as a pair must be equal in
        // B before the index moves past it.
        const size_t length = japanese ? CharLength932(a, i) : 1;
        if (length == 2) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
        } else if (AsciiLower(static_cast<unsigned char>(a[i])) !=
                   AsciiLower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
        i += length;
    }
    return true;
}

std::vector<std::string> FirstRows(TableId table, bool japanese) {
    const Language language = japanese ? kLanguageJapanese : kLanguageEnglish;
    std::vector<std::string> rows;
    for (int row = 0; row < 3; ++row)
        rows.push_back(TableRow(table, row, language));
    return rows;
}

bool IsOneOfRows(std::string_view text, std::span<const std::string> rows, bool japanese) {
    // Rows after the third are ignored, and a shorter list is accepted.
    const size_t count = std::min<size_t>(rows.size(), 3);
    for (size_t i = 0; i < count; ++i)
        if (EqualsIgnoringAsciiCase(text, rows[i], japanese))
            return true;
    return false;
}

// A whole decimal number, or nullopt (empty, other characters, or too long to matter).
std::optional<long> DecimalValue(std::string_view text) {
    // Nine digits fit a 32-bit long, while ten may not. Leading zeros count towards the length:
    // "007" gives 7.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (!IsDigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool InRange(std::string_view text, long low, long high) {
    const auto value = DecimalValue(text);
    return value && *value >= low && *value <= high;
}

} // namespace

InputCheck::InputCheck() : japanese_(IsJapaneseInterface()) {}

InputCheck::InputCheck(bool japaneseInterface) : japanese_(japaneseInterface) {}

bool InputCheck::IsFaxNumber(std::string_view text) {
    // A space or hyphen is refused in first place but allowed later: "0-12" passes and "-12"
    // fails.
    if (!text.empty() && (text[0] == ' ' || text[0] == '-'))
        return false;
    return AllBytes(text, nullptr,
                    [](unsigned char c) { return IsDigit(c) || IsOneOf(c, " #*-"); });
}

bool InputCheck::IsFaxNumberNoHyphen(std::string_view text) {
    if (!text.empty() && text[0] == ' ')
        return false;
    return AllBytes(text, nullptr, [](unsigned char c) { return IsDigit(c) || IsOneOf(c, " #*"); });
}

bool InputCheck::IsSearchCharWide(std::string_view text) {
    // The entries are empty or double-byte, so ASCII case never matters.
    return FindSearchCharEntry(text) >= 0;
}

bool InputCheck::IsSpeedName(std::string_view text) const {
    // The temporary rows live until the end of the full expression, so the span made from them
    // stays valid during the call.
    return IsSpeedName(text, FirstRows(TableId::SpeedStr, japanese_));
}

bool InputCheck::IsDialModeName(std::string_view text) const {
    return IsDialModeName(text, FirstRows(TableId::q_dialmode, japanese_));
}

bool InputCheck::IsSpeedName(std::string_view text, std::span<const std::string> speedRows) const {
    return IsOneOfRows(text, speedRows, japanese_);
}

bool InputCheck::IsDialModeName(std::string_view text,
                                std::span<const std::string> dialModeRows) const {
    return IsOneOfRows(text, dialModeRows, japanese_);
}

bool InputCheck::IsMailAddressChars(std::string_view text, size_t* allowedPrefix) {
    // Checks characters, not structure: a text without '@' passes. A tab is allowed, a space is
    // not.
    return AllBytes(text, allowedPrefix, [](unsigned char c) {
        return IsLetter(c) || IsDigit(c) || IsOneOf(c, "\t!#$%&'*+-./=@[]^_`{}");
    });
}

bool InputCheck::IsHostNameChars(std::string_view text, size_t* allowedPrefix) {
    return AllBytes(text, allowedPrefix, [](unsigned char c) {
        return IsLetter(c) || IsDigit(c) || IsOneOf(c, "\t-.");
    });
}

bool InputCheck::HasNoForbiddenChars(std::string_view text, size_t* allowedPrefix) {
    // This is a deny list, so other control bytes and bytes from 0x80 up pass.
    return AllBytes(text, allowedPrefix,
                    [](unsigned char c) { return !IsOneOf(c, "\"'*,/:;<>?\\|"); });
}

bool InputCheck::IsSingleByteNameChars(std::string_view text, size_t* allowedPrefix) {
    return AllBytes(text, allowedPrefix, [](unsigned char c) {
        return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF);
    });
}

bool InputCheck::IsLegalDoubleByte(std::string_view text) const {
    // The size test must come before the indexing. Bytes after the second are not looked at.
    return japanese_ && text.size() >= 2 &&
           IsLegalDoubleByte932(static_cast<unsigned char>(text[0]),
                                static_cast<unsigned char>(text[1]));
}

bool InputCheck::IsHalfWidthKana(std::string_view text) {
    return AllBytes(text, nullptr,
                    [](unsigned char c) { return (c >= 0xA6 && c <= 0xDF) || c == '\t'; });
}

bool InputCheck::IsNameChars(std::string_view text) const {
    for (size_t i = 0; i < text.size();) {
        const size_t length = japanese_ ? CharLength932(text, i) : 1;
        const auto c = static_cast<unsigned char>(text[i]);
        // The index moves on before the test, so i - 1 below is the position of c; that holds
        // because the length is 1 there.
        i += length;
        if (length == 2)
            continue;
        // In the Japanese interface a tab passes through IsHalfWidthKana, and 0xA1 to 0xA5 are
        // refused as single bytes. Otherwise a tab is refused and bytes from 0x80 up pass.
        const bool ok = japanese_
                            ? (c >= 0x20 && c <= 0x7E) || IsHalfWidthKana(text.substr(i - 1, 1))
                            : c >= 0x20 && c != 0x7F;
        if (!ok)
            return false;
    }
    return true;
}

// An empty text passes, so a caller that needs a number must test for that itself.
bool InputCheck::IsDigitsOnly(std::string_view text) {
    return AllBytes(text, nullptr, [](unsigned char c) { return IsDigit(c); });
}

bool IsEncKeyNoInRange(std::string_view text, int firstKeyNo, int keyCount) {
    // Both ends are inclusive: first 1 and count 32 allow 1 to 32. With a count of 0 the upper end
    // lies below the lower one and nothing passes.
    return InRange(text, firstKeyNo, static_cast<long>(firstKeyNo) + keyCount - 1);
}

bool IsEncKeyNoInRange(std::string_view text, const DeviceLimits& limits) {
    // A count of 4 allows 1 to 4 with encryption support and 0 to 3 without.
    return IsEncKeyNoInRange(text, limits.encryptionSupported ? 1 : 0, limits.encKeyCount);
}

// Answers -1 when the time is accepted, 1 for a bad hour and 2 for a bad minute, testing the hour
// first. An empty hour is accepted and clears the minute.
int32_t CheckTimeOfDay(std::string& hour, std::string& minute) {
    if (hour.empty()) {
        minute.clear();
        return -1;
    }
    // Happens before the range tests, so the minute becomes "0" even when the hour is then
    // refused, as with "25" and "".
    if (minute.empty())
        minute.assign(1, '0'); // not = "0": GCC 12 warns falsely (-Wrestrict) on that form
    if (!InRange(hour, 0, 23))
        return 1;
    if (!InRange(minute, 0, 59))
        return 2;
    return -1;
}

} // namespace dialmap
