/*
 * Converts field bytes to text and back: numbers packed one nibble a character, four-character
 * codes, and names whose national characters are stored as codes. Numbers and codes are packed
 * through CharToNibble and unpacked through the character tables, so the switch and the tables
 * must agree. A 0xF nibble ends a number, which is why packing starts from 0xFF bytes and keeps
 * one nibble free. Names use one national row in both directions, so PackName and UnpackName need
 * the same charSet to give the text back.
 */
#include "core/rules/FieldEncoding.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/rules/JapaneseText.h"

#include <algorithm>
#include <vector>

namespace dialmap {

namespace {

constexpr uint8_t kEndNibble = 0xF;
// Indexed by nibbles 0 to 0xE. Index 0xF would give the terminating zero, so 0xF must be caught
// before the lookup.
constexpr char kPlainChars[] = "0123456789 *-#+";
constexpr char kHexChars[] = "0123456789ABCDEF";

// Nibble of a packed-number character, or -1 for a character outside the table.
int CharToNibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    switch (c) {
    case ' ':
        return 0xA;
    case '*':
        return 0xB;
    case '-':
        return 0xC;
    case '#':
        return 0xD;
    case '+':
        return 0xE;
    default:
        break;
    }
    // Letters share nibbles with the signs above, so the text form is not unique: "A" packs like a
    // space and reads back as a space in plain mode.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 0xA;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 0xA;
    return -1;
}

// The high nibble comes first: in 12 34, index 2 is 3. The index must stay below twice the size.
uint8_t NibbleAt(std::span<const uint8_t> bytes, size_t index) {
    const uint8_t byte = bytes[index / 2];
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Four nibbles of a code text, or nullopt when the text is not exactly four table characters.
std::optional<uint16_t> CodeNibbles(std::string_view text) {
    if (text.size() != 4)
        return std::nullopt;
    uint16_t value = 0;
    for (char c : text) {
        const int nibble = CharToNibble(c);
        if (nibble < 0)
            return std::nullopt;
        // Earlier characters move up, so the first one ends in the top nibble: "12*#" gives
        // 0x12BD.
        value = static_cast<uint16_t>((value << 4) | nibble);
    }
    return value;
}

std::string CodeText(uint16_t nibbles) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) {
        // Shifts by 12, 8, 4 and 0 take the top nibble first, so 0x12BD gives "12*#".
        const int nibble = (nibbles >> (12 - 4 * i)) & 0xF;
        // 0xF never occurs in a valid code; 'F' packs back to the same nibble.
        text[i] = nibble == 0xF ? 'F' : kPlainChars[nibble];
    }
    return text;
}

// IsTypeChar lists the same set as characters. The two must change together, or MemberListText
// would misread references that MemberListNibbles kept whole.
bool IsTypeNibble(uint8_t nibble) {
    switch (nibble) {
    case 0x0:
    case 0x1:
    case 0x2:
    case 0x3:
    case 0x5:
    case 0x8:
    case 0x9:
    case 0xC:
    case 0xD:
        return true;
    default:
        return false;
    }
}

bool IsTypeChar(char c) {
    return c == '0' || c == '1' || c == '2' || c == '3' || c == '5' || c == '8' || c == '9' ||
           c == 'C' || c == 'D';
}

// Collects the nibbles of a member list up to its end: a reference (0xE and a type nibble) is
// taken whole, so its hexadecimal 0xF nibbles do not end the list.
std::optional<std::vector<uint8_t>> MemberListNibbles(std::span<const uint8_t> packed) {
    const size_t total = packed.size() * 2;
    std::vector<uint8_t> nibbles;
    size_t i = 0;
    while (i < total) {
        const uint8_t nibble = NibbleAt(packed, i);
        // Example: E1 F2 3F holds the reference E1F2, whose F is data, then 3, then the end
        // nibble. An 0xE without a type nibble after it is taken as an ordinary nibble.
        if (nibble == 0xE && i + 1 < total && IsTypeNibble(NibbleAt(packed, i + 1))) {
            const size_t end = std::min(i + 4, total);
            for (; i < end; ++i)
                nibbles.push_back(NibbleAt(packed, i));
            continue;
        }
        if (nibble == kEndNibble)
            return nibbles;
        nibbles.push_back(nibble);
        ++i;
    }
    // No end nibble was found; UnpackNumber turns this into empty text.
    return std::nullopt;
}

