/*
 * Runs tables of raw byte strings through the input filter and checks what is left for a field
 * kind, an interface language and a device flag. Most tests hand their rows to RunCases, which
 * cleans the input with RemoveBadChars and then asks FindBadPosition whether the expected text is
 * accepted as it stands. The last tests look at single steps instead: the position and length
 * FindBadPosition reports, and the way FilterEditText takes out one bad character per call.
 */
#include "core/rules/InputRules.h"

#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// The first value is the Japanese interface, the second the device flag that Describe prints as
// "extended" or "basic".
constexpr InputRuleContext kEnglish{false, true};
constexpr InputRuleContext kEnglishBasic{false, false};
constexpr InputRuleContext kJapanese{true, true};
constexpr InputRuleContext kJapaneseBasic{true, false};

struct Case {
    InputKind kind;
    InputRuleContext context;
    // Raw bytes. A hex escape swallows every hex digit that follows it, so a row whose next
    // character is a digit or a letter from A to F closes the literal and opens another one:
    // "\x82\x50" "1" is three bytes.
    std::string input;
    std::string expected; // after the filter has run until the text is valid
};

std::string Describe(const Case& c) {
    std::string out = "kind " + std::to_string(static_cast<int>(c.kind)) +
                      (c.context.japaneseInterface ? " ja" : " en") +
                      (c.context.deviceFlag46_4 ? " extended" : " basic") + " input:";
    // The bytes are read as unsigned, since a signed 0xB1 would be widened to a negative int and
    // print as more than two digits.
    for (unsigned char b : c.input) {
        // Room for a space, two hex digits and the closing zero.
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", b);
        out += hex;
    }
    return out;
}

void RunCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveBadChars(c.input, c.kind, c.context), c.expected) << Describe(c);
        // The expected text must itself be valid, which catches a row whose expectation still
        // holds a bad character.
        EXPECT_FALSE(FindBadPosition(c.expected, c.kind, c.context)) << Describe(c);
    }
}

} // namespace

TEST(InputRulesTest, NumberKinds) {
    using enum InputKind;
    // Place matters as well as value: the fax kind drops the hyphen at the front of "-12" but
    // keeps the one inside "12-34 #*", while the telephone kind drops it from "03-1". Hexadecimal
    // takes capitals only, so "0a" loses its letter and "0A" stays.
    RunCases({
        {FaxNumber, kEnglish, "-12", "12"},
        {FaxNumber, kEnglish, " 12", "12"},
        {FaxNumber, kEnglish, "12-34 #*", "12-34 #*"},
        {FaxNumber, kJapanese, "1\x82\x51", "1"},
        {FaxNumber, kEnglish, "1+2", "12"},
        {Digits, kEnglish, "1a2b", "12"},
        {Digits, kJapanese,
         "\x82\x50"
         "1",
         "1"},
        {Digits, kEnglish, "1 2", "12"},
        {TelephoneNumber, kEnglish, "+81 3", "+81 3"},
        {TelephoneNumber, kEnglish, "03-1", "031"},
        {Subaddress, kEnglish, "12#* a-", "12#* "},
        {Hexadecimal, kEnglish, "0a", "0"},
        {Hexadecimal, kEnglish, "0A", "0A"},
        {Hexadecimal, kEnglish, "09AFG", "09AF"},
        {Hexadecimal, kJapanese,
         "0\x82\x60"
         "1",
         "01"},
        // Outside the Japanese interface a high byte goes alone and keeps the digit after it.
        {Hexadecimal, kEnglish,
         "0\xE9"
         "1",
         "01"},
    });
}

