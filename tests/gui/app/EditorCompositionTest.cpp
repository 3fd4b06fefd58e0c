/*
 * Builds the whole editor in memory and drives it as a user would, through commands, tree
 * selection, typed text and mouse clicks, then checks what arrives in the document, the Edit menu,
 * the title and the views. Messages go to a recording presenter, so a test can check which codes
 * were raised. Tests that need data fill the editor's own image and mark the document as loaded,
 * and only then run the startup command and select a tree entry. The last test stands apart: it
 * calls a static function that picks the data file from the command line.
 */
#include "gui/app/EditorComposition.h"

#include "gui/app/CRmtDiagApp.h"

#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/document/Document.h"
#include "core/document/UndoHistory.h"
#include "core/image/DeviceImage.h"
#include "core/navigation/CommandIds.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/link/CDlgDiagRx.h"
#include "gui/views/box/CDlgConfBox.h"
#include "gui/views/dial/CDlg1Tch.h"
#include "gui/views/dial/CDlgAbbr.h"
#include "gui/views/netfax/CDlgPcFax.h"
#include "gui/views/own/CDlgOwnInfo.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::TestImage;

namespace {

// A new editor for each test. The editor keeps working with the address of messages, so messages
// is declared first and outlives it; frame is a plain pointer that the fixture never deletes.
class EditorCompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = std::make_unique<EditorComposition>(nullptr, &messages);
        frame = editor->CreateFrame();
    }
    void TearDown() override { editor.reset(); }
    // The result can be null, since not every tree slot has a view; the loops over kTreeSlotCount
    // test for that.
    FormView* View(int entryIndex) const { return frame->formPane()->View(entryIndex); }
    Document& document() const { return editor->document().document(); }

    RecordingPresenter messages;
    std::unique_ptr<EditorComposition> editor;
    CMainFrame* frame = nullptr;
};

TEST_F(EditorCompositionTest, EveryScreenHasItsViewAndTheAddressBookItsPlaceholders) {
    // Compares the pointers: the link must work with the very page the pane shows, not with a
    // second one of the same class.
    EXPECT_EQ(editor->link().StartPage(), View(entry::kStartPage));
    // qobject_cast gives null for a missing view as well as for one of another class, so one check
    // covers both.
    EXPECT_NE(qobject_cast<CDlgDiagRx*>(View(entry::kStartPage)), nullptr);
    EXPECT_NE(qobject_cast<CDlgOwnInfo*>(View(entry::kOwnInfo)), nullptr);
    EXPECT_NE(qobject_cast<CDlgPcFax*>(View(entry::kNetworkFax)), nullptr);
    EXPECT_NE(qobject_cast<CDlgAbbr*>(View(entry::kAbbreviated)), nullptr);
    EXPECT_NE(qobject_cast<CDlgConfBox*>(View(entry::kBox)), nullptr);
    EXPECT_NE(qobject_cast<CDlg1Tch*>(View(entry::kDial)), nullptr);
    EXPECT_NE(qobject_cast<CPlaceholderView*>(View(entry::kLegacySettings)), nullptr);
    // No command has run yet, so this is the page the pane opens with.
    EXPECT_EQ(frame->formPane()->currentIndex(), entry::kStartPage);
}

// Tab reaches only controls that show the focus: no view hands it to a bare scrolling frame.
TEST_F(EditorCompositionTest, NoScrollingFrameTakesTabFocus) {
    for (int entryIndex = 0; entryIndex < kTreeSlotCount; ++entryIndex) {
        FormView* view = View(entryIndex);
        if (!view)
            continue;
        // findChildren also descends into nested widgets. StrongFocus and WheelFocus contain the
        // TabFocus bit, so an area with either of them fails too.
        for (QScrollArea* area : view->findChildren<QScrollArea*>())
            EXPECT_FALSE(area->focusPolicy() & Qt::TabFocus)
                << entryIndex << " " << area->objectName().toStdString();
    }
}