std::string MemberListText(const std::vector<uint8_t>& nibbles) {
    std::string text;
    text.reserve(nibbles.size());
    for (uint8_t nibble : nibbles) {
        char c;
        if (nibble <= 9) {
            c = static_cast<char>('0' + nibble);
        } else if (nibble == 0xE) {
            c = 'E';
        } else if (nibble == 0xF) {
            c = 'F';
        } else {
            const size_t n = text.size();
            // Nibbles 0xA to 0xD are hexadecimal letters inside a reference and signs elsewhere,
            // and the text written so far tells which. E, 1, A, B, A gives "E1AB " with a final
            // space, because the last A lies four places after the E.
            const bool inReference = (n >= 1 && text[n - 1] == 'E') ||
                                     (n >= 2 && text[n - 2] == 'E' && IsTypeChar(text[n - 1])) ||
                                     (n >= 3 && text[n - 3] == 'E' && IsTypeChar(text[n - 2]));
            c = inReference ? kHexChars[nibble] : kPlainChars[nibble];
        }
        text.push_back(c);
    }
    return text;
}

// The sixteen national characters of a row: first half (codes 1, 3, ..., 15), second half
// (codes 2, 4, ..., 16). Bytes above 0x7F are in the Windows Western code page.
struct NationalRow {
    uint8_t first[8];
    uint8_t second[8];
};

constexpr NationalRow kRowPlain = {{';', '?', '[', ']', '%', '!', '@', '='},
                                   {';', '?', '[', ']', '%', '!', '@', '='}};
constexpr NationalRow kRow5 = {{0xAA, 0xBA, 0xBF, '?', 0xA1, '!', 0xD1, '='},
                               {0xAA, 0xBA, 0xBF, '?', 0xA1, '!', 0xF1, '='}};
constexpr NationalRow kRow6 = {{0x8C, '?', '[', ']', '%', '!', '@', '='},
                               {0x9C, '?', '[', ']', '%', '!', '@', '='}};
constexpr NationalRow kRow7 = {{0xC4, 0xDC, 0xD6, 0xDF, '%', '!', '@', '='},
                               {0xE4, 0xFC, 0xF6, 0xDF, '%', '!', '@', '='}};
constexpr NationalRow kRow8 = {{0xC8, '?', '[', ']', '%', '!', '@', '='},
                               {0xE8, '?', '[', ']', '%', '!', '@', '='}};
constexpr NationalRow kRow13 = {{0xC5, 0xC9, 0xD8, 0xC6, '%', '?', '@', '='},
                                {0xE5, 0xE9, 0xF8, 0xE6, '%', '?', '@', '='}};
constexpr NationalRow kRowNordic = {{0xC4, 0xC5, 0xD6, 0xD8, 0xC6, '!', '@', '='},
                                    {0xE4, 0xE5, 0xF6, 0xF8, 0xE6, '!', '@', '='}};
constexpr NationalRow kRow17 = {{0xC1, 0xC3, 0xD3, 0xD5, 0xC9, 0xCA, 0xCD, 0xC7},
                                {0xE1, 0xE3, 0xF3, 0xF5, 0xE9, 0xEA, 0xED, 0xE7}};

// The code of BYTE in ROW (the first match in row order decides), or BYTE itself.
uint8_t NationalCode(const NationalRow& row, uint8_t byte) {
    // Searching the first half first gives a byte found in both halves its odd code: 0xDF in row 7
    // packs to 7, though codes 7 and 8 both read as 0xDF. Repacking a name can thus change its
    // stored bytes.
    for (int k = 0; k < 8; ++k)
        if (row.first[k] == byte)
            return static_cast<uint8_t>(2 * k + 1);
    for (int k = 0; k < 8; ++k)
        if (row.second[k] == byte)
            return static_cast<uint8_t>(2 * k + 2);
    return byte;
}

const NationalRow& Row(int charSet) {
    switch (charSet) {
    case 5:
        return kRow5;
    case 6:
        return kRow6;
    case 7:
        return kRow7;
    case 8:
        return kRow8;
    case 13:
        return kRow13;
    case 14:
    case 15:
    case 16:
        return kRowNordic;
    case 17:
        return kRow17;
    default:
        // Rows 0-4, 9-12 and 18-22; an index without a row of its own gets the plain row too.
        return kRowPlain;
    }
}

} // namespace

void PackNumber(std::string_view text, std::span<uint8_t> dest, int emptyFill) {
    if (text.empty()) {
        std::fill(dest.begin(), dest.end(), emptyFill == 1 ? 0xFF : 0x00);
        return;
    }
    // Supplies the end nibble and the padding in advance: "123" in three bytes gives 12 3F FF.
    std::fill(dest.begin(), dest.end(), 0xFF);
    // A size of zero would make the subtraction below wrap round to a huge limit.
    if (dest.empty())
        return;
    // Room for 2n − 1 characters and the end nibble.
    const size_t maxChars = dest.size() * 2 - 1;
    size_t written = 0;
    for (char c : text) {
        if (written == maxChars)
            break;
        // Skipped characters take up no room: "1(2" packs like "12".
        const int nibble = CharToNibble(c);
        if (nibble < 0)
            continue;
        uint8_t& byte = dest[written / 2];
        if (written % 2 == 0)
            byte = static_cast<uint8_t>((nibble << 4) | 0x0F);
        else
            byte = static_cast<uint8_t>((byte & 0xF0) | nibble);
        ++written;
    }
}

