#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Member lists: the destination lists of group dials, program dials and relay boxes, edited as a
// text of tokens. Every token starts with "E" and a prefix character:
//   E2 + nn        abbreviated dial nn
//   E3/E9/EC/ED nn dial entry in one of four blocks of dial numbers
//   E8/E0/E1/E5 nn chain dial in the same four blocks; stands before the destination it leads to
//   E4 number      typed fax number
//   EA sub-number  typed fax number with a subaddress, always followed by
//   EB password    the subaddress password of the EA token before it
// The two-character value is hexadecimal or decimal by the device's numbering (hexTokenIndex).
namespace dialmap {

struct DeviceLimits;

enum class TokenKind : int {
    None = 0, // unknown prefix, or a reference outside the entries that exist
    Abbr = 1,
    Dial = 2,
    Chain = 3,
    Typed = 8,
    TypedSub = 10,
    SubPassword = 12,
};

inline constexpr uint32_t kNoEntry = 0xFFFF;
// Tokens a list may hold before splitting reports message 35.
inline constexpr size_t kMaxListTokens = 300;

// How references number entries and how many entries exist. A reference whose entry index
// reaches a count decodes as TokenKind::None: values read from files and devices are never used
// as indexes without this check.
struct TokenNumbering {
    bool hex = true;
    size_t abbrCount = std::numeric_limits<size_t>::max();
    size_t dialCount = std::numeric_limits<size_t>::max();
};
TokenNumbering NumberingOf(const DeviceLimits& limits);

struct DecodedToken {
    TokenKind kind = TokenKind::None;
    uint32_t index = kNoEntry; // abbreviated number, or dial index (dial number − 1)
    std::string first;         // EA: empty
    std::string second;        // E4, EB: the rest of the token; EA: the subaddress
    bool isReference() const { return kind == TokenKind::Abbr || kind == TokenKind::Dial; }
};

DecodedToken DecodeToken(std::string_view token, const TokenNumbering& numbering);

// The kind and entry index of a token without its texts (for walks over many lists).
struct TokenReference {
    TokenKind kind = TokenKind::None;
    uint32_t index = kNoEntry;
};
TokenReference ReferenceOf(std::string_view token, const TokenNumbering& numbering);

// By prefix only (no range check).
bool IsChainToken(std::string_view token);
bool IsPasswordToken(std::string_view token); // "EB"
bool IsTypedSubToken(std::string_view token); // "EA"

// Token texts for entries; nullopt when the number has no token in the numbering
// (hexadecimal: abbreviated 0–255, dial 1–1000; decimal: abbreviated 0–99, dial 1–399).
std::optional<std::string> AbbrToken(int abbrNumber, bool hex);
std::optional<std::string> DialToken(int dialNumber, bool hex);  // one-based dial number
std::optional<std::string> ChainToken(int dialNumber, bool hex); // one-based dial number
std::string TypedToken(std::string_view faxNumber);
std::string TypedSubToken(std::string_view subAddress, std::string_view faxNumber);
std::string PasswordToken(std::string_view password);

// The one-based dial number that a dial or chain token's prefix and value stand for;
// nullopt for other tokens or a value that is not two digits of the numbering.
std::optional<int> TokenDialNumber(std::string_view token, bool hex);

// Member-list text of a packed list. Devices with decimal numbering unpack it as a plain number
// (E shows as "+", A to D as " *-#"); the token letters are restored so that both numberings
// give the same token text. A list without an end nibble gives the empty text.
std::string UnpackMemberList(std::span<const uint8_t> packed, bool hex);
// Packs a member-list text into DEST; an empty list fills 0xFF.
void PackMemberList(std::string_view text, std::span<uint8_t> dest);

// Tokens of a member list as a growable array.
struct DestinationList {
    std::vector<std::string> tokens;
    int destinationCount = 0; // tokens other than "EB"
    std::string pendingChain; // the picker's chain waiting for its destination

    int tokenCount() const { return int(tokens.size()); }
    void clear() {
        tokens.clear();
        destinationCount = 0;
    }
    // Removes token `at`, keeping destinationCount.
    void erase(size_t at);
};

// Splits TEXT into tokens: "E4", "EA" and "EB" tokens run to the next "E", every other token
// is four characters, and the last one ends where the text ends. Every token is kept. Answers
// false when the list holds more than kMaxListTokens tokens (a dialog then says message 35).
bool SplitMemberList(std::string_view text, DestinationList& list);
// The same cut, as views into TEXT (replaces the content of TOKENS; no limit).
void SplitTokenViews(std::string_view text, std::vector<std::string_view>& tokens);
std::string JoinMemberList(const DestinationList& list);

} // namespace dialmap
