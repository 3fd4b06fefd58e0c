/*
 * Drives the group, program and chain dial dialogs as a user would and checks the messages shown
 * and the bytes that reach the device image. The fixture seeds a demo book and opens the dial list
 * on it; a test registers steps for the dialogs it expects, presses New or Edit, then applies the
 * view and reads the entry back. The dialogs are modal, so a step must be registered before the
 * click that opens its dialog. The last two tests build a dialog directly on a small book, without
 * the list.
 */
#include "gui/views/common/CDestinationList.h"
#include "gui/views/composite/CDlgChainDial.h"
#include "gui/views/composite/CDlgGroupDial.h"
#include "gui/views/composite/CDlgProgDial.h"

#include "core/book/DemoBook.h"
#include "core/book/EntryChecks.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/dial/CDlg1Tch.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestWidgets.h"

#include "support/DestinationFixtures.h"
#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::ListOf;
using dialmap::testing::SmallBook;
using dialmap::testing::TestImage;
using dialmap::testing::WhenShown;

namespace {

// Sends single key presses after clearing, so the text passes through the field's input filter as
// real typing does: "7x9" arrives as "79". An empty TEXT just empties the field.
void Type(QWidget* dialog, const char* edit, const QString& text) {
    auto* e = Child<QLineEdit>(dialog, edit);
    e->clear();
    QTest::keyClicks(e, text);
}

std::string Bytes(std::span<const uint8_t> s) {
    return {s.begin(), s.end()};
}

// The dial list on the demo book of profile 3 (dials 1 to 8 taken), with New choosing KIND.
class CompositeViewTest : public ::testing::Test {
protected:
    explicit CompositeViewTest(void (*adjust)(DeviceLimits&) = nullptr)
        : data_(3, 1252, adjust), view_(flags_.Services(data_.Context(), &messages_)) {
        // Seeding comes before Fill, which loads the list from the image; Edit looks the demo
        // entries up there.
        SeedDemoBook(data_.image());
        view_.show();
        view_.Fill();
    }

    // KIND is the row of the type table whose trimmed text labels the choice, so the type is found
    // by label and not by its position. The click returns after both the type dialog and the
    // dialog it leads to have closed, so a test registers its step for the second one before
    // calling this.
    void ChooseNew(int kind) {
        WhenShown<QDialog>("newDialDialog", [kind](QDialog* dialog) {
            auto* types = Child<QListWidget>(dialog, "dialTypeList");
            const QString text = ToUnicode(TableRow(TableId::q_1tchfunc, kind)).trimmed();
            const auto items = types->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << kind;
            types->setCurrentItem(items.front());
            dialog->accept();
        });
        QTest::mouseClick(Child<QPushButton>(&view_, "newButton"), Qt::LeftButton);
    }

    // The old selection is cleared so that the button acts on dial NUMBER alone. A number missing
    // from the list fails the test and returns before the click.
    void Edit(int number) {
        auto* list = Child<CSortListCtrl>(&view_, "dialList");
        list->clearSelection();
        const int row = list->FindRowByNumber(number);
        ASSERT_GE(row, 0) << number;
        list->topLevelItem(row)->setSelected(true);
        QTest::mouseClick(Child<QPushButton>(&view_, "editButton"), Qt::LeftButton);
    }

    // Applies the view to the image first, then reads the entry from there. Dials are numbered
    // from 1 but stored from index 0, so Stored(9) reads dial(8).
    ConstDialEntryRef Stored(int number) {
        EXPECT_EQ(view_.Apply(), 0);
        return std::as_const(data_.image()).dial(size_t(number - 1));
    }

