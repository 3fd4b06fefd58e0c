/*
 * Drives the abbreviated list view through its own buttons and the dialogs they open, on an image
 * seeded with the demo book. The fixture seeds the image before it fills the view, since the rows
 * are read from there. Each dialog blocks the click that opens it, so its steps are handed to
 * WhenShown before the click. Results are then read from the list, from the recorded edit flag
 * and, once Apply has run, from the image itself.
 */
#include "gui/views/common/CDlgDialDetail.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/dial/CDlgAbbr.h"
#include "gui/views/dial/CDlgSelectNo.h"

#include "core/book/DemoBook.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include "support/ViewTestWidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::TestImage;
using dialmap::testing::WhenShown;

namespace {

// Key clicks insert into the text already there, so the field is emptied first. Typing, unlike
// setText, also puts the text through the field's validator and input limits.
void SetField(QWidget* dialog, const char* name, const QString& text) {
    auto* edit = Child<QLineEdit>(dialog, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// SelectRow adds to the selection, hence the clearing first. The number must be in the list,
// because FindRowByNumber answers -1 for a missing one and that goes straight to SelectRow.
void SelectOnly(CSortListCtrl* list, int number) {
    list->DeselectAll();
    list->SelectRow(list->FindRowByNumber(number));
}

// The demo book registers 0000 to 0007 and 0010; a group dial lists 0005.
class AbbrEntryWiringTest : public ::testing::Test {
protected:
    // The view is constructed on a still unseeded image; what matters is that seeding comes before
    // Fill.
    AbbrEntryWiringTest() : data_(3), view_(flags_.Services(data_.Context(), &messages_)) {
        SeedDemoBook(data_.image());
        view_.show();
        view_.Fill();
        list_ = Child<CSortListCtrl>(&view_, "abbrList");
    }
    void Click(const char* button) {
        QTest::mouseClick(Child<QPushButton>(&view_, button), Qt::LeftButton);
    }
    // The member list of the first group that lists 0005.
    std::string GroupMembers() {
        // Loads a fresh book from the image, so edits still pending in the view do not show here.
        // An empty result means no group lists the entry, which the caller must rule out before
        // comparing.
        DialBook book;
        LoadDialBook(data_.image(), book, false);
        for (const DialWorkRecord& d : book.dials)
            if (d.kind == kWorkGroup && d.number.find("E205") != std::string::npos)
                return d.number;
        return {};
    }

    // Members are built in this order and destroyed in reverse. The view takes services made from
    // the three above it, so it has to stay below them.
    TestImage data_;
    RecordedDocumentFlags flags_;
    RecordingPresenter messages_;
    CDlgAbbr view_;
    CSortListCtrl* list_ = nullptr;
};

// One entry passes through all three operations, and the counts follow: 9 rows at the start, 10
// after New, still 10 after the renumbering, 11 after Copy. Later steps rely on the numbers that
// earlier ones took or freed.
TEST_F(AbbrEntryWiringTest, NewEditAndCopyReachTheImageWhenTheViewIsLeft) {
    const std::string members = GroupMembers();
    ASSERT_FALSE(members.empty());
    ASSERT_EQ(list_->RowCount(), 9);

    // New proposes the lowest free number; OK puts a selected row into the list.
    QString proposed;
    // The callback runs inside the click below, so the locals it captures by reference are still
    // alive.
    WhenShown<CDlgDialEntry>("dialEntryDialog", [&](CDlgDialEntry* d) {
        proposed = Child<QLineEdit>(d, "numberEdit")->text();
        SetField(d, "nameEdit", QStringLiteral("Kobe Port"));
        SetField(d, "faxEdit", QStringLiteral("078-123"));
        Child<QComboBox>(d, "speedCombo")->setCurrentIndex(2);
        d->accept();
    });
    Click("newButton");
    // 0000 to 0007 are taken, which leaves 0008 as the first gap before 0010.
    EXPECT_EQ(proposed, QStringLiteral("0008"));
    EXPECT_EQ(list_->RowCount(), 10);
    EXPECT_EQ(list_->GetSelectedNumber(), 8);
    EXPECT_EQ(flags_.viewEdited, 1);

    // Edit renumbers 0005 to 0009: one row 0009 in place of 0005.
    SelectOnly(list_, 5);
    WhenShown<CDlgDialEntry>("dialEntryDialog", [&](CDlgDialEntry* d) {
        SetField(d, "numberEdit", QStringLiteral("0009"));
        d->accept();
    });
    Click("editButton");
    EXPECT_EQ(list_->FindRowByNumber(5), -1);
    EXPECT_EQ(list_->GetSelectedNumber(), 9);
    EXPECT_EQ(list_->RowCount(), 10);

    // Copy 0008 through Select No., which offers the free 0005 first.
    SelectOnly(list_, 8);
    // Accepting without a choice takes the number the dialog proposes. That is 0005 only because
    // the edit above has just freed it.
    WhenShown<CDlgSelectNo>("selectNoDialog", [](CDlgSelectNo* d) { d->accept(); });
    Click("copyButton");
    EXPECT_EQ(list_->GetSelectedNumber(), 5);
    EXPECT_EQ(list_->RowCount(), 11);
    EXPECT_TRUE(messages_.Empty());

    // Leaving the view writes the packed values.
    EXPECT_EQ(GroupMembers(), members);
    EXPECT_EQ(view_.Apply(), 0);
    const auto entry = data_.image().abbr(8);
    EXPECT_EQ(entry.registered(), 1u);
    EXPECT_EQ(entry.speed(), 2u);
    // The start of the stored form of the typed 078-123. Only these five bytes are compared.
    const uint8_t packed[] = {0x07, 0x8C, 0x12, 0x3F, 0xFF};
    for (size_t i = 0; i < std::size(packed); ++i)
        EXPECT_EQ(entry.number()[i], packed[i]) << i;
    EXPECT_EQ(entry.name()[0], 'K');
    EXPECT_EQ(data_.image().abbr(5).number()[1], 0x8C); // the copy
    EXPECT_EQ(data_.image().abbr(9).registered(), 1u);  // the renumbered entry
    // Lists that named 0005 still do.
    EXPECT_EQ(GroupMembers(), members);
}

// A rejected entry dialog must leave both the row count and the edit flag alone. The second half
// selects two rows, which has to disable Copy without counting as an edit.
TEST_F(AbbrEntryWiringTest, CancelChangesNothingAndCopyWantsOneRegisteredRow) {
    WhenShown<CDlgDialEntry>("dialEntryDialog", [](CDlgDialEntry* d) { d->reject(); });
    Click("newButton");
    EXPECT_EQ(list_->RowCount(), 9);
    EXPECT_EQ(flags_.viewEdited, 0);

    list_->SelectRow(list_->FindRowByNumber(1));
    list_->topLevelItem(list_->FindRowByNumber(2))->setSelected(true);
    EXPECT_FALSE(Child<QPushButton>(&view_, "copyButton")->isEnabled());
    EXPECT_EQ(flags_.viewEdited, 0);
}

// The detail setting's "..." opens the key selection on the image's keys; the chosen registered
// key number comes back into the key field, and nothing of the view is marked edited by it.
TEST_F(AbbrEntryWiringTest, DetailKeyButtonChoosesARegisteredKey) {
    // Three dialogs open inside one another, so each callback registers the next one before
    // clicking the button that opens it. Values are copied out to these locals because the dialogs
    // are gone when the checks run.
    QString chosen, shown;
    bool buttonEnabled = false;
    SelectOnly(list_, 0);
    WhenShown<CDlgDialEntry>("dialEntryDialog", [&](CDlgDialEntry* entry) {
        WhenShown<CDlgDialDetail>("dialDetailDialog", [&](CDlgDialDetail* detail) {
            Child<QRadioButton>(detail, "encryptionRadio")->click();
            auto* keyButton = Child<QPushButton>(detail, "encKeyButton");
            buttonEnabled = keyButton->isEnabled();
            WhenShown<QDialog>("encKeySelDialog", [&](QDialog* keys) {
                auto* list = Child<QTreeWidget>(keys, "keyList");
                // A row with text in its second column counts as a registered key, and the first
                // such row is taken. If there is none, chosen stays empty.
                for (int row = 0; row < list->topLevelItemCount(); ++row) {
                    QTreeWidgetItem* item = list->topLevelItem(row);
                    if (!item->text(1).isEmpty()) {
                        list->clearSelection();
                        item->setSelected(true);
                        chosen = item->text(0);
                        break;
                    }
                }
                keys->accept();
            });
            if (buttonEnabled)
                keyButton->click();
            shown = Child<QLineEdit>(detail, "encKeyEdit")->text();
            // Both outer dialogs are rejected, so the chosen key gets no further than the field
            // and the edit flag must stay 0.
            detail->reject();
        });
        Child<QPushButton>(entry, "detailButton")->click();
        entry->reject();
    });
    Click("editButton");
    EXPECT_TRUE(buttonEnabled);
    // Without this check, two empty strings would compare equal below and the test would pass with
    // no key chosen.
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(shown, chosen);
    EXPECT_EQ(flags_.viewEdited, 0);
}

} // namespace
