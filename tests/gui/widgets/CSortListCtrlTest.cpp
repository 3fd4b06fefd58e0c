/*
 * Exercises a sortable list widget through its public calls and simulated header clicks, with no
 * other part of the program but the interface code page. The fixture gives each test a fresh
 * 400-pixel list with three columns; tests fill it in a known order, act on it, then read a whole
 * column back to check the row order. Column 0 doubles as the row's number, which lookup,
 * selection and deletion go by. Sorting depends on the code page, so that must be set before a
 * sort.
 */
#include "gui/widgets/CSortListCtrl.h"

#include "core/platform/CodePage.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SortListTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialmap::SetInterfaceCodePage(1252);
        // The size comes before the columns: Qt holds back the resize event of a hidden widget and
        // this list is never shown, so SetColumns has to find the final width already there.
        list.resize(400, 300);
        list.SetColumns({{"No.", 5}, {"Name", 12}, {"Fax", 10}});
    }
    // The code page outlives the fixture, so a test that switches to 932 must not leave it set for
    // the next one.
    void TearDown() override { dialmap::SetInterfaceCodePage(1252); }

    // Appends, since each row goes in at the current row count. AddRow also drops any sort in
    // force, so sort after filling.
    void Fill(const QList<QStringList>& rows) {
        for (const QStringList& row : rows)
            list.AddRow(list.RowCount(), row);
    }
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < list.RowCount(); ++row)
            texts << list.RowText(row, column);
        return texts;
    }
    void ClickHeader(int column) {
        // A header is a scroll area whose viewport takes the mouse events, so the click goes
        // there, 5 pixels inside the column's left edge.
        QHeaderView* header = list.header();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    CSortListCtrl list;
};

} // namespace

TEST_F(SortListTest, ColumnWidthsAndTheLastColumnRule) {
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnWidth(0), 50);
    EXPECT_EQ(list.columnWidth(1), 120);
    // One unit is 10 pixels, so the first two columns take 50 + 120 = 170; 20 more stay free for
    // the scroll bar, which leaves 210.
    EXPECT_EQ(list.columnWidth(2), 400 - 170 - 20);

    CSortListCtrl narrow;
    narrow.resize(100, 100);
    narrow.SetColumns({{"No.", 5}, {"Name", 12}, {"Fax", 10}});
    // 100 - 170 - 20 is negative, so the column falls back to its own 10 units.
    EXPECT_EQ(narrow.columnWidth(2), 100);

    // A title wider than its column's units widens the column; a collapsed column stays 0.
    CSortListCtrl titled;
    titled.resize(400, 100);
    const QString wide = QString::fromUtf8("暗号ボックス番号");
    titled.SetColumns({{wide, 2}, {"Hidden", 0}, {"Fax", 10}});
    EXPECT_GE(titled.columnWidth(0), titled.header()->fontMetrics().horizontalAdvance(wide));
    EXPECT_EQ(titled.columnWidth(1), 0);

    // Columns only: the rows stay, and columns set again show their texts.
    Fill({{"001", "Alpha"}, {"002", "Bravo"}});
    list.DeleteAllColumns();
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_EQ(list.RowCount(), 2);
    list.SetColumns({{"No.", 5}, {"Name", 12}});
    EXPECT_EQ(list.RowText(1, 1), "Bravo");
    EXPECT_EQ(list.FindRowByNumber(2), 1);
}

// The last shown column takes the width the control gains or loses (down to its own width);
// collapsed columns after it stay collapsed, and a column the user widens takes from it.
TEST_F(SortListTest, LastShownColumnFollowsTheWidth) {
    CSortListCtrl grows;
    grows.resize(400, 100);
    grows.SetColumns({{"No.", 5}, {"Name", 12}, {"Mode", 6}, {"Key", 0}, {"Box", 0}});
    EXPECT_EQ(grows.columnWidth(2), 400 - 170 - 20);
    EXPECT_EQ(grows.columnWidth(4), 0);

    // Shown first, so that the later resizes reach the list as events.
    grows.show();
    grows.resize(700, 100);
    QApplication::processEvents();
    EXPECT_EQ(grows.columnWidth(2), 700 - 170 - 20);
    EXPECT_EQ(grows.columnWidth(3), 0);
    EXPECT_EQ(grows.columnWidth(4), 0);

    grows.setColumnWidth(1, 220);
    EXPECT_EQ(grows.columnWidth(2), 700 - 270 - 20);

    grows.resize(200, 100);
    QApplication::processEvents();
    // 200 - 270 - 20 is below zero, so the column stops at its own 6 units.
    EXPECT_EQ(grows.columnWidth(2), 60);

    // What the columns need side by side: their own widths and room for the scroll bar.
    EXPECT_GE(grows.WidthForColumns({{"No.", 5}, {"Name", 12}, {"Mode", 6}, {"Key", 0}}),
              50 + 120 + 60 + 20);
}

