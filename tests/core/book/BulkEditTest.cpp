/*
 * Checks the edits that change several dial entries at once, by setting shared fields or by
 * replacing text inside them. They work on the records of a DialBook in memory, and the tests read
 * the results from those records. A multi-edit is prefilled with what the selected entries have in
 * common, then applied for the ticked fields; a replace request names the old and new text for
 * each ticked field. In both, the kind of a dial decides which fields can change. Results are cut
 * to the length of the field in bytes, without splitting a double-byte character.
 */
#include "core/book/BulkEdit.h"

#include "core/book/EncKeyTable.h"

#include "support/DialBookFixtures.h"
#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// A loaded book of profile 3 whose abbreviated entries and dial entries are set per test.
struct BookFixture {
    LocalImage f{3};
    DialBook book;
    // The image has to be filled before the load, as the book takes its records from it.
    BookFixture() {
        dialmap::testing::FillBook(f.image);
        LoadDialBook(f.image, book, false);
    }
    // The record is reset to a free one first, so nothing that FillBook put at this number leaks
    // into the test. The returned reference lets a test set further fields. The number must lie
    // within the list, as it is not checked.
    AbbrWorkRecord& Abbr(int n, const std::string& name, const std::string& fax, int speed = 0) {
        AbbrWorkRecord& r = book.abbr[size_t(n)];
        r = FreeAbbrRecord(n);
        r.registered = 1;
        r.name = name;
        r.faxNumber = fax;
        r.speed = speed;
        return r;
    }
    // Works like Abbr for the dial list. For group and program dials the number argument holds the
    // tokens of the members instead of a fax number.
    DialWorkRecord& Dial(int d, int32_t kind, const std::string& name, const std::string& number) {
        DialWorkRecord& r = book.dials[size_t(d)];
        r = FreeDialRecord(d);
        r.registered = 1;
        r.kind = kind;
        r.name = name;
        r.number = number;
        return r;
    }
};

TEST(MultiEditTest, PrefillKeepsOnlyWhatAllEntriesShare) {
    BookFixture b;
    // Entries 10 and 12 have the same fax number and 11 differs, while 12 differs in speed. The
    // names differ in letter case and the search character is the same throughout.
    b.Abbr(10, "Sales", "0311", 1).searchChar = 5;
    b.Abbr(11, "SALES", "0312", 1).searchChar = 5;
    b.Abbr(12, "Sales", "0311", 2).searchChar = 5;
    const std::vector<int> all{10, 11, 12};
    const MultiEditValues v = PrefillAbbrMultiEdit(b.book, all);
    // The spelling of the first selected entry is the one shown.
    EXPECT_EQ(v.name, "Sales"); // letter case aside
    EXPECT_EQ(v.faxNumber, "");
    // Speeds 1, 1 and 2 have nothing in common, so the value falls back to 0.
    EXPECT_EQ(v.speed, 0);
    EXPECT_EQ(v.searchChar, 5);
    // Free numbers are passed over.
    const std::vector<int> withFree{3, 10, 12};
    // With 11 left out the fax number is shared again. The free number 3 has no fax number, but it
    // does not count as a difference.
    EXPECT_EQ(PrefillAbbrMultiEdit(b.book, withFree).faxNumber, "0311");
}

TEST(MultiEditTest, PrefillIgnoresAsciiCaseOnly) {
    // In the second and third rows the characters differ by 0x20, just as upper and lower case
    // ASCII letters do: 0xE9 and 0xC9, or 0x40 and 0x60. A comparison that merely ignored that bit
    // would take them for equal. A trailing space is a difference too.
    const struct {
        const char* first;
        const char* second;
        const char* shared;
    } cases[] = {
        {"Sales", "sALES", "Sales"},
        {"Caf\xE9", "CAF\xC9", ""}, // a code-page letter keeps its case
        {"A@", "a`", ""},           // symbols one case bit apart differ
        {"Sales", "Sales ", ""},
    };
    for (const auto& c : cases) {
        BookFixture b;
        b.Abbr(10, c.first, "0311");
        b.Abbr(11, c.second, "0311");
        const std::vector<int> both{10, 11};
        EXPECT_EQ(PrefillAbbrMultiEdit(b.book, both).name, c.shared)
            << c.first << " / " << c.second;
    }
}

