/*
 * Checks how a locale name picks a code page and an interface language, and how text converts
 * between Unicode and code pages 932, 1250 and 1252. Two tables drive parameterized tests, one row
 * per test. The environment tests change process-wide state, both locale variables and the
 * interface code page, so their fixture puts it back after each test. The plain tests at the end
 * cover what clean round trips cannot show: replaced characters, state left over between calls,
 * and the exact lead byte ranges.
 */
#include "core/platform/CodePage.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace dialmap;

namespace {

struct LocaleCase {
    const char* locale;
    int codePage;
    Language language;
};

class LocaleTable : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTable, GivesCodePageAndLanguage) {
    const LocaleCase& c = GetParam();
    const LocaleChoice choice = ChooseCodePage(c.locale);
    EXPECT_EQ(choice.codePage, c.codePage) << c.locale;
    EXPECT_EQ(choice.language, c.language) << c.locale;
}

// The encoding part of a name does not count: ja_JP.eucJP still gives 932. Case does not matter
// either, but the language must match as a whole, so "jam_JM" is not taken for "ja" and gets 1252.
// Names with no code page of their own here, such as zh_CN, ko_KR and the empty name, fall back to
// 1252 and English.
INSTANTIATE_TEST_SUITE_P(CodePage, LocaleTable,
                         testing::Values(LocaleCase{"ja_JP.UTF-8", 932, Language::Japanese},
                                         LocaleCase{"ja_JP.eucJP", 932, Language::Japanese},
                                         LocaleCase{"ja", 932, Language::Japanese},
                                         LocaleCase{"JA_jp", 932, Language::Japanese},
                                         LocaleCase{"ja@cjknarrow", 932, Language::Japanese},
                                         LocaleCase{"cs_CZ.UTF-8", 1250, Language::English},
                                         LocaleCase{"pl_PL", 1250, Language::English},
                                         LocaleCase{"hu_HU.ISO-8859-2", 1250, Language::English},
                                         LocaleCase{"hr_HR", 1250, Language::English},
                                         LocaleCase{"en_US.UTF-8", 1252, Language::English},
                                         LocaleCase{"de_DE@euro", 1252, Language::English},
                                         LocaleCase{"C", 1252, Language::English},
                                         LocaleCase{"C.UTF-8", 1252, Language::English},
                                         LocaleCase{"POSIX", 1252, Language::English},
                                         LocaleCase{"", 1252, Language::English},
                                         LocaleCase{"jam_JM", 1252, Language::English},
                                         LocaleCase{"zh_CN.UTF-8", 1252, Language::English},
                                         LocaleCase{"ko_KR", 1252, Language::English}));

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames)
            saved[name] = qgetenv(name);
    }
    void TearDown() override {
        for (const char* name : kNames) {
            // qgetenv gives a null array for an unset variable but a non-null empty one for a
            // variable set to nothing, so isNull, not isEmpty, restores both states exactly.
            if (saved[name].isNull())
                qunsetenv(name);
            else
                qputenv(name, saved[name]);
        }
        // Without this the 1250 override set by a test would stay in force for later tests in the
        // same process.
        SetInterfaceCodePage(0);
    }
    // A variable that a test changes must be listed here, or its new value outlives the test.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::map<std::string, QByteArray> saved;
};

TEST_F(LocaleEnvironment, LcAllThenLcCtypeThenLang) {
    qputenv("LANG", "cs_CZ.UTF-8");
    qputenv("LC_CTYPE", "ja_JP.UTF-8");
    qputenv("LC_ALL", "en_GB.UTF-8");
    EXPECT_EQ(CurrentLocaleName(), "en_GB.UTF-8");
    // A variable set to nothing counts as unset, so the search moves on to LC_CTYPE.
    qputenv("LC_ALL", "");
    EXPECT_EQ(CurrentLocaleName(), "ja_JP.UTF-8");
    qunsetenv("LC_CTYPE");
    EXPECT_EQ(CurrentLocaleName(), "cs_CZ.UTF-8");
    qunsetenv("LANG");
    qunsetenv("LC_ALL");
    EXPECT_EQ(CurrentLocaleName(), "C");
}

TEST_F(LocaleEnvironment, InterfaceFollowsTheLocaleUntilOverridden) {
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    qputenv("LANG", "ja_JP.UTF-8");
    // Zero means no override: the code page comes from the locale again.
    SetInterfaceCodePage(0);
    EXPECT_EQ(InterfaceCodePage(), 932);
    EXPECT_TRUE(IsJapaneseInterface());
    SetInterfaceCodePage(1250);
    // The override decides the language too, although LANG still names a Japanese locale.
    EXPECT_EQ(InterfaceLanguage(), kLanguageEnglish);
    // 0x82 starts a two-byte character in 932, but 1250 has single bytes only, so IsLeadByte has
    // to follow the interface code page.
    EXPECT_FALSE(IsLeadByte(0x82));
}