    // The order of these members matters: view_ is built from the three above it, so they must be
    // constructed before it and destroyed after it.
    TestImage data_;
    RecordedDocumentFlags flags_;
    RecordingPresenter messages_;
    CDlg1Tch view_;
};

// Five tokens make three rows, because a chain dial shares the row of the number after it:
// abbreviated 00, dial 0001, and chain 0004 with 0312. The second chain has no number after it and
// is dropped on OK.
TEST_F(CompositeViewTest, GroupOfAbbreviatedOneTouchAndTypedNumberWithAChain) {
    const std::string members = *AbbrToken(0, true) + *DialToken(1, true) + *ChainToken(4, true) +
                                TypedToken("0312") + *ChainToken(4, true);
    WhenShown<QDialog>("groupDialDialog", [&](QDialog* dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "numberEdit")->text(), "0009");
        EXPECT_FALSE(Child<QWidget>(dialog, "timerOnRadio")->isVisible());
        Child<CDestinationList>(dialog, "destinations")->setList(ListOf(members));
        dialog->accept(); // no name: the automatic one; the waiting chain goes
    });
    ChooseNew(kWorkGroup);
    EXPECT_TRUE(messages_.Empty());
    EXPECT_EQ(flags_.viewEdited, 1);

    const ConstDialEntryRef e = Stored(9);
    EXPECT_EQ(e.registered(), 1u);
    EXPECT_EQ(e.kind(), 3u);
    EXPECT_EQ(e.index(), 8u);
    EXPECT_EQ(Bytes(e.name()).substr(0, 10), "Group 0009");
    // Abbreviated 00, dial 0001, chain 0004 before the typed number, then the end nibble.
    const std::vector<uint8_t> packed{0xE2, 0x00, 0xE3, 0x01, 0xE8, 0x04, 0xE4, 0x03, 0x12, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(e.number().begin(), e.number().begin() + packed.size()), packed);

    WhenShown<QDialog>("groupDialDialog", [](QDialog* dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "nameEdit")->text(), "Group 0009");
        EXPECT_EQ(Child<CDestinationList>(dialog, "destinations")->rowCount(), 3);
        dialog->reject();
    });
    Edit(9);
}

TEST_F(CompositeViewTest, ProgramWithAStartTimeBecomesTheSecondTypeWithSeveralDestinations) {
    WhenShown<QDialog>("programDialDialog", [this](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(),
                  ToUnicode(TableRow(TableId::q_1tchfunc, kWorkProgramFirst)).trimmed());
        auto* hour = Child<QLineEdit>(dialog, "hourEdit");
        EXPECT_FALSE(hour->isEnabled());
        Child<QRadioButton>(dialog, "timerOnRadio")->click();
        EXPECT_TRUE(hour->isEnabled());
        Type(dialog, "nameEdit", "Morning");
        Child<CDestinationList>(dialog, "destinations")
            ->setList(ListOf(*DialToken(1, true) + *DialToken(2, true)));
        Type(dialog, "hourEdit", "24");
        // This OK is refused: 24 is beyond 23, so message 4 appears and the dialog stays open with
        // the hour focused and selected, ready to be overtyped. The later OK with 7 and 5 adds no
        // message.
        dialog->accept();
        EXPECT_EQ(messages_.Codes(), std::vector<int>{4});
        EXPECT_TRUE(messages_.Last().text.ends_with("\nThe hour must be 0 to 23."));
        EXPECT_EQ(dialog->focusWidget(), Child<QAbstractSpinBox>(dialog, "hourSpin"));
        EXPECT_EQ(hour->selectedText(), "24");
        Type(dialog, "hourEdit", "7");
        Type(dialog, "minuteEdit", "5");
        dialog->accept();
    });
    ChooseNew(kWorkProgramFirst);
    EXPECT_EQ(messages_.Codes(), std::vector<int>{4});

    const ConstDialEntryRef e = Stored(9);
    EXPECT_EQ(e.kind(), 4u);
    EXPECT_EQ(e.speed(), 1u); // two destinations: the second program type
    EXPECT_EQ(Bytes(e.name()).substr(0, 7), "Morning");
    // The time is packed as hour << 16 | minute << 8: 7 gives 0x070000 and 5 gives 0x0500,
    // together 0x00070500.
    EXPECT_EQ(e.reserved1(), 0x00070500u); // start time 07:05
    const std::vector<uint8_t> packed{0xE3, 0x01, 0xE3, 0x02, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(e.number().begin(), e.number().begin() + packed.size()), packed);

    WhenShown<QDialog>("programDialDialog", [](QDialog* dialog) {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "timerOnRadio")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(dialog, "hourEdit")->text(), "7");
        EXPECT_EQ(Child<QLineEdit>(dialog, "minuteEdit")->text(), "5");
        dialog->reject();
    });
    Edit(9);
}

