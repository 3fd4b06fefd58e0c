/*
 * Checks the logic behind the abbreviated dial list without showing a window: which buttons are
 * enabled, what a row and its columns contain in either language, and how entry numbers are
 * written, read and assigned. The last test also maps the outcome of a repair to the image items
 * that must be stored.
 */
#include "core/book/AbbrList.h"

#include "core/image/ItemIds.h"
#include "core/rules/SearchChar.h"

#include <gtest/gtest.h>

using namespace dialmap;

namespace {

TEST(AbbrListTest, ButtonsFollowRowsSelectionAndCapacity) {
    struct Case {
        size_t rows, selected, capacity;
        bool newEntry, edit, copy, sort;
    } cases[] = {
        {0, 0, 200, true, false, false, false},  {1, 0, 200, true, false, false, false},
        {1, 1, 200, true, true, true, false},    {2, 2, 200, true, true, false, true},
        {200, 1, 200, false, true, false, true}, {0, 0, 0, false, false, false, false},
    };
    // New needs rows below the capacity, edit a selection, copy exactly one selected row and room
    // for another, sort at least two rows. With 200 of 200 rows, copy is off although one is
    // selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.selected << " selected");
        const ListButtons b = ListButtonState(c.rows, c.selected, c.capacity);
        EXPECT_EQ(b.newEntry, c.newEntry);
        EXPECT_EQ(b.edit, c.edit);
        EXPECT_EQ(b.remove, c.edit);
        EXPECT_EQ(b.replace, c.edit);
        EXPECT_EQ(b.copy, c.copy);
        EXPECT_EQ(b.sort, c.sort);
        EXPECT_EQ(b.registrationCount, c.rows);
    }
}

TEST(AbbrListTest, RowTextsAndColumnsByInterfaceLanguage) {
    AbbrWorkRecord r = FreeAbbrRecord(7);
    r.registered = 1;
    r.name = "Kanto";
    r.faxNumber = "0312345678";
    r.searchChar = kSearchCharFirstLetter + 10; // K
    r.dialMode = 1;
    r.encKeyNo = "05";
    r.encBoxNo = "0012";

    const auto english = AbbrRowTexts(r, false, {});
    ASSERT_EQ(english.size(), AbbrListColumns(false, true).size());
    EXPECT_EQ(english[0], "0007");
    EXPECT_EQ(english[2], "0312345678");
    EXPECT_EQ(english[4], TableRow(TableId::q_dialmode, 1));
    EXPECT_EQ(english[5], "05");

    const auto japanese = AbbrRowTexts(r, true, {true, 0});
    ASSERT_EQ(japanese.size(), AbbrListColumns(true, true).size());
    // Column 2 is the fax number in English but the search character in Japanese; the second
    // argument of AbbrListColumns chooses its title.
    EXPECT_EQ(japanese[2], SearchCharEntry(r.searchChar));
    EXPECT_EQ(AbbrListColumns(true, true)[2].title, StrId::stShChara);
    EXPECT_EQ(AbbrListColumns(true, false)[2].title, StrId::stTag);
}

TEST(AbbrListTest, NumbersOfRowsAndFreeEntries) {
    EXPECT_EQ(EntryNumberText(0), "0000");
    EXPECT_EQ(EntryNumberFromText("0199"), 199);
    EXPECT_EQ(EntryNumberFromText("12a"), -1);
    EXPECT_EQ(EntryNumberFromText(""), -1);

    DialBook book;
    book.abbr = {FreeAbbrRecord(0), FreeAbbrRecord(1), FreeAbbrRecord(2)};
    book.abbr[0].registered = book.abbr[1].registered = 1;
    // Entries 0 and 1 are registered, so 2 is free; a full book gives -1.
    EXPECT_EQ(LowestFreeAbbr(book), 2);
    book.abbr[2].registered = 1;
    EXPECT_EQ(LowestFreeAbbr(book), -1);

    RepairResult result;
    EXPECT_TRUE(ItemsChangedByRepair(result).empty());
    result.dialsChanged = result.relayBoxesChanged = true;
    EXPECT_EQ(ItemsChangedByRepair(result),
              (std::vector<int>{IMG_DIAL, IMG_DIAL_MEMBERS, IMG_RELAY_BOX}));
}

} // namespace