TEST(InputRulesTest, NameKindExtendedRule) {
    using enum InputKind;
    // With the flag set, a name keeps braces and the tilde, and B1 and DF stay even in the English
    // interface, where E0 and E9 go. After the lead byte 87 the trail decides: 87 40 and 87 82
    // stay, 87 90 and 87 85 go.
    RunCases({
        {Name, kEnglish, "A{B~", "A{B~"},
        {Name, kEnglish, "\xE0", ""},
        {Name, kEnglish, "caf\xE9", "caf"},
        {Name, kEnglish, "\xB1\xDF", "\xB1\xDF"},
        {Name, kEnglish, "a\tb\x7F", "ab"},
        {Name, kEnglish, " A", "A"},
        {Name, kJapanese,
         "\x81\x40"
         "AB",
         "AB"},
        {Name, kJapanese, "\x82\xA0\x8A\xBF", "\x82\xA0\x8A\xBF"}, // hiragana and a kanji
        {Name, kJapanese, "\x87\x40\x87\x5D", "\x87\x40\x87\x5D"}, // circled digits
        {Name, kJapanese,
         "A\x87\x90"
         "B",
         "AB"},
        {Name, kJapanese, "\x87\x5F\x87\x75\x87\x7E\x87\x80\x87\x81", ""},
        {Name, kJapanese, "\x87\x82\x87\x84\x87\x8A\x87\x8C", "\x87\x82\x87\x84\x87\x8A\x87\x8C"},
        {Name, kJapanese, "\x87\x85\x87\x89\x87\x8D\x87\x9C", ""},
        {Name, kJapanese,
         "a\xED\x40\xFA\x40"
         "b",
         "ab"},
        {Name, kJapanese, "\xA1\xB1\xDF", "\xA1\xB1\xDF"},
        // A lead byte without its trail is bad alone.
        {Name, kJapanese, "a\x82", "a"},
        {StationName, kJapanese,
         "A\x82\xA0"
         "B",
         "AB"},
        {StationName, kJapanese, "\xB1\xB2", "\xB1\xB2"},
        {StationName, kEnglish, "a~b\xE0", "a~b"},
    });
}

TEST(InputRulesTest, NameKindBasicRule) {
    using enum InputKind;
    // Without the flag the name rule is narrower: "A{B" loses the brace that the extended rows
    // keep, and B1 stays only in the Japanese interface, where A1 still goes.
    RunCases({
        {Name, kEnglishBasic, "A$B", "AB"},
        {Name, kEnglishBasic, "A;B", "A;B"},
        {Name, kEnglishBasic, "A@B", "A@B"},
        {Name, kEnglishBasic, "A{B", "AB"},
        {Name, kEnglishBasic, "!?[]%=", "!?[]%="},
        {Name, kEnglishBasic, "a<b>c\\d^e`f", "abcdef"},
        {Name, kEnglishBasic, "\xB1", ""},
        {Name, kJapaneseBasic, "\xB1\xA6\xA1", "\xB1\xA6"},
        {Name, kJapaneseBasic,
         "\x81\x40"
         "a",
         "a"},
        {Name, kJapaneseBasic, "\x82\xA0\x87\x40\x87\x90", "\x82\xA0\x87\x40"},
        {Name, kJapaneseBasic, "x\xED\x40", "x"},
        {StationName, kEnglishBasic, "ABC-1/2 \"#&'()*+,.:_;", "ABC-1/2 \"#&'()*+,.:_;"},
        {StationName, kEnglishBasic, "a!b$c~d\xB1", "a!bcd"},
        {StationName, kJapaneseBasic, "a\x82\xA0\xB1\xA1", "a\xB1"},
    });
}

