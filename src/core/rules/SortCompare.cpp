/*
 * Orders byte strings for sorted columns: CompareListTexts settles empty cells itself and hands
 * the rest to CompareNoCase or LocaleCompare by language. LocaleCompare looks each byte up in a
 * class table, built on first use and only read afterwards. In both comparisons the first
 * differing pair decides, and length counts only when one text is a prefix of the other.
 */
#include "core/rules/SortCompare.h"

#include "core/platform/CodePage.h"

#include <QString>
#include <array>

namespace dialmap {

namespace {

// How one code-page byte takes part in the locale comparison: a plain character has a base
// letter or digit (its accents removed) in ASCII; a special one is a symbol, punctuation, space
// or a letter without an ASCII base.
struct CharClass {
    bool special = true;
    unsigned char mapped = 0;
};

using ClassTable = std::array<CharClass, 256>;

ClassTable BuildTable(int codePage) {
    ClassTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        CharClass& entry = table[byte];
        // Byte 0 keeps the default special class and is never converted.
        if (byte == 0)
            continue;
        const QString text = ToUnicode(std::string_view(&raw, 1), codePage);
        QString base;
        // Decomposition splits an accented letter into its base and marks: 0xC9 becomes E plus an
        // acute, the mark is skipped and E is stored. A letter that does not decompose to ASCII
        // stays special.
        for (QChar c : text.normalized(QString::NormalizationForm_D)) {
            if (c.isMark() || c.isPunct() || c.isSymbol() || c.isSpace())
                continue;
            base.append(c);
        }
        if (base.isEmpty() || base.at(0).unicode() >= 0x80)
            continue;
        entry.special = false;
        entry.mapped = static_cast<unsigned char>(base.at(0).unicode());
    }
    return table;
}

const ClassTable& TableFor(int codePage) {
    // The first call builds both tables; every code page other than 1250 uses the 1252 one.
    static const ClassTable latin2 = BuildTable(1250);
    static const ClassTable latin1 = BuildTable(1252);
    return codePage == 1250 ? latin2 : latin1;
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

unsigned char Lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Compares base letter, then case, then raw byte. In 1252, E (0x45) comes before É (0xC9) by raw
// byte, and É before e because its mapped capital E is lower.
int CompareChar(const ClassTable& table, unsigned char a, unsigned char b) {
    const CharClass& ca = table[a];
    const CharClass& cb = table[b];
    if (ca.special && cb.special)
        return Sign(int(a) - int(b));
    if (ca.special != cb.special)
        return ca.special ? 1 : -1;
    if (int d = int(Lower(ca.mapped)) - int(Lower(cb.mapped)))
        return Sign(d);
    if (int d = int(ca.mapped) - int(cb.mapped))
        return Sign(d);
    return Sign(int(a) - int(b));
}

} // namespace

int LocaleCompare(std::string_view a, std::string_view b, int codePage) {
    const ClassTable& table = TableFor(codePage);
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // The unsigned casts keep bytes from 0x80 up from becoming negative table indexes.
        if (int r = CompareChar(table, static_cast<unsigned char>(a[i]),
                                static_cast<unsigned char>(b[i])))
            return r;
    }
    return Sign(int(a.size() > b.size()) - int(a.size() < b.size()));
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int d = int(Lower(static_cast<unsigned char>(a[i]))) -
                      int(Lower(static_cast<unsigned char>(b[i])));
        if (d)
            return Sign(d);
    }
    return Sign(int(a.size() > b.size()) - int(a.size() < b.size()));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

int CompareListTexts(std::string_view a, std::string_view b, bool descending, Language language,
                     int codePage) {
    // Returning before the reversal below keeps empty cells last when descending.
    if (a.empty() || b.empty())
        return a.empty() == b.empty() ? 0 : (a.empty() ? 1 : -1);
    const int result =
        language == kLanguageJapanese ? CompareNoCase(a, b) : LocaleCompare(a, b, codePage);
    return descending ? -result : result;
}

} // namespace dialmap
