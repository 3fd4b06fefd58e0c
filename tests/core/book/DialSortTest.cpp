/*
 * Checks moving abbreviated entries or dials to other numbers while the lists that name them
 * follow. A DialSort works apart from the view's book: TakeOut puts entries into buffer slots,
 * PutBack places slots on free numbers, Finish rewrites the references, and TakeBackSort then
 * brings the result into the book. Finish refuses while the buffer holds entries or a referenced
 * entry has a number no token can express, and the book then stays as it was. The image changes
 * only when WriteDialBook is called afterwards.
 */
#include "core/book/DialSort.h"

#include "core/image/ItemIds.h"

#include "support/DialBookFixtures.h"
#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// A book with entries set per test: profile 3 (200 abbreviated entries) or profile 0 (1000 dial
// entries); both number tokens in hexadecimal.
struct SortFixture {
    LocalImage f;
    DialBook book;
    explicit SortFixture(int profile = 3) : f(profile) { LoadDialBook(f.image, book, false); }
    // Starting from a free record clears whatever the image had at this number, so a test depends
    // only on what it sets itself.
    void Abbr(int n, const std::string& name) {
        AbbrWorkRecord& r = book.abbr[size_t(n)];
        r = FreeAbbrRecord(n);
        r.registered = 1;
        r.name = name;
        r.faxNumber = "0311";
        book.setAbbrClass(size_t(n), kClassAbbrNormal);
    }
    // Takes the index, so the entry is dial d + 1 in tokens. Any kind but one-touch gets the group
    // class here, chains and programs included. The record is returned so that a test can set
    // further fields.
    DialWorkRecord& Dial(int d, int32_t kind, const std::string& name, const std::string& number) {
        DialWorkRecord& r = book.dials[size_t(d)];
        r = FreeDialRecord(d);
        r.registered = 1;
        r.kind = kind;
        r.name = name;
        r.number = number;
        book.setDialClass(size_t(d), kind == kWorkOneTouch ? kClassOneTouch : kClassGroup);
        return r;
    }
    RelayBoxWorkRecord& Box(int i, const std::string& report, const std::string& destinations) {
        RelayBoxWorkRecord& r = book.relayBoxes[size_t(i)];
        r = FreeRelayBoxRecord(i);
        r.registered = 1;
        r.subAddress = "1234";
        r.reportSetting = 1;
        r.reportList = report;
        r.destinations = destinations;
        return r;
    }
};

std::string A(int n) {
    return *AbbrToken(n, true);
}
std::string D(int number) {
    return *DialToken(number, true);
}
std::string C(int number) {
    return *ChainToken(number, true);
}

// Takes entry FROM out and puts it back at free number TO.
void Move(DialSort& sort, size_t from, size_t to) {
    const std::vector<size_t> out{from};
    const std::vector<size_t> filled = sort.TakeOut(out);
    ASSERT_EQ(filled.size(), 1u);
    const std::vector<size_t> target{to};
    ASSERT_EQ(sort.PutBack(target, filled).size(), 1u);
}

// Both occurrences of the moved entry in a list have to change, and the typed number and the other
// entry between them must stay as they are. In a relay box the report list and the destinations
// are rewritten alike. The class moves with the record, and the old number ends up free with no
// class.
TEST(DialSortTest, MovedAbbreviatedEntryIsFollowedByEveryList) {
    SortFixture s;
    s.Abbr(3, "Moved");
    s.Abbr(4, "Stays");
    const std::string typed = TypedToken("0312");
    // Every member-list kind: the group and each program type.
    for (int32_t kind = kWorkGroup; kind <= kWorkProgramLast; ++kind)
        s.Dial(20 + kind, kind, "List", A(3) + typed + A(4) + A(3));
    s.Box(2, A(3), C(5) + A(3));
    s.Box(3, A(4), A(4));

    DialSort sort(s.book, SortTwin::Abbr);
    Move(sort, 3, 10);
    EXPECT_EQ(sort.Moves(), (std::vector<EntryMove>{{3, 10}}));
    ASSERT_TRUE(sort.Finish());
    EXPECT_TRUE(sort.listsChanged());
    // The view's book is untouched until the result is taken back.
    EXPECT_EQ(s.book.abbr[3].name, "Moved");
    TakeBackSort(sort, s.book);

    EXPECT_EQ(s.book.abbr[10].name, "Moved");
    EXPECT_EQ(s.book.abbr[10].number, 10);
    EXPECT_EQ(s.book.abbrClass(10), kClassAbbrNormal);
    EXPECT_EQ(s.book.abbr[3].registered, 0);
    EXPECT_EQ(s.book.abbrClass(3), kClassNone);
    for (int32_t kind = kWorkGroup; kind <= kWorkProgramLast; ++kind)
        EXPECT_EQ(s.book.dials[size_t(20 + kind)].number, A(10) + typed + A(4) + A(10)) << kind;
    EXPECT_EQ(s.book.relayBoxes[2].reportList, A(10));
    EXPECT_EQ(s.book.relayBoxes[2].destinations, C(5) + A(10));
    EXPECT_EQ(s.book.relayBoxes[3].destinations, A(4));
}

