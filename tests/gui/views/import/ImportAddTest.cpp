#include "gui/views/import/CDlgImportAdd.h"

#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/format/ImportPlacement.h"
#include "core/image/ItemIds.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"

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

} // namespace
