/*
 * Checks the widgets that edit a destination list: the picker that adds entries, the list with its
 * delete buttons, and the dialog for a typed fax number. Lists go in and come out as token text,
 * so a test can compare a whole result as one string, such as "E301E302" for dials 1 and 2. The
 * picker works on its own copy, which reaches the list widget on OK. Answers to questions and
 * steps for modal dialogs must be set up before the click that needs them.
 */
#include "gui/views/common/CDestinationList.h"
#include "gui/views/common/CDlgAddDest.h"
#include "gui/views/common/CDlgInputFaxNo.h"

#include "gui/widgets/CSortListCtrl.h"
#include "support/RecordingPresenter.h"

#include "support/DestinationFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::ListOf;
using dialmap::testing::SmallBook;

namespace {

// Reports a missing widget by name but still returns the null pointer, because the fatal ASSERT
// macros cannot be used in a function that returns a value.
template <class T> T* Child(QWidget* parent, const char* name) {
    auto* w = parent->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Click(QWidget* parent, const char* name) {
    QTest::mouseClick(Child<QPushButton>(parent, name), Qt::LeftButton);
}

CDestinationList* RightList(QWidget* picker) {
    return Child<CDestinationList>(picker, "destinations");
}

// Selects the row of the entry NUMBER on the picker's current tab.
void SelectEntry(QWidget* picker, int number) {
    // The picker opens with its first row selected, so the selection is cleared first; otherwise
    // Add could take that row as well.
    auto* list = Child<CSortListCtrl>(picker, "candidateList");
    list->DeselectAll();
    const int row = list->FindRowByNumber(number);
    ASSERT_GE(row, 0) << number;
    list->SelectRow(row);
}

// Runs STEP on the modal dialog named NAME once it is shown.
void WhenShown(const char* name, std::function<void(QDialog*)> step) {
    // The zero timer fires inside the event loop of the dialog that the following click opens, so
    // this must be called before that click. NAME and STEP are captured by copy because the timer
    // runs after this function has returned. There is one attempt: if the dialog is not visible by
    // then, the test fails.
    QTimer::singleShot(0, [name, step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w);
                dialog && dialog->objectName() == name && dialog->isVisible()) {
                step(dialog);
                // Leaves at once, since STEP may have closed the dialog, and so that the failure
                // below is not reported.
                return;
            }
        ADD_FAILURE() << name << " was not shown";
    });
}

// Add>> of one entry, by purpose: the tab it is on, the messages and the list after.
TEST(DestinationWidgetsTest, PickerAddsByPurpose) {
    // Tabs 0, 1 and 2 hold abbreviated, one-touch and chain dials. Purpose 7 refuses dial 6 with
    // message 21 and the list stays empty. Purpose 6 holds one destination, so after Yes to
    // message 66 dial 2 replaces E301. Under purpose 4, dial 10 is not added as itself: its
    // members E301E808E302E4555 follow E303. A chain dial gives message 34 and returns to the
    // first tab, as a number must still follow it.
    const struct {
        int purpose;
        const char* list;
        int tab;
        int number;
        std::vector<int> messages;
        const char* after;
        int tabAfter;
    } cases[] = {
        {3, "", 0, 0, {}, "E200", 0},
        {3, "", 1, 6, {}, "E306", 1},
        {7, "", 1, 6, {21}, "", 1},
        {6, "E301", 1, 2, {66}, "E302", 1},
        {4, "E303", 1, 10, {}, "E303E301E808E302E4555", 1},
        {3, "E301", 2, 8, {34}, "E301E808", 0},
    };
    for (const auto& c : cases) {
        const DialBook book = SmallBook();
        RecordingPresenter messages;
        CDlgAddDest picker(book, c.purpose, true, ListOf(c.list), CapacityOf(book.limits),
                           &messages);
        picker.show();
        Child<QTabBar>(&picker, "candidateTabs")->setCurrentIndex(c.tab);
        SelectEntry(&picker, c.number);
        if (!c.messages.empty() && c.messages.front() == 66) // replaces the one destination
            messages.Script({MessageAnswer::Yes});
        Click(&picker, "addButton");
        EXPECT_EQ(messages.Codes(), c.messages) << c.after;
        EXPECT_EQ(JoinMemberList(picker.list()), c.after);
        EXPECT_EQ(JoinMemberList(RightList(&picker)->list()), c.after);
        EXPECT_EQ(Child<QTabBar>(&picker, "candidateTabs")->currentIndex(), c.tabAfter) << c.after;
        // Whatever was added must end up selected as the last row; an empty result has no row to
        // check.
        if (*c.after) {
            const auto rows = RightList(&picker)->selectedRows();
            ASSERT_FALSE(rows.empty()) << c.after;
            EXPECT_EQ(rows.back(), RightList(&picker)->rowCount() - 1) << c.after;
        }
    }
}

