#include "core/book/DemoBook.h"
#include "core/document/UndoHistory.h"
#include "gui/views/dial/CDlg1Tch.h"
#include "gui/views/dial/CDlgAbbr.h"
#include "gui/views/dial/CDlgReplace.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include "support/ViewTestWidgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace dialmap;
using dialmap::testing::GlobalImage;
using dialmap::testing::SelectRows;

namespace {

std::vector<std::vector<uint8_t>> Items() {
    std::vector<std::vector<uint8_t>> items;
    for (const ItemSlot& slot : Image().items)
        items.push_back(slot.storage);
    return items;
}

std::string MemberList(int dialNumber) {
    DialBook book;
    LoadDialBook(Image(), book, false);
    return book.dials[size_t(dialNumber - 1)].number;
}

void DeleteRows(QWidget& view, const char* listName, std::initializer_list<int> numbers,
                RecordingPresenter& messages) {
    auto* list = view.findChild<CSortListCtrl*>(listName);
    ASSERT_NE(list, nullptr);
    SelectRows(list, numbers);
    messages.Script({MessageAnswer::Yes});
    QTest::mouseClick(view.findChild<QPushButton*>("deleteButton"), Qt::LeftButton);
}

// The demo book in the process-wide image and a list view of type VIEW on it, shown and filled,
// that records its steps in HISTORY.
template <class View> struct UndoBench {
    GlobalImage global{3};
    bool seeded = (SeedDemoBook(Image(), false), true);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    UndoHistory history{Image()};
    View view{Services()};

    UndoBench() {
        view.show();
        view.Fill();
    }
    ViewServices Services() {
        ViewServices services = flags.Services(&messages);
        services.undo = &history;
        return services;
    }
    std::tuple<View&, UndoHistory&, RecordingPresenter&> Parts() {
        return {view, history, messages};
    }
};

// Deleting a one-touch dial that two groups list repairs both; undo brings back the dial and
// both lists byte for byte, redo deletes them again.
TEST(UndoWiringTest, UndoOfADeleteThatRepairedTwoGroups) {
    UndoBench<CDlg1Tch> bench;
    auto [view, history, messages] = bench.Parts();
    const auto before = Items();
    const std::string group5 = MemberList(5);
    const std::string group6 = MemberList(6);

    DeleteRows(view, "dialList", {2}, messages);
    EXPECT_EQ(history.UndoName(), "Delete 1 entry");
    EXPECT_NE(MemberList(5), group5); // the step holds the repaired lists already
    EXPECT_NE(MemberList(6), group6);
    const auto after = Items();

    ASSERT_TRUE(history.Undo());
    view.Fill(); // the frame refills the view on screen
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(MemberList(5), group5);
    EXPECT_EQ(MemberList(6), group6);
    EXPECT_GE(view.findChild<CSortListCtrl*>("dialList")->FindRowByNumber(2), 0);

    ASSERT_TRUE(history.Redo());
    view.Fill();
    EXPECT_EQ(Items(), after);
    EXPECT_EQ(view.findChild<CSortListCtrl*>("dialList")->FindRowByNumber(2), -1);
}

// Several deletes in the abbreviated list undo one at a time; without a history the view keeps
// its book until it is applied, as before.
TEST(UndoWiringTest, AbbreviatedDeletesUndoOneAtATime) {
    UndoBench<CDlgAbbr> bench;
    auto [view, history, messages] = bench.Parts();
    const auto start = Items();
    DeleteRows(view, "abbrList", {4, 5}, messages);
    const auto first = Items();
    DeleteRows(view, "abbrList", {0}, messages);
    EXPECT_EQ(history.StepCount(), 2u);
    EXPECT_EQ(history.UndoName(), "Delete 1 entry");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.UndoName(), "Delete 2 entries");
    EXPECT_EQ(Items(), first);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Items(), start);
    EXPECT_FALSE(history.CanUndo());

    CDlgAbbr plain(bench.flags.Services());
    plain.show();
    plain.Fill();
    DeleteRows(plain, "abbrList", {4}, messages);
    EXPECT_EQ(Items(), start);
    EXPECT_EQ(plain.Apply(), 0);
    EXPECT_NE(Items(), start);
}

// A replace over every abbreviated entry is one step: undo gives the image back byte for byte.
TEST(UndoWiringTest, ReplaceOverTheWholeListIsOneStep) {
    UndoBench<CDlgAbbr> bench;
    auto [view, history, messages] = bench.Parts();
    const auto before = Items();
    view.findChild<CSortListCtrl*>("abbrList")->selectAll();
    dialmap::testing::WhenShown<CDlgReplace>("replaceDialog", [](CDlgReplace* d) {
        d->findChild<QCheckBox*>("faxCheck")->setChecked(true);
        QTest::keyClicks(d->findChild<QLineEdit*>("faxFromEdit"), QStringLiteral("03"));
        QTest::keyClicks(d->findChild<QLineEdit*>("faxToEdit"), QStringLiteral("043"));
        d->accept();
    });
    QTest::mouseClick(view.findChild<QPushButton*>("replaceButton"), Qt::LeftButton);
    EXPECT_EQ(history.UndoName(), "Replace in 9 entries");
    EXPECT_NE(Items(), before);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Items(), before);
    EXPECT_FALSE(history.Undo()); // nothing before it
}

} // namespace