TEST(InputRulesTest, NetworkTextKinds) {
    using enum InputKind;
    // The kinds differ over Japanese text: NoComma drops a hiragana but keeps the single byte B1,
    // NoForbiddenChars keeps the hiragana, and both drop the double-byte space 81 40.
    RunCases({
        {NoComma, kEnglish, "a,b", "ab"},
        {NoComma, kEnglish,
         "a\xE9"
         "b",
         "a\xE9"
         "b"},
        {NoComma, kJapanese,
         "a\x82\xA0"
         "b\xB1",
         "ab\xB1"},
        {NoComma, kJapanese,
         "\x81\x40"
         "a",
         "a"},
        {MailAddress, kJapanese, "a\x82\xA0@b", "a@b"},
        {MailAddress, kEnglish, "a b@c", "ab@c"},
        {MailAddress, kEnglish, "x!#$%&'*+-./=@[]^_`{}\t", "x!#$%&'*+-./=@[]^_`{}\t"},
        {MailAddress, kEnglish, "a?b|c~d", "abcd"},
        {MailAddress, kEnglish,
         "\xE9"
         "a",
         "a"},
        {HostName, kEnglish, "host-1.example_x", "host-1.examplex"},
        {HostName, kJapanese, "h\xB1\x83\x41", "h"},
        {NoForbiddenChars, kEnglish, "a/b", "ab"},
        {NoForbiddenChars, kEnglish, "\"'*,/:;<>?\\|ok", "ok"},
        {NoForbiddenChars, kJapanese,
         "\x82\xA0"
         "b",
         "\x82\xA0"
         "b"},
        // A trail byte that is a forbidden character takes its whole character with it.
        {NoForbiddenChars, kJapanese,
         "a\x83\x5C"
         "b",
         "ab"},
        {NoForbiddenChars, kJapanese,
         "\x81\x40"
         "a",
         "a"},
        // Outside the Japanese interface 0x81 0x40 is no double-byte space: the high byte is judged
        // alone and the at sign after it stays where the kind allows it.
        {NoComma, kEnglish, "\x81\x40", "\x81\x40"},
        {Name, kEnglish, "\x81\x40", "@"},
        {MailAddress, kEnglish, "\x81\x40", "@"},
    });
}

TEST(InputRulesTest, LeadingSpaceForEveryKind) {
    // Kinds are given as plain numbers and cast, so the list can hold a value such as 99 without
    // naming an enumerator.
    for (int kind : {0, 1, 2, 3, 4, 8, 10, 11, 13, 14, 15, 16, 99}) {
        for (const InputRuleContext& context : {kEnglish, kJapaneseBasic}) {
            const auto bad = FindBadPosition(" 1", static_cast<InputKind>(kind), context);
            // The next line dereferences the result, so the test must stop here if nothing was
            // found.
            ASSERT_TRUE(bad) << kind;
            EXPECT_EQ(*bad, (BadChar{0, 1})) << kind;
        }
    }
    // Kinds without a rule of their own accept everything else.
    EXPECT_FALSE(FindBadPosition("a,\x82\xA0", static_cast<InputKind>(2), kJapanese));
}

TEST(InputRulesTest, BadCharacterPositionAndLength) {
    using enum InputKind;
    EXPECT_EQ(FindBadPosition("A\x87\x90", Name, kJapanese), (BadChar{1, 2}));
    EXPECT_EQ(FindBadPosition("0\x82\x60", Hexadecimal, kJapanese), (BadChar{1, 2}));
    // Digits reports one byte where Hexadecimal above reports both. The trail 0x60 is no digit
    // either, so a repeated filter takes it out in its next step.
    EXPECT_EQ(FindBadPosition("12\x82\x60", Digits, kJapanese), (BadChar{2, 1}));
    EXPECT_EQ(FindBadPosition("ab c", MailAddress, kEnglish), (BadChar{2, 1}));
    EXPECT_EQ(FindBadPosition("\x81\x40", NoComma, kJapanese), (BadChar{0, 2}));
    EXPECT_EQ(FindBadPosition("", Digits, kJapanese), std::nullopt);
}

TEST(InputRulesTest, PastedTextLosesOneBadCharacterAtATime) {
    std::string text = "1a2b3c";
    std::vector<std::string> steps;
    // FilterEditText changes the text in place and returns true as long as it removed something,
    // so the loop ends on the first call that finds nothing to remove.
    while (FilterEditText(text, InputKind::Digits, kEnglish))
        steps.push_back(text);
    EXPECT_EQ(steps, (std::vector<std::string>{"12b3c", "123c", "123"}));

    text = "\x82\xA0"
           "A\x87\x90"
           "B";
    steps.clear();
    while (FilterEditText(text, InputKind::StationName, kJapanese))
        steps.push_back(text);
    // The hiragana 82 A0 leaves in one step with both its bytes, then 87 90 does the same, so six
    // bytes shrink to four and then to two.
    EXPECT_EQ(steps, (std::vector<std::string>{"A\x87\x90"
                                               "B",
                                               "AB"}));
    EXPECT_FALSE(FilterEditText(text, InputKind::StationName, kJapanese));
}
