/*
 * Checks the operations that change or move several dial entries at once: editing multiple rows,
 * replacing part of a fax number, and sorting through a buffer. A test opens a view, selects rows
 * where needed, sets up a handler for the modal dialog and then clicks the button that opens it.
 * The handler works inside the dialog, and the checks after the click see the finished result.
 * Changes count as pending in the view until Apply, after which the book is loaded from the image
 * again for comparison.
 */
#include "gui/views/dial/CDlg1Tch.h"
#include "gui/views/dial/CDlgAbbr.h"
#include "gui/views/dial/CDlgMultiEdit.h"
#include "gui/views/dial/CDlgReplace.h"
#include "gui/views/dial/CDlgSort.h"

#include "core/image/ItemIds.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/DemoBookViewTest.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::SelectRows;
using dialmap::testing::WhenShown;

namespace {

// Adds nothing of its own. Open, data, flags and messages come from the base class, and the
// subclass only gives these tests their suite name.
class BulkViewTest : public dialmap::testing::DemoBookViewTest {};

// Returns a separate book by value, so a result taken before an operation stays as a snapshot when
// the image changes later.
DialBook ImageBook(const DeviceImage& image) {
    DialBook book;
    LoadDialBook(image, book, false);
    return book;
}

TEST_F(BulkViewTest, EditOfThreeAbbreviatedRowsChangesOnlyTheTickedField) {
    auto& view = Open<CDlgAbbr>();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    // Entry 2 is left out of the selection and serves as the control: its speed must be the same
    // after the edit.
    const int32_t unselectedSpeed = ImageBook(data.image()).abbr[2].speed;
    SelectRows(list, {0, 1, 7});
    // Both start with the opposite of the expected value, so the test fails if the handler never
    // runs.
    bool nameEmpty = false, nameEnabled = true;
    WhenShown<CDlgMultiEdit>("multiEditDialog", [&](CDlgMultiEdit* d) {
        nameEmpty = Child<QLineEdit>(d, "nameEdit")->text().isEmpty();
        nameEnabled = Child<QLineEdit>(d, "nameEdit")->isEnabled();
        // Only ticked fields are written to the rows. The name field is empty but not ticked, so
        // entry 0 must still be called "Head Office" afterwards.
        Child<QCheckBox>(d, "speedCheck")->setChecked(true);
        Child<QComboBox>(d, "speedCombo")->setCurrentIndex(2);
        d->accept();
    });
    QTest::mouseClick(Child<QPushButton>(&view, "editButton"), Qt::LeftButton);
    EXPECT_TRUE(nameEmpty);
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(flags.viewEdited, 1);
    // The selection must survive the update of the list, so the user can go on with the same three
    // rows.
    EXPECT_EQ(list->selectedItems().size(), 3);
    ASSERT_EQ(view.Apply(), 0);
    const DialBook book = ImageBook(data.image());
    for (const int n : {0, 1, 7})
        EXPECT_EQ(book.abbr[size_t(n)].speed, 2) << n;
    EXPECT_EQ(book.abbr[0].name, "Head Office");
    EXPECT_EQ(book.abbr[2].speed, unselectedSpeed);
    EXPECT_TRUE(messages.Empty());
}

TEST_F(BulkViewTest, DialEditOfGroupsOffersOnlyNameAndSearchCharacter) {
    auto& view = Open<CDlg1Tch>();
    SelectRows(Child<CSortListCtrl>(&view, "dialList"), {5, 6});
    std::vector<bool> enabled;
    WhenShown<CDlgMultiEdit>("multiEditDialog", [&](CDlgMultiEdit* d) {
        // The answers are stored in the order of this list, so the expected true, false, false,
        // false means that only the name box can be ticked.
        for (const char* box : {"nameCheck", "faxCheck", "speedCheck", "modeCheck"})
            enabled.push_back(Child<QCheckBox>(d, box)->isEnabled());
        d->reject();
    });
    QTest::mouseClick(Child<QPushButton>(&view, "editButton"), Qt::LeftButton);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(flags.viewEdited, 0);
}

TEST_F(BulkViewTest, ReplaceRefusesAnEmptyFaxReplacementThenReplacesThePrefix) {
    auto& view = Open<CDlgAbbr>();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    list->selectAll();
    bool stayedOpen = false;
    WhenShown<CDlgReplace>("replaceDialog", [&](CDlgReplace* d) {
        Child<QCheckBox>(d, "faxCheck")->setChecked(true);
        QTest::keyClicks(Child<QLineEdit>(d, "faxFromEdit"), QStringLiteral("03"));
        // The first accept has a text to find but nothing to put in its place. It must raise
        // message 4, leave the dialog open and move the focus to the empty field; the second
        // accept then goes through.
        d->accept();
        stayedOpen = d->isVisible();
        EXPECT_EQ(d->focusWidget(), Child<QLineEdit>(d, "faxToEdit"));
        QTest::keyClicks(Child<QLineEdit>(d, "faxToEdit"), QStringLiteral("043"));
        d->accept();
    });
    QTest::mouseClick(Child<QPushButton>(&view, "replaceButton"), Qt::LeftButton);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.Codes(), (std::vector<int>{4}));
    ASSERT_EQ(view.Apply(), 0);
    const DialBook book = ImageBook(data.image());
    // The leading 03 becomes 043 and the remaining digits 12345678 stay. Entry 1 starts with 06,
    // so its number is left alone.
    EXPECT_EQ(book.abbr[0].faxNumber, "04312345678");
    EXPECT_EQ(book.abbr[6].faxNumber, "04355551234");
    EXPECT_EQ(book.abbr[1].faxNumber, "0661234567");
}

