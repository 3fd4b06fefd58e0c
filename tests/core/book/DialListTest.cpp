/*
 * Exercises the operations behind the list of dials: which dialog a kind opens, the texts of a
 * row, deletion with repair of the references, and copying under the limit for composite dials.
 * Each test fills a small in-memory book and reads the result back from its records and classes.
 * Member lists refer to other entries by token, so changing or deleting one entry can alter what
 * the others show or hold.
 */
#include "core/book/DialList.h"

#include "core/strings/StringLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dialmap;

namespace {

// A book of 4 abbreviated entries and 12 dials without an image; tokens in hex.
struct SmallBook {
    DialBook book;
    SmallBook() {
        book.limits.hexTokenIndex = 1;
        for (int k = 0; k < 4; ++k)
            book.abbr.push_back(FreeAbbrRecord(k));
        for (int d = 0; d < 12; ++d)
            book.dials.push_back(FreeDialRecord(d));
        // One class for each abbreviated entry and each dial, 4 + 12 = 16. Registered state, kind
        // and class are separate data, so the helpers below set them together to keep them in
        // agreement.
        book.classes.assign(book.abbr.size() + book.dials.size(), kClassNone);
    }
    // Takes a dial number, which is one above the index that OneTouch and Composite take:
    // OneTouch(5) fills the entry that Dial(6) refers to. Abbreviated entries have no such shift,
    // so Abbr(2) means abbr[2].
    std::string Dial(int number) const { return *DialToken(number, true); }
    std::string Chain(int number) const { return *ChainToken(number, true); }
    std::string Abbr(int number) const { return *AbbrToken(number, true); }
    void OneTouch(int index, int32_t mode = 0) {
        DialWorkRecord& r = book.dials[size_t(index)];
        r.registered = 1;
        r.kind = kWorkOneTouch;
        r.number = "123";
        r.dialMode = mode;
        book.setDialClass(size_t(index), kClassOneTouch);
    }
    void Composite(int index, int32_t kind, std::string members) {
        DialWorkRecord& r = book.dials[size_t(index)];
        r.registered = 1;
        r.kind = kind;
        r.number = std::move(members);
        book.setDialClass(size_t(index), kind == kWorkGroup ? kClassGroup : kClassProgram);
    }
};

// The two functions answer separately: kind 6 has a dialog but EditsInDialog is false for it.
// Kinds outside the table, such as -1 and 99, must give no dialog instead of indexing anything.
TEST(DialListTest, KindsOpenTheirDialogs) {
    // New entries of every program kind open the dialog; existing ones of kinds 6, 7 and 9 not.
    const struct {
        int32_t kind;
        DialDialog dialog;
        bool edits;
    } cases[] = {{0, DialDialog::OneTouch, true}, {1, DialDialog::Chain, true},
                 {2, DialDialog::None, false},    {3, DialDialog::Group, true},
                 {4, DialDialog::Program, true},  {5, DialDialog::Program, true},
                 {6, DialDialog::Program, false}, {7, DialDialog::Program, false},
                 {8, DialDialog::Program, true},  {9, DialDialog::Program, false},
                 {10, DialDialog::None, false},   {11, DialDialog::Program, true},
                 {12, DialDialog::None, false},   {-1, DialDialog::None, false},
                 {99, DialDialog::None, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DialogForKind(c.kind), c.dialog) << "kind " << c.kind;
        EXPECT_EQ(EditsInDialog(c.kind), c.edits) << "kind " << c.kind;
    }
}

// The mode comes from the first member that is not a chain, looked up in the book at the time of
// the call. Chain 1 followed by dial 6 therefore gives the 2 set at index 5. Free entries and an
// empty list give 0, and so does dial 200 in a book of twelve. A typed number with a subaddress
// gives 2 without any record.
TEST(DialListTest, ProgramTransmissionModeComesFromTheWorkingRecords) {
    SmallBook s;
    s.book.abbr[2].registered = 1;
    s.book.abbr[2].dialMode = 1;
    s.OneTouch(5, 2);
    const struct {
        std::string members;
        int32_t mode;
    } cases[] = {
        {s.Abbr(2), 1},
        {s.Chain(1) + s.Dial(6), 2}, // chains are passed over
        {TypedSubToken("55", "123"), 2},
        {s.Abbr(0), 0},
        {"", 0},
        {s.Dial(200), 0}, // outside the book: never an index
    };
    for (const auto& c : cases) {
        DialWorkRecord program;
        program.registered = 1;
        program.kind = kWorkProgramFirst;
        program.number = c.members;
        EXPECT_EQ(ProgramTransmissionMode(program, s.book), c.mode) << c.members;
    }
    // The kind text follows an unapplied edit of the member's mode.
    DialWorkRecord program;
    program.kind = kWorkProgramFirst;
    program.number = s.Abbr(2);
    EXPECT_EQ(DialKindText(program, s.book), "[" + Str(StrId::qq_kanri_cipher_tx) + "]");
    s.book.abbr[2].dialMode = 0;
    EXPECT_EQ(DialKindText(program, s.book), TableRow(TableId::q_1tchfunc_2, kWorkProgramFirst));
}

// A row has only the cells its kind fills, so it can be shorter than the header: a group has three
// cells against ten or eleven columns. The first cell is the index plus one, four digits wide, so
// index 1 reads 0002. The Japanese interface adds a cell to a chain row, five instead of four.
TEST(DialListTest, RowsCarryTheCellsOfTheirKind) {
    SmallBook s;
    DialWorkRecord r;
    r.registered = 1;
    r.index = 1;
    r.name = "X";
    r.number = "789";
    const struct {
        int32_t kind;
        size_t cells;
    } cases[] = {{kWorkOneTouch, 10}, {kWorkText, 10}, {kWorkChain, 4}, {kWorkGroup, 3}, {7, 3}};
    for (const auto& c : cases) {
        r.kind = c.kind;
        const auto row = DialRowTexts(r, s.book, {});
        ASSERT_EQ(row.size(), c.cells) << "kind " << c.kind;
        EXPECT_EQ(row[0], "0002");
        EXPECT_EQ(row[2], TableRow(TableId::q_1tchfunc_2, c.kind));
        EXPECT_EQ(ShowsGroupIcon(r), c.kind >= kWorkGroup);
    }
    s.book.japaneseInterface = true;
    r.kind = kWorkChain;
    EXPECT_EQ(DialRowTexts(r, s.book, {}).size(), 5u);
    EXPECT_EQ(DialListColumns(true, true).size(), 11u);
    EXPECT_EQ(DialListColumns(false, true).size(), 10u);
}

// Deleting a dial takes its token out of each member list and relay box, and a composite left
// without members is freed with it. Group 0 is reached twice, emptied by the deletion of dial 3
// and selected itself, but must be reported once. Index 7 was free already and is not reported.
// The result is sorted first because its order is not part of what is checked.
TEST(DialListTest, DeleteRepairsAndFreesEmptiedComposites) {
    SmallBook s;
    s.OneTouch(2);
    s.OneTouch(4);
    s.OneTouch(5);
    // Group 0 holds only dial 3 and stands before it; group 8 holds 3 and 6.
    s.Composite(0, kWorkGroup, s.Dial(3));
    s.Composite(8, kWorkGroup, s.Dial(3) + s.Dial(6));
    s.Composite(9, 6, s.Chain(5) + s.Dial(6) + s.Dial(6));
    s.book.relayBoxes.push_back(FreeRelayBoxRecord(0));
    s.book.relayBoxes[0].registered = 1;
    s.book.relayBoxes[0].destinations = s.Dial(3);
    RepairResult result;
    // Group 0 is selected too, after the dial that empties it; 7 is free.
    const int selected[] = {2, 4, 0, 7};
    std::vector<size_t> freed = DeleteDialEntries(s.book, selected, result);
    std::ranges::sort(freed);
    EXPECT_EQ(freed, (std::vector<size_t>{0, 2, 4}));
    for (const int d : {0, 2, 4}) {
        EXPECT_EQ(s.book.dials[size_t(d)].registered, 0) << d;
        EXPECT_EQ(s.book.dialClass(size_t(d)), kClassNone) << d;
    }
    EXPECT_EQ(s.book.dials[8].number, s.Dial(6));
    // The chain through 5 goes with the first dial behind it, which stands elsewhere too.
    EXPECT_EQ(s.book.dials[9].number, s.Dial(6));
    EXPECT_EQ(s.book.relayBoxes[0].registered, 0);
    EXPECT_TRUE(result.dialsChanged);
    EXPECT_TRUE(result.relayBoxesChanged);
}

// Only composites count towards the limit, so with two of two in use a group can no longer be
// copied but a one-touch dial can. A copy needs a registered source and a free target inside the
// book; it gets the index of its new place and keeps the class of the source. The class is set
// apart from the kind here to show that it is copied and not derived again.
TEST(DialListTest, CompositeLimitGuardsCopy) {
    SmallBook s;
    s.book.limits.compositeCount = 2;
    s.OneTouch(1, 1);
    s.book.setDialClass(1, kClassEncryptionKey);
    s.Composite(3, kWorkGroup, s.Dial(2));
    EXPECT_EQ(CompositeCount(s.book), 1u);
    EXPECT_FALSE(CompositeLimitReached(s.book));
    ASSERT_TRUE(CopyDialEntry(s.book, 3, 4));
    EXPECT_EQ(s.book.dials[4].index, 4);
    EXPECT_EQ(s.book.dials[4].number, s.Dial(2));
    EXPECT_EQ(s.book.dialClass(4), kClassGroup);
    EXPECT_TRUE(CompositeLimitReached(s.book));
    EXPECT_FALSE(CopyDialEntry(s.book, 3, 5)); // limit
    EXPECT_FALSE(CopyDialEntry(s.book, 1, 3)); // target in use
    ASSERT_TRUE(CopyDialEntry(s.book, 1, 6));  // one-touch dials do not count
    EXPECT_EQ(s.book.dialClass(6), kClassEncryptionKey);
    EXPECT_FALSE(CopyDialEntry(s.book, 0, 7)); // free source
    EXPECT_FALSE(CopyDialEntry(s.book, 1, 99));
    EXPECT_EQ(LowestFreeDial(s.book), 0);
}

} // namespace
