/*
 * Checks that dragging rows between the two lists of a sort dialog has the same effect as its
 * buttons, and that drops from anywhere else change nothing. The first test opens two dialogs on
 * one book, drives one with ToBuffer and FromBuffer and the other with Drop, and compares both
 * lists after every step. Drop plays a platform drag by sending enter, move and drop events to the
 * target's viewport. The fixture seeds an image and loads the book from it before any dialog
 * opens.
 */
#include "gui/views/dial/CDlgSort.h"
#include "gui/views/dial/CSortDragList.h"

#include "core/book/DemoBook.h"
#include "support/ViewTestImage.h"
#include "support/ViewTestWidgets.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::TestImage;

namespace {

std::vector<QStringList> Rows(const CSortListCtrl* list) {
    std::vector<QStringList> rows;
    for (int row = 0; row < list->RowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts.push_back(list->RowText(row, column));
        rows.push_back(texts);
    }
    return rows;
}

void SelectOnly(CSortListCtrl* list, std::initializer_list<int> rows) {
    list->DeselectAll();
    for (const int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

// Drags DATA (by default what SOURCE's selected rows carry) over TARGET and drops it on ROW, as
// the platform's drag delivers it. Answers whether the target took the drop.
bool Drop(CSortDragList* source, CSortDragList* target, int row, QMimeData* data = nullptr) {
    // Takes ownership of DATA as well as of what DragData returns, and frees it on every return
    // path, so a QMimeData passed in serves one call only. When DATA is given, SOURCE is not asked
    // for anything.
    std::unique_ptr<QMimeData> mime(data ? data : source->DragData());
    QTreeWidgetItem* item = target->topLevelItem(row);
    // The event position is in viewport coordinates, so the row must be scrolled into view first;
    // otherwise the point could lie outside the viewport. On an empty list the item is null and
    // the point comes from an empty rectangle.
    target->scrollToItem(item);
    const QPoint pos = target->visualItemRect(item).center();
    QDragEnterEvent enter(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &enter);
    // A refused enter ends the drag here, so no move or drop event reaches a target that did not
    // accept the one before it.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &drop);
    return drop.isAccepted();
}

// Two sort dialogs on the demo book: one driven by its buttons, the other by drag and drop.
class SortDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeding must come first, because LoadDialBook fills the book from what the image holds
        // at that moment.
        SeedDemoBook(data.image());
        LoadDialBook(data.image(), book, false);
    }
    std::unique_ptr<CDlgSort> Open(SortTwin twin) {
        auto dialog = std::make_unique<CDlgSort>(book, twin, SearchCharStyle{});
        dialog->show();
        return dialog;
    }
    static CSortDragList* Dials(CDlgSort* d) { return Child<CSortDragList>(d, "dialList"); }
    static CSortDragList* Buffer(CDlgSort* d) { return Child<CSortDragList>(d, "bufferList"); }
    // The first free rows from FROM on, and the first registered ones.
    static std::vector<int> RowsWhere(const CDlgSort& d, bool registered, int from, size_t n) {
        std::vector<int> rows;
        // Registered rows count only if they are also movable, while free rows need no such check.
        // The result can hold fewer than N rows, so callers check its size before they index into
        // it.
        for (size_t i = size_t(from); i < d.sort().size() && rows.size() < n; ++i)
            if (d.sort().registeredAt(i) == registered && (!registered || d.sort().movableAt(i)))
                rows.push_back(int(i));
        return rows;
    }

    TestImage data{3};
    DialBook book;
};

TEST_F(SortDragTest, DraggingRowsDoesWhatTheButtonsDo) {
    for (const SortTwin twin : {SortTwin::Abbr, SortTwin::Dial}) {
        SCOPED_TRACE(twin == SortTwin::Abbr ? "abbreviated" : "dial");
        // Both dialogs open before either is changed, so they start from equal lists and the row
        // numbers found in one fit the other.
        auto buttons = Open(twin);
        auto dragged = Open(twin);
        const std::vector<int> taken = RowsWhere(*buttons, true, 0, 3);
        const std::vector<int> free = RowsWhere(*buttons, false, 0, 2);
        ASSERT_EQ(taken.size(), 3u);
        ASSERT_EQ(free.size(), 2u);
        // Compares the text of every cell in both lists and the number of selected buffer rows, so
        // a drop must also leave as many buffer rows selected as the button does.
        auto same = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(Rows(Dials(dragged.get())), Rows(Dials(buttons.get())));
            EXPECT_EQ(Rows(Buffer(dragged.get())), Rows(Buffer(buttons.get())));
            EXPECT_EQ(Buffer(dragged.get())->selectedItems().size(),
                      Buffer(buttons.get())->selectedItems().size());
        };

        // Three entries out into the buffer (a drop anywhere on it).
        for (CDlgSort* d : {buttons.get(), dragged.get()})
            SelectOnly(Dials(d), {taken[0], taken[1], taken[2]});
        buttons->ToBuffer();
        EXPECT_TRUE(Drop(Dials(dragged.get()), Buffer(dragged.get()), 0));
        same("taken out");
        ASSERT_EQ(Buffer(buttons.get())->RowCount(), 3);

        // The second buffer entry back at a free number.
        for (CDlgSort* d : {buttons.get(), dragged.get()})
            SelectOnly(Buffer(d), {1});
        // The button reads its destination from the selection in the dial list; the drag gets the
        // same row from the drop position.
        SelectOnly(Dials(buttons.get()), {free[1]});
        buttons->FromBuffer();
        EXPECT_TRUE(Drop(Buffer(dragged.get()), Dials(dragged.get()), free[1]));
        same("one put back");

        // The other two dropped on a registered row: the free numbers after it take them.
        for (CDlgSort* d : {buttons.get(), dragged.get()})
            SelectOnly(Buffer(d), {0, 1});
        // Aims at row 0, or at row 1 when row 0 was the first one taken out. The buffer holds two
        // rows by now, 3 - 1, hence the selection {0, 1}.
        SelectOnly(Dials(buttons.get()), {taken[0] == 0 ? 1 : 0});
        buttons->FromBuffer();
        EXPECT_TRUE(Drop(Buffer(dragged.get()), Dials(dragged.get()), taken[0] == 0 ? 1 : 0));
        same("the rest put back");
        EXPECT_EQ(Buffer(dragged.get())->RowCount(), 0);

        EXPECT_EQ(dragged->sort().Moves(), buttons->sort().Moves());
        // Two empty move lists would also compare equal, so this proves that the steps above were
        // recorded at all.
        EXPECT_FALSE(dragged->sort().Moves().empty());
        dragged->accept();
        EXPECT_EQ(dragged->result(), QDialog::Accepted);
    }
}

