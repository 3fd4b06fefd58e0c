/*
 * Checks how imported rows are placed into the dial and abbreviated lists, from the messages
 * before a write to the values in the device image. The first tests hand rows, counts and texts to
 * stand-alone helpers; EntryFromRow then turns a row into an ImportedEntry, and WriteImportedEntry
 * puts one into a working record. The later tests load a Book from a profile image, place entries
 * with OverwriteEntries or AddEntries, and look at the records written and the group lists
 * repaired. Positions count from zero, while dial numbers in messages and chain tokens count from
 * one.
 */
#include "core/format/ImportPlacement.h"

#include "support/ImageFileFixtures.h"

#include "core/book/MemberTokens.h"
#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"
#include "core/rules/SearchChar.h"

#include <gtest/gtest.h>

#include <utility>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// Gives the code page 932 bytes of a literal, because the tests below measure stored bytes: "あ" is
// three bytes in UTF-8 but two in 932.
std::string Sjis(const char* utf8) {
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

ImportRow Row(const char* mark, const char* name, const char* fax) {
    ImportRow row;
    row.mark = mark;
    row.name = name;
    row.faxNumber = fax;
    return row;
}

} // namespace

TEST(ImportPlacementTest, ChecksBeforeAddAndOverwrite) {
    // A "?" row still passes both checks, even without a fax number; only "!" makes a row unusable
    // here.
    const std::vector<ImportRow> clean{Row("", "a", "1"), Row("?", "b", "")};
    const std::vector<ImportRow> mixed{Row("", "a", "1"), Row("!", "b", "2")};
    const std::vector<ImportRow> bad{Row("!", "a", "1")};
    const std::vector<ImportRow> none;
    EXPECT_EQ(AddCheckMessage(clean), 0);
    EXPECT_EQ(AddCheckMessage(mixed), 41);
    EXPECT_EQ(AddCheckMessage(bad), 42);
    // An empty list is answered like a list of unusable rows, with 42 and not with 0.
    EXPECT_EQ(AddCheckMessage(none), 42);
    EXPECT_EQ(OverwriteCheckMessage(clean), 0);
    // The mixed list that gives 41 for an add gives 43 here, so each operation has its own message
    // for it.
    EXPECT_EQ(OverwriteCheckMessage(mixed), 43);
    EXPECT_EQ(OverwriteCheckMessage(none), 42);
    // A usable row without a fax number is not offered for an add.
    EXPECT_EQ(AddableRows(clean), (std::vector<size_t>{0}));
    EXPECT_EQ(AddableRows(mixed), (std::vector<size_t>{0}));
}

TEST(ImportPlacementTest, OverwritePlans) {
    struct Case {
        ImportTarget target;
        // start is a zero-based position, so capacity minus start entries remain: 32 - 29 = 3 of
        // the five rows in the first case.
        size_t capacity, start, rows;
        bool japanese;
        StrId text;
        // In the two messages for rows that do not fit, these are the count and the starting
        // number, and Japanese takes them in the opposite order: 2, 30 becomes 30, 2. In the
        // normal message they are the first and last number in either language. A Dial number is
        // the position plus one (29 gives 30); an Abbreviated number is the position itself (10
        // with five rows gives 10 and 14).
        int first, second;
        size_t written;
        bool information;
    } cases[] = {
        // 32 entries from entry 30 with five rows: only two fit.
        {ImportTarget::Dial, 32, 29, 5, false, StrId::szMES_IMP_OVERWRITE_MAX, 3, 30, 3, false},
        {ImportTarget::Abbreviated, 32, 30, 5, false, StrId::szMES_IMP_OVERWRITE_MAX, 2, 30, 2,
         false},
        {ImportTarget::Abbreviated, 32, 30, 5, true, StrId::szMES_IMP_OVERWRITE_MAX, 30, 2, 2,
         false},
        // The last entry with two rows.
        {ImportTarget::Dial, 32, 31, 2, false, StrId::szMES_IMP_OVERWRITE_ONLY_1, 1, 32, 1, false},
        {ImportTarget::Dial, 32, 31, 2, true, StrId::szMES_IMP_OVERWRITE_ONLY_1, 32, 1, 1, false},
        // Rows that fit: first and last number written.
        {ImportTarget::Abbreviated, 200, 10, 5, false, StrId::szMES_IMP_OVERWRITE_NORMAL, 10, 14, 5,
         true},
        {ImportTarget::Dial, 32, 0, 32, true, StrId::szMES_IMP_OVERWRITE_NORMAL, 1, 32, 32, true},
        {ImportTarget::Dial, 32, 31, 1, false, StrId::szMES_IMP_OVERWRITE_NORMAL, 32, 32, 1, true},
    };
    for (const Case& c : cases) {
        const auto plan = PlanOverwrite(c.target, c.capacity, c.start, c.rows, c.japanese);
        // The lines below dereference the plan, so an empty one has to end the test here.
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->text, c.text) << c.start << " " << c.rows;
        EXPECT_EQ(plan->first, c.first) << c.start << " " << c.rows;
        EXPECT_EQ(plan->second, c.second) << c.start << " " << c.rows;
        EXPECT_EQ(plan->writeCount, c.written) << c.start << " " << c.rows;
        EXPECT_EQ(plan->informationIcon, c.information) << c.start << " " << c.rows;
    }
    // Position 32 is one past the end of a list of 32: nothing can be written, and the answer is
    // no plan instead of a plan for zero rows.
    EXPECT_FALSE(PlanOverwrite(ImportTarget::Dial, 32, 32, 1, false));
    EXPECT_EQ(PlanOverwrite(ImportTarget::Abbreviated, 200, 10, 5, false)->Text(kLanguageEnglish),
              "Numbers 10 to 14 will be overwritten. Continue?");
}

