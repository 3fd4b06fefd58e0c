#include "gui/views/import/CDlgImportAdd.h"
#include "gui/views/import/CDlgImportOverwrite.h"

#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/format/ImportPlacement.h"
#include "core/image/ItemIds.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"
#include "support/ViewTestWidgets.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::TestImage;

namespace {

// The demo book of a test image as the lists load it, and an import session on it into TARGET;
// ABBR_RECEIVED, when given: whether the abbreviated dials came with the data.
struct DemoSession {
    explicit DemoSession(ImportTarget target = ImportTarget::Dial,
                         std::optional<uint8_t> abbrReceived = std::nullopt)
        : book(Load(data, abbrReceived)), session(book, data.image(), target, 0, &messages) {}
    static DialBook Load(TestImage& data, std::optional<uint8_t> abbrReceived) {
        SeedDemoBook(data.image(), false);
        if (abbrReceived)
            data.image().items[size_t(IMG_ABBR)].received = *abbrReceived;
        DialBook book;
        LoadDialBook(data.image(), book, false);
        return book;
    }

    TestImage data{3};
    DialBook book;
    RecordingPresenter messages;
    ImportDialogSession session;
};

std::vector<ImportRow> OneRow() {
    ImportRow row;
    row.name = "RowA";
    row.faxNumber = "0123450";
    row.speed = "Speed";
    return {row};
}

// The abbreviated tab is there when the device keeps abbreviated dials and they came with the
// data; an import into the dials of a device whose abbreviated dials were not received offers
// the dial tab alone.
TEST(ImportAddTest, AbbreviatedTabOnlyForReceivedAbbreviatedDials) {
    const struct {
        uint8_t received;
        ImportTarget target;
        int tabs;
    } cases[] = {
        {1, ImportTarget::Dial, 2},
        {0, ImportTarget::Dial, 1},
        {1, ImportTarget::Abbreviated, 2},
    };
    for (const auto& c : cases) {
        DemoSession f(c.target, c.received);
        const std::vector<ImportRow> rows = OneRow(); // the dialog keeps a reference
        CDlgImportAdd add(rows, f.session);
        auto* tabs = Child<QTabWidget>(&add, "entryTabs");
        EXPECT_EQ(tabs->count(), c.tabs) << int(c.received) << " " << int(c.target);
        EXPECT_EQ(tabs->indexOf(Child<QWidget>(&add, "abbrPage")) >= 0, c.tabs == 2);
    }
}

// Delete frees a paired entry: its name and fax number go, its other cells stay, and OK
// writes nothing into it.
TEST(ImportAddTest, DeleteBlanksNameAndFaxNumberOnly) {
    DemoSession f;
    const std::vector<size_t> free = FreeEntries(f.book, ImportTarget::Dial);
    ASSERT_FALSE(free.empty());
    const std::vector<ImportRow> imported = OneRow(); // the dialog keeps a reference
    CDlgImportAdd add(imported, f.session);
    add.show();
    auto* rows = Child<QTreeWidget>(&add, "rowList");
    auto* entries = Child<QTreeWidget>(&add, "dialEntryList");
    rows->topLevelItem(0)->setSelected(true);
    entries->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(Child<QPushButton>(&add, "addButton"), Qt::LeftButton);
    QTreeWidgetItem* entry = entries->topLevelItem(0);
    ASSERT_EQ(entry->text(1), "RowA");
    const int speedColumn = 3; // number, name, fax number, speed
    ASSERT_EQ(entry->text(speedColumn), "Speed");

    QTest::mouseClick(Child<QPushButton>(&add, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(entry->text(1), "");
    EXPECT_EQ(entry->text(2), "");
    EXPECT_EQ(entry->text(speedColumn), "Speed");
    add.accept();
    EXPECT_EQ(f.book.dials[free.front()].registered, 0);
    EXPECT_TRUE(f.session.written.empty());
    EXPECT_TRUE(f.messages.Empty());
}

// The lists sort by a header click, as every list does; a pairing follows what the user sees.
TEST(ImportAddTest, SortedListsPairWhatTheyShow) {
    DemoSession f;
    const std::vector<size_t> free = FreeEntries(f.book, ImportTarget::Dial);
    ASSERT_GE(free.size(), 2u);
    std::vector<ImportRow> imported = OneRow();
    imported.front().name = "RowB";
    imported.push_back(OneRow().front());
    CDlgImportAdd add(imported, f.session);
    add.show();
    auto* rows = Child<QTreeWidget>(&add, "rowList");
    auto* entries = Child<QTreeWidget>(&add, "dialEntryList");
    ASSERT_NE(qobject_cast<CSortListCtrl*>(rows), nullptr);
    ASSERT_NE(qobject_cast<CSortListCtrl*>(entries), nullptr);
    // The rows come paired from the first free number on: free them, to pair by hand.
    entries->selectAll();
    QTest::mouseClick(Child<QPushButton>(&add, "deleteButton"), Qt::LeftButton);
    entries->clearSelection();
    rows->clearSelection();
    emit rows->header()->sectionClicked(0); // by name: RowA first
    ASSERT_EQ(rows->topLevelItem(0)->text(0), "RowA");
    emit entries->header()->sectionClicked(0);
    emit entries->header()->sectionClicked(0); // by number, highest first
    ASSERT_EQ(CSortListCtrl::ReadNumber(entries->topLevelItem(0)->text(0)), int(free.back()) + 1);

    rows->topLevelItem(0)->setSelected(true);
    entries->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(Child<QPushButton>(&add, "addButton"), Qt::LeftButton);
    EXPECT_EQ(entries->topLevelItem(0)->text(1), "RowA");
    add.accept();
    EXPECT_EQ(f.book.dials[free.back()].name, "RowA");
    EXPECT_EQ(f.book.dials[free.front()].registered, 0);
}

// Overwrite the dials: the start is the entry the selected row shows, however the list is sorted.
TEST(ImportAddTest, OverwriteStartsAtTheShownEntryOfASortedList) {
    DemoSession f;
    CDlgImportOverwrite overwrite(f.session, 1);
    auto* list = Child<QTreeWidget>(&overwrite, "entryList");
    ASSERT_NE(qobject_cast<CSortListCtrl*>(list), nullptr);
    emit list->header()->sectionClicked(0);
    emit list->header()->sectionClicked(0); // the last entry on top
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    f.messages.Script({MessageAnswer::Ok});
    overwrite.accept();
    EXPECT_EQ(overwrite.result(), QDialog::Accepted);
    EXPECT_EQ(overwrite.start(), f.session.capacity() - 1);
}

} // namespace