// Without abbreviated dials their tab is left out, not just disabled, so the one-touch dials
// become the first tab.
TEST(DestinationWidgetsTest, PickerTabsFollowTheAbbreviatedDials) {
    const DialBook book = SmallBook();
    CDlgAddDest with(book, 3, true, {}, CapacityOf(book.limits), nullptr);
    CDlgAddDest without(book, 3, false, {}, CapacityOf(book.limits), nullptr);
    EXPECT_EQ(Child<QTabBar>(&with, "candidateTabs")->count(), 3);
    EXPECT_EQ(Child<QTabBar>(&without, "candidateTabs")->count(), 2);
    EXPECT_EQ(without.currentTab(), PickerTab::Dial);
    // The first tab's first row is selected.
    auto* list = Child<CSortListCtrl>(&without, "candidateList");
    EXPECT_EQ(list->GetSelectedNumber(), 1);
}

TEST(DestinationWidgetsTest, PickerNewFaxNumberAndDeleteWorkOnTheCopy) {
    const DialBook book = SmallBook();
    RecordingPresenter messages;
    CDlgAddDest picker(book, 3, true, ListOf("E301E808"), CapacityOf(book.limits), &messages);
    picker.show();
    // The list ends in a chain dial that waits for a number. The typed number joins it in one row,
    // hence two rows for E301 and E808EA12-0455EB99, where EA carries the subaddress 12 and EB the
    // password 99.
    WhenShown("inputFaxNoDialog", [](QDialog* d) {
        QTest::keyClicks(Child<QLineEdit>(d, "faxNumberEdit"), "0455");
        // The subaddress field is disabled until this button is chosen, so typing into it has to
        // come afterwards.
        Child<QRadioButton>(d, "subaddressRadio")->click();
        QTest::keyClicks(Child<QLineEdit>(d, "subaddressEdit"), "12");
        QTest::keyClicks(Child<QLineEdit>(d, "passwordEdit"), "99");
        d->accept();
    });
    Click(&picker, "newFaxButton");
    EXPECT_EQ(JoinMemberList(picker.list()), "E301E808EA12-0455EB99");
    EXPECT_EQ(RightList(&picker)->rowCount(), 2);
    EXPECT_EQ(RightList(&picker)->selectedRows(), std::vector<int>{1});

    // Delete in the right list reaches the picker's copy.
    RightList(&picker)->selectRows({0});
    messages.Script({MessageAnswer::Yes});
    Click(RightList(&picker), "deleteButton");
    EXPECT_EQ(messages.Codes(), std::vector<int>{65});
    EXPECT_EQ(JoinMemberList(picker.list()), "E808EA12-0455EB99");
    // Row 0 is now the chain with the typed number. Deleting the chain strips E808 and leaves the
    // number with its subaddress and password.
    RightList(&picker)->selectRows({0});
    messages.Script({MessageAnswer::Yes});
    Click(RightList(&picker), "chainDeleteButton");
    EXPECT_EQ(JoinMemberList(picker.list()), "EA12-0455EB99");
}

TEST(DestinationWidgetsTest, DoubleClickAdds) {
    const DialBook book = SmallBook();
    CDlgAddDest picker(book, 3, false, {}, CapacityOf(book.limits), nullptr);
    picker.show();
    auto* list = Child<CSortListCtrl>(&picker, "candidateList");
    const int row = list->FindRowByNumber(4);
    list->DeselectAll();
    list->SelectRow(row);
    // Emits the signal itself, so the test does not depend on where the row is drawn.
    emit list->itemDoubleClicked(list->topLevelItem(row), 0);
    EXPECT_EQ(JoinMemberList(picker.list()), "E304");
}

TEST(DestinationWidgetsTest, ListWidgetTakesThePickersListOnlyOnOk) {
    const DialBook book = SmallBook();
    CDestinationList widget;
    widget.setSource(&book, CapacityOf(book.limits));
    widget.setColumns(CDestinationList::Columns::Group);
    widget.setPickerPurpose(3, true);
    widget.setList(ListOf("E301"));
    widget.show();
    EXPECT_TRUE(widget.addButton()->isVisible());
    EXPECT_EQ(widget.listControl()->columnCount(), 10);
    int changes = 0;
    // Connected after setList, so the count covers just what the picker does: none for Cancel, one
    // for OK.
    QObject::connect(&widget, &CDestinationList::listChanged, [&] { ++changes; });

    // Builds the same step for both runs; they differ only in how the picker is closed. Tab 1 is
    // the one-touch tab because the abbreviated dials are offered here.
    const auto addDial2 = [](bool ok) {
        return [ok](QDialog* d) {
            Child<QTabBar>(d, "candidateTabs")->setCurrentIndex(1);
            SelectEntry(d, 2);
            Click(d, "addButton");
            ok ? d->accept() : d->reject();
        };
    };
    WhenShown("addDestinationDialog", addDial2(false));
    Click(&widget, "addButton");
    EXPECT_EQ(JoinMemberList(widget.list()), "E301");
    EXPECT_EQ(changes, 0);

    WhenShown("addDestinationDialog", addDial2(true));
    Click(&widget, "addButton");
    EXPECT_EQ(JoinMemberList(widget.list()), "E301E302");
    EXPECT_EQ(widget.rowCount(), 2);
    EXPECT_EQ(widget.listControl()->RowText(1, 1).toStdString(), "Dial 2");
    EXPECT_EQ(changes, 1);
    // The keyboard is back on the list, not on Add (Enter would open the picker again).
    EXPECT_TRUE(widget.listControl()->hasFocus() ||
                widget.window()->focusWidget() == widget.listControl());
}