// The start time is two spin boxes over text fields: the arrows and Up and Down step within the
// range, typing stays free (the check at OK judges it).
TEST_F(CompositeViewTest, StartTimeSpinBoxesStepWithinTheirRanges) {
    WhenShown<QDialog>("programDialDialog", [](QDialog* dialog) {
        auto* hourSpin = Child<QAbstractSpinBox>(dialog, "hourSpin");
        auto* minuteSpin = Child<QAbstractSpinBox>(dialog, "minuteSpin");
        ASSERT_NE(hourSpin->buttonSymbols(), QAbstractSpinBox::NoButtons);
        EXPECT_FALSE(hourSpin->isEnabled());
        Child<QRadioButton>(dialog, "timerOnRadio")->click();
        EXPECT_TRUE(hourSpin->isEnabled() && minuteSpin->isEnabled());
        auto* hour = Child<QLineEdit>(dialog, "hourEdit");
        auto* minute = Child<QLineEdit>(dialog, "minuteEdit");
        // Two digits show whole beside the arrows.
        EXPECT_GT(hour->width(), hour->fontMetrics().horizontalAdvance(QStringLiteral("23")));
        EXPECT_TRUE(hour->text().isEmpty());
        hour->setFocus();
        QTest::keyClick(hour, Qt::Key_Up); // from empty: the lowest value
        EXPECT_EQ(hour->text(), "0");
        QTest::keyClick(hour, Qt::Key_Down);
        EXPECT_EQ(hour->text(), "0");
        Type(dialog, "hourEdit", "22");
        // From 22 the first step gives 23; the second stops at the upper bound instead of wrapping
        // to 0.
        hourSpin->stepUp();
        hourSpin->stepUp();
        EXPECT_EQ(hour->text(), "23");
        Type(dialog, "minuteEdit", "5");
        QTest::keyClick(minute, Qt::Key_Up);
        EXPECT_EQ(minute->text(), "6");
        Type(dialog, "minuteEdit", "7x9"); // the digits filter still applies
        EXPECT_EQ(minute->text(), "79");
        dialog->reject();
    });
    ChooseNew(kWorkProgramFirst);
    EXPECT_EQ(flags_.viewEdited, 0);
}

// Program dials of the single-destination types (kinds 6, 7 and 9) are registered new but not
// edited: Edit says so and opens nothing.
TEST_F(CompositeViewTest, ExistingProgramOfASingleDestinationTypeIsNotOpened) {
    for (const uint32_t type : {2u, 3u, 5u}) {
        data_.image().dial(6).setSpeed(type); // dial 0007, "Night Broadcast"
        // The type was changed directly in the image, so Fill must reload the view. Clearing the
        // messages lets each round expect exactly one 83.
        view_.Fill();
        messages_.Clear();
        bool opened = false;
        // Keeps a failure from hanging the test: if Edit did open a modal dialog, its event loop
        // would run this timer, which notes the dialog and closes it.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        Edit(7);
        // Without a dialog the timer can still be pending. It has to run now, because it writes to
        // OPENED by reference and that variable ends with this round.
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened) << type;
        EXPECT_EQ(messages_.Codes(), std::vector<int>{83}) << type;
    }
    EXPECT_EQ(flags_.viewEdited, 0);
}