// Every button of the screens and every tab of the boxes says what it does when the pointer
// rests on it.
TEST_F(EditorCompositionTest, ScreenButtonsAndBoxTabsHaveToolTips) {
    for (int entryIndex = 0; entryIndex < kTreeSlotCount; ++entryIndex) {
        FormView* view = View(entryIndex);
        if (!view)
            continue;
        for (QPushButton* button : view->findChildren<QPushButton*>())
            EXPECT_FALSE(button->toolTip().isEmpty())
                << entryIndex << " " << button->objectName().toStdString();
        for (QTabBar* tabs : view->findChildren<QTabBar*>())
            for (int tab = 0; tab < tabs->count(); ++tab)
                EXPECT_FALSE(tabs->tabToolTip(tab).isEmpty()) << entryIndex << " tab " << tab;
    }
}

// A frame as wide as the dial list asks for shows every column of its rows beside the tree, in
// either language; a wider one gives the last shown column the rest.
TEST(EditorCompositionWidth, DialListShowsEveryColumnAtTheWidthItAsksFor) {
    for (int codePage : {1252, 932}) {
        SCOPED_TRACE(codePage);
        RecordingPresenter messages;
        TestImage language(3, codePage);
        auto editor = std::make_unique<EditorComposition>(nullptr, &messages);
        CMainFrame* frame = editor->CreateFrame();
        // Works on the editor's own image, so what is seeded here is what the views read. Declared
        // after the editor, it is destroyed before it.
        TestImage data(editor->image(), 3, codePage);
        SeedDemoBook(data.image(), codePage == 932);
        // Items that have storage count as received; those without keep the flag they had.
        for (auto& item : data.image().items)
            item.received = item.storage.empty() ? item.received : 1;
        editor->document().document().SetDataLoaded(true);
        frame->ExecuteCommand(cmd::kStartup);
        frame->treePane()->SelectEntry(entry::kDial);
        FormView* view = frame->formPane()->CurrentView();
        ASSERT_NE(qobject_cast<CDlg1Tch*>(view), nullptr);
        const int wanted = view->WidthForContent();
        EXPECT_GT(wanted, 0);
        frame->show();
        auto* splitter = frame->findChild<QSplitter*>("mainSplitter");
        ASSERT_NE(splitter, nullptr);
        // The 600 spare pixels make room for the tree and the splitter handle, and for the 200 by
        // which the pane grows later.
        frame->resize(wanted + 600, 700);
        // The two sizes and the handle add up to the frame's width, because QSplitter would
        // otherwise share out the difference in proportion. With a frame of 1500, a handle of 5
        // and a pane of 900, the tree gets 595. The events must run before anything is measured,
        // so that the new layout has reached the list.
        const auto paneWidth = [&](int width) {
            splitter->setSizes({frame->width() - width - splitter->handleWidth(), width});
            QApplication::processEvents();
        };
        paneWidth(frame->formPane()->WidthForContent());
        auto* list = view->findChild<CSortListCtrl*>();
        ASSERT_NE(list, nullptr);
        const auto shownColumns = [list] {
            int width = 0;
            for (int c = 0; c < list->columnCount(); ++c)
                width += list->isColumnHidden(c) ? 0 : list->columnWidth(c);
            return width;
        };
        const int columns = shownColumns();
        EXPECT_LE(columns, list->viewport()->width());
        // A maximum of 0 means there is nothing to scroll to sideways.
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);

        paneWidth(frame->formPane()->WidthForContent() + 200);
        // Equality checks both widths. If the columns had left a gap of 5 at the first width,
        // filling the wider pane would add 205; a last column that did not stretch would add 0.
        EXPECT_EQ(shownColumns(), columns + 200);
        frame->hide();
    }
}

