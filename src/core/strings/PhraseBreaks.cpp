#include "core/strings/PhraseBreaks.h"

#include <QList>
#include <string>
#include <string_view>

namespace dialmap {

namespace {

constexpr char32_t kWordJoiner = 0x2060;

bool IsJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF)       // punctuation, hiragana, katakana
           || (c >= 0x3400 && c <= 0x9FFF)    // kanji
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility kanji
           || (c >= 0xFF00 && c <= 0xFFEF)    // full-width and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFF); // kanji outside the basic plane
}

// A line may break after these (the end of a clause or sentence, a closing bracket) and before
// these (an opening bracket).
constexpr std::u32string_view kPhraseEnds = U"、。，．・！？）」』】〕〉》)]!?,.:;：；｡､｣";
constexpr std::u32string_view kPhraseStarts = U"（「『【〔〈《([｢";

bool EndsPhrase(char32_t c) {
    return kPhraseEnds.find(c) != std::u32string_view::npos;
}

bool StartsPhrase(char32_t c) {
    return kPhraseStarts.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == kWordJoiner;
}

} // namespace

QString KeepPhrasesTogether(const QString& text) {
    const QList<uint> chars = text.toUcs4();
    bool anyJapanese = false;
    for (uint c : chars)
        anyJapanese = anyJapanese || IsJapanese(c);
    if (!anyJapanese)
        return text;
    std::u32string out;
    out.reserve(size_t(chars.size()) * 2);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (i > 0) {
            const char32_t before = chars[i - 1];
            if ((IsJapanese(before) || IsJapanese(c)) && !IsSpace(before) && !IsSpace(c) &&
                !EndsPhrase(before) && !StartsPhrase(c))
                out.push_back(kWordJoiner);
        }
        out.push_back(c);
    }
    return QString::fromStdU32String(out);
}

QString WithoutPhraseJoiners(const QString& text) {
    QString out = text;
    out.remove(QChar(char16_t(kWordJoiner)));
    return out;
}

} // namespace dialmap
