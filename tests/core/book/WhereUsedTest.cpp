#include "core/book/WhereUsed.h"

#include "support/CheckTestBook.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::CheckTestBook;

namespace {

constexpr auto Abbr = dialmap::testing::AbbrAt;
constexpr auto DialEntry = dialmap::testing::DialAt;
constexpr auto Relay = dialmap::testing::RelayAt;

TEST(WhereUsedTest, FindsEveryKindOfList) {
    CheckTestBook t;
    struct Case {
        EntryRef entry;
        std::vector<EntryUse> uses;
    };
    const Case cases[] = {
        // In a group, a program and a relay box's report list.
        {Abbr(0),
         {{DialEntry(2), UseKind::Group},
          {DialEntry(3), UseKind::Program},
          {Relay(0), UseKind::RelayReport}}},
        // A relay box's destination.
        {Abbr(1), {{Relay(0), UseKind::RelayBox}}},
        // A dial entry in a group.
        {DialEntry(0), {{DialEntry(2), UseKind::Group}}},
        // A chain that leads to another destination.
        {DialEntry(1), {{DialEntry(2), UseKind::ChainPrefix}}},
        // Used nowhere; free.
        {DialEntry(2), {}},
        {Abbr(5), {}},
        {DialEntry(10), {}},
        // Outside the lists.
        {Abbr(100000), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhereUsed(t.book(), c.entry), c.uses)
            << int(c.entry.list) << ":" << c.entry.index;
}

TEST(WhereUsedTest, FreeEntryStillListedSomewhereIsNotUsed) {
    // A dangling reference is the check's business: where used answers for registered entries.
    CheckTestBook t;
    t.book().abbr[0] = FreeAbbrRecord(0);
    EXPECT_TRUE(WhereUsed(t.book(), Abbr(0)).empty());
}

TEST(WhereUsedTest, ListsToRepairCountsEachListOnce) {
    CheckTestBook t;
    EXPECT_EQ(ListsToRepair(t.book(), {Abbr(0)}), 3u);
    // The relay box refers to both: counted once.
    EXPECT_EQ(ListsToRepair(t.book(), {Abbr(0), Abbr(1)}), 3u);
    EXPECT_EQ(ListsToRepair(t.book(), {Abbr(1), DialEntry(1)}), 2u);
    EXPECT_EQ(ListsToRepair(t.book(), {DialEntry(3)}), 0u);
}

} // namespace