// The view's edit reaches the document, the frame's Save follows the document's flag, and the
// document's title reaches the frame.
TEST_F(EditorCompositionTest, ViewEditsReachTheDocumentAndTheFrame) {
    TestImage data(editor->image(), 4);
    document().SetDataLoaded(true);
    for (int id : {IMG_OWN_NUMBER, IMG_OWN_NAME, IMG_OWN_ID})
        data.image().items[size_t(id)].received = 1;
    frame->ExecuteCommand(cmd::kStartup);
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    ASSERT_EQ(frame->formPane()->currentIndex(), entry::kOwnInfo);
    EXPECT_FALSE(frame->Action(cmd::kFileSave)->isEnabled());

    // Typing in the field in focus gives Undo something to take back.
    auto* name = View(entry::kOwnInfo)->findChild<QLineEdit*>("ownNameEdit");
    frame->show();
    // setFocus takes effect only in the active window, and the Undo checks below depend on the
    // field having the focus.
    QApplication::setActiveWindow(frame);
    name->setFocus();
    EXPECT_FALSE(frame->Action(cmd::kEditUndo)->isEnabled());
    QTest::keyClicks(name, "H");
    EXPECT_TRUE(frame->Action(cmd::kEditUndo)->isEnabled());
    // setText clears the line edit's own undo history, so Undo has to be checked before this line.
    name->setText("HQ");
    EXPECT_TRUE(document().IsModified());
    EXPECT_EQ(document().viewEdited, 1);
    EXPECT_TRUE(frame->Action(cmd::kFileSave)->isEnabled());

    frame->treePane()->SelectEntry(entry::kStartPage);
    // Leaving the view clears its edit flag, while the document stays modified, as the title's
    // mark below shows.
    EXPECT_EQ(document().viewEdited, 0);
    EXPECT_TRUE(messages.Empty());
    EXPECT_TRUE(frame->windowTitle().endsWith(" - Dialmap"));
    EXPECT_TRUE(frame->isWindowModified()); // the title shows "*"
}

// The Edit menu names the step that Undo would take back as soon as the step is recorded, and
// Save, Redo and the title's "*" follow as well: the frame follows the document's signals, no
// mouse click or key press is needed.
TEST_F(EditorCompositionTest, EditMenuFollowsAnUndoableChangeWithoutAnyInput) {
    TestImage data(editor->image(), 3);
    SeedDemoBook(data.image(), false);
    document().SetDataLoaded(true);
    frame->ExecuteCommand(cmd::kStartup);
    QAction* undo = frame->Action(cmd::kEditUndo);
    QAction* redo = frame->Action(cmd::kEditRedo);
    ASSERT_EQ(undo->text(), "&Undo");
    EXPECT_FALSE(undo->isEnabled()); // nothing to undo yet
    ASSERT_FALSE(redo->isEnabled());
    ASSERT_FALSE(frame->Action(cmd::kFileSave)->isEnabled());
    EXPECT_TRUE(frame->Action(cmd::kFileSaveAs)->isEnabled()); // unchanged data, a new file

    DialBook book;
    LoadDialBook(data.image(), book, false);
    {
        // The callback holds book by reference, so it writes the book as it stands when it is
        // called. The inner braces end the scope before the checks that follow.
        UndoScope step(&document().History(), "Rename 1 entry",
                       [&] { WriteDialBook(book, data.image()); });
        // Set inside the scope: the Undo below is expected to take back the flag together with the
        // data, which disables Save again.
        document().SetModified(true);
        book.abbr[0].name = "Renamed";
    }
    EXPECT_EQ(undo->text(), "&Undo Rename 1 entry");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(frame->Action(cmd::kFileSave)->isEnabled());
    EXPECT_TRUE(frame->isWindowModified());

    // Called on the document and not through the menu action, so the frame can learn of it only
    // from the document.
    ASSERT_TRUE(document().Undo());
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), "&Redo Rename 1 entry");
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_FALSE(frame->Action(cmd::kFileSave)->isEnabled());
    EXPECT_FALSE(frame->isWindowModified());
}

