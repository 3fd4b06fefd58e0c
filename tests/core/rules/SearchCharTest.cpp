/*
 * Checks the numbered table of search characters and the functions that label an index, parse a
 * text back to an index and pick one for a name. The table test builds the expected order on its
 * own, and the numbers in the later tests follow from it: 0 is the empty entry, hiragana start at
 * 1, letters at 47, digits at 73 and symbols at 83. An index has a second meaning outside
 * search-character mode, where it stands for one of the label groups. Texts are CP932 bytes
 * throughout.
 */
#include "core/rules/SearchChar.h"

#include "core/platform/CodePage.h"

#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// CP932 bytes of a UTF-8 literal.
std::string Sjis(const char* utf8) {
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

} // namespace

TEST(SearchCharTableTest, EntriesAreTheCodePageCharacters) {
    const QString hiragana = QString::fromUtf8("あいうえおかきくけこさしすせそたちつてとなにぬねの"
                                               "はひふへほまみむめもやゆよらりるれろわをん");
    const QString symbols =
        QString::fromUtf8("゛゜「」ー・、。＿．：，－＋／＆’（）”＊＃；？［］％！＠＝");
    // 46 hiragana, 26 letters, 10 digits and 30 symbols make 112 characters, and the empty entry 0
    // brings the count to 113.
    QString expected = hiragana;
    for (int i = 0; i < 26; ++i)
        expected += QChar(0xFF21 + i);
    for (int i = 0; i < 10; ++i)
        expected += QChar(0xFF10 + i);
    expected += symbols;
    // The loop below indexes this string, so a wrong length must end the test here.
    ASSERT_EQ(expected.size(), kSearchCharCount - 1);
    EXPECT_EQ(SearchCharEntry(0), "");
    for (int i = 1; i < kSearchCharCount; ++i) {
        EXPECT_EQ(SearchCharEntry(i).size(), 2u) << i;
        // Shifted by one because entry 0 is empty and has no character in the expected string.
        EXPECT_EQ(ToUnicode(SearchCharEntry(i), 932), QString(expected[i - 1])) << i;
        EXPECT_EQ(FindSearchCharEntry(SearchCharEntry(i)), i);
    }
    EXPECT_EQ(SearchCharEntry(-1), "");
    EXPECT_EQ(SearchCharEntry(kSearchCharCount), "");
    EXPECT_EQ(FindSearchCharEntry(""), 0);
    // The table holds the full-width letter only, so the single byte is not found. That gives -1,
    // apart from the 0 that the empty text finds.
    EXPECT_EQ(FindSearchCharEntry("A"), -1);
}

