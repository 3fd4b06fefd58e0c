#include "gui/views/import/CDlgImportAdd.h"
#include "gui/views/import/CDlgImportOverwrite.h"

#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/format/ImportPlacement.h"
#include "core/image/ItemIds.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::TestImage;

namespace {

template <class T> T* Child(QWidget* parent, const char* name) {
    auto* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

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
        TestImage data(3);
        SeedDemoBook(data.image(), false);
        data.image().items[size_t(IMG_ABBR)].received = c.received;
        DialBook book;
        LoadDialBook(data.image(), book, false);
        RecordingPresenter messages;
        ImportDialogSession session(book, data.image(), c.target, 0, &messages);
        const std::vector<ImportRow> rows = OneRow(); // the dialog keeps a reference
        CDlgImportAdd add(rows, session);
        auto* tabs = Child<QTabWidget>(&add, "entryTabs");
        EXPECT_EQ(tabs->count(), c.tabs) << int(c.received) << " " << int(c.target);
        EXPECT_EQ(tabs->indexOf(Child<QWidget>(&add, "abbrPage")) >= 0, c.tabs == 2);
    }
}

// Delete frees a paired entry: its name and fax number go, its other cells stay, and OK
// writes nothing into it.
TEST(ImportAddTest, DeleteBlanksNameAndFaxNumberOnly) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    DialBook book;
    LoadDialBook(data.image(), book, false);
    RecordingPresenter messages;
    ImportDialogSession session(book, data.image(), ImportTarget::Dial, 0, &messages);
    const std::vector<size_t> free = FreeEntries(book, ImportTarget::Dial);
    ASSERT_FALSE(free.empty());
    const std::vector<ImportRow> imported = OneRow(); // the dialog keeps a reference
    CDlgImportAdd add(imported, session);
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
    EXPECT_EQ(book.dials[free.front()].registered, 0);
    EXPECT_TRUE(session.written.empty());
    EXPECT_TRUE(messages.Empty());
}

// The lists sort by a header click, as every list does; a pairing follows what the user sees.
TEST(ImportAddTest, SortedListsPairWhatTheyShow) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    DialBook book;
    LoadDialBook(data.image(), book, false);
    RecordingPresenter messages;
    ImportDialogSession session(book, data.image(), ImportTarget::Dial, 0, &messages);
    const std::vector<size_t> free = FreeEntries(book, ImportTarget::Dial);
    ASSERT_GE(free.size(), 2u);
    std::vector<ImportRow> imported = OneRow();
    imported.front().name = "RowB";
    imported.push_back(OneRow().front());
    CDlgImportAdd add(imported, session);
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
    EXPECT_EQ(book.dials[free.back()].name, "RowA");
    EXPECT_EQ(book.dials[free.front()].registered, 0);
}

// Overwrite the dials: the start is the entry the selected row shows, however the list is sorted.
TEST(ImportAddTest, OverwriteStartsAtTheShownEntryOfASortedList) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    DialBook book;
    LoadDialBook(data.image(), book, false);
    RecordingPresenter messages;
    ImportDialogSession session(book, data.image(), ImportTarget::Dial, 0, &messages);
    CDlgImportOverwrite overwrite(session, 1);
    auto* list = Child<QTreeWidget>(&overwrite, "entryList");
    ASSERT_NE(qobject_cast<CSortListCtrl*>(list), nullptr);
    emit list->header()->sectionClicked(0);
    emit list->header()->sectionClicked(0); // the last entry on top
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    messages.Script({MessageAnswer::Ok});
    overwrite.accept();
    EXPECT_EQ(overwrite.result(), QDialog::Accepted);
    EXPECT_EQ(overwrite.start(), session.capacity() - 1);
}

} // namespace
