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

#include "core/strings/StringLibrary.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <tuple>

using namespace dialmap;
using dialmap::testing::SelectRows;
using dialmap::testing::TestImage;

namespace {

std::vector<std::vector<uint8_t>> Items(const DeviceImage& image) {
    std::vector<std::vector<uint8_t>> items;
    for (const ItemSlot& slot : image.items)
        items.push_back(slot.storage);
    return items;
}

std::string MemberList(const DeviceImage& image, int dialNumber) {
    DialBook book;
    LoadDialBook(image, book, false);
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

// The demo book in an image of its own and a list view of type VIEW on it, shown and filled,
// that records its steps in HISTORY.
template <class View> struct UndoBench {
    TestImage data{3};
    bool seeded = (SeedDemoBook(data.image(), false), true);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    UndoHistory history{data.image()};
    View view{Services()};

    UndoBench() {
        view.show();
        view.Fill();
    }
    ViewServices Services() {
        ViewServices services = flags.Services(data.Context(), &messages);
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
    const DeviceImage& image = bench.data.image();
    const auto before = Items(image);
    const std::string group5 = MemberList(image, 5);
    const std::string group6 = MemberList(image, 6);

    DeleteRows(view, "dialList", {2}, messages);
    // The question names the lists it repairs before it counts them.
    EXPECT_EQ(messages.Last().text,
              "Used by Dial 0005 All Branches, Dial 0006 Sales Group, Relay box 02.\n3" +
                  Str(StrId::szMES_Q_DELDATA_REPAIR));
    EXPECT_EQ(history.UndoName(), "Delete dial 2");
    EXPECT_NE(MemberList(image, 5), group5); // the step holds the repaired lists already
    EXPECT_NE(MemberList(image, 6), group6);
    const auto after = Items(image);

    ASSERT_TRUE(history.Undo());
    view.Fill(); // the frame refills the view on screen
    EXPECT_EQ(Items(image), before);
    EXPECT_EQ(MemberList(image, 5), group5);
    EXPECT_EQ(MemberList(image, 6), group6);
    EXPECT_GE(view.findChild<CSortListCtrl*>("dialList")->FindRowByNumber(2), 0);

    ASSERT_TRUE(history.Redo());
    view.Fill();
    EXPECT_EQ(Items(image), after);
    EXPECT_EQ(view.findChild<CSortListCtrl*>("dialList")->FindRowByNumber(2), -1);
}

// Several deletes in the abbreviated list undo one at a time; without a history each delete is
// written into the image all the same, and Apply has nothing left to write.
TEST(UndoWiringTest, AbbreviatedDeletesUndoOneAtATime) {
    UndoBench<CDlgAbbr> bench;
    auto [view, history, messages] = bench.Parts();
    const DeviceImage& image = bench.data.image();
    const auto start = Items(image);
    DeleteRows(view, "abbrList", {4, 5}, messages);
    const auto first = Items(image);
    DeleteRows(view, "abbrList", {0}, messages);
    EXPECT_EQ(history.StepCount(), 2u);
    EXPECT_EQ(history.UndoName(), "Delete abbreviated dial 0");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.UndoName(), "Delete 2 abbreviated dials");
    EXPECT_EQ(Items(image), first);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Items(image), start);
    EXPECT_FALSE(history.CanUndo());

    CDlgAbbr plain(bench.flags.Services(bench.data.Context(), &messages));
    plain.show();
    plain.Fill();
    DeleteRows(plain, "abbrList", {4}, messages);
    const auto deleted = Items(image);
    EXPECT_NE(deleted, start);
    EXPECT_EQ(image.abbr(4).registered(), 0u);
    EXPECT_EQ(plain.Apply(), 0);
    EXPECT_EQ(Items(image), deleted);
}

// A replace over every abbreviated entry is one step: undo gives the image back byte for byte.
TEST(UndoWiringTest, ReplaceOverTheWholeListIsOneStep) {
    UndoBench<CDlgAbbr> bench;
    auto [view, history, messages] = bench.Parts();
    const DeviceImage& image = bench.data.image();
    const auto before = Items(image);
    view.findChild<CSortListCtrl*>("abbrList")->selectAll();
    dialmap::testing::WhenShown<CDlgReplace>("replaceDialog", [](CDlgReplace* d) {
        d->findChild<QCheckBox*>("faxCheck")->setChecked(true);
        QTest::keyClicks(d->findChild<QLineEdit*>("faxFromEdit"), QStringLiteral("03"));
        QTest::keyClicks(d->findChild<QLineEdit*>("faxToEdit"), QStringLiteral("043"));
        d->accept();
    });
    QTest::mouseClick(view.findChild<QPushButton*>("replaceButton"), Qt::LeftButton);
    EXPECT_EQ(history.UndoName(), "Replace in 9 abbreviated dials");
    EXPECT_NE(Items(image), before);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Items(image), before);
    EXPECT_FALSE(history.Undo()); // nothing before it
}

} // namespace