// One-touch dials and chains are referred to by index plus one, so moving index 2 to 299 turns
// D(3) into D(300), and moving 4 to 9 turns C(5) into C(10). The abbreviated token A(2) belongs to
// the other numbering and stays. The group's own list is rewritten even though the group moves in
// the same sort, so it is looked up at index 11.
TEST(DialSortTest, DialSortRewritesDialAndChainTokensOfMovedDialsOnly) {
    SortFixture s(0);
    s.Dial(2, kWorkOneTouch, "One", "0311");
    s.Dial(4, kWorkChain, "Chain", "0312");
    const std::string members = C(5) + D(3) + A(2) + D(3);
    s.Dial(6, kWorkGroup, "Group", members);
    s.Dial(7, kWorkProgramFirst + 5, "Program", D(3));
    s.Box(0, D(3), C(5) + D(3));

    DialSort sort(s.book, SortTwin::Dial);
    Move(sort, 2, 299); // dial 3 → dial 300, in another token block
    Move(sort, 4, 9);   // chain 5 → 10
    Move(sort, 6, 11);  // a group: no token refers to it
    // The expected order is by target, 9 before 299, although index 2 was moved first. The moved
    // group is left out, since no reference has to follow it.
    EXPECT_EQ(sort.Moves(), (std::vector<EntryMove>{{4, 9}, {2, 299}}));
    ASSERT_TRUE(sort.Finish());
    TakeBackSort(sort, s.book);

    EXPECT_EQ(s.book.dials[11].number, C(10) + D(300) + A(2) + D(300));
    EXPECT_NE(D(300).substr(0, 2), D(3).substr(0, 2));
    EXPECT_EQ(s.book.dials[7].number, D(300));
    EXPECT_EQ(s.book.relayBoxes[0].reportList, D(300));
    EXPECT_EQ(s.book.relayBoxes[0].destinations, C(10) + D(300));
    EXPECT_EQ(s.book.dials[299].index, 299);
    EXPECT_EQ(s.book.dialClass(299), kClassOneTouch);
    EXPECT_EQ(s.book.dialClass(11), kClassGroup);
}

// The rewrite has to use the numbering of the device: entry 12 is E212 in decimal but would be
// E20C in hexadecimal. Entry 13 is in the same list to show that an entry that was not moved keeps
// its token.
TEST(DialSortTest, DecimalNumberingIsRewrittenInDecimal) {
    SortFixture s;
    s.book.limits.hexTokenIndex = 0;
    s.Abbr(3, "Moved");
    s.Dial(1, kWorkGroup, "Group", *AbbrToken(3, false) + *AbbrToken(13, false));
    s.Abbr(13, "Other");
    DialSort sort(s.book, SortTwin::Abbr);
    Move(sort, 3, 12);
    ASSERT_TRUE(sort.Finish());
    TakeBackSort(sort, s.book);
    EXPECT_EQ(s.book.dials[1].number, *AbbrToken(12, false) + *AbbrToken(13, false));
}