// Replace and Edit multiple rewrite many rows: the wait cursor shows while they do, and is gone
// when the list is ready.
TEST_F(BulkViewTest, ReplaceAndEditMultipleRunUnderTheWaitCursor) {
    auto& view = Open<CDlgAbbr>();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    std::vector<bool> waiting;
    // Rows are inserted while the operation is still running, which makes this signal a point to
    // sample the cursor from inside it. overrideCursor returns null when no cursor is set, hence
    // the check before shape.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, &view, [&waiting] {
        const QCursor* cursor = QApplication::overrideCursor();
        waiting.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    });

    list->selectAll();
    WhenShown<CDlgReplace>("replaceDialog", [&](CDlgReplace* d) {
        Child<QCheckBox>(d, "faxCheck")->setChecked(true);
        QTest::keyClicks(Child<QLineEdit>(d, "faxFromEdit"), QStringLiteral("03"));
        QTest::keyClicks(Child<QLineEdit>(d, "faxToEdit"), QStringLiteral("043"));
        d->accept();
    });
    QTest::mouseClick(Child<QPushButton>(&view, "replaceButton"), Qt::LeftButton);
    // With no samples the count of false values below would be 0 as well and prove nothing, so at
    // least one insertion is required.
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), false), 0);
    // Override cursors form a stack, and null means that each one set has been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Drops the samples of the replacement, so the second half judges the multiple edit alone.
    waiting.clear();
    SelectRows(list, {0, 1});
    WhenShown<CDlgMultiEdit>("multiEditDialog", [&](CDlgMultiEdit* d) {
        Child<QCheckBox>(d, "speedCheck")->setChecked(true);
        Child<QComboBox>(d, "speedCombo")->setCurrentIndex(1);
        d->accept();
    });
    QTest::mouseClick(Child<QPushButton>(&view, "editButton"), Qt::LeftButton);
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), false), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.Empty());
}

TEST_F(BulkViewTest, SortMovesAnEntryAndTheGroupFollowsIt) {
    auto& view = Open<CDlgAbbr>();
    // Group 7 holds abbreviated entry 2 and dial 3. Moving entry 2 to 9 must turn the first token
    // into the one for 9 and leave the second as it is.
    const std::string partners = ImageBook(data.image()).dials[7].number;
    ASSERT_EQ(partners, *AbbrToken(2, true) + *DialToken(3, true));
    bool refused = false;
    WhenShown<CDlgSort>("sortDialog", [&](CDlgSort* d) {
        auto* dials = Child<CSortListCtrl>(d, "dialList");
        auto* buffer = Child<CSortListCtrl>(d, "bufferList");
        // The sort list has a row for each of the 200 places, free ones included. An entry moved
        // to the buffer therefore leaves an empty row 2 behind, and the other rows keep their
        // positions.
        EXPECT_EQ(dials->RowCount(), 200);
        SelectRows(dials, {2});
        QTest::mouseClick(Child<QPushButton>(d, "toBufferButton"), Qt::LeftButton);
        EXPECT_EQ(buffer->RowCount(), 1);
        EXPECT_TRUE(dials->RowText(2, 1).isEmpty());
        // OK is refused with message 39 while the buffer still holds an entry, since that entry
        // would have no number. The dialog stays open until the entry is put down on row 9.
        d->accept();
        refused = d->isVisible();
        SelectRows(dials, {9});
        QTest::mouseClick(Child<QPushButton>(d, "fromBufferButton"), Qt::LeftButton);
        EXPECT_EQ(buffer->RowCount(), 0);
        EXPECT_EQ(dials->RowText(9, 1), QStringLiteral("Nagoya Sales"));
        d->accept();
    });
    QTest::mouseClick(Child<QPushButton>(&view, "sortButton"), Qt::LeftButton);
    EXPECT_TRUE(refused);
    EXPECT_EQ(messages.Codes(), (std::vector<int>{39}));
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    EXPECT_EQ(list->FindRowByNumber(2), -1);
    EXPECT_GE(list->FindRowByNumber(9), 0);
    EXPECT_EQ(flags.viewEdited, 1);
    ASSERT_EQ(view.Apply(), 0);
    const DialBook book = ImageBook(data.image());
    EXPECT_EQ(book.abbr[9].name, "Nagoya Sales");
    EXPECT_EQ(book.abbr[2].registered, 0);
    EXPECT_EQ(book.dials[7].number, *AbbrToken(9, true) + *DialToken(3, true));
    // The member item must be marked as repaired, because the group was changed by a move made on
    // another screen.
    EXPECT_TRUE(data.image().repairedItems.contains(IMG_DIAL_MEMBERS));
}

TEST_F(BulkViewTest, CancelledSortChangesNothing) {
    auto& view = Open<CDlg1Tch>();
    WhenShown<CDlgSort>("sortDialog", [&](CDlgSort* d) {
        SelectRows(Child<CSortListCtrl>(d, "dialList"), {1}); // rows hold numbers from 1
        QTest::mouseClick(Child<QPushButton>(d, "toBufferButton"), Qt::LeftButton);
        // The entry is in the buffer at this moment, so cancelling must leave it registered under
        // its old number.
        d->reject();
    });
    QTest::mouseClick(Child<QPushButton>(&view, "sortButton"), Qt::LeftButton);
    EXPECT_EQ(flags.viewEdited, 0);
    // Dial numbers start at 1 and the book's index at 0, so the entry on row 1 is dials[0].
    EXPECT_EQ(view.Book().dials[0].registered, 1);
}

} // namespace