// Six tokens give four rows: E808E301, E302, E809E303, and the trailing E809, which has no number
// yet and shows "---".
TEST(DestinationWidgetsTest, ListWidgetDeleteAndChainDeletion) {
    const DialBook book = SmallBook();
    CDestinationList widget;
    widget.setSource(&book, CapacityOf(book.limits));
    widget.setList(ListOf("E808E301E302E809E303E809"));
    widget.show();
    ASSERT_EQ(widget.rowCount(), 4);
    EXPECT_EQ(widget.listControl()->RowText(3, 0).toStdString(), "---");
    EXPECT_FALSE(widget.addButton()->isVisible());
    RecordingPresenter messages;
    widget.setMessages(&messages);

    // With nothing selected, Delete gives message 14 and asks no question, so no answer is
    // scripted.
    widget.selectRows({});
    Click(&widget, "deleteButton");
    EXPECT_EQ(messages.Codes(), std::vector<int>{14});

    messages.Clear();
    // Rows 0 and 2 lose their chain but keep their number and stay selected. Row 3 is nothing but
    // a chain, so it disappears and no chain is left pending.
    widget.selectRows({0, 2, 3});
    messages.Script({MessageAnswer::Yes});
    Click(&widget, "chainDeleteButton");
    EXPECT_EQ(messages.Codes(), std::vector<int>{65});
    EXPECT_EQ(JoinMemberList(widget.list()), "E301E302E303");
    EXPECT_EQ(widget.selectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(widget.list().pendingChain, "");

    messages.Clear();
    // After No the list and the selection are unchanged, so the next Delete acts on row 1 again.
    // Once E302 is gone, the selection stays at index 1, which is now E303.
    messages.Script({MessageAnswer::No});
    widget.selectRows({1});
    Click(&widget, "deleteButton");
    EXPECT_EQ(widget.rowCount(), 3);
    messages.Script({MessageAnswer::Yes});
    Click(&widget, "deleteButton");
    EXPECT_EQ(JoinMemberList(widget.list()), "E301E303");
    EXPECT_EQ(widget.selectedRows(), std::vector<int>{1});
}

// A refused OK gives message 4, puts the focus on the field at fault and leaves the dialog open.
// The subaddress is required only while its mode is chosen.
TEST(DestinationWidgetsTest, InputFaxNoChecksItsFields) {
    RecordingPresenter messages;
    CDlgInputFaxNo dialog(8, &messages);
    dialog.show();
    auto* fax = Child<QLineEdit>(&dialog, "faxNumberEdit");
    auto* sub = Child<QLineEdit>(&dialog, "subaddressEdit");
    EXPECT_FALSE(sub->isEnabled());

    dialog.accept();
    EXPECT_EQ(messages.Codes(), std::vector<int>{4});
    EXPECT_EQ(dialog.focusWidget(), fax);
    EXPECT_EQ(dialog.result(), 0);

    QTest::keyClicks(fax, "0312345678");
    EXPECT_EQ(fax->text(), "0312345"); // seven digits and the end mark
    Child<QRadioButton>(&dialog, "subaddressRadio")->click();
    EXPECT_TRUE(sub->isEnabled());
    messages.Clear();
    dialog.accept();
    EXPECT_EQ(messages.Codes(), std::vector<int>{4});
    EXPECT_EQ(dialog.focusWidget(), sub);

    QTest::keyClicks(sub, "12");
    QTest::keyClicks(Child<QLineEdit>(&dialog, "passwordEdit"), "34");
    // Back in normal mode, the 12 and 34 typed before must not leak into the result: values()
    // returns both as empty.
    Child<QRadioButton>(&dialog, "normalRadio")->click();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TypedNumber v = dialog.values();
    EXPECT_EQ(v.faxNumber, "0312345");
    EXPECT_FALSE(v.subaddressMode);
    EXPECT_EQ(v.subAddress, "");
    EXPECT_EQ(v.password, "");
}

} // namespace