// Decimal numbering names abbreviated dials up to 99 and dials up to 399: a referenced entry
// moved beyond refuses OK (the references would name the old number); an entry no list names
// may go there.
TEST(DialSortTest, ReferencedEntryCannotMoveBeyondTheNumbering) {
    // The targets are indexes, and a dial's number is one higher: index 398 is dial 399, the last
    // with a decimal token, and index 399 is dial 400. Abbreviated numbers equal their index, so
    // 99 still works and 100 does not.
    struct Case {
        const char* what;
        SortTwin twin;
        size_t from, to;
        bool referenced;
        bool refused;
    } cases[] = {
        {"abbreviated to 100", SortTwin::Abbr, 3, 100, true, true},
        {"abbreviated to 99", SortTwin::Abbr, 3, 99, true, false},
        {"abbreviated, not referenced", SortTwin::Abbr, 3, 150, false, false},
        {"dial to 400", SortTwin::Dial, 2, 399, true, true},
        {"dial to 399", SortTwin::Dial, 2, 398, true, false},
        {"dial, not referenced", SortTwin::Dial, 2, 500, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortFixture s(c.twin == SortTwin::Abbr ? 3 : 0); // 200 abbreviated, 1000 dial entries
        s.book.limits.hexTokenIndex = 0;
        // Abbr indexes the book directly, so entry 3 is set only if the profile has that many.
        if (s.book.abbr.size() > 3)
            s.Abbr(3, "Abbr");
        s.Dial(2, kWorkOneTouch, "Dial", "0311");
        if (c.referenced) {
            const std::string token =
                c.twin == SortTwin::Abbr ? *AbbrToken(3, false) : *DialToken(3, false);
            s.Dial(10, kWorkGroup, "Group", token);
        }
        DialSort sort(s.book, c.twin);
        Move(sort, c.from, c.to);
        // The move can be asked for before Finish, which lets a caller name the offending entry
        // before the refusal.
        EXPECT_EQ(sort.UnnameableMove().has_value(), c.refused);
        EXPECT_EQ(sort.Finish(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(sort.UnnameableMove()->to, c.to);
        }
    }
}

// Two entries go into slots 0 and 1 and only slot 0 is put back, so entry 5 would be lost if the
// sort could finish now. The comparison covers abbreviated entries and dials, because a partial
// result would show in the group's list as well as in the moved record.
TEST(DialSortTest, OkIsRefusedWhileTheBufferHoldsEntries) {
    SortFixture s;
    s.Abbr(3, "A");
    s.Abbr(5, "B");
    s.Dial(1, kWorkGroup, "Group", A(3));
    const DialBook before = s.book;
    DialSort sort(s.book, SortTwin::Abbr);
    const std::vector<size_t> out{3, 5};
    const std::vector<size_t> filled = sort.TakeOut(out);
    ASSERT_EQ(filled, (std::vector<size_t>{0, 1}));
    const std::vector<size_t> target{8};
    const std::vector<size_t> first{filled[0]};
    sort.PutBack(target, first);
    EXPECT_FALSE(sort.bufferEmpty());
    EXPECT_FALSE(sort.Finish());
    // Taking back an unfinished sort (or cancelling) leaves the book as it was.
    TakeBackSort(sort, s.book);
    EXPECT_EQ(s.book.abbr, before.abbr);
    EXPECT_EQ(s.book.dials, before.dials);
}

// The number of targets selects the mode. A single free target starts a run: three entries from 4
// on go to 4, then past the registered 5 and 6 to 7 and 8. Several targets are taken in the order
// given and never extended, so {5, 9} places one of two entries. A single registered target does
// not start a run at the next free number.
TEST(DialSortTest, PutBackFillsFreeTargetsInOrder) {
    struct Case {
        std::vector<size_t> targets;
        size_t sources;
        std::vector<size_t> placedAt;
    };
    // Registered numbers: 0, 1, 2 (taken out), 5, 6.
    const Case cases[] = {
        // One target: a run from it on over the free numbers.
        {{4}, 3, {4, 7, 8}},
        // One target already registered: nothing is placed.
        {{5}, 2, {}},
        // Several targets: only those, a registered one passed over.
        {{5, 9}, 2, {9}},
        {{9, 3, 4}, 2, {9, 3}},
    };
    for (const Case& c : cases) {
        SortFixture s;
        for (const int n : {0, 1, 2, 5, 6})
            s.Abbr(n, "E" + std::to_string(n));
        DialSort sort(s.book, SortTwin::Abbr);
        const std::vector<size_t> out{0, 1, 2, 3}; // 3 is free and passed over
        const std::vector<size_t> filled = sort.TakeOut(out);
        ASSERT_EQ(filled.size(), 3u);
        const std::vector<size_t> sources(filled.begin(), filled.begin() + long(c.sources));
        std::vector<size_t> placedAt;
        for (const auto& p : sort.PutBack(c.targets, sources))
            placedAt.push_back(p.index);
        EXPECT_EQ(placedAt, c.placedAt) << c.targets.front();
        // The entries are named after their old numbers, so this shows that the sources are used
        // in buffer order: the first one placed is E0, then E1.
        for (size_t k = 0; k < placedAt.size(); ++k)
            EXPECT_EQ(sort.abbrAt(placedAt[k]).name, "E" + std::to_string(k));
        // The last slot is emptied only if all three entries were placed. Otherwise it must still
        // be in use, since an entry that found no place may not disappear from the buffer.
        EXPECT_EQ(sort.bufferUsed(filled.back()), c.placedAt.size() < 3);
    }
}

// Slot 0 is empty again after PutBack, so the next TakeOut fills it before any higher slot. An
// entry marked as carried cannot be taken out at all: TakeOut passes it over and reports no filled
// slot.
TEST(DialSortTest, FreedSlotIsReusedAndEntriesOfUnknownKindStay) {
    SortFixture s;
    s.Abbr(0, "A");
    s.Abbr(1, "B");
    DialSort sort(s.book, SortTwin::Abbr);
    const std::vector<size_t> first{0};
    EXPECT_EQ(sort.TakeOut(first), (std::vector<size_t>{0}));
    const std::vector<size_t> target{5};
    const std::vector<size_t> slot0{0};
    sort.PutBack(target, slot0);
    const std::vector<size_t> second{1};
    EXPECT_EQ(sort.TakeOut(second), (std::vector<size_t>{0}));

    SortFixture d(0);
    d.Dial(0, kWorkOneTouch, "One", "1").carried = true;
    DialSort dials(d.book, SortTwin::Dial);
    const std::vector<size_t> carried{0};
    EXPECT_TRUE(dials.TakeOut(carried).empty());
}

// The state of a relay box comes from the view's book, not from the image. Box 4 is free there, so
// its destinations keep the old token A(3) even though entry 3 moves to 7, and the sort may not
// register it again from the image.
TEST(DialSortTest, RelayBoxFreedInTheViewStaysFree) {
    SortFixture s;
    s.Abbr(3, "A");
    // Registered in the image, freed in the view by a repair.
    s.f.image.relayBox(4).setRegistered(1);
    s.book.relayBoxes[4] = FreeRelayBoxRecord(4);
    s.book.relayBoxes[4].destinations = A(3);
    DialSort sort(s.book, SortTwin::Abbr);
    Move(sort, 3, 7);
    ASSERT_TRUE(sort.Finish());
    TakeBackSort(sort, s.book);
    EXPECT_EQ(s.book.relayBoxes[4].registered, 0);
    EXPECT_EQ(s.book.relayBoxes[4].destinations, A(3));
    // The dialog never writes the image.
    EXPECT_EQ(s.f.image.relayBox(4).registered(), 1u);
}

// The image record of a moved entry goes with it; a new entry in a freed slot starts free.
TEST(DialSortTest, WriteBackMovesEveryStoredField) {
    LocalImage f(0);
    dialmap::testing::FillBook(f.image); // chain at index 2, group 3, program 4, text 5
    f.image.dial(2).setSpeed(2);
    f.image.dial(2).setEncKeyNo(9);
    f.image.dial(5).setReserved1(0x77);
    DialBook book;
    LoadDialBook(f.image, book, false);
    const auto recordOf = [&](size_t d) {
        const auto bytes = f.image.dial(d).bytes();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    // The bytes are copied before the write, as the expected record for the program's new place.
    // Only the index may differ, so 41 is entered with its low byte first.
    std::vector<uint8_t> program = recordOf(4);
    program[8] = 41; // the index field, host order
    program[9] = 0;

    DialSort sort(book, SortTwin::Dial);
    Move(sort, 2, 40);
    Move(sort, 4, 41);
    Move(sort, 5, 42);
    ASSERT_TRUE(sort.Finish());
    TakeBackSort(sort, book);
    // A chain dial made in the text entry's old slot.
    DialWorkRecord& made = book.dials[5];
    made.registered = 1;
    made.kind = kWorkChain;
    made.number = "0311";
    WriteDialBook(book, f.image);

    EXPECT_EQ(f.image.dial(40).speed(), 2u);
    EXPECT_EQ(f.image.dial(40).encKeyNo(), 9u);
    EXPECT_EQ(f.image.dial(42).reserved1(), 0x77u);
    // Setting the index on the written record takes that field out of the comparison, which then
    // covers the remaining bytes.
    f.image.dial(41).setIndex(41);
    EXPECT_EQ(recordOf(41), program);
    EXPECT_EQ(f.image.dial(2).registered(), 0u);
    EXPECT_EQ(f.image.dial(2).speed(), 0u);
    EXPECT_EQ(f.image.dial(5).kind(), uint32_t(kKindChain));
    EXPECT_EQ(f.image.dial(5).reserved1(), 1u);
}

} // namespace