TEST(ImportPlacementTest, PairingWithFreeEntries) {
    struct Case {
        size_t rows;
        std::vector<size_t> selected;
        size_t listSize;
        std::vector<size_t> positions;
    } cases[] = {
        {3, {2}, 10, {2, 3, 4}},    // one entry: it and those below
        {3, {8}, 10, {8, 9}},       // ... until the list ends
        {2, {1, 5, 7}, 10, {1, 5}}, // several: the selected ones
        {5, {7, 1}, 10, {1, 7}},    // in list order
        {1, {}, 10, {}},
        {0, {3}, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PairedEntryPositions(c.rows, c.selected, c.listSize), c.positions);
}

TEST(ImportPlacementTest, NamesAreCutWithoutSplittingACharacter) {
    const std::string a = Sjis("あ");
    std::string name = std::string(19, 'x') + a + "yz"; // the character takes bytes 20 and 21
    // Twenty bytes would keep only the first half of the two-byte character, so the cut falls back
    // to 19.
    EXPECT_EQ(CutName(name, 20, true), std::string(19, 'x'));
    // With the last argument false, bytes are cut at exactly the limit.
    EXPECT_EQ(CutName(std::string(25, 'n'), 20, false), std::string(20, 'n'));
    EXPECT_EQ(CutName("short", 20, true), "short");
    // Here 18 + 2 bytes end exactly at the limit, so the character stays and only the "z" goes.
    EXPECT_EQ(CutName(std::string(18, 'x') + a + "z", 20, true), std::string(18, 'x') + a);
}

TEST(ImportPlacementTest, EntryValuesOfARow) {
    const ImportRules rules = MakeImportRules(1252, DeviceLimits{});
    ImportRow row = Row("", "Name", "0123");
    row.speed = "9600BPS";
    row.mode = "Encry.";
    row.encKey = "05";
    row.encBox = "0001";
    // Dropped by EntryFromRow because the row's mode is the encryption one, which takes encKey and
    // encBox instead.
    row.subAddress = "99"; // not of the mode
    const ImportedEntry entry = EntryFromRow(row, rules, {});
    EXPECT_TRUE(entry.registered);
    EXPECT_EQ(entry.speed, 2u);
    EXPECT_EQ(entry.dialMode, 1u);
    EXPECT_EQ(entry.encKey, "05");
    EXPECT_EQ(entry.subAddress, "");
    // Unknown speed and mode texts fall back to 0 without an error. The row still holds key "05",
    // but mode 0 does not use it, so the entry's key comes out empty.
    row.speed = "fast";
    row.mode = "whatever";
    row.faxNumber = "";
    const ImportedEntry free = EntryFromRow(row, rules, {});
    EXPECT_FALSE(free.registered);
    EXPECT_EQ(free.speed, 0u);
    EXPECT_EQ(free.dialMode, 0u);
    EXPECT_EQ(free.encKey, "");

    const ImportRules japanese = MakeImportRules(932, DeviceLimits{});
    ImportRow tagged = Row("", "x", "1");
    tagged.tag = Sjis("か");
    EXPECT_EQ(EntryFromRow(tagged, japanese, {true, 0}).searchChar, 6u);
    EXPECT_EQ(EntryFromRow(tagged, japanese, {false, 0}).searchChar, 1u); // its kana row
    // The same tag gives 0 under the 1252 rules: a kana search character exists only with the
    // Japanese rules.
    EXPECT_EQ(EntryFromRow(tagged, rules, {true, 0}).searchChar, 0u);
}

TEST(ImportPlacementTest, WritingARowIntoAWorkingRecord) {
    // Starts as a group with a program and a device value, so that anything WriteImportedEntry
    // fails to clear shows up in the comparison.
    DialWorkRecord group = FreeDialRecord(4);
    group.registered = 1;
    group.kind = kWorkGroup;
    group.number = "E201";
    group.program[0] = "1234";
    group.deviceValue = 7;
    ImportedEntry entry;
    entry.name = "Smith";
    entry.faxNumber = "0123";
    entry.speed = 1;
    entry.dialMode = 2;
    entry.subAddress = "12";
    entry.searchChar = 6;
    WriteImportedEntry(group, entry);
    // Built from a free record with the same index, so the whole-record comparison also covers the
    // fields an import does not set.
    DialWorkRecord expected = FreeDialRecord(4);
    expected.registered = 1;
    expected.kind = kWorkOneTouch;
    expected.name = "Smith";
    expected.number = "0123";
    expected.speed = 1;
    expected.dialMode = 2;
    expected.subAddress = "12";
    expected.searchChar = 6;
    EXPECT_EQ(group, expected);

    AbbrWorkRecord abbr = FreeAbbrRecord(9);
    abbr.registered = 1;
    abbr.name = "Old";
    // Still carries the name "Smith" and a number. Being unregistered outweighs them: the record
    // becomes a plain free one, with neither the old nor the new name.
    ImportedEntry noFax = entry;
    noFax.registered = false;
    WriteImportedEntry(abbr, noFax);
    EXPECT_EQ(abbr, FreeAbbrRecord(9));
}

namespace {

// A working book loaded from a profile 3 image. The image stays available as data.image for the
// encryption keys and for writing the book back.
struct Book {
    ProfileImage data{3};
    DialBook book;
    // Selects the form of member tokens the profile uses; tokens built by a test must be made with
    // it to match the lists.
    bool hex = false;
    Book() {
        LoadDialBook(data.image, book, false);
        hex = data.limits.hexTokenIndex != 0;
    }
    ImportedEntry Address(const char* fax) {
        ImportedEntry e;
        e.name = "New";
        e.faxNumber = fax;
        // An empty fax number makes an entry that frees its target. The pointer is dereferenced,
        // so it must not be null.
        e.registered = *fax != 0;
        return e;
    }
};

std::vector<std::string> Tokens(const std::string& list) {
    DestinationList split;
    SplitMemberList(list, split);
    return split.tokens;
}

} // namespace

// A chain dial that is overwritten must leave the groups that dial through it.
TEST(ImportPlacementTest, OverwritingAChainRepairsTheGroupsThatUseIt) {
    Book b;
    DialWorkRecord& chain = b.book.dials[2];
    chain.registered = 1;
    chain.kind = kWorkChain;
    chain.number = "0";
    DialWorkRecord& group = b.book.dials[5];
    group.registered = 1;
    group.kind = kWorkGroup;
    // Chain tokens count from one, so token 3 names dials[2]; abbreviated tokens use the position,
    // so token 1 names abbr[1].
    const std::string chainToken = *ChainToken(3, b.hex);
    const std::string abbrToken = *AbbrToken(1, b.hex);
    group.number = chainToken + abbrToken;
    // The other member is a registered entry, so only the chain's token has a reason to leave the
    // list.
    b.book.abbr[1].registered = 1;
    b.book.abbr[1].faxNumber = "1";

    const ImportedEntry entries[] = {b.Address("0123")};
    const PlacementResult result = OverwriteEntries(b.book, ImportTarget::Dial, 2, entries);
    EXPECT_EQ(result.written, (std::vector<size_t>{2}));
    EXPECT_TRUE(result.repair.dialsChanged);
    EXPECT_EQ(b.book.dials[2].kind, kWorkOneTouch);
    EXPECT_EQ(b.book.dials[2].number, "0123");
    EXPECT_EQ(Tokens(b.book.dials[5].number), (std::vector<std::string>{abbrToken}));
}

// An abbreviated entry left free by a row without a fax number leaves the group that held it
// as its only member, which is freed too.
TEST(ImportPlacementTest, AnEntryLeftFreeIsTakenOutOfTheLists) {
    Book b;
    b.book.abbr[1].registered = 1;
    b.book.abbr[1].faxNumber = "1";
    DialWorkRecord& group = b.book.dials[5];
    group.registered = 1;
    group.kind = kWorkGroup;
    group.number = *AbbrToken(1, b.hex);
    const ImportedEntry entries[] = {b.Address(""), b.Address("02")};
    const PlacementResult result = OverwriteEntries(b.book, ImportTarget::Abbreviated, 1, entries);
    // A position that was freed still counts as written; result.freed tells how many of them there
    // were.
    EXPECT_EQ(result.written, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(result.freed, 1u);
    EXPECT_EQ(b.book.abbr[1].registered, 0);
    EXPECT_EQ(b.book.abbr[2].faxNumber, "02");
    EXPECT_EQ(b.book.dials[5].registered, 0);
    EXPECT_EQ(result.repair.freedDials, (std::vector<size_t>{5}));

    // Overwrite stops at the end of the list.
    const ImportedEntry more[] = {b.Address("1"), b.Address("2"), b.Address("3")};
    // The list has 200 entries, so the third row, which would go to 200, is dropped.
    EXPECT_EQ(OverwriteEntries(b.book, ImportTarget::Abbreviated, 198, more).written,
              (std::vector<size_t>{198, 199}));
}

TEST(ImportPlacementTest, AddWritesFreeEntriesAndClassesFollowTheMode) {
    Book b;
    b.book.dials[0].registered = 1;
    b.book.dials[0].number = "9";
    EXPECT_EQ(FreeEntries(b.book, ImportTarget::Dial).front(), 1u);
    ImportedEntry encrypted = b.Address("0312");
    encrypted.dialMode = 1;
    encrypted.encKey = "05";
    encrypted.encBox = "0001";
    const ImportedEntry entries[] = {b.Address("01"), encrypted};
    // Targets and entries are paired in order and the shorter list decides: two entries fill 1 and
    // 3, and 4 stays free.
    const size_t targets[] = {1, 3, 4};
    const PlacementResult result = AddEntries(b.book, ImportTarget::Dial, targets, entries);
    EXPECT_EQ(result.written, (std::vector<size_t>{1, 3}));
    EXPECT_EQ(b.book.dials[4].registered, 0);
    UpdateImportedClasses(b.book, b.data.image, ImportTarget::Dial);
    EXPECT_EQ(b.book.dialClass(1), kClassOneTouch);
    EXPECT_EQ(b.book.dialClass(3), kClassEncryptionNoKey);
    // The class depends on the key table of the image and not on the entry alone, so it has to be
    // worked out again after a key is registered.
    b.data.image.encKey(4).setRegistered(1); // key 5 is record 4
    UpdateImportedClasses(b.book, b.data.image, ImportTarget::Dial);
    EXPECT_EQ(b.book.dialClass(3), kClassEncryptionKey);

    // The book written back gives the image entries the rows' values.
    WriteDialBook(b.book, b.data.image);
    // The texts "05" and "0001" of the entry are expected as the numbers 5 and 0x0001 in the
    // image.
    const ConstDialEntryRef e = std::as_const(b.data.image).dial(3);
    EXPECT_EQ(e.registered(), 1u);
    EXPECT_EQ(e.kind(), kKindOneTouch);
    EXPECT_EQ(e.dialMode(), 1u);
    EXPECT_EQ(e.encKeyNo(), 5u);
    EXPECT_EQ(e.encBoxNo(), 0x0001u);
    EXPECT_EQ(e.reserved1(), 1u);
}
