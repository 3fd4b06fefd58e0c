#include "core/rules/SortCompare.h"

#include "core/platform/CodePage.h"

#include <gtest/gtest.h>

using namespace dialmap;

namespace {

struct OrderCase {
    const char* first;
    const char* second;
    int codePage;
};

// Each pair is in ascending order under the English interface's locale comparison.
const OrderCase kLocaleOrder[] = {
    {"abc", "Bcd", 1252},     // a small a before a capital B
    {"Apple", "apple", 1252}, // capital before small
    {"e", "\xE9", 1252},      // plain e before e acute
    {"resume", "r\xE9sum\xE9", 1252},
    {"\xE9t\xE9", "fa", 1252},        // the accent does not move e past f
    {"z", "#", 1252},                 // letters before symbols
    {"9", "-", 1252},                 // digits before symbols
    {"z", "\xDF", 1252},              // a letter without an ASCII base counts as special
    {"#", "%", 1252},                 // two symbols: their bytes
    {"ab", "abc", 1252},              // shorter first
    {"\xC5ngstr\xF6m", "Zeta", 1252}, // A ring sorts by its base letter
    {"c", "\xE8", 1250},              // Latin-2 c caron after plain c
    {"s", "\x9A", 1250},              // s caron
};

} // namespace

TEST(LocaleCompareTest, OrdersPairsAsTheInterfaceExpects) {
    for (const OrderCase& c : kLocaleOrder) {
        SCOPED_TRACE(std::string(c.first) + " < " + c.second);
        EXPECT_EQ(LocaleCompare(c.first, c.second, c.codePage), -1);
        EXPECT_EQ(LocaleCompare(c.second, c.first, c.codePage), 1);
    }
    EXPECT_EQ(LocaleCompare("same", "same", 1252), 0);
    EXPECT_EQ(LocaleCompare("", "", 1252), 0);
}

TEST(CompareListTextsTest, EmptyCellsAreLastInBothDirections) {
    for (bool descending : {false, true}) {
        for (Language language : {kLanguageEnglish, kLanguageJapanese}) {
            EXPECT_EQ(CompareListTexts("", "a", descending, language, 1252), 1);
            EXPECT_EQ(CompareListTexts("a", "", descending, language, 1252), -1);
            EXPECT_EQ(CompareListTexts("", "", descending, language, 1252), 0);
        }
    }
}

TEST(CompareListTextsTest, DescendingReversesAndJapaneseIgnoresAsciiCaseOnly) {
    EXPECT_EQ(CompareListTexts("a", "B", false, kLanguageEnglish, 1252), -1);
    EXPECT_EQ(CompareListTexts("a", "B", true, kLanguageEnglish, 1252), 1);
    // Byte-wise: a capital and small letter are equal, a lead byte sorts after ASCII.
    EXPECT_EQ(CompareListTexts("ABC", "abc", false, kLanguageJapanese, 932), 0);
    EXPECT_EQ(CompareListTexts("abc", "\x83\x41", false, kLanguageJapanese, 932), -1);
    // Letters compare as small letters, so an underscore comes before a capital A.
    EXPECT_EQ(CompareListTexts("_", "A", false, kLanguageJapanese, 932), -1);
}

TEST(EqualNoCaseTest, FoldsAsciiLettersOnly) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"E4123", "e4123", true},
        {"EA1-123", "ea1-123", true},
        {"Sales", "SALES", true},
        {"", "", true},
        {"E4123", "E41234", false},    // a prefix is not equal
        {"E4123", "EA123", false},     // "E4" and "EA" stay apart
        {"caf\xE9", "CAF\xC9", false}, // a code-page letter keeps its case
        {"@", "`", false},             // symbols one case bit apart
        {"[", "{", false},
        {"-", "\r", false},
        {"\x81\x40", "\xA1\x40", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(EqualNoCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}