TEST_F(SortListTest, RowsByNumberAndSelection) {
    // Numbers are read past leading zeros and blanks and up to the first non-digit: "  7" is 7 and
    // "12x" is 12.
    Fill({{"001", "Alpha"}, {"  7", "Bravo"}, {"12x", "Charlie"}});
    EXPECT_EQ(list.rowKey(), 6u);
    EXPECT_EQ(list.FindRowByNumber(7), 1);
    EXPECT_EQ(list.FindRowByNumber(12), 2);
    EXPECT_EQ(list.FindRowByNumber(99), -1);
    EXPECT_EQ(list.GetCellNumber(0, 0), 1);

    EXPECT_EQ(list.GetSelectedNumber(), -1);
    list.SelectRow(1);
    EXPECT_EQ(list.IsRowSelected(1), 1);
    EXPECT_EQ(list.GetSelectedNumber(), 7);
    EXPECT_EQ(list.GetNumberIfSelected(0), -1);
    list.SelectRow(2);
    // SelectRow adds to the selection. With two rows selected there is no single number, hence -2,
    // as distinct from -1 for none.
    EXPECT_EQ(list.GetSelectedNumber(), -2);
    list.DeselectRow(1);
    EXPECT_EQ(list.GetSelectedNumber(), 12);
    list.DeselectAll();
    EXPECT_EQ(list.GetSelectedNumber(), -1);

    list.DeleteRowByNumber(7);
    EXPECT_EQ(Column(1), (QStringList{"Alpha", "Charlie"}));
    list.SetRowTexts(0, {"002", "Alpha 2"});
    EXPECT_EQ(list.GetRowNumber(0), 2);
    list.DeleteAllRows();
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(SortListTest, HeaderClicksSortAscendingDescendingAscending) {
    Fill({{"1", "bravo"}, {"2", "Alpha"}, {"3", ""}, {"4", "alpha"}, {"5", "Charlie"}});
    ClickHeader(1);
    EXPECT_EQ(list.sortColumn(), 1);
    EXPECT_EQ(list.sortDescending(), 0);
    EXPECT_EQ(Column(1), (QStringList{"Alpha", "alpha", "bravo", "Charlie", ""}));
    ClickHeader(1);
    EXPECT_EQ(list.sortDescending(), 1);
    // Descending also swaps "Alpha" and "alpha", but the empty text stays last in both directions.
    EXPECT_EQ(Column(1), (QStringList{"Charlie", "bravo", "alpha", "Alpha", ""}));
    ClickHeader(1);
    EXPECT_EQ(list.sortDescending(), 0);
    // "alpha" now stands ahead of "Alpha", so a stable sort that held them equal would give 4, 2
    // here instead of 2, 4.
    EXPECT_EQ(Column(0), (QStringList{"2", "4", "1", "5", "3"}));
}

TEST_F(SortListTest, AddRowForgetsTheSortButAddRowWithIconKeepsIt) {
    Fill({{"1", "b"}, {"2", "a"}});
    ClickHeader(1);
    // Position 5 is past the end of two rows, so the row lands at index 2, which is returned.
    const int row = list.AddRowWithIcon(5, "G", {"3", "c"});
    EXPECT_EQ(row, 2);
    EXPECT_EQ(list.sortColumn(), 1);
    list.AddRow(0, {"4", "d"});
    EXPECT_EQ(list.sortColumn(), -1);
    ClickHeader(1); // ascending again, not descending
    EXPECT_EQ(list.sortDescending(), 0);
    EXPECT_EQ(Column(1), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(SortListTest, SortKeepsSelectionAndFocus) {
    Fill({{"1", "c"}, {"2", "a"}, {"3", "b"}});
    list.SelectRow(0);
    list.SortByColumn(1);
    EXPECT_EQ(list.GetSelectedNumber(), 1);
    EXPECT_EQ(list.currentItem()->text(0), "1");
    // Row "1" holds "c" and moves from index 0 to 2; selection and current item must follow the
    // row, not the index.
    EXPECT_EQ(list.FindRowByNumber(1), 2);
}

TEST_F(SortListTest, JapaneseInterfaceIgnoresCaseOnly) {
    dialmap::SetInterfaceCodePage(932);
    Fill({{"1", "b"}, {"2", "B"}, {"3", "a"}, {"4", "ア"}});
    list.SortByColumn(1);
    // Case-insensitive and byte-wise: a, then the two b in their order, then the double byte.
    EXPECT_EQ(Column(0), (QStringList{"3", "1", "2", "4"}));
}