// The texts are string objects, not pointers, so that their length is kept and the EmbeddedNul row
// can hold a zero in the middle. The name becomes part of the test name, so it must be unique and
// made of letters, digits or underscores.
struct ConversionCase {
    const char* name;
    int codePage;
    std::u16string text;
    std::string bytes;
};

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, RoundTripBothWays) {
    const ConversionCase& c = GetParam();
    const QString text = QString::fromStdU16String(c.text);
    // Starts as the opposite of the expected result, which proves that the call sets it.
    bool ok = false;
    EXPECT_EQ(FromUnicode(text, c.codePage, &ok), c.bytes);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ToUnicode(c.bytes, c.codePage), text);
}

// Some rows pin down the Windows form of the tables: 0x81 0x60 maps to U+FF5E, where other
// Shift-JIS tables use the wave dash U+301C, and 0x80 is the euro sign in 1252, where ISO 8859-1
// has a control character.
INSTANTIATE_TEST_SUITE_P(
    CodePage, Conversions,
    testing::Values(ConversionCase{"Ascii", 932, u"Fax 03-1234", "Fax 03-1234"},
                    ConversionCase{"Hiragana", 932, u"\u3042\u3044", "\x82\xa0\x82\xa2"},
                    ConversionCase{"Kanji", 932, u"\u6771\u4eac", "\x93\x8c\x8b\x9e"},
                    ConversionCase{"HalfWidthKana", 932, u"\uff71", "\xb1"},
                    ConversionCase{"CircledDigit", 932, u"\u2460", "\x87\x40"},
                    ConversionCase{"FullWidthTilde", 932, u"\uff5e", "\x81\x60"},
                    ConversionCase{"Latin1Accent", 1252, u"Caf\u00e9", "Caf\xe9"},
                    ConversionCase{"Latin1Euro", 1252, u"\u20ac", "\x80"},
                    ConversionCase{"Latin2", 1250, u"\u0159\u0142", "\xf8\xb3"},
                    ConversionCase{"EmbeddedNul", 1252, std::u16string(u"a\0b", 3),
                                   std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    struct {
        int codePage;
        const char16_t* text;
        const char* bytes;
    } cases[] = {{1252, u"a\u3042b", "a?b"}, {1250, u"\u00e6", "?"}, {932, u"\u0159", "?"}};
    for (const auto& c : cases) {
        bool ok = true;
        EXPECT_EQ(FromUnicode(QString::fromUtf16(c.text), c.codePage, &ok), c.bytes);
        EXPECT_FALSE(ok) << c.codePage;
    }
}

// The converters are kept between calls: what one text leaves behind (a lead byte without its
// trail byte, an unrepresentable character) must not reach the next.
TEST(CodePage, EachConversionStartsAfresh) {
    const QString alone = ToUnicode("\x82\xa0", 932);
    ToUnicode("abc\x82", 932);
    EXPECT_EQ(ToUnicode("\x82\xa0", 932), alone);
    EXPECT_EQ(ToUnicode("\xa0", 932), ToUnicode("\xa0", 932));
    bool ok = false;
    FromUnicode(QString::fromUtf16(u"\u0159"), 932, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(FromUnicode(QString::fromUtf16(u"\u3042"), 932, &ok), "\x82\xa0");
    EXPECT_TRUE(ok);
    // Each code page keeps its own converter.
    EXPECT_EQ(ToUnicode("\xe9", 1252), QString::fromUtf16(u"\u00e9"));
    // 0xe9 is the same letter in both pages and cannot reveal a mix-up. 0xf8 can: U+0159 in 1250,
    // U+00F8 in 1252.
    EXPECT_EQ(ToUnicode("\xe9", 1250), QString::fromUtf16(u"\u00e9"));
    EXPECT_EQ(ToUnicode("\xf8", 1250), QString::fromUtf16(u"\u0159"));
    EXPECT_EQ(ToUnicode("\xf8", 1252), QString::fromUtf16(u"\u00f8"));
}

TEST(CodePage, LeadBytesOf932) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
        // The gap between the two ranges holds the half-width katakana, which are single bytes.
        const bool expected = (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
        EXPECT_EQ(IsLeadByte932(static_cast<unsigned char>(byte)), expected) << byte;
    }
}

} // namespace
