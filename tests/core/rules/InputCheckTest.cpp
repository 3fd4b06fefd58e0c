/*
 * Tests the checks applied to typed text: character sets for numbers, addresses and names, lookups
 * in name tables, key numbers and times of day. The static checks need no language, while an
 * InputCheck object is built for the Japanese or the other interface and judges double-byte
 * characters and names accordingly. Several character checks can also report how many leading
 * bytes were accepted.
 */
#include "core/rules/InputCheck.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dialmap;

TEST(InputCheckTest, FaxNumbers) {
    // Hyphens and spaces are allowed inside a number but not as its first character, and an empty
    // number passes. The variant below refuses the hyphen everywhere it is tried.
    EXPECT_TRUE(InputCheck::IsFaxNumber("03-1234 #*"));
    EXPECT_TRUE(InputCheck::IsFaxNumber(""));
    EXPECT_FALSE(InputCheck::IsFaxNumber("-12"));
    EXPECT_FALSE(InputCheck::IsFaxNumber(" 12"));
    EXPECT_FALSE(InputCheck::IsFaxNumber("12a"));
    EXPECT_TRUE(InputCheck::IsFaxNumberNoHyphen("12 #*"));
    EXPECT_FALSE(InputCheck::IsFaxNumberNoHyphen("1-2"));
    EXPECT_FALSE(InputCheck::IsFaxNumberNoHyphen(" 1"));
}

TEST(InputCheckTest, CharacterSets) {
    // Starts at 99 so that the value must come from the check. On success it is the full length,
    // 12 for this address; on failure it is the index of the first refused character, 2 for the
    // space in "ab c".
    size_t prefix = 99;
    EXPECT_TRUE(InputCheck::IsMailAddressChars("a.b+c@d-e.jp", &prefix));
    EXPECT_EQ(prefix, 12u);
    EXPECT_FALSE(InputCheck::IsMailAddressChars("ab c", &prefix));
    EXPECT_EQ(prefix, 2u);
    EXPECT_TRUE(InputCheck::IsHostNameChars("host-1.example"));
    EXPECT_FALSE(InputCheck::IsHostNameChars("host_1", &prefix));
    EXPECT_EQ(prefix, 4u);
    EXPECT_TRUE(InputCheck::HasNoForbiddenChars("file name-1.tif"));
    EXPECT_FALSE(InputCheck::HasNoForbiddenChars("ab|c", &prefix));
    EXPECT_EQ(prefix, 2u);
    EXPECT_TRUE(InputCheck::IsSingleByteNameChars(" ~\xA1\xDF"));
    EXPECT_FALSE(InputCheck::IsSingleByteNameChars("ab\xE0", &prefix));
    EXPECT_EQ(prefix, 2u);
    // The kana check is narrower at its low end than the name check: 0xA1 passes above as a name
    // character but is refused here.
    EXPECT_TRUE(InputCheck::IsHalfWidthKana("\xA6\xDF\t"));
    EXPECT_FALSE(InputCheck::IsHalfWidthKana("\xA1"));
    EXPECT_TRUE(InputCheck::IsDigitsOnly(""));
    EXPECT_TRUE(InputCheck::IsDigitsOnly("0123"));
    EXPECT_FALSE(InputCheck::IsDigitsOnly("1 2"));
}

TEST(InputCheckTest, LanguageDependentChecks) {
    const InputCheck japanese(true);
    const InputCheck english(false);
    // The leading character decides, so the xyz after a legal pair does no harm. A lead byte
    // without its second byte is refused, and the English object refuses even the pair accepted
    // here.
    EXPECT_TRUE(japanese.IsLegalDoubleByte("\x82\xA0xyz"));
    EXPECT_FALSE(japanese.IsLegalDoubleByte("\x85\x40"));
    EXPECT_FALSE(japanese.IsLegalDoubleByte("\x82"));
    EXPECT_FALSE(english.IsLegalDoubleByte("\x82\xA0"));

    EXPECT_TRUE(japanese.IsNameChars("Ab \x82\xA0\xB1"));
    EXPECT_FALSE(japanese.IsNameChars("a\x7F"));
    EXPECT_FALSE(japanese.IsNameChars("a\xA1"));
    EXPECT_TRUE(english.IsNameChars("caf\xE9"));
    EXPECT_FALSE(english.IsNameChars("a\tb"));
}

