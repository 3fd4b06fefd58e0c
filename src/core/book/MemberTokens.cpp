/*
 * Converts member lists between their packed form, one text and separate tokens, and translates
 * tokens to and from entry numbers. A packed list goes through UnpackMemberList and
 * SplitMemberList into a DestinationList, whose tokens DecodeToken or ReferenceOf resolves;
 * JoinMemberList and PackMemberList lead back. The same hex setting has to be used all the way,
 * since it decides both how the two value digits are read and which base their block adds: E910 is
 * dial 266 in hexadecimal numbering and dial 110 in decimal.
 */
#include "core/book/MemberTokens.h"

#include "core/image/DeviceLimits.h"
#include "core/messages/MessageCatalogue.h"
#include "core/rules/FieldEncoding.h"

#include <cstdio>

namespace dialmap {

namespace {

// The four blocks of dial numbers: reference prefix, chain prefix, first dial number of the
// block in hexadecimal and in decimal numbering.
struct DialBlock {
    char reference;
    char chain;
    int hexBase;
    int decimalBase;
};
// The bases must ascend, because BlockToken takes the last one not above the number, and the eight
// prefix characters must stay distinct so that each names one block and one role.
constexpr DialBlock kBlocks[] = {
    {'3', '8', 0, 0},
    {'9', '0', 250, 100},
    {'C', '1', 500, 200},
    {'D', '5', 750, 300},
};
// The highest numbers of the last block: 750 + 250 = 1000 and 300 + 99 = 399.
constexpr int kHexLastDial = 1000;
constexpr int kDecimalLastDial = 399;

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The block a dial or chain prefix character names; nullptr for any other.
const DialBlock* BlockOf(char prefix, bool chain) {
    prefix = Upper(prefix);
    for (const DialBlock& b : kBlocks)
        if ((chain ? b.chain : b.reference) == prefix)
            return &b;
    return nullptr;
}

// The two-character value after the prefix; nullopt unless both are digits of the numbering.
std::optional<int> TokenValue(std::string_view token, bool hex) {
    if (token.size() != 4)
        return std::nullopt;
    if (hex) {
        if (const auto v = HexPairToByte(token.substr(2)))
            return int(*v);
        return std::nullopt;
    }
    const char a = token[2], b = token[3];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

bool HasPrefix(std::string_view token, char second) {
    return token.size() >= 2 && Upper(token[0]) == 'E' && Upper(token[1]) == second;
}

// Tokens that run to the next "E" of the text instead of being four characters.
bool IsOpenToken(std::string_view text) {
    return HasPrefix(text, '4') || HasPrefix(text, 'A') || HasPrefix(text, 'B');
}

// The cast keeps only the low eight bits; callers hold the value to 255 in hexadecimal and 99 in
// decimal, so that it fits two characters.
std::string TwoDigits(int value, bool hex) {
    if (hex)
        return ByteToHexPair(uint8_t(value));
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

std::optional<std::string> BlockToken(int dialNumber, bool hex, bool chain) {
    if (dialNumber < 1 || dialNumber > (hex ? kHexLastDial : kDecimalLastDial))
        return std::nullopt;
    const DialBlock* block = &kBlocks[0];
    // There is no break, so later blocks replace earlier ones. Hexadecimal dial 250 ends in the
    // second block with value 0 and becomes E900, although E3FA decodes to 250 as well; compare
    // dial numbers, not token texts.
    for (const DialBlock& b : kBlocks)
        if (dialNumber >= (hex ? b.hexBase : b.decimalBase))
            block = &b;
    const int value = dialNumber - (hex ? block->hexBase : block->decimalBase);
    return std::string{'E', chain ? block->chain : block->reference} + TwoDigits(value, hex);
}

} // namespace

TokenNumbering NumberingOf(const DeviceLimits& limits) {
    TokenNumbering n;
    n.hex = limits.hexTokenIndex != 0;
    // A negative count cast to size_t would become huge and let every reference pass; as 0 it lets
    // none pass.
    n.abbrCount = limits.abbrCount < 0 ? 0 : size_t(limits.abbrCount);
    n.dialCount = limits.dialCount < 0 ? 0 : size_t(limits.dialCount);
    return n;
}

bool IsChainToken(std::string_view token) {
    return token.size() >= 2 && Upper(token[0]) == 'E' && BlockOf(token[1], true) != nullptr;
}

bool IsPasswordToken(std::string_view token) {
    return HasPrefix(token, 'B');
}

bool IsTypedSubToken(std::string_view token) {
    return HasPrefix(token, 'A');
}

std::optional<int> TokenDialNumber(std::string_view token, bool hex) {
    if (token.size() != 4 || Upper(token[0]) != 'E')
        return std::nullopt;
    const DialBlock* block = BlockOf(token[1], false);
    if (!block)
        block = BlockOf(token[1], true);
    if (!block)
        return std::nullopt;
    const auto value = TokenValue(token, hex);
    if (!value)
        return std::nullopt;
    // There is no range check here: E300 gives 0, which is no dial, and ReferenceOf refuses it.
    return *value + (hex ? block->hexBase : block->decimalBase);
}

TokenReference ReferenceOf(std::string_view token, const TokenNumbering& numbering) {
    TokenReference r;
    if (token.size() != 4 || Upper(token[0]) != 'E')
        return r;
    // Abbreviated entries have no block and no base: the value itself is the index, and 0 is
    // valid, unlike for dials.
    if (Upper(token[1]) == '2') {
        const auto value = TokenValue(token, numbering.hex);
        if (value && size_t(*value) < numbering.abbrCount) {
            r.kind = TokenKind::Abbr;
            r.index = uint32_t(*value);
        }
        return r;
    }
    const bool chain = IsChainToken(token);
    if (!chain && !BlockOf(token[1], false))
        return r;
    const auto number = TokenDialNumber(token, numbering.hex);
    // Value 0 of the first block would be dial 0: no entry.
    if (number && *number >= 1 && size_t(*number - 1) < numbering.dialCount) {
        r.kind = chain ? TokenKind::Chain : TokenKind::Dial;
        r.index = uint32_t(*number - 1);
    }
    return r;
}

DecodedToken DecodeToken(std::string_view token, const TokenNumbering& numbering) {
    DecodedToken d;
    if (HasPrefix(token, '4') || HasPrefix(token, 'B')) {
        d.kind = HasPrefix(token, '4') ? TokenKind::Typed : TokenKind::SubPassword;
        d.second = std::string(token.substr(2));
        return d;
    }
    if (HasPrefix(token, 'A')) {
        d.kind = TokenKind::TypedSub;
        const std::string_view rest = token.substr(2);
        // Keeps the part before the first dash: EA12-345 gives 12. Without a dash, find returns
        // npos and the whole rest is kept.
        d.second = std::string(rest.substr(0, rest.find('-')));
        return d;
    }
    const TokenReference r = ReferenceOf(token, numbering);
    d.kind = r.kind;
    d.index = r.index;
    return d;
}

std::optional<std::string> AbbrToken(int abbrNumber, bool hex) {
    if (abbrNumber < 0 || abbrNumber > (hex ? 255 : 99))
        return std::nullopt;
    return "E2" + TwoDigits(abbrNumber, hex);
}

std::optional<std::string> DialToken(int dialNumber, bool hex) {
    return BlockToken(dialNumber, hex, false);
}

std::optional<std::string> ChainToken(int dialNumber, bool hex) {
    return BlockToken(dialNumber, hex, true);
}

std::string TypedToken(std::string_view faxNumber) {
    // Nothing marks the end of the token, so the number must hold no E or e; SplitTokenViews would
    // cut there.
    return "E4" + std::string(faxNumber);
}

std::string TypedSubToken(std::string_view subAddress, std::string_view faxNumber) {
    return "EA" + std::string(subAddress) + "-" + std::string(faxNumber);
}

std::string PasswordToken(std::string_view password) {
    return "EB" + std::string(password);
}

std::string UnpackMemberList(std::span<const uint8_t> packed, bool hex) {
    std::string text;
    if (hex) {
        UnpackNumber(packed, kUnpackMemberList, text, true);
        return text;
    }
    if (!UnpackNumber(packed, kUnpackPlain, text, false))
        return {};
    // A plain unpack shows nibble E as "+" and the prefix nibbles A to D as " *-#".
    static constexpr std::string_view kSymbols = " *-#";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '+')
            continue;
        text[i] = 'E';
        if (i + 1 < text.size()) {
            // Only the character right after an E is a prefix. "+ 12-345" becomes EA12-345: the
            // blank turns into A, while the dash further on stays a dash.
            const size_t s = kSymbols.find(text[i + 1]);
            if (s != std::string_view::npos)
                text[i + 1] = char('A' + s);
        }
    }
    return text;
}

void PackMemberList(std::string_view text, std::span<uint8_t> dest) {
    PackNumber(text, dest, 1);
}

void DestinationList::erase(size_t at) {
    if (at >= tokens.size())
        return;
    // Has to look at the token before it is erased. Chain tokens are in the count as well; only EB
    // tokens are not.
    if (!IsPasswordToken(tokens[at]))
        --destinationCount;
    tokens.erase(tokens.begin() + std::ptrdiff_t(at));
}

void SplitTokenViews(std::string_view text, std::vector<std::string_view>& tokens) {
    tokens.clear();
    size_t p = 0;
    while (p < text.size()) {
        const std::string_view rest = text.substr(p);
        size_t length = 4;
        if (IsOpenToken(rest)) {
            // Starts at 2 to skip the token's own E and prefix. E301E4555E205 splits into E301,
            // E4555 and E205.
            const size_t next = rest.find_first_of("Ee", 2);
            length = next == std::string_view::npos ? rest.size() : next;
        }
        // The last token ends with the text: a cut-off reference stays as it was read.
        length = std::min(length, rest.size());
        // The views point into TEXT, which must outlive them. Each is at least one character long,
        // so the loop always moves on.
        tokens.push_back(rest.substr(0, length));
        p += length;
    }
}

bool SplitMemberList(std::string_view text, DestinationList& list) {
    list.clear();
    std::vector<std::string_view> views;
    SplitTokenViews(text, views);
    list.tokens.assign(views.begin(), views.end());
    for (const auto& token : list.tokens)
        if (!IsPasswordToken(token))
            ++list.destinationCount;
    // The list is filled completely even when the answer is false.
    return list.tokens.size() <= kMaxListTokens;
}

std::string JoinMemberList(const DestinationList& list) {
    std::string text;
    size_t size = 0;
    for (const auto& t : list.tokens)
        size += t.size();
    text.reserve(size);
    // No separators are needed: splitting keeps every character, so joining an unedited list gives
    // its text back.
    for (const auto& t : list.tokens)
        text += t;
    return text;
}

} // namespace dialmap
