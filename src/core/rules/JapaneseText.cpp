/*
 * Splits CP932 byte strings into characters and folds a text's first character to the form used
 * for searching. Character lengths follow two different tests: CharLength932 asks a table of
 * defined pairs, built on first use from the code page's decoder, while CharBytes and CutToBytes
 * go by the lead byte. FoldFirstChar takes one character through Unicode, folds it there with
 * FoldChar and converts it back.
 */
#include "core/rules/JapaneseText.h"

#include "core/platform/CodePage.h"

#include <QStringDecoder>
#include <array>
#include <bitset>

namespace dialmap {

namespace {

constexpr int kTrailCount = 256;

// The code page's decoder gives U+FFFD or the substitute U+001A for bytes it does not define.
bool IsDecodedCharacter(const QString& text) {
    return text.size() == 1 && text[0] != QChar::ReplacementCharacter && text[0] != QChar(0x1A);
}

// One bit per lead/trail pair, filled once from the code page's own decoder.
std::bitset<256 * kTrailCount> BuildLegalPairs() {
    std::bitset<256 * kTrailCount> legal;
    // Stateless decoding keeps one pair from influencing the next.
    QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte932(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            // The decoder's error flag sticks, so the decoded character itself tells.
            const QString text = decoder.decode(QByteArrayView(bytes, 2));
            // The bit index is the pair read as a 16-bit number: 0x82 0xA0 sets bit 0x82A0.
            if (IsDecodedCharacter(text))
                legal.set(lead * kTrailCount + trail);
        }
    }
    return legal;
}

// Full-width katakana (or punctuation) for the half-width katakana U+FF61 to U+FF9F.
constexpr std::array<char16_t, 63> kHalfToFullKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};

// The order of steps matters. Upper-casing precedes the widening, so "a" becomes U+0041 and then
// U+FF21. Half-width katakana is widened before the shift to hiragana: U+FF71 takes table entry
// 16, U+30A2, and ends as U+3042.
char16_t FoldChar(char16_t c) {
    c = QChar(c).toUpper().unicode();
    if (c >= 0x21 && c <= 0x7E)
        return static_cast<char16_t>(c + 0xFEE0); // ASCII to its full-width form
    if (c >= 0xFF61 && c <= 0xFF9F)
        c = kHalfToFullKana[c - 0xFF61];
    if ((c >= 0x30A1 && c <= 0x30F3) || c == 0x30FD || c == 0x30FE)
        return static_cast<char16_t>(c - 0x60); // katakana to hiragana
    return c;
}

bool HasNoSearchForm(unsigned char byte) {
    switch (byte) {
    case ' ':
    case '<':
    case '>':
    case '\\':
    case '$':
    case '^':
    case '`':
        return true;
    default:
        return byte >= '{' && byte <= '~';
    }
}

} // namespace

// The table is built on the first call and kept. Byte values keep the index inside the bitset, and
// a pair outside the scanned ranges answers false.
bool IsLegalDoubleByte932(unsigned char lead, unsigned char trail) {
    static const std::bitset<256 * kTrailCount> legal = BuildLegalPairs();
    return legal.test(lead * kTrailCount + trail);
}

// An undefined pair counts as a single byte, so a loop that adds this length still moves forward
// on malformed text.
size_t CharLength932(std::string_view text, size_t pos) {
    if (pos >= text.size())
        return 0;
    if (pos + 1 < text.size() && IsLegalDoubleByte932(static_cast<unsigned char>(text[pos]),
                                                      static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

// Unlike CharLength932, this does not ask whether the pair is defined: a lead byte with some byte
// after it counts as 2.
size_t CharBytes(std::string_view text, size_t pos, bool japaneseInterface) {
    if (pos >= text.size())
        return 0;
    if (japaneseInterface && pos + 1 < text.size() &&
        IsLeadByte932(static_cast<unsigned char>(text[pos])))
        return 2;
    return 1;
}

std::string CutToBytes(std::string_view text, size_t bytes, bool japaneseInterface) {
    if (text.size() <= bytes)
        return std::string(text);
    size_t end = 0;
    // Two double-byte characters cut to 3 bytes keep 2, because the second would end at 4. TEXT is
    // longer than BYTES here, so reading at END stays in range.
    while (end < bytes) {
        const size_t length =
            japaneseInterface && IsLeadByte932(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + length > bytes)
            break;
        end += length;
    }
    return std::string(text.substr(0, end));
}

std::string FoldFirstChar(std::string_view text, bool japaneseInterface) {
    if (!japaneseInterface || text.empty())
        return {};
    const auto first = static_cast<unsigned char>(text[0]);
    if (HasNoSearchForm(first))
        return {};
    // Both quotes are handled before FoldChar, which would widen them to U+FF02 and U+FF07 instead
    // of the closing marks.
    if (first == '"')
        return "\x81\x68"; // right double quotation mark
    if (first == '\'')
        return "\x81\x66"; // right single quotation mark
    const std::string_view ch = text.substr(0, CharLength932(text, 0));
    const QString decoded = ToUnicode(ch, 932);
    if (!IsDecodedCharacter(decoded))
        return {};
    bool ok = false;
    std::string folded = FromUnicode(QString(QChar(FoldChar(decoded[0].unicode()))), 932, &ok);
    // If the folded form does not exist in CP932, the original bytes are returned.
    return ok ? folded : std::string(ch);
}

std::string FoldFirstChar(std::string_view text) {
    return FoldFirstChar(text, IsJapaneseInterface());
}

} // namespace dialmap