TEST(InputCheckTest, SearchCharactersAndNameTables) {
    EXPECT_TRUE(InputCheck::IsSearchCharWide(""));
    EXPECT_TRUE(InputCheck::IsSearchCharWide("\x82\xA0"));
    EXPECT_TRUE(InputCheck::IsSearchCharWide("\x81\x97"));
    EXPECT_FALSE(InputCheck::IsSearchCharWide("A"));
    // A trail byte never matches by ASCII case: the parallel bar (0x8161) is no entry although
    // its trail byte is the lower case of the ideographic comma's (0x8141).
    EXPECT_FALSE(InputCheck::IsSearchCharWide("\x81\x61"));

    const std::vector<std::string> speeds = {"33.6k", "14.4k", "9.6k", "Auto"};
    const InputCheck check(false);
    // Letter case is ignored, but the whole name has to match: "33.6" is not enough for "33.6k".
    EXPECT_TRUE(check.IsSpeedName("33.6K", speeds));
    EXPECT_TRUE(check.IsSpeedName("9.6k", speeds));
    EXPECT_FALSE(check.IsSpeedName("Auto", speeds)); // only the first three rows count
    EXPECT_FALSE(check.IsSpeedName("33.6", speeds));
    const std::vector<std::string> modes = {"Normal", "Encryption", "Subaddress"};
    EXPECT_TRUE(check.IsDialModeName("SUBADDRESS", modes));
    EXPECT_FALSE(check.IsDialModeName("", modes));
    // An empty table has no rows to compare, so the lookup must fail and not read three rows
    // regardless.
    EXPECT_FALSE(check.IsDialModeName("Normal", std::span<const std::string>()));
}

TEST(InputCheckTest, EncryptionKeyNumbers) {
    struct Case {
        std::string_view text;
        int first, count;
        bool inRange;
    };
    // The accepted range runs from first to first + count - 1: 1 and 20 allow 1 to 20, 0 and 20
    // allow 0 to 19. A leading zero is accepted and a trailing space is not. The long row of nines
    // must be refused, not wrapped into the range.
    const Case cases[] = {
        {"0", 1, 20, false}, {"21", 1, 20, false}, {"1", 1, 20, true},
        {"20", 1, 20, true}, {"01", 1, 20, true},  {"0", 0, 20, true},
        {"19", 0, 20, true}, {"20", 0, 20, false}, {"", 0, 20, false},
        {"a", 0, 20, false}, {"1 ", 1, 20, false}, {"99999999999999999999", 1, 20, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsEncKeyNoInRange(c.text, c.first, c.count), c.inRange) << c.text;

    DeviceLimits limits;
    limits.encryptionSupported = 0;
    limits.encKeyCount = 5;
    // Here the range comes from the limits: with five keys and encryptionSupported at 0, number 0
    // passes and 5 is already too high.
    EXPECT_TRUE(IsEncKeyNoInRange("0", limits));
    EXPECT_FALSE(IsEncKeyNoInRange("5", limits));
    EXPECT_TRUE(IsEncKeyNoInRange("20", DeviceLimits{}));
}

TEST(InputCheckTest, TimeOfDay) {
    struct Case {
        std::string hour, minute;
        int32_t result;
        std::string minuteAfter;
    };
    // The result is 1 for a bad hour, 2 for a bad minute and -1 for an accepted time. An hour with
    // an empty minute gets the minute "0", while an empty hour is accepted and clears the minute.
    const Case cases[] = {
        {"24", "00", 1, "00"}, {"23", "60", 2, "60"},  {"7", "", -1, "0"}, {"", "30", -1, ""},
        {"0", "0", -1, "0"},   {"23", "59", -1, "59"}, {"x", "0", 1, "0"}, {"1", "5a", 2, "5a"},
    };
    // The loop takes a copy because CheckTimeOfDay rewrites the minute in place. The hour is saved
    // beforehand so that a failure message shows the text as typed.
    for (Case c : cases) {
        const std::string hour = c.hour;
        EXPECT_EQ(CheckTimeOfDay(c.hour, c.minute), c.result) << hour;
        EXPECT_EQ(c.minute, c.minuteAfter) << hour;
    }
}

TEST(InputCheckTest, NameTablesOfTheStringLibrary) {
    for (bool japanese : {false, true}) {
        const InputCheck check(japanese);
        // The calls without a table argument look the names up themselves, so the expected rows
        // are fetched in the language the object was built for.
        const Language language = japanese ? kLanguageJapanese : kLanguageEnglish;
        for (int row = 0; row < 3; ++row) {
            EXPECT_TRUE(check.IsSpeedName(TableRow(TableId::SpeedStr, row, language)));
            EXPECT_TRUE(check.IsDialModeName(TableRow(TableId::q_dialmode, row, language)));
        }
        EXPECT_FALSE(check.IsSpeedName("no such speed"));
        EXPECT_FALSE(check.IsDialModeName("no such mode"));
    }
}