TEST(MultiEditTest, TickedSpeedChangesOnlySpeed) {
    BookFixture b;
    b.Abbr(10, "A", "1");
    b.Abbr(11, "A", "2");
    b.Abbr(12, "B", "3");
    const std::vector<int> all{10, 11, 12};
    MultiEditValues v = PrefillAbbrMultiEdit(b.book, all);
    EXPECT_EQ(v.name, "");
    v.speed = 2;
    // The empty name in v comes from names that differ. As the name is not ticked, applying v must
    // not clear them.
    MultiEditFields fields;
    fields.speed = true;
    ASSERT_TRUE(ApplyAbbrMultiEdit(b.book, b.f.image, all, fields, v));
    EXPECT_EQ(b.book.abbr[10].name, "A");
    EXPECT_EQ(b.book.abbr[12].name, "B");
    for (const int n : all)
        EXPECT_EQ(b.book.abbr[size_t(n)].speed, 2);
}

TEST(MultiEditTest, DialModeFallsBackWhenItsDetailIsIncomplete) {
    const int registeredKey = FirstKeyNumber(LocalImage(3).image.layout()) + 4; // FillBook's key
    struct Case {
        // The first five members go into the edit; the last two are the mode and the class
        // expected afterwards.
        int32_t mode;
        std::string key, box, sub, pass;
        int32_t mode_after;
        uint32_t abbrClass;
    };
    // Pads the key to two digits, so that 5 would become "05".
    const char* keyText = registeredKey < 10 ? "0" : "";
    const std::string key = keyText + std::to_string(registeredKey);
    // Mode 1 needs both a key and a box, and mode 2 needs a sub-address, for which a password
    // alone is no substitute. If the detail is missing, the mode becomes 0. Key 90 is not
    // registered, yet the mode stays 1 and the class tells that the key is missing.
    const Case cases[] = {
        {1, key, "", "", "", 0, kClassAbbrNormal},
        {1, "", "0012", "", "", 0, kClassAbbrNormal},
        {1, key, "0012", "77", "", 1, kClassEncryptionKey},
        {1, "90", "0012", "", "", 1, kClassEncryptionNoKey},
        {2, "", "", "", "12", 0, kClassAbbrNormal},
        {2, "", "", "12", "", 2, kClassSubaddress},
        {0, key, "0012", "12", "3", 0, kClassAbbrNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + int(c.key.size()) * 10 + int(c.sub.size()));
        BookFixture b;
        // Entry 10 starts in mode 2 with a sub-address and a password, and entry 11 starts without
        // either. The edit must leave both in the same state, so the old "55" and "66" have to go.
        AbbrWorkRecord& r = b.Abbr(10, "A", "1");
        r.dialMode = 2;
        r.subAddress = "55";
        r.subPassword = "66";
        b.Abbr(11, "B", "2");
        MultiEditValues v;
        v.dialMode = c.mode;
        v.encKeyNo = c.key;
        v.encBoxNo = c.box;
        v.subAddress = c.sub;
        v.subPassword = c.pass;
        MultiEditFields fields;
        fields.dialMode = true;
        const std::vector<int> both{10, 11};
        ApplyAbbrMultiEdit(b.book, b.f.image, both, fields, v);
        for (const int n : both) {
            const AbbrWorkRecord& after = b.book.abbr[size_t(n)];
            EXPECT_EQ(after.dialMode, c.mode_after);
            // Only the details of the resulting mode are stored. In the first case the key was
            // given, but the mode falls back to 0 and the key is dropped with it.
            EXPECT_EQ(after.encKeyNo, c.mode_after == 1 ? c.key : "");
            EXPECT_EQ(after.encBoxNo, c.mode_after == 1 ? c.box : "");
            EXPECT_EQ(after.subAddress, c.mode_after == 2 ? c.sub : "");
            EXPECT_EQ(after.subPassword, c.mode_after == 2 ? c.pass : "");
            EXPECT_EQ(b.book.abbrClass(size_t(n)), c.abbrClass);
        }
    }
}