// One opening, three OKs: an empty chain number gives message 4, the taken number 1 gives 29, and
// 12 with "0#" passes. Saving under a new number moves the entry, so 0004 must vanish from the
// list and, once applied, from the image.
TEST_F(CompositeViewTest, ChainDialMovedToAnotherNumber) {
    WhenShown<QDialog>("chainDialDialog", [](QDialog* dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "nameEdit")->text(), "Outside Line");
        EXPECT_FALSE(Child<QWidget>(dialog, "tagCombo")->isVisible()); // English interface
        Type(dialog, "chainNumberEdit", "");
        dialog->accept();
        EXPECT_EQ(dialog->focusWidget(), Child<QLineEdit>(dialog, "chainNumberEdit"));
        Type(dialog, "numberEdit", "1");
        dialog->accept(); // dial 0001 is taken
        Type(dialog, "numberEdit", "12");
        Type(dialog, "chainNumberEdit", "0#");
        dialog->accept();
    });
    Edit(4);
    EXPECT_EQ(messages_.Codes(), (std::vector<int>{4, 29}));
    auto* list = Child<CSortListCtrl>(&view_, "dialList");
    EXPECT_EQ(list->FindRowByNumber(4), -1);

    const ConstDialEntryRef e = Stored(12);
    EXPECT_EQ(e.kind(), 2u);
    EXPECT_EQ(Bytes(e.name()).substr(0, 12), "Outside Line");
    EXPECT_EQ(e.number()[0], 0x0D); // "0#" packed: 0, # (D), then the end
    EXPECT_EQ(e.number()[1], 0xFF);
    EXPECT_EQ(std::as_const(data_.image()).dial(3).registered(), 0u);

    WhenShown<QDialog>("chainDialDialog", [](QDialog* dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "chainNumberEdit")->text(), "0#");
        dialog->reject();
    });
    Edit(12);
}

// The demo book holds four group and program dials.
class FullCompositeViewTest : public CompositeViewTest {
protected:
    // Static because its address is passed to the base constructor before the derived object
    // exists. The limit equals what the demo book already holds, so one more group is too many.
    static void FourComposites(DeviceLimits& limits) { limits.compositeCount = 4; }
    FullCompositeViewTest() : CompositeViewTest(FourComposites) {}
};

// Message 26 comes in place of the group dialog, for which no step is registered. The chain dialog
// does open, and the codes still hold the single 26, since a chain dial does not count toward this
// limit.
TEST_F(FullCompositeViewTest, TheCompositeLimitStopsNewGroupsButNotChains) {
    ChooseNew(kWorkGroup);
    EXPECT_EQ(messages_.Codes(), std::vector<int>{26});
    WhenShown<QDialog>("chainDialDialog", [](QDialog* dialog) { dialog->reject(); });
    ChooseNew(kWorkChain);
    EXPECT_EQ(messages_.Codes(), std::vector<int>{26});
}

// The interface code page outlives the test, so it is saved here and restored at the end; left at
// 932 it could change the outcome of later tests. With the same Japanese book, dialKind2Tag 1
// shows the tag combo and its label, and 0 hides both.
TEST(CompositeDialogTest, JapaneseTagRowOfTheChainDialogFollowsTheDevice) {
    const int saved = InterfaceCodePage();
    SetInterfaceCodePage(932);
    DialBook book = SmallBook();
    book.japaneseInterface = true;
    book.limits.searchCharMode = 0;
    for (const int kind2Tag : {1, 0}) {
        book.limits.dialKind2Tag = kind2Tag;
        CompositeContext context;
        context.registered = DialRegisteredFlags(book);
        CDlgChainDial dialog(context, ChainFieldsOf(book, -1), CDlgChainDial::DisplayOf(book, 0));
        dialog.show();
        EXPECT_EQ(Child<QComboBox>(&dialog, "tagCombo")->isVisible(), kind2Tag == 1);
        EXPECT_EQ(Child<QLabel>(&dialog, "searchCharLabel")->isVisible(), kind2Tag == 1);
    }
    SetInterfaceCodePage(saved);
}

// A value the dialog cannot show must survive OK, or merely opening and confirming an entry would
// alter it. Here 60 goes in, no tag list offers it, and 60 must come out.
TEST(CompositeDialogTest, HiddenOrEmptyTagListKeepsTheEntrysValue) {
    const DialBook book = SmallBook();
    CompositeContext context;
    context.registered = DialRegisteredFlags(book);
    context.startIndex = 9;
    CompositeFields fields = CompositeFieldsOf(book, 9);
    fields.searchChar = 60; // not a tag, and the English interface shows none
    CDlgGroupDial::Display display;
    display.style = {false, 0};
    CDlgGroupDial dialog(book, context, fields, display);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.fields().searchChar, 60);
}

} // namespace