TEST_F(SortDragTest, OnlyRowsOfTheOtherListOfTheSameDialogAreTaken) {
    auto dialog = Open(SortTwin::Abbr);
    auto other = Open(SortTwin::Abbr);
    CSortDragList* dials = Dials(dialog.get());
    CSortDragList* buffer = Buffer(dialog.get());
    const std::vector<int> taken = RowsWhere(*dialog, true, 0, 1);
    ASSERT_EQ(taken.size(), 1u);
    SelectOnly(dials, {taken[0]});
    dialog->ToBuffer();
    const std::vector<QStringList> before = Rows(dials);
    // Looked up after ToBuffer, so the number just vacated may be the one found; at() throws if
    // there is no free row.
    const int free = RowsWhere(*dialog, false, 0, 1).at(0);

    auto* text = new QMimeData;
    text->setText(QStringLiteral("0001"));
    auto* othersRows = Dials(other.get())->DragData();
    struct Case {
        const char* name;
        CSortDragList* source;
        CSortDragList* target;
        QMimeData* data;
    } cases[] = {
        {"a list onto itself", dials, dials, nullptr},
        {"the buffer onto itself", buffer, buffer, nullptr},
        {"text from elsewhere", buffer, dials, text},
        {"rows of another dialog", buffer, dials, othersRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selected again for each case, so the buffer has a row to offer whatever the case before
        // did to the selection.
        SelectOnly(buffer, {0});
        EXPECT_FALSE(Drop(c.source, c.target, c.target == buffer ? 0 : free, c.data));
        EXPECT_EQ(Rows(dials), before);
        EXPECT_EQ(buffer->RowCount(), 1);
    }
}

} // namespace