TEST(MultiEditTest, DialListChangesKindBoundFieldsOnlyWhereTheKindHasThem) {
    BookFixture b;
    DialWorkRecord& one = b.Dial(20, kWorkOneTouch, "One", "0311");
    one.speed = 1;
    b.Dial(21, kWorkChain, "Chain", "0312");
    // The group and the program dial both get dial 21 as their member. The token sits in the same
    // number field that holds a fax number for the other kinds.
    const std::string members = *DialToken(21, true);
    b.Dial(22, kWorkGroup, "Group", members);
    b.Dial(23, kWorkProgramFirst + 3, "Program", members);
    const std::vector<int> all{20, 21, 22, 23};

    // Fax number from one-touch and chain dials, speed from the one-touch dial.
    const MultiEditValues shown = PrefillDialMultiEdit(b.book, all);
    // The one-touch and the chain dial have different numbers, 0311 and 0312, so none is shown.
    // The speed needs to agree with no other entry, as the one-touch dial alone has one.
    EXPECT_EQ(shown.faxNumber, "");
    EXPECT_EQ(shown.speed, 1);

    MultiEditValues v;
    v.name = "Same";
    v.faxNumber = "0999";
    v.speed = 2;
    v.dialMode = 2;
    v.subAddress = "12";
    // The flags are given by position, so this line depends on the order in which MultiEditFields
    // takes them.
    MultiEditFields fields{true, true, false, true, true};
    ASSERT_TRUE(ApplyDialMultiEdit(b.book, b.f.image, all, fields, v));
    for (const int d : all)
        EXPECT_EQ(b.book.dials[size_t(d)].name, "Same");
    EXPECT_EQ(b.book.dials[20].number, "0999");
    EXPECT_EQ(b.book.dials[21].number, "0999");
    // Writing the ticked fax number here would overwrite the members of the group.
    EXPECT_EQ(b.book.dials[22].number, members);
    EXPECT_EQ(b.book.dials[23].number, members);
    EXPECT_EQ(b.book.dials[20].speed, 2);
    // A chain dial takes the fax number but neither the speed nor the dial mode.
    EXPECT_EQ(b.book.dials[21].speed, 0);
    EXPECT_EQ(b.book.dials[20].dialMode, 2);
    EXPECT_EQ(b.book.dials[21].dialMode, 0);
    EXPECT_EQ(b.book.dialClass(20), kClassSubaddress);
}

TEST(MultiEditTest, DialListAvailabilityFollowsTheSelectedKinds) {
    BookFixture b;
    b.Dial(20, kWorkOneTouch, "One", "1");
    b.Dial(21, kWorkChain, "Chain", "2");
    b.Dial(22, kWorkGroup, "Group", *DialToken(21, true));
    b.Dial(23, kWorkGroup, "Group", *DialToken(21, true));
    struct Case {
        std::vector<int> selected;
        bool fax, speed, mode;
    };
    // A field is offered as soon as one selected dial has it. Dials 20 and 22 offer all three
    // because of the one-touch dial, although the group has none, while 21 and 22 offer just the
    // fax number of the chain dial.
    const Case cases[] = {
        {{22, 23}, false, false, false},
        {{21, 22}, true, false, false},
        {{20, 22}, true, true, true},
        {{20, 21}, true, true, true},
    };
    for (const Case& c : cases) {
        const MultiEditAvailability a = DialMultiEditAvailability(b.book, c.selected);
        EXPECT_EQ(a.faxNumber, c.fax) << c.selected[0];
        EXPECT_EQ(a.speed, c.speed) << c.selected[0];
        EXPECT_EQ(a.dialMode, c.mode) << c.selected[0];
    }
}

// "ア" in CP932: its trail byte is the letter A.
const std::string kA = "\x83\x41";

// A ticked fax number follows the entry dialog's rule: not empty, no leading space or hyphen.
TEST(MultiEditTest, ATickedFaxNumberFollowsTheEntryRule) {
    struct Case {
        bool faxTicked;
        const char* fax;
        MultiEditFault fault;
    };
    // Spaces and hyphens are refused at the start but accepted further on, as in "03 12-3#". A
    // field that is not ticked is not checked, so " 03" passes there.
    for (const Case& c :
         {Case{true, "", MultiEditFault::FaxNumber}, Case{true, "0312345678", MultiEditFault::None},
          Case{true, " 0312", MultiEditFault::FaxNumber},
          Case{true, "-0312", MultiEditFault::FaxNumber},
          Case{true, "03 12-3#", MultiEditFault::None}, Case{false, "", MultiEditFault::None},
          Case{false, " 03", MultiEditFault::None}}) {
        MultiEditFields fields;
        fields.faxNumber = c.faxTicked;
        fields.name = true; // an empty name is allowed: it clears the names
        MultiEditValues values;
        values.faxNumber = c.fax;
        EXPECT_EQ(CheckMultiEdit(fields, values), c.fault) << c.faxTicked << " '" << c.fax << "'";
    }
}