TEST(SearchCharLabelTest, EveryModeAndStyle) {
    struct Case {
        int index;
        bool searchCharMode;
        int tagMode;
        bool japanese;
        std::string expected;
    };
    // In search-character mode the index is a table entry. Otherwise it is a group from 0 to 9:
    // style 0 names it in the interface language, style 1 gives its digit and style 2 gives
    // nothing.
    const Case cases[] = {
        {1, true, 0, false, Sjis("あ")},   {47, true, 2, true, Sjis("Ａ")},
        {112, true, 0, true, Sjis("＝")},  {0, true, 0, true, ""},
        {113, true, 0, true, ""},          {0, false, 0, false, "ABC"},
        {6, false, 0, false, "ST"},        {9, false, 0, false, "NUM."},
        {0, false, 0, true, Sjis("あ")},   {8, false, 0, true, Sjis("らわ")},
        {9, false, 0, true, Sjis("英数")}, {7, false, 1, true, "7"},
        {7, false, 2, true, ""},           {10, false, 0, false, ""},
        {-1, false, 1, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchCharLabel(c.index, c.searchCharMode, c.tagMode, c.japanese), c.expected)
            << c.index << " " << c.searchCharMode << " " << c.tagMode;
}

TEST(ParseSearchCharTest, EveryModeAndStyle) {
    struct Case {
        std::string text;
        bool searchCharMode;
        int tagMode;
        bool valid;
        int index;
    };
    // Worked from the table: "5" is 73 + 5 = 78, and "ST" takes the entry of its first letter, 47
    // + 18 = 65. The two labels of the last group part ways here, "NUM." going to the digit zero
    // at 73 and 英数 to the letter A at 47.
    const Case cases[] = {
        // Search-character mode: entries, half-width digits, group labels.
        {Sjis("い"), true, 0, true, 2},
        {"", true, 0, true, 0},
        {"5", true, 0, true, 78},
        {"0", true, 0, true, 73},
        {"ST", true, 0, true, 65},
        {"ABC", true, 0, true, 47},
        {"XYZ", true, 0, true, 70},
        {"NUM.", true, 0, true, 73},
        {Sjis("らわ"), true, 0, true, 39},
        {Sjis("英数"), true, 0, true, 47},
        {Sjis("か"), true, 0, true, 6},
        {"st", true, 0, false, 0},
        {"12", true, 0, false, 0},
        {Sjis("漢"), true, 0, false, 0},
        // Tag style 0: the label holding the first character, letters first.
        {"B", false, 0, true, 0},
        {"Note", false, 0, true, 4},
        {"T", false, 0, true, 6},
        {".", false, 0, true, 9},
        {Sjis("かきく"), false, 0, true, 1},
        {Sjis("わ"), false, 0, true, 8},
        {Sjis("英"), false, 0, true, 9},
        {"7", false, 0, true, 9},
        {Sjis("い"), false, 0, true, 0},
        {Sjis("そ"), false, 0, true, 2},
        {Sjis("ゆ"), false, 0, true, 7},
        {Sjis("ん"), false, 0, true, 8},
        {Sjis("Ｚ"), false, 0, true, 9},
        {Sjis("＝"), false, 0, true, 9},
        {"", false, 0, true, 0},
        {"b", false, 0, false, 0},
        {Sjis("漢"), false, 0, false, 0},
        // Tag style 1: digit values.
        {"3", false, 1, true, 3},
        {Sjis("８"), false, 1, true, 8},
        {Sjis("Ａ"), false, 1, true, 9},
        {Sjis("あ"), false, 1, true, 0},
        {"ABC", false, 1, false, 0},
        // Tag style 2: never.
        {"3", false, 2, false, 0},
        {Sjis("あ"), false, 2, false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -5, so an index of 0 after a rejected text shows that the parser wrote
        // it.
        int index = -5;
        EXPECT_EQ(ParseSearchChar(c.text, index, c.searchCharMode, c.tagMode), c.valid)
            << ToUnicode(c.text, 932).toStdString() << " " << c.searchCharMode << c.tagMode;
        EXPECT_EQ(index, c.index) << ToUnicode(c.text, 932).toStdString();
    }
}

TEST(ParseSearchCharTest, LabelsParseBackToTheirGroup) {
    for (bool japanese : {false, true})
        for (int tagMode : {0, 1})
            for (int group = 0; group < kSearchCharGroupCount; ++group) {
                int index = -1;
                const std::string label = SearchCharLabel(group, false, tagMode, japanese);
                // The parser is not told the language, so it has to accept the labels of both:
                // "ABC" and あ each lead back to group 0. Style 2 is left out because its labels
                // are empty and it parses nothing.
                EXPECT_TRUE(ParseSearchChar(label, index, false, tagMode));
                EXPECT_EQ(index, group) << label;
            }
}

TEST(SearchCharFromNameTest, FirstCharacterLooksUpTheTable) {
    EXPECT_EQ(SearchCharFromName(Sjis("カトウ"), true), 6);
    EXPECT_EQ(SearchCharFromName("\xB6\xC4\xB3", true), 6); // half-width katakana ka-to-u
    EXPECT_EQ(SearchCharFromName("smith", true), 65);
    EXPECT_EQ(SearchCharFromName("3M", true), 76);
    // A kanji has no entry and falls back to 1, the entry of あ. A leading space, an empty name or
    // the English interface gives the empty entry 0 instead.
    EXPECT_EQ(SearchCharFromName(Sjis("漢字"), true), 1);
    EXPECT_EQ(SearchCharFromName(" x", true), 0);
    EXPECT_EQ(SearchCharFromName("", true), 0);
    EXPECT_EQ(SearchCharFromName("smith", false), 0);
}
