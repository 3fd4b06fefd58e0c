/*
 * Translates between search characters, their labels and their numbers. In search-character mode a
 * number is an index into the 113-entry table; otherwise it is a tag group from 0 to 9, whose
 * labels depend on the tag mode. SearchCharLabel turns a number into text and ParseSearchChar
 * reads it back, so both need the same mode arguments. SearchCharFromName instead derives a table
 * index from a name, by folding its first character with FoldFirstChar and looking up the result.
 */
#include "core/rules/SearchChar.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/rules/JapaneseText.h"

#include <array>

namespace dialmap {

namespace {

// Index 0 is empty; 1-46 basic hiragana in dictionary order; 47-72 full-width A-Z; 73-82
// full-width 0-9; 83-112 full-width symbols.
constexpr std::array<std::string_view, kSearchCharCount> kTable = {
    "",         "\x82\xA0", "\x82\xA2", "\x82\xA4", "\x82\xA6", "\x82\xA8", "\x82\xA9", "\x82\xAB",
    "\x82\xAD", "\x82\xAF", "\x82\xB1", "\x82\xB3", "\x82\xB5", "\x82\xB7", "\x82\xB9", "\x82\xBB",
    "\x82\xBD", "\x82\xBF", "\x82\xC2", "\x82\xC4", "\x82\xC6", "\x82\xC8", "\x82\xC9", "\x82\xCA",
    "\x82\xCB", "\x82\xCC", "\x82\xCD", "\x82\xD0", "\x82\xD3", "\x82\xD6", "\x82\xD9", "\x82\xDC",
    "\x82\xDD", "\x82\xDE", "\x82\xDF", "\x82\xE0", "\x82\xE2", "\x82\xE4", "\x82\xE6", "\x82\xE7",
    "\x82\xE8", "\x82\xE9", "\x82\xEA", "\x82\xEB", "\x82\xED", "\x82\xF0", "\x82\xF1", "\x82\x60",
    "\x82\x61", "\x82\x62", "\x82\x63", "\x82\x64", "\x82\x65", "\x82\x66", "\x82\x67", "\x82\x68",
    "\x82\x69", "\x82\x6A", "\x82\x6B", "\x82\x6C", "\x82\x6D", "\x82\x6E", "\x82\x6F", "\x82\x70",
    "\x82\x71", "\x82\x72", "\x82\x73", "\x82\x74", "\x82\x75", "\x82\x76", "\x82\x77", "\x82\x78",
    "\x82\x79", "\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53", "\x82\x54", "\x82\x55",
    "\x82\x56", "\x82\x57", "\x82\x58", "\x81\x4A", "\x81\x4B", "\x81\x75", "\x81\x76", "\x81\x5B",
    "\x81\x45", "\x81\x41", "\x81\x42", "\x81\x51", "\x81\x44", "\x81\x46", "\x81\x43", "\x81\x7C",
    "\x81\x7B", "\x81\x5E", "\x81\x95", "\x81\x66", "\x81\x69", "\x81\x6A", "\x81\x68", "\x81\x96",
    "\x81\x94", "\x81\x47", "\x81\x48", "\x81\x6D", "\x81\x6E", "\x81\x93", "\x81\x49", "\x81\x97",
    "\x81\x81",
};

// Group labels of the tag styles; kana rows: a ka sa ta na ha ma ya, "rawa", "eisuu".
constexpr std::array<std::string_view, kSearchCharGroupCount> kLetterGroups = {
    "ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "ST", "UVW", "XYZ", "NUM."};
constexpr std::array<std::string_view, kSearchCharGroupCount> kKanaRows = {
    "\x82\xA0", "\x82\xA9", "\x82\xB3", "\x82\xBD",         "\x82\xC8",
    "\x82\xCD", "\x82\xDC", "\x82\xE2", "\x82\xE7\x82\xED", "\x89\x70\x90\x94"};
constexpr std::array<std::string_view, kSearchCharGroupCount> kDigits = {"0", "1", "2", "3", "4",
                                                                         "5", "6", "7", "8", "9"};

// First table index of each letter group and of the two kana labels that are no entries.
constexpr std::array<int, kSearchCharGroupCount> kLetterGroupFirst = {47, 50, 53, 56, 59,
                                                                      62, 65, 67, 70, 73};
// These starting points must follow the order of the table: if entries move, this index, the next
// one and the letter group starts have to move too.
constexpr int kRawaFirst = 39;
constexpr int kEisuuFirst = 47;

bool IsHalfWidthDigit(std::string_view text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// Row group (0..9) of a table index under the kana-row grouping.
int KanaRowGroup(int index) {
    if (index == 0)
        return 0;
    if (index >= kSearchCharFirstLetter)
        return 9;
    // The division below assumes rows of five, but the row starting at 36 has three entries.
    // Without this test index 39 would give (39 - 1) / 5 = 7 instead of 8.
    if (index >= 39)
        return 8;
    if (index >= 36)
        return 7;
    return (index - 1) / 5;
}

// Whether LABEL holds the character CH (both CP932, compared character by character).
bool LabelContains(std::string_view label, std::string_view ch) {
    // Stepping by whole characters keeps a trail byte from matching a letter: the last kana label
    // contains byte 0x70, which is also ASCII "p".
    for (size_t i = 0; i < label.size();) {
        const size_t len = IsLeadByte932(static_cast<unsigned char>(label[i])) ? 2 : 1;
        if (label.substr(i, len) == ch)
            return true;
        i += len;
    }
    return false;
}

// Tries the narrowest reading first: a whole label, then the first character inside a label, then
// a digit, then a table entry. INDEX is written on success only.
bool ParseLetterOrKanaGroup(std::string_view text, int& index) {
    // A whole label names its own group ("NUM." would otherwise fall into "MNO").
    for (const auto* labels : {&kLetterGroups, &kKanaRows})
        for (int g = 0; g < kSearchCharGroupCount; ++g)
            if (text == (*labels)[g]) {
                index = g;
                return true;
            }
    // Only the first character counts here, so "Kxyz" lands in group 3 through "JKL". Matching is
    // case-sensitive.
    if (!text.empty()) {
        const size_t len =
            IsLeadByte932(static_cast<unsigned char>(text[0])) && text.size() >= 2 ? 2 : 1;
        const std::string_view first = text.substr(0, len);
        for (const auto* labels : {&kLetterGroups, &kKanaRows})
            for (int g = 0; g < kSearchCharGroupCount; ++g)
                if (LabelContains((*labels)[g], first)) {
                    index = g;
                    return true;
                }
    }
    if (IsHalfWidthDigit(text)) {
        index = 9;
        return true;
    }
    // Catches kana that are not printed on a label: entry 7 gives (7 - 1) / 5 = 1. The empty text
    // matches entry 0 and so gives group 0.
    const int entry = FindSearchCharEntry(text);
    if (entry < 0)
        return false;
    index = KanaRowGroup(entry);
    return true;
}

// An ASCII digit is its own group. A full-width digit gives its distance from the first digit
// entry, so entry 76 gives 3; letters and symbols go to 9, kana and the empty text to 0.
bool ParseDigitGroup(std::string_view text, int& index) {
    if (IsHalfWidthDigit(text)) {
        index = text[0] - '0';
        return true;
    }
    const int entry = FindSearchCharEntry(text);
    if (entry < 0)
        return false;
    if (entry >= kSearchCharFirstDigit && entry < kSearchCharFirstSymbol)
        index = entry - kSearchCharFirstDigit;
    else
        index = entry >= kSearchCharFirstLetter ? 9 : 0;
    return true;
}

// Exact entries come first, then texts that stand for one: "3" becomes 73 + 3 = 76, and "GHI"
// becomes 53, the first letter of its group.
bool ParseTableChar(std::string_view text, int& index) {
    const int entry = FindSearchCharEntry(text);
    if (entry >= 0) {
        index = entry;
        return true;
    }
    if (IsHalfWidthDigit(text)) {
        index = kSearchCharFirstDigit + (text[0] - '0');
        return true;
    }
    for (int g = 0; g < kSearchCharGroupCount; ++g)
        if (text == kLetterGroups[g]) {
            index = kLetterGroupFirst[g];
            return true;
        }
    // The two last kana labels need their own tests; the eight before them are table entries and
    // were found above.
    if (text == kKanaRows[8]) {
        index = kRawaFirst;
        return true;
    }
    if (text == kKanaRows[9]) {
        index = kEisuuFirst;
        return true;
    }
    return false;
}

} // namespace

// An index out of range gives the same empty text as index 0, so the result does not tell them
// apart. The view points at static data and stays valid.
std::string_view SearchCharEntry(int index) {
    if (index < 0 || index >= kSearchCharCount)
        return {};
    return kTable[index];
}

// The empty text is found at index 0, so callers have to test for a negative result to detect a
// miss.
int FindSearchCharEntry(std::string_view text) {
    for (int i = 0; i < kSearchCharCount; ++i)
        if (kTable[i] == text)
            return i;
    return -1;
}

// Unknown groups and tag modes give an empty label. The interface language matters for the
// letter-or-kana style, not for digits.
std::string_view SearchCharGroupLabel(int group, int tagMode, bool japaneseInterface) {
    if (group < 0 || group >= kSearchCharGroupCount)
        return {};
    switch (tagMode) {
    case kTagLetterOrKana:
        return japaneseInterface ? kKanaRows[group] : kLetterGroups[group];
    case kTagDigits:
        return kDigits[group];
    default:
        return {};
    }
}

std::string SearchCharLabel(int index, bool searchCharMode, int tagMode, bool japaneseInterface) {
    if (searchCharMode)
        return std::string(SearchCharEntry(index));
    return std::string(SearchCharGroupLabel(index, tagMode, japaneseInterface));
}

// INDEX is 0 after a failure, and 0 is also a valid result, so the return value has to be checked.
// An unknown tag mode fails for every text unless search-character mode is on.
bool ParseSearchChar(std::string_view text, int& index, bool searchCharMode, int tagMode) {
    index = 0;
    int found = 0;
    bool ok = false;
    if (searchCharMode)
        ok = ParseTableChar(text, found);
    else if (tagMode == kTagLetterOrKana)
        ok = ParseLetterOrKanaGroup(text, found);
    else if (tagMode == kTagDigits)
        ok = ParseDigitGroup(text, found);
    if (ok)
        index = found;
    return ok;
}

// Answers 0 when FoldFirstChar yields nothing, as it does outside the Japanese interface or for an
// empty name.
int SearchCharFromName(std::string_view text, bool japaneseInterface) {
    const std::string first = FoldFirstChar(text, japaneseInterface);
    if (first.empty())
        return 0;
    const int entry = FindSearchCharEntry(first);
    // A character that folds but has no table entry, such as a kanji, falls back to index 1 and so
    // stays distinct from the 0 for no search character.
    return entry > 0 ? entry : 1;
}

int SearchCharFromName(std::string_view text) {
    return SearchCharFromName(text, IsJapaneseInterface());
}

} // namespace dialmap