TEST(ReplaceTest, ReplacesWholeCharactersLeftToRight) {
    struct Case {
        std::string text, from, to;
        bool japanese;
        std::string expected;
        size_t count;
    };
    // In "AAA" the search goes on behind the first match, and the single A left over does not
    // match "AA". ア followed by A is the bytes 83 41 41: read as Japanese, just the last one is a
    // letter A. An empty search text matches nothing. The literals with \x83 are split because a
    // following A or B would be read as part of the hex escape.
    const Case cases[] = {
        {"ABAB", "AB", "X", false, "XX", 2},
        {"AAA", "AA", "B", false, "BA", 1}, // without overlap
        {"Sales", "s", "", false, "Sale", 1},
        {"Sales", "S", "", false, "ales", 1}, // case-sensitive
        {kA + "A", "A", "B", true, kA + "B", 1},
        {kA + kA, "A", "B", true, kA + kA, 0}, // a trail byte never matches
        {kA + kA, kA, "x", true, "xx", 2},
        {"\x83"
         "A",
         "A", "B", false,
         "\x83"
         "B",
         1}, // single-byte text: every byte a character
        {"abc", "", "x", false, "abc", 0},
    };
    for (const Case& c : cases) {
        // The function changes its argument in place and returns the number of replacements, so it
        // gets a copy.
        std::string text = c.text;
        EXPECT_EQ(ReplaceAllChars(text, c.from, c.to, c.japanese), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(ReplaceTest, NamesAreCutToTheFieldWithoutSplittingACharacter) {
    BookFixture b;
    // Makes the names count as double-byte text, which the cuts below rely on.
    b.book.japaneseInterface = true;
    // The byte counts below are worked out for this limit, which leaves 20 bytes for text.
    ASSERT_EQ(b.book.limits.dialNameLen, 21);
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += kA;
    b.Abbr(10, nine + "x", "1");
    b.Abbr(11, nine + "xy", "2");
    const std::string nineteen(19, 'n');
    b.Abbr(12, nineteen + "x", "3");
    ReplaceRequest q;
    q.name = true;
    q.nameFrom = "x";
    // Nine ア take 18 bytes. Putting z and ア in place of x gives 21 bytes, one too many, so the
    // last ア goes as a whole and 19 bytes remain. In entry 11 the y behind it is lost too. Entry
    // 12 has 19 bytes before the x, so z fills the field exactly.
    q.nameTo = "z" + kA;
    const std::vector<int> all{10, 11, 12};
    EXPECT_EQ(ReplaceInAbbrEntries(b.book, all, q), 3u);
    EXPECT_EQ(b.book.abbr[10].name, nine + "z"); // 20 bytes would split the last ア
    EXPECT_EQ(b.book.abbr[11].name, nine + "z");
    EXPECT_EQ(b.book.abbr[12].name, nineteen + "z");
    // Now 18 bytes are followed by two ア of 2 bytes each. The first one ends exactly at 20 and
    // stays, the second is dropped.
    q.nameTo = kA + kA;
    // The first replacement removed the x, so the entry is set up again to give the search
    // something to find.
    b.Abbr(10, nine + "x", "1");
    ReplaceInAbbrEntries(b.book, all, q);
    EXPECT_EQ(b.book.abbr[10].name, nine + kA);
}

TEST(ReplaceTest, FaxNumbersChangeOnlyByTheirLeadingPart) {
    BookFixture b;
    // Only the start is exchanged: 03 becomes 045 and the remaining 12345678 follows unchanged.
    // Entry 11 has its 03 behind 06, so it is neither changed nor counted.
    b.Abbr(10, "A", "0312345678");
    b.Abbr(11, "B", "0603123456");
    // This number has 32 characters and would grow to 33, so the result has to be cut to the
    // field.
    b.Abbr(12, "C", "03" + std::string(30, '9'));
    ReplaceRequest q;
    q.faxNumber = true;
    q.faxFrom = "03";
    q.faxTo = "045";
    const std::vector<int> all{10, 11, 12};
    EXPECT_EQ(ReplaceInAbbrEntries(b.book, all, q), 2u);
    EXPECT_EQ(b.book.abbr[10].faxNumber, "04512345678");
    EXPECT_EQ(b.book.abbr[11].faxNumber, "0603123456");
    EXPECT_EQ(b.book.abbr[12].faxNumber.size(), size_t(b.book.limits.faxNumberDigits - 1));
}

TEST(ReplaceTest, DialListReplacesByKind) {
    BookFixture b;
    DialWorkRecord& one = b.Dial(20, kWorkOneTouch, "Tokyo one", "0311");
    one.dialMode = 2;
    one.subAddress = "1234";
    one.subPassword = "12";
    b.Dial(21, kWorkChain, "Tokyo chain", "0399");
    // The group holds the token of abbreviated entry 3 in its number field, which the fax
    // replacement must leave alone.
    const std::string members = *AbbrToken(3, true);
    b.Dial(22, kWorkGroup, "Tokyo group", members);
    ReplaceRequest q;
    q.name = true;
    // The replacement text for names stays empty, which removes "Tokyo " from them.
    q.nameFrom = "Tokyo ";
    q.faxNumber = true;
    q.faxFrom = "03";
    q.faxTo = "06";
    q.subAddress = true;
    q.subFrom = "12";
    q.subTo = "9";
    const std::vector<int> all{20, 21, 22};
    // The result counts entries and not replacements: dial 20 changes in three fields and still
    // counts once.
    EXPECT_EQ(ReplaceInDialEntries(b.book, all, q), 3u);
    EXPECT_EQ(b.book.dials[20].name, "one");
    EXPECT_EQ(b.book.dials[20].number, "0611");
    EXPECT_EQ(b.book.dials[20].subAddress, "934");
    // The password equals the text searched for in sub-addresses, but passwords are not ticked, so
    // it stays.
    EXPECT_EQ(b.book.dials[20].subPassword, "12");
    EXPECT_EQ(b.book.dials[21].number, "0699");
    EXPECT_EQ(b.book.dials[22].name, "group");
    EXPECT_EQ(b.book.dials[22].number, members);
}

TEST(ReplaceTest, RequestChecksInTheDialogsOrder) {
    struct Case {
        ReplaceRequest q;
        ReplaceFault fault;
    };
    ReplaceRequest nameOnly;
    nameOnly.name = true;
    nameOnly.nameFrom = "x"; // an empty replacement removes the text
    // Unlike a name, a fax number may not have its start replaced by nothing, so this request is
    // refused.
    ReplaceRequest faxNoTo;
    faxNoTo.faxNumber = true;
    faxNoTo.faxFrom = "03";
    // Two fields are incomplete here, the search text for names and the new start for fax numbers.
    // The name is reported because it is checked first.
    ReplaceRequest both = faxNoTo;
    both.name = true;
    // An empty replacement is refused for passwords as well.
    ReplaceRequest password;
    password.password = true;
    password.passwordFrom = "1";
    // Has a replacement but no text to search for, so the search text is at fault.
    ReplaceRequest sub;
    sub.subAddress = true;
    sub.subTo = "1";
    // The new start of a fax number may not make a number the entry dialog refuses.
    ReplaceRequest faxToSpace = faxNoTo;
    faxToSpace.faxTo = " 04";
    ReplaceRequest faxTo = faxNoTo;
    faxTo.faxTo = "04";
    // A request with nothing ticked passes the check.
    const Case cases[] = {
        {ReplaceRequest{}, ReplaceFault::None}, {nameOnly, ReplaceFault::None},
        {faxNoTo, ReplaceFault::FaxTo},         {both, ReplaceFault::NameFrom},
        {password, ReplaceFault::PasswordTo},   {sub, ReplaceFault::SubFrom},
        {faxToSpace, ReplaceFault::FaxTo},      {faxTo, ReplaceFault::None},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CheckReplaceRequest(cases[i].q), cases[i].fault) << i;
}

} // namespace
