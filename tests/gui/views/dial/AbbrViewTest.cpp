/*
 * Drives the abbreviated-entry screen through its own widgets, over a test image seeded with the
 * demo book. A test shows and fills the view, presses buttons or keys as a user would, and then
 * looks at the list rows. The tests that delete or add an entry also check the pending-edit count
 * and read the result back from the image. Fill comes first because the list gets its rows from
 * it.
 */
#include "gui/views/dial/CDlgAbbr.h"

#include "core/book/DemoBook.h"
#include "core/image/ItemIds.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include "support/ViewTestWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::SelectRows;
using dialmap::testing::TestImage;

namespace {

// Loads a new book from the image, so the string is what the image holds and not what a view has
// in memory. dialIndex counts from zero and must lie within the book's dials; it is not checked
// here.
std::string MemberList(const DeviceImage& image, int dialIndex) {
    DialBook book;
    LoadDialBook(image, book, false);
    return book.dials[size_t(dialIndex)].number;
}

TEST(AbbrViewTest, DeleteAskedRepairsTheGroupsInTheImage) {
    TestImage data(3);
    SeedDemoBook(data.image());
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgAbbr view(flags.Services(data.Context(), &messages));
    view.show();
    view.Fill();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    ASSERT_EQ(list->RowCount(), 9);
    EXPECT_EQ(Child<QLineEdit>(&view, "registrationCountEdit")->text(), "9");
    EXPECT_FALSE(Child<QPushButton>(&view, "deleteButton")->isEnabled());
    // The group starts with four members of four characters each. Deleting entries 4 and 5 must
    // take out E204 and E205 and leave E206E302, in the same order.
    ASSERT_EQ(MemberList(data.image(), 5), "E204E205E206E302");

    // Answering No deletes nothing.
    list->topLevelItem(list->FindRowByNumber(4))->setSelected(true);
    list->topLevelItem(list->FindRowByNumber(5))->setSelected(true);
    EXPECT_TRUE(Child<QPushButton>(&view, "deleteButton")->isEnabled());
    // Copy is off while two rows are selected, whereas Delete takes several.
    EXPECT_FALSE(Child<QPushButton>(&view, "copyButton")->isEnabled());
    // Each question uses up one answer, in this order. The first click gets No and must leave nine
    // rows; the second gets Yes and must leave seven.
    messages.Script({MessageAnswer::No, MessageAnswer::Yes});
    QTest::mouseClick(Child<QPushButton>(&view, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(list->RowCount(), 9);
    EXPECT_EQ(flags.viewEdited, 0);
    QTest::mouseClick(Child<QPushButton>(&view, "deleteButton"), Qt::LeftButton);
    // The question names the lists that lose the entries, the group and the relay box, and
    // counts them.
    EXPECT_EQ(messages.Codes(), (std::vector<int>{81, 81}));
    // A search limited to position 0 can match only at the start, so this checks what the text
    // begins with.
    EXPECT_EQ(messages.Last().text.rfind("Used by ", 0), 0u) << messages.Last().text;
    EXPECT_NE(messages.Last().text.find(".\n2 "), std::string::npos) << messages.Last().text;
    EXPECT_EQ(list->RowCount(), 7);
    EXPECT_EQ(list->FindRowByNumber(4), -1);
    EXPECT_EQ(Child<QLineEdit>(&view, "registrationCountEdit")->text(), "7");
    EXPECT_EQ(flags.viewEdited, 1);

    // The delete is in the image at once: the group lost both members, the relay box its
    // destination. Leaving the view applies, which only clears the pending-edit flag.
    const auto items = [&data] {
        // Copies the bytes of every item slot, so the comparison after Apply covers the whole
        // image and not just the entries that were deleted.
        std::vector<std::vector<uint8_t>> storage;
        for (const ItemSlot& slot : data.image().items)
            storage.push_back(slot.storage);
        return storage;
    };
    const auto deleted = items();
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(flags.viewEdited, 0);
    EXPECT_EQ(items(), deleted);
    EXPECT_EQ(data.image().abbr(4).registered(), 0u);
    EXPECT_EQ(data.image().abbr(5).registered(), 0u);
    EXPECT_EQ(MemberList(data.image(), 5), "E206E302");
    DialBook book;
    LoadDialBook(data.image(), book, false);
    EXPECT_EQ(book.relayBoxes[0].destinations, "E201EA22-0312340000EB33");
    // A send from this screen carries the repaired lists along.
    EXPECT_EQ(data.image().repairedItems,
              (std::set<int>{IMG_DIAL, IMG_DIAL_MEMBERS, IMG_RELAY_BOX}));
}

TEST(AbbrViewTest, NewStoresThroughTheEntryDialogAndSelectsTheRow) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgAbbr view(flags.Services(data.Context(), &messages));
    view.show();
    view.Fill();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    QString proposed;
    // The click on New returns only after the dialog has closed, so the code that fills the dialog
    // must be set up before it.
    dialmap::testing::WhenShown<QWidget>("dialEntryDialog", [&](QWidget* d) {
        proposed = Child<QLineEdit>(d, "numberEdit")->text();
        auto* name = Child<QLineEdit>(d, "nameEdit");
        // Typed keys go in at the cursor, so text already in the field would otherwise end up in
        // the name.
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Kobe Port"));
        QTest::keyClicks(Child<QLineEdit>(d, "faxEdit"), QStringLiteral("0781234567"));
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::mouseClick(Child<QPushButton>(&view, "newButton"), Qt::LeftButton);
    EXPECT_EQ(proposed, QStringLiteral("0008")); // the lowest free number
    // Nine demo entries plus the new one. As 8 was the lowest free number, 0 to 7 account for
    // eight of the nine and the last one lies above 8.
    ASSERT_EQ(list->RowCount(), 10);
    const int row = list->FindRowByNumber(8);
    // A missing number gives row -1, which must not reach RowText.
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->RowText(row, 1), QStringLiteral("Kobe Port"));
    EXPECT_EQ(list->GetSelectedNumber(), 8);
    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(data.image().abbr(8).registered(), 1u);
}

} // namespace

// The filter above the list narrows the rows to those holding the typed text in a name, number
// or fax number; a refill keeps it; Escape clears it.
TEST(AbbrViewTest, FilterNarrowsTheRowsAndEscapeClearsIt) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgAbbr view(flags.Services(data.Context(), &messages));
    view.show();
    view.Fill();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    auto* filter = Child<QLineEdit>(&view, "listFilter");
    // The filter hides rows instead of removing them, so the helper goes through all items and
    // skips the hidden ones. Column 1 holds the name.
    const auto shown = [list] {
        QStringList names;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (!list->topLevelItem(r)->isHidden())
                names << list->topLevelItem(r)->text(1);
        return names;
    };
    const int all = int(shown().size());
    ASSERT_GT(all, 3);
    // The cases aim at a name, a fax number and an entry number in its four-digit form, then at no
    // row. The empty text comes last to show that the full list returns.
    struct Case {
        const char* typed;
        int rows;
    } cases[] = {{"osaka", 1}, {"0661", 1}, {"0003", 1}, {"no such text", 0}, {"", all}};
    for (const Case& c : cases) {
        filter->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(shown().size(), c.rows) << c.typed;
    }
    // The names are compared, not just their count, so a refill that showed other rows would fail.
    filter->setText("office");
    const QStringList offices = shown();
    EXPECT_GE(offices.size(), 2);
    view.Fill();
    EXPECT_EQ(shown(), offices);
    // A widget gets the keyboard focus only while its window is active, so the window is activated
    // first.
    QApplication::setActiveWindow(&view);
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(shown().size(), all);
}