// A refused apply keeps the view on screen, and the tree shows that view, also after a mouse
// click (which selects its row after the tree announced the change).
TEST_F(EditorCompositionTest, TreeFollowsTheViewThatRefusedToBeLeft) {
    TestImage data(editor->image(), 4);
    document().SetDataLoaded(true);
    for (int id : {IMG_OWN_NUMBER, IMG_OWN_NAME, IMG_OWN_ID, IMG_NETWORK, IMG_NETFAX})
        data.image().items[size_t(id)].received = 1;
    auto netfax = data.image().netfax();
    netfax.setRxFolder1(1);
    netfax.setTxFolder1(2);
    netfax.setText(layout::NetfaxRxName, "rx");
    netfax.setText(layout::NetfaxTxName, "tx");
    frame->show();
    frame->ExecuteCommand(cmd::kStartup);
    frame->treePane()->SelectEntry(entry::kNetworkFax);
    ASSERT_EQ(frame->formPane()->currentIndex(), entry::kNetworkFax);
    auto* folder = View(entry::kNetworkFax)->findChild<QLineEdit*>("rxFolder1Edit");
    // Replaces the valid folder 1 with a value the view refuses when it is to be left.
    folder->setText("0");

    QTreeWidget* tree = frame->treePane()->tree();
    QTreeWidgetItem* own = frame->treePane()->TreeItem(entry::kOwnInfo);
    QTreeWidgetItem* pcFax = frame->treePane()->TreeItem(entry::kNetworkFax);
    ASSERT_TRUE(own && pcFax);
    // visualItemRect is in viewport coordinates, so the row must be scrolled into sight for the
    // click to hit it.
    tree->scrollToItem(own);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(own).center());
    // The tree can go back to the old row only after the click has finished selecting the new one,
    // so pending events run before the checks.
    QCoreApplication::processEvents();
    // Exactly one message: moving the tree back must not try to leave the view a second time.
    EXPECT_EQ(messages.Codes(), std::vector<int>{4});
    EXPECT_EQ(frame->formPane()->currentIndex(), entry::kNetworkFax);
    EXPECT_EQ(tree->currentItem(), pcFax);
    // The current item and the selection are separate states of a tree widget, and both must
    // return.
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{pcFax});
}

// A report row (check, where used) opens its list with the entry's row selected.
TEST_F(EditorCompositionTest, SelectRecordShowsTheListWithTheEntrysRow) {
    TestImage data(editor->image(), 3);
    SeedDemoBook(data.image(), false);
    document().SetDataLoaded(true);
    for (int id : {IMG_ABBR, IMG_DIAL, IMG_DIAL_MEMBERS})
        data.image().items[size_t(id)].received = 1;
    frame->show();
    frame->ExecuteCommand(cmd::kStartup);
    // The record index counts from 0 while the list numbers from 1 with four digits, so index 5 is
    // the row "0006".
    frame->SelectRecord(entry::kDial, 5);
    ASSERT_EQ(frame->formPane()->currentIndex(), entry::kDial);
    auto* list = View(entry::kDial)->findChild<CSortListCtrl*>("dialList");
    ASSERT_NE(list, nullptr);
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front()->text(0), QStringLiteral("0006"));
}

// The program name is skipped, and so are empty arguments and options such as "--verbose". After
// "--" a name may start with a dash, and of several files the first one counts: "second.kvb" wins
// over "third.kvb".
TEST(CRmtDiagApp, DataFileOfTheCommandLine) {
    struct Case {
        QStringList arguments;
        QString file;
    };
    const Case cases[] = {
        {{"dialmap"}, ""},
        {{"dialmap", "office.kvb"}, "office.kvb"},
        {{"dialmap", "--verbose", "/data/a b.kvb"}, "/data/a b.kvb"},
        {{"dialmap", "--", "-dash.kvb"}, "-dash.kvb"},
        {{"dialmap", "", "second.kvb", "third.kvb"}, "second.kvb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(CRmtDiagApp::DataFileArgument(c.arguments), c.file);
    }
}

} // namespace