bool UnpackNumber(std::span<const uint8_t> packed, int mode, std::string& text,
                  bool hexTokenIndex) {
    const bool memberList = mode == kUnpackMemberList || mode == kUnpackMemberList2;
    // Without hexTokenIndex a member-list mode falls through and is read as a plain number.
    if (memberList && hexTokenIndex) {
        const auto nibbles = MemberListNibbles(packed);
        text = nibbles ? MemberListText(*nibbles) : std::string();
        return true;
    }
    // The bytes 5A BF read as "5AB" in hexadecimal mode and as "5 *" in plain mode.
    const char* chars = mode == kUnpackHex ? kHexChars : kPlainChars;
    std::string out;
    for (size_t i = 0; i < packed.size() * 2; ++i) {
        const uint8_t nibble = NibbleAt(packed, i);
        if (nibble == kEndNibble) {
            text = std::move(out);
            return true;
        }
        out.push_back(chars[nibble]);
    }
    return false;
}

uint16_t PackCode(std::string_view text, int emptyFill) {
    if (const auto nibbles = CodeNibbles(text))
        return *nibbles;
    return emptyFill == 1 ? 0xFFFF : 0;
}

// Zero is a code like others and reads as "0000"; 0xFFFF alone gives the empty text.
std::string UnpackCode(uint16_t code) {
    if (code == 0xFFFF)
        return {};
    return CodeText(code);
}

uint32_t PackCodeMid(std::string_view text, int emptyFill) {
    // "1234" becomes 0x00123400.
    if (const auto nibbles = CodeNibbles(text))
        return static_cast<uint32_t>(*nibbles) << 8;
    return emptyFill == 1 ? 0xFFFFFFFFu : 0;
}

std::string UnpackCodeMid(uint32_t code) {
    if (code == 0xFFFFFFFFu)
        return {};
    // The cast after the shift drops the top byte, so neither outer byte affects the text.
    return CodeText(static_cast<uint16_t>(code >> 8));
}

std::string NibblesToHex(std::span<const uint8_t> bytes, size_t count) {
    // Keeps NibbleAt in range. The bytes 1A 2B with a count of 3 give "1A2".
    count = std::min(count, bytes.size() * 2);
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i)
        text.push_back(kHexChars[NibbleAt(bytes, i)]);
    return text;
}

std::optional<uint8_t> HexPairToByte(std::string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    // CharToNibble would not do here, since it also accepts a space and the signs * - # +.
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    const int high = value(text[0]);
    const int low = value(text[1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<uint8_t>(high << 4 | low);
}

std::string ByteToHexPair(uint8_t value) {
    // The braces build a string of these two characters; 0x0A gives "0A".
    return {kHexChars[value >> 4], kHexChars[value & 0xF]};
}

uint8_t NationalChar(int charSet, int code) {
    // Zero tells UnpackName that the byte is not a national code and is to be kept as it stands.
    if (code < 1 || code > 16)
        return 0;
    const NationalRow& row = Row(charSet);
    // Two neighbouring codes share an index: 3 and 4 both give k = 1, one in each half.
    const int k = (code - 1) / 2;
    return code % 2 == 1 ? row.first[k] : row.second[k];
}

bool IsNationalChar(uint8_t byte) {
    // One half is enough to search, as both halves of the plain row are equal.
    return std::find(std::begin(kRowPlain.first), std::end(kRowPlain.first), byte) !=
           std::end(kRowPlain.first);
}

void PackName(std::string_view text, std::span<uint8_t> field, int charSet,
              bool japaneseInterface) {
    std::fill(field.begin(), field.end(), 0);
    // A text longer than the field keeps its first characters that fit whole: an empty name
    // would lose the entry's identity on the device.
    const std::string fitted = CutToBytes(text, field.size(), japaneseInterface);
    const NationalRow& row = Row(charSet);
    for (size_t i = 0; i < fitted.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(fitted[i]);
        // In the Japanese interface a byte may be half of a double-byte character, which a code in
        // its place would damage. Elsewhere the swap is one byte for one, so the fitted length
        // still holds.
        if (!japaneseInterface)
            byte = NationalCode(row, byte);
        field[i] = byte;
    }
}

void PackName(std::string_view text, std::span<uint8_t> field, int charSet) {
    PackName(text, field, charSet, IsJapaneseInterface());
}

std::string UnpackName(std::span<const uint8_t> field, int charSet) {
    std::string text;
    // A name that fills its field has no zero byte, so the end of the span ends it too; the caller
    // must pass just the name's own bytes.
    for (uint8_t byte : field) {
        if (byte == 0)
            break;
        const uint8_t national = NationalChar(charSet, byte);
        text.push_back(static_cast<char>(national ? national : byte));
    }
    return text;
}

} // namespace dialmap
