/*
 * Finds the first character a field may not hold, and cleans text by deleting such characters one
 * at a time. FindBadPosition picks the rule for the field's kind, and the rule answers with a byte
 * position and length, or nothing when the text is valid. FilterEditText erases that range, and
 * RemoveBadChars repeats it, rescanning from the start. FilterFieldText does the whole job for Qt
 * text: convert to the interface code page, filter, then cut to the byte limit. The interface
 * language and the device's name rule reach the rules through the context.
 */
#include "core/rules/InputRules.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"
#include "core/rules/InputCheck.h"
#include "core/rules/JapaneseText.h"

#include <QString>

namespace dialmap {

namespace {

using Result = std::optional<BadChar>;

// Bytes are compared as unsigned: where plain char is signed, a byte such as 0x81 would be
// negative and miss the range tests.
unsigned char At(std::string_view text, size_t i) {
    return static_cast<unsigned char>(text[i]);
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsOneOf(unsigned char c, std::string_view set) {
    return set.find(static_cast<char>(c)) != set.npos;
}

// A double-byte character that a name may hold: everything but the unit and symbol cells of row
// 0x87 and the rows from lead byte 0xEB on.
bool IsAllowedDoubleByteName(unsigned char lead, unsigned char trail) {
    if (lead >= 0xEB)
        return false;
    if (lead != 0x87)
        return true;
    // Within row 0x87, trail 0x40 passes and 0x5F is refused; the gaps between the ranges, such as
    // 0x76 to 0x7D, pass too.
    const bool bad = (trail >= 0x5F && trail <= 0x75) || trail == 0x7E ||
                     (trail >= 0x80 && trail <= 0x81) || (trail >= 0x85 && trail <= 0x89) ||
                     (trail >= 0x8D && trail <= 0x9C);
    return !bad;
}

// Judges each byte alone.
template <typename Allowed> Result FirstBadByte(std::string_view text, Allowed allowed) {
    for (size_t i = 0; i < text.size(); ++i)
        if (!allowed(At(text, i)))
            return BadChar{i, 1};
    return std::nullopt;
}

// Judges character by character: LENGTH 2 for a legal double-byte character of the Japanese
// interface, else 1. ALLOWED gets the position and the length.
template <typename Allowed>
Result FirstBadChar(std::string_view text, bool japanese, Allowed allowed) {
    for (size_t i = 0; i < text.size();) {
        // A lead byte without a legal trail arrives with length 1, so a rule that must refuse it
        // has to look at the byte itself.
        const size_t length = japanese ? CharLength932(text, i) : 1;
        if (!allowed(i, length))
            return BadChar{i, length};
        i += length;
    }
    return std::nullopt;
}

// Kinds 8, 13, 14 and 16 of the Japanese interface: the first lead byte is bad with its trail.
Result FirstLeadByte(std::string_view text) {
    // The scan stops at the first lead byte, so it cannot mistake a trail byte for the start of a
    // character.
    for (size_t i = 0; i < text.size(); ++i)
        if (IsLeadByte932(At(text, i)))
            return BadChar{i, CharLength932(text, i)};
    return std::nullopt;
}

// Accepts digits and capital A to F. Lower case is refused, not converted: "1a" gives position 1,
// length 1.
Result HexadecimalRule(std::string_view text, bool japanese) {
    return FirstBadChar(text, japanese, [&](size_t i, size_t length) {
        const unsigned char c = At(text, i);
        return length == 1 && !(japanese && IsLeadByte932(c)) &&
               (IsDigit(c) || (c >= 'A' && c <= 'F'));
    });
}

// Lead bytes are looked for first, so that in the Japanese interface a double-byte character is
// reported whole and what CHECK finds afterwards is a single byte. The length of the allowed
// prefix is also the position of the first bad byte: for a host name "a_b" the prefix is 1, so the
// underscore at position 1 is reported.
template <typename CharsCheck>
Result AddressRule(std::string_view text, bool japanese, CharsCheck check) {
    if (japanese)
        if (Result lead = FirstLeadByte(text))
            return lead;
    size_t prefix = 0;
    if (check(text, &prefix))
        return std::nullopt;
    return BadChar{prefix, 1};
}

Result NoForbiddenRule(std::string_view text, bool japanese) {
    // Every byte is judged, also the trail byte of a double-byte character; the character is
    // then removed whole so that no half character stays behind.
    return FirstBadChar(text, japanese, [&](size_t i, size_t length) {
        // The pair 0x83 0x5C is one katakana character, but its trail byte equals a backslash, so
        // the result is position 0, length 2.
        return InputCheck::HasNoForbiddenChars(text.substr(i, length));
    });
}

// Besides the comma, the Japanese interface refuses a character that starts with a lead byte; a
// legal pair is reported with length 2.
Result NoCommaRule(std::string_view text, bool japanese) {
    return FirstBadChar(text, japanese, [&](size_t i, size_t) {
        const unsigned char c = At(text, i);
        return c != ',' && !(japanese && IsLeadByte932(c));
    });
}

bool IsExtendedNameByte(unsigned char c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF);
}

// Double-byte characters are open to Name alone; StationName shares the single-byte set but
// refuses them. A lead byte without a legal trail fails the byte test, since CP932 lead bytes lie
// outside both of its ranges.
Result ExtendedNameRule(std::string_view text, InputKind kind, bool japanese) {
    return FirstBadChar(text, japanese, [&](size_t i, size_t length) {
        if (length == 2)
            return kind == InputKind::Name && IsAllowedDoubleByteName(At(text, i), At(text, i + 1));
        return IsExtendedNameByte(At(text, i));
    });
}

// National characters are tested first and so win over the excluded punctuation below. The range
// ends at 0x7A, which leaves out { | } ~.
bool IsBasicNameByte(unsigned char c, bool japanese) {
    if (IsNationalChar(c))
        return true;
    if (c >= 0x20 && c <= 0x7A && !IsOneOf(c, "!$%;<=>?@[\\]^`"))
        return true;
    return japanese && c >= 0xA6 && c <= 0xDF;
}

Result BasicNameRule(std::string_view text, bool japanese) {
    return FirstBadChar(text, japanese, [&](size_t i, size_t length) {
        if (length == 2)
            return IsAllowedDoubleByteName(At(text, i), At(text, i + 1));
        return IsBasicNameByte(At(text, i), japanese);
    });
}

// Works from a list of allowed characters and takes no double-byte character, unlike the basic
// rule for Name.
Result BasicStationNameRule(std::string_view text, bool japanese) {
    return FirstBadChar(text, japanese, [&](size_t i, size_t length) {
        const unsigned char c = At(text, i);
        if (length == 2 || (japanese && IsLeadByte932(c)))
            return false;
        return IsNationalChar(c) || IsLetter(c) || IsDigit(c) || IsOneOf(c, " \"#&'()*+,-./:_;") ||
               (japanese && c >= 0xA6 && c <= 0xDF);
    });
}

bool StartsWithDoubleByteSpace(std::string_view text) {
    return text.size() >= 2 && At(text, 0) == 0x81 && At(text, 1) == 0x40;
}

// The number-like kinds are left out because their own rules already refuse byte 0x81.
bool HasDoubleByteSpaceRule(InputKind kind) {
    switch (kind) {
    case InputKind::Name:
    case InputKind::StationName:
    case InputKind::MailAddress:
    case InputKind::HostName:
    case InputKind::NoForbiddenChars:
    case InputKind::NoComma:
        return true;
    default:
        return false;
    }
}

} // namespace

NameRule NameRuleOf(const DeviceLimits& limits) {
    return limits.deviceFlag46_4 != 0 ? NameRule::Extended : NameRule::Basic;
}

// Tests run from general to specific: an empty text is valid, then the leading spaces are refused,
// then the kind's own rule decides. A space can therefore be bad at position 0 and still be
// allowed further on, as in the fax number "12 34".
std::optional<BadChar> FindBadPosition(std::string_view text, InputKind kind,
                                       const InputRuleContext& context) {
    if (text.empty())
        return std::nullopt;
    if (text[0] == ' ')
        return BadChar{0, 1};
    const bool japanese = context.japaneseInterface;
    // A single-byte code page has no double-byte space: there 0x81 is a character of its own and
    // the byte after it is judged by the kind's rule, as with every other high byte.
    if (japanese && HasDoubleByteSpaceRule(kind) && StartsWithDoubleByteSpace(text))
        return BadChar{0, 2};

    switch (kind) {
    case InputKind::Name:
        return context.deviceFlag46_4 ? ExtendedNameRule(text, kind, japanese)
                                      : BasicNameRule(text, japanese);
    case InputKind::Digits:
        return FirstBadByte(text, IsDigit);
    case InputKind::FaxNumber:
        // A hyphen is in the fax set below, so its ban as first character needs this separate
        // test.
        if (text[0] == '-')
            return BadChar{0, 1};
        return FirstBadByte(text, [](unsigned char c) { return IsDigit(c) || IsOneOf(c, " #*-"); });
    case InputKind::TelephoneNumber:
        return FirstBadByte(text, [](unsigned char c) { return IsDigit(c) || IsOneOf(c, " +"); });
    case InputKind::Hexadecimal:
        return HexadecimalRule(text, japanese);
    case InputKind::Subaddress:
        return FirstBadByte(text, [](unsigned char c) { return IsDigit(c) || IsOneOf(c, " #*"); });
    case InputKind::StationName:
        return context.deviceFlag46_4 ? ExtendedNameRule(text, kind, japanese)
                                      : BasicStationNameRule(text, japanese);
    case InputKind::MailAddress:
        return AddressRule(text, japanese, InputCheck::IsMailAddressChars);
    case InputKind::HostName:
        return AddressRule(text, japanese, InputCheck::IsHostNameChars);
    case InputKind::NoForbiddenChars:
        return NoForbiddenRule(text, japanese);
    case InputKind::NoComma:
        return NoCommaRule(text, japanese);
    }
    return std::nullopt; // a kind without a rule of its own: only the leading space
}

// When nothing is bad, TEXT stays untouched and the answer is false, which is what ends the loop
// in RemoveBadChars.
bool FilterEditText(std::string& text, InputKind kind, const InputRuleContext& context) {
    const auto bad = FindBadPosition(text, kind, context);
    if (!bad)
        return false;
    text.erase(bad->position, bad->length);
    return true;
}

// Searching again from the start matters because a deletion can give the text a new first
// character. The fax text "- 1" loses its hyphen, then the space that has become the leading one,
// and ends as "1".
std::string RemoveBadChars(std::string_view text, InputKind kind, const InputRuleContext& context) {
    std::string filtered(text);
    // Each step removes at least one byte, so this ends.
    while (FilterEditText(filtered, kind, context)) {
    }
    return filtered;
}

namespace {

// The longest prefix of TEXT of at most MAX bytes that does not split a double-byte character.
size_t BytePrefix(const std::string& text, size_t max, bool doubleByte) {
    // A text that fits is kept whole. Otherwise characters are added while they fit: three
    // double-byte characters with MAX 5 give 4 bytes.
    if (text.size() <= max)
        return text.size();
    size_t end = 0;
    while (end < text.size()) {
        const size_t length = doubleByte ? CharLength932(text, end) : 1;
        if (end + length > max)
            break;
        end += length;
    }
    return end;
}

} // namespace

std::string ToCodePageDroppingUnrepresentable(const QString& text, int codePage) {
    bool ok = false;
    // The whole text is converted in one go first; the slower character loop runs when that
    // reports a failure.
    std::string bytes = FromUnicode(text, codePage, &ok);
    if (ok)
        return bytes;
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is converted as one character, so that its halves are not tried
        // separately.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        bool one = false;
        const std::string ch = FromUnicode(text.mid(i, length), codePage, &one);
        if (one)
            bytes += ch;
        i += length;
    }
    return bytes;
}

// The rules read the bytes produced here, so the context's japaneseInterface has to agree with the
// interface code page.
std::string FilterFieldText(const QString& text, InputKind kind, const InputRuleContext& context,
                            size_t maxBytes, bool* removed) {
    const int codePage = InterfaceCodePage();
    bool representable = true;
    const std::string raw = FromUnicode(text, codePage, &representable);
    std::string bytes = RemoveBadChars(
        representable ? raw : ToCodePageDroppingUnrepresentable(text, codePage), kind, context);
    // Measured before the cut, so that shortening alone does not count as removal. A failed
    // conversion counts by itself, whatever the sizes are.
    if (removed)
        *removed = !representable || bytes.size() != raw.size();
    // Cutting comes after filtering so that bad characters do not use up the limit: "1a2b3" as
    // Digits with a limit of 3 keeps "123".
    if (maxBytes > 0)
        bytes.resize(BytePrefix(bytes, maxBytes, codePage == 932));
    return bytes;
}

} // namespace dialmap
