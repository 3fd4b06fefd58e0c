#include "gui/views/dial/CDlg1Tch.h"

#include "core/image/ItemIds.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/DemoBookViewTest.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::SelectRows;

namespace {

class DialViewTest : public dialmap::testing::DemoBookViewTest {};

TEST_F(DialViewTest, ListsEveryKindAndDeleteRepairsTheGroups) {
    auto& view = Open<CDlg1Tch>();
    auto* list = Child<CSortListCtrl>(&view, "dialList");
    ASSERT_EQ(list->RowCount(), 8);
    EXPECT_EQ(Child<QLineEdit>(&view, "registrationCountEdit")->text(), "8");
    const std::string group8 = view.Book().dials[7].number;

    SelectRows(list, {3});
    messages.Script({MessageAnswer::Yes});
    QTest::mouseClick(Child<QPushButton>(&view, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(messages.Codes(), (std::vector<int>{81}));
    EXPECT_EQ(list->FindRowByNumber(3), -1);
    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_EQ(data.image().dial(2).registered(), 0u); // the delete is in the image at once

    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(flags.viewEdited, 0);
    EXPECT_EQ(data.image().dial(2).registered(), 0u);
    DialBook book;
    LoadDialBook(data.image(), book, false);
    EXPECT_NE(book.dials[7].number, group8);
    EXPECT_EQ(book.dials[7].number.find(*DialToken(3, true)), std::string::npos);
    EXPECT_TRUE(data.image().repairedItems.contains(IMG_DIAL_MEMBERS));
}

// Enter in the list does what the Edit button does: one entry opens its dialog, several open
// Edit multiple, and with nothing selected nothing opens.
TEST_F(DialViewTest, EnterInTheListOpensTheSelectedEntry) {
    auto& view = Open<CDlg1Tch>();
    QApplication::setActiveWindow(&view);
    auto* list = Child<CSortListCtrl>(&view, "dialList");
    const struct {
        std::initializer_list<int> rows;
        bool opens;
    } cases[] = {{{4}, true}, {{1, 2}, true}, {{}, false}};
    for (const auto& [rows, opens] : cases) {
        SelectRows(list, rows);
        list->setFocus();
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->windowTitle();
                modal->close();
            }
        });
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(!opened.isEmpty(), opens) << rows.size() << " rows";
    }
    EXPECT_EQ(flags.viewEdited, 0);
}

// Numbers held by records the list does not show (a state this program does not know) are
// taken all the same: with every number taken, New and Copy say so instead of opening a dialog
// with nothing to offer.
TEST_F(DialViewTest, NewAndCopyWithEveryNumberTakenSayWhy) {
    for (size_t i = 0; i < data.image().dialCount(); ++i)
        if (data.image().dial(i).registered() != 1)
            dialmap::testing::PlantRecordState(data.image().dial(i).bytes(), 2);
    auto& view = Open<CDlg1Tch>();
    auto* list = Child<CSortListCtrl>(&view, "dialList");
    ASSERT_EQ(list->RowCount(), 8);

    // New says so before it asks for the kind.
    auto* newButton = Child<QPushButton>(&view, "newButton");
    ASSERT_TRUE(newButton->isEnabled());
    bool asked = false;
    QTimer::singleShot(0, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    QTest::mouseClick(newButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(messages.Codes(), (std::vector<int>{25}));

    messages.Clear();
    SelectRows(list, {1});
    auto* copyButton = Child<QPushButton>(&view, "copyButton");
    ASSERT_TRUE(copyButton->isEnabled());
    QTest::mouseClick(copyButton, Qt::LeftButton);
    EXPECT_EQ(messages.Codes(), (std::vector<int>{26}));

    // Two rows: one only, not "nothing selected". (The button itself waits for one row.)
    messages.Clear();
    SelectRows(list, {1, 2});
    copyButton->setEnabled(true);
    QTest::mouseClick(copyButton, Qt::LeftButton);
    EXPECT_EQ(messages.Codes(), (std::vector<int>{18}));
    EXPECT_EQ(flags.viewEdited, 0);
}

} // namespace
