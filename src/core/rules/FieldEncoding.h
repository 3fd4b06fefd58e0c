#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Conversions between the device forms of fields (packed nibbles, four-character codes, name
// bytes with national-character codes) and their text forms. All functions are pure; those that
// depend on a device switch take it as a parameter; PackName has a convenience overload that
// reads the process-wide interface language.
namespace dialmap {

// Modes of UnpackNumber.
constexpr int kUnpackPlain = 0;
constexpr int kUnpackMemberList = 6;
constexpr int kUnpackMemberList2 = 7;
constexpr int kUnpackHex = 8;

// Packs TEXT into DEST: one nibble a character (digits, space, * - # +, A to F), then one or two
// 0xF nibbles so that the number ends on a whole byte; the rest of DEST is 0xFF. An empty text
// fills DEST with 0xFF when emptyFill is 1, else with 0x00. Never writes past DEST: a text longer
// than 2n − 1 characters is cut. Characters outside the nibble table are skipped.
void PackNumber(std::string_view text, std::span<uint8_t> dest, int emptyFill);

// Unpacks a packed number. Mode kUnpackHex gives 0-9 A-F, modes kUnpackMemberList(2) read
// member-list references (while hexTokenIndex is set), every other mode is a plain number.
// Answers false and leaves TEXT untouched when a plain or hexadecimal number has no end nibble;
// a member list without an end gives the empty text (and true).
bool UnpackNumber(std::span<const uint8_t> packed, int mode, std::string& text, bool hexTokenIndex);

// Four-character codes in 16 bits (0xFFFF = no code) and in the middle 16 bits of 32 bits
// (all bits set = no code). A text that is not exactly four nibble-table characters packs to the
// "no code" value when emptyFill is 1, else to 0.
uint16_t PackCode(std::string_view text, int emptyFill);
std::string UnpackCode(uint16_t code);
uint32_t PackCodeMid(std::string_view text, int emptyFill);
std::string UnpackCodeMid(uint32_t code);

// The first COUNT nibbles of BYTES, high nibble first, as 0-9 A-F (at most 2 × size nibbles).
std::string NibblesToHex(std::span<const uint8_t> bytes, size_t count);

// Two hexadecimal characters (first one high) to a byte; nullopt unless TEXT starts with two
// hexadecimal digits (lower case is accepted as well).
std::optional<uint8_t> HexPairToByte(std::string_view text);
std::string ByteToHexPair(uint8_t value);

// National characters of device name text: codes 1 to 16 stand for the sixteen characters of the
// row chosen by the device's character-set index. An index outside 0..22 uses row 0.
constexpr int kCharSetRows = 23;
// The byte (Windows Western code page) that CODE (1..16) stands for in row CHARSET; 0 otherwise.
uint8_t NationalChar(int charSet, int code);
// Whether BYTE is one of the national characters of row 0 (; ? [ ] % ! @ =).
bool IsNationalChar(uint8_t byte);

// Writes TEXT into the name FIELD, zero-padded. A text longer than the field is cut after its
// last character that fits whole (a double-byte character is never split); an empty text leaves
// the field all zero. Outside the Japanese interface the national characters of the row become
// their codes.
void PackName(std::string_view text, std::span<uint8_t> field, int charSet, bool japaneseInterface);
void PackName(std::string_view text, std::span<uint8_t> field, int charSet);
// The text of a name FIELD (up to its first zero byte) with codes 1..16 turned into characters.
std::string UnpackName(std::span<const uint8_t> field, int charSet);

} // namespace dialmap
