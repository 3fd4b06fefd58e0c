/*
 * Checks the main window against a fake document and a fake link whose answers are plain fields,
 * and against views that count the calls they get. A test changes those fields, then drives the
 * frame with the startup command, clicks in the tree, other commands or the document's signals.
 * The outcome is read from the actions, the entry on screen, the tree and the counters of the
 * fakes. Leaving an edited view is the central path: the frame has the view apply its edits first
 * and stays where it is when the view refuses.
 */
#include "core/image/DeviceImage.h"
#include "core/image/ImageContext.h"
#include "core/navigation/CommandIds.h"
#include "core/navigation/Navigation.h"
#include "core/navigation/ProfilePlacement.h"
#include "core/platform/ProfileFile.h"
#include "core/platform/Version.h"
#include "gui/frame/CAboutDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/shell/FormView.h"
#include "gui/shell/FormViewRegistry.h"
#include "gui/shell/FrameDocument.h"
#include "gui/shell/FrameLink.h"
#include "gui/widgets/HelpWindow.h"

#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace dialmap;

namespace {

// A view whose apply answers as the test says and that counts its fill steps.
class ScriptedView : public FormView {
public:
    // The line edit gives the edit and focus tests a field to work on. Field and layout are Qt
    // children of the view and are deleted with it.
    ScriptedView() : edit(new QLineEdit(this)) {
        edit->setObjectName("field");
        (new QVBoxLayout(this))->addWidget(edit);
    }
    void Fill() override { ++fills; }
    // An answer of 0 accepts the edits and lets the frame go on; the tests use -1 for a refusal.
    // The pending mark in the document is not cleared here.
    int Apply() override {
        ++applies;
        return applyAnswer;
    }
    int applyAnswer = 0;
    int fills = 0;
    int applies = 0;
    QLineEdit* edit;
};

// A document whose state the test sets; it counts the commands it gets.
struct FakeDocument : FrameDocument {
    bool IsModified() const override { return modified; }
    int ViewEdited() const override { return viewEdited; }
    int DataLoaded() const override { return dataLoaded; }
    bool IsItemReceived(int item) const override { return received.count(item) != 0; }
    void FileOpen() override { ++opens; }
    void FileSave() override {}
    void FileSaveAs() override {}
    void OpenRecentFile(int) override {}
    QStringList RecentFiles() const override { return {}; }
    QString RedoName() const override { return redoName; }
    // Stands for the question about unsaved data: false is Cancel and keeps the window open. The
    // count shows whether and how often the frame asked.
    bool CloseData() override {
        ++closeQuestions;
        return closeAnswer;
    }
    void ReleaseItemStorage() override {}

    // Setting one of these fields emits no signal. The frame learns of a change when the test
    // emits the signal itself or runs a command that refreshes it.
    bool modified = false;
    int viewEdited = 0;
    int dataLoaded = 0;
    std::set<int> received;
    int opens = 0;
    QString redoName;
    bool closeAnswer = true;
    int closeQuestions = 0;
};

// Records what would be sent as pairs of entry on screen and "send all", and lets the test set the
// connection state.
struct FakeLink : FrameLink {
    bool Connected() const override { return connected; }
    QString DeviceAddress() const override { return address; }
    void ChangeConnection() override {}
    void SendData(int entryOnScreen, bool sendAll) override {
        sends.push_back({entryOnScreen, sendAll});
    }
    bool CompareBeforeSend(bool sendAll) const override { return compare[sendAll]; }
    void SetCompareBeforeSend(bool sendAll, bool on) override { compare[sendAll] = on; }

    // Indexed by sendAll: [0] belongs to sending the screen, [1] to sending everything. The two
    // start differently, so the check mark test meets both states.
    bool compare[2] = {false, true};
    bool connected = false;
    QString address;
    std::vector<std::pair<int, bool>> sends;
};

// A view as a screen registers it: an entry index and a constructor taking the services.
template <int Entry> class RegisteredView : public FormView {
public:
    // The registry is given the view's type and no number, so the type itself has to name its
    // entry.
    static constexpr int kEntryIndex = Entry;
    RegisteredView(const ViewServices& services, QWidget* parent) : FormView(services, parent) {}
    int Apply() override {
        ++applies;
        return applyAnswer;
    }
    using FormView::MarkEdited;
    using FormView::SelectEntry;
    using FormView::Services;
    int applyAnswer = 0;
    int applies = 0;
};

// Takes the place of the document's flags for registered views. It counts edits and leaves the
// pending mark of FakeDocument alone, which the test sets by itself.
struct CountedFlags : ViewDocumentFlags {
    void MarkEdited() override { ++edits; }
    void ClearViewEdited() override {}
    void MarkModified() override {}
    int edits = 0;
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<CMainFrame>(&document, &link);
        // The placement is read from this profile when the frame is shown and written back when
        // the frame is destroyed.
        frame->SetPlacementProfile(std::make_shared<ProfilePlacement>(profile));
    }
    // The frame goes first, while the profile and the fakes it uses still exist. The help window
    // is shared by the whole application and would otherwise stay open into the next test.
    void TearDown() override {
        frame.reset();
        CHelpWindow::CloseIfOpen();
        QApplication::processEvents();
    }

    // Items add up over several calls, since nothing is taken out of the set. The startup command
    // then makes the frame build its tree and actions from them; an empty list just runs that
    // command.
    void Receive(std::initializer_list<int> items) {
        for (int item : items)
            document.received.insert(item);
        frame->ExecuteCommand(cmd::kStartup);
    }
    // The pane takes the view over, so the test deletes nothing and the returned pointer is good
    // while the frame lives.
    ScriptedView* Install(int entryIndex) {
        auto* view = new ScriptedView();
        frame->formPane()->SetView(entryIndex, view);
        return view;
    }
    // Sends a real mouse click, unlike SelectEntry. The item is scrolled into view first because
    // its rectangle is in viewport coordinates and a click outside would miss it. A failed ASSERT
    // leaves this helper, not the calling test.
    void ClickEntry(int index) {
        QTreeWidget* tree = frame->treePane()->tree();
        QTreeWidgetItem* item = frame->treePane()->TreeItem(index);
        ASSERT_NE(item, nullptr) << index;
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }
    int OnScreen() const { return frame->formPane()->currentIndex(); }
    // Searches the existing top-level windows, so it also gives false when there is no help window
    // at all.
    static bool HelpVisible() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CHelpWindow*>(w) && w->isVisible())
                return true;
        return false;
    }

    // The order matters: the profile's path comes from DIR, and members are destroyed from the
    // last to the first, so the frame goes before everything it points to.
    QTemporaryDir dir;
    ProfileFile profile{dir.filePath("Telvane.ini")};
    FakeDocument document;
    FakeLink link;
    // Another name for the document's field, not a copy: setting it is what the frame sees as a
    // pending view edit.
    int& viewEdited = document.viewEdited;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(MainFrameTest, TreeFollowsTheReceivedItems) {
    Receive({66, 43});
    CMenuTreePane* pane = frame->treePane();
    // An entry whose items were not received is left out of the tree, and its command is disabled
    // with it.
    EXPECT_EQ(pane->TreeItem(entry::kAbbreviated), nullptr);
    EXPECT_FALSE(frame->Action(cmd::kAbbreviatedDial)->isEnabled());
    EXPECT_NE(pane->TreeItem(entry::kDial), nullptr);
    EXPECT_NE(pane->TreeItem(entry::kNetworkFax), nullptr);
    EXPECT_EQ(pane->TreeItem(entry::kOwnInfo), nullptr);
    EXPECT_EQ(pane->tree()->currentItem(), pane->TreeItem(entry::kStartPage));
    EXPECT_TRUE(pane->TreeItem(entry::kAddressFolder)->isExpanded());
    EXPECT_EQ(pane->TreeItem(entry::kDial)->parent(), pane->TreeItem(entry::kAddressFolder));

    // Adds to the items above, so the tree has to be built again with the new entry.
    Receive({33, 34, 35});
    EXPECT_NE(pane->TreeItem(entry::kOwnInfo), nullptr);
    EXPECT_TRUE(frame->Action(cmd::kOwnInfo)->isEnabled());
}

TEST_F(MainFrameTest, SwitchingFillsTheViewAndFoldersShowTheCover) {
    ScriptedView* own = Install(entry::kOwnInfo);
    Receive({33, 65});
    ClickEntry(entry::kOwnInfo);
    EXPECT_EQ(OnScreen(), entry::kOwnInfo);
    // One switch fills the view exactly once.
    EXPECT_EQ(own->fills, 1);
    // The frame is not shown in this test, and a child of a hidden window does not count as
    // visible, so the second half carries the condition.
    EXPECT_TRUE(own->isVisible() || !frame->isVisible());
    EXPECT_TRUE(frame->Action(cmd::kSendData)->isEnabled());
    EXPECT_TRUE(frame->ExecuteCommand(cmd::kSendData));
    // Sends the entry on screen and not everything, hence the false.
    EXPECT_EQ(link.sends, (std::vector<std::pair<int, bool>>{{entry::kOwnInfo, false}}));

    ClickEntry(entry::kAddressFolder);
    EXPECT_EQ(OnScreen(), entry::kAddressFolder);
    // A folder has no view of its own: the cover is displayed, while the pane's index stays that
    // of the folder.
    EXPECT_EQ(frame->formPane()->CurrentView(), frame->formPane()->View(entry::kCover));
}

TEST_F(MainFrameTest, RefusedApplyKeepsTheView) {
    ScriptedView* own = Install(entry::kOwnInfo);
    Receive({33, 65});
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    // The refusal needs both: a pending edit, so that the view is asked, and a negative answer.
    viewEdited = 1;
    own->applyAnswer = -1;
    ClickEntry(entry::kAbbreviated);
    EXPECT_EQ(OnScreen(), entry::kOwnInfo);
    // The click had already moved the tree's selection, so it has to be put back to the entry that
    // is still on screen.
    EXPECT_EQ(frame->treePane()->tree()->currentItem(),
              frame->treePane()->TreeItem(entry::kOwnInfo));
    // Putting the selection back must not ask the view a second time.
    EXPECT_EQ(own->applies, 1);

    // The same refusal by way of a command instead of the tree.
    frame->ExecuteCommand(cmd::kAbbreviatedDial);
    EXPECT_EQ(OnScreen(), entry::kOwnInfo);

    own->applyAnswer = 0;
    ClickEntry(entry::kAbbreviated);
    EXPECT_EQ(OnScreen(), entry::kAbbreviated);
}

// Closing with a view that refuses its data: the question about unsaved data decides (No
// discards, Cancel stays), as it does for data that is only modified.
TEST_F(MainFrameTest, CloseWithARefusingViewLeavesItToTheQuestion) {
    ScriptedView* own = Install(entry::kOwnInfo);
    Receive({33, 65});
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    frame->show();
    document.modified = true;
    viewEdited = 1;
    own->applyAnswer = -1;
    document.closeAnswer = false; // Cancel
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(document.closeQuestions, 1);
    // The view was asked once, and its refusal alone did not stop the close; the question was
    // still put.
    EXPECT_EQ(own->applies, 1);
    document.closeAnswer = true; // No: the edits go
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(document.closeQuestions, 2);
}

// The window manager can close the window while it is disabled for a data exchange: nothing is
// asked or released before the exchange has ended.
TEST_F(MainFrameTest, CloseDuringADataExchangeIsRefused) {
    ScriptedView* own = Install(entry::kOwnInfo);
    Receive({33, 65});
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    frame->show();
    document.modified = true;
    viewEdited = 1;
    frame->SetInputEnabled(false);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(document.closeQuestions, 0);
    EXPECT_EQ(own->applies, 0);
    frame->SetInputEnabled(true);
    // Once input is enabled again the same close goes through, with its question asked for the
    // first time.
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(document.closeQuestions, 1);
}

TEST_F(MainFrameTest, EncryptionKeyEntryLeavesTheViewOnScreen) {
    Install(entry::kOwnInfo);
    Receive({33, 71});
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    ASSERT_TRUE(frame->Action(cmd::kEncryptionKey)->isEnabled());
    frame->ExecuteCommand(cmd::kEncryptionKey);
    EXPECT_EQ(OnScreen(), entry::kOwnInfo);
    // The tree may or may not list this entry; where it does, a click must leave the view alone
    // just as the command does.
    if (frame->treePane()->TreeItem(entry::kEncryptionKey))
        ClickEntry(entry::kEncryptionKey);
    EXPECT_EQ(OnScreen(), entry::kOwnInfo);
}

TEST_F(MainFrameTest, CommandsWithoutMenuItemsFollowTheirRules) {
    ScriptedView* own = Install(entry::kOwnInfo);
    Receive({33});
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    // With an edit pending, a command that got as far as settling the view would show up in the
    // apply count.
    viewEdited = 1;
    for (int id : {cmd::kLegacy2, cmd::kLegacy5, cmd::kLegacy6, cmd::kLegacy7, cmd::kLegacy8,
                   cmd::kLegacy17})
        EXPECT_FALSE(frame->ExecuteCommand(id)) << id;
    EXPECT_EQ(own->applies, 0); // a disabled command settles nothing

    // With data loaded and item 4 received two of the six commands run, while the other four are
    // still refused.
    document.dataLoaded = 2;
    Receive({4});
    for (int id : {cmd::kLegacy2, cmd::kLegacy6})
        EXPECT_TRUE(frame->ExecuteCommand(id)) << id;
    for (int id : {cmd::kLegacy5, cmd::kLegacy7, cmd::kLegacy8, cmd::kLegacy17})
        EXPECT_FALSE(frame->ExecuteCommand(id)) << id;
}

TEST_F(MainFrameTest, EditCommandsActOnTheFocusedFieldOfTheTextViews) {
    ScriptedView* own = Install(entry::kOwnInfo);
    ScriptedView* abbr = Install(entry::kAbbreviated);
    Receive({33, 65});
    frame->show();
    // Focus is given to a field of the active window, so the frame is made active before setFocus.
    QApplication::setActiveWindow(frame.get());
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    QApplication::clipboard()->setText("clip");
    own->edit->setFocus();
    frame->ExecuteCommand(cmd::kEditPaste);
    EXPECT_EQ(own->edit->text(), "clip");

    // Focus in the tree: nothing happens.
    frame->treePane()->tree()->setFocus();
    // A paste that still reached the field would make its text "clipclip".
    frame->ExecuteCommand(cmd::kEditPaste);
    EXPECT_EQ(own->edit->text(), "clip");

    // A list view takes no edit commands.
    frame->treePane()->SelectEntry(entry::kAbbreviated);
    // Field has the focus and the clipboard still holds "clip", so an empty field shows that the
    // kind of view decides.
    abbr->edit->setFocus();
    frame->ExecuteCommand(cmd::kEditPaste);
    EXPECT_EQ(abbr->edit->text(), "");
}

// The window disabled during a data exchange loses its focus widget: enabled again, the widget
// that had it (or else the tree) takes the keyboard, so that no mouse click is needed.
TEST_F(MainFrameTest, KeyboardComesBackAfterTheWindowWasDisabled) {
    ScriptedView* own = Install(entry::kOwnInfo);
    Receive({33});
    frame->show();
    QApplication::setActiveWindow(frame.get());
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    own->edit->setFocus();
    // Without the focus here, the check after enabling would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), own->edit);
    frame->SetInputEnabled(false);
    frame->SetInputEnabled(true);
    EXPECT_EQ(QApplication::focusWidget(), own->edit);

    // A focus widget that went away meanwhile: the tree.
    frame->SetInputEnabled(false);
    // A hidden widget cannot take the focus, which forces the fallback to the tree.
    own->edit->hide();
    frame->SetInputEnabled(true);
    EXPECT_EQ(QApplication::focusWidget(), frame->treePane()->tree());
}

// The menus and the toolbar follow the document's signals, with no input in between.
TEST_F(MainFrameTest, CommandsFollowTheDocumentsSignals) {
    QAction* save = frame->Action(cmd::kFileSave);
    EXPECT_FALSE(save->isEnabled());
    document.modified = true;
    // The field is set before the signal, so the frame finds the same state whether it uses the
    // argument or asks the document.
    emit document.modifiedChanged(true);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(frame->Action(cmd::kFileSaveAs)->isEnabled());
    EXPECT_TRUE(frame->isWindowModified());

    emit document.titleChanged("/data/office.kvb");
    // The path is cut down to the file name. The raw title keeps Qt's "[*]" marker, whatever the
    // modified state.
    EXPECT_EQ(frame->windowTitle(), "[*]office.kvb - Dialmap");

    // Data that took the image's place: the tree is built for its items.
    EXPECT_EQ(frame->treePane()->TreeItem(entry::kDial), nullptr);
    document.received.insert(66);
    // No startup command runs here: the signal alone has to rebuild the tree and enable the
    // command.
    emit document.dataReplaced();
    EXPECT_NE(frame->treePane()->TreeItem(entry::kDial), nullptr);
    EXPECT_TRUE(frame->Action(cmd::kDial)->isEnabled());

    document.redoName = "Delete 2 entries";
    emit document.historyChanged();
    // The name of the step is put behind the menu text, and a name that is not empty also enables
    // the command.
    EXPECT_EQ(frame->Action(cmd::kEditRedo)->text(), "&Redo Delete 2 entries");
    EXPECT_TRUE(frame->Action(cmd::kEditRedo)->isEnabled());
}

// A check mark shows the state it stands for, and choosing the item changes that state.
TEST_F(MainFrameTest, CheckedCommandsShowAndChangeTheirState) {
    frame->show();
    struct Case {
        int id;
        // Reads the state from its owner, the link or the bar, so that the action's check mark is
        // compared with something independent.
        std::function<bool()> state;
        std::function<void(bool)> setElsewhere; // for the bars: hidden or shown by other means
    };
    const Case cases[] = {
        {cmd::kCompareBeforeSend, [&] { return link.compare[0]; }, {}},
        {cmd::kCompareBeforeSendAll, [&] { return link.compare[1]; }, {}},
        {cmd::kViewToolbar, [&] { return !frame->toolBar()->isHidden(); },
         [&](bool on) { frame->toolBar()->setVisible(on); }},
        {cmd::kViewStatusBar, [&] { return !frame->statusBar()->isHidden(); },
         [&](bool on) { frame->statusBar()->setVisible(on); }},
    };
    // Each round switches twice, by the action and then by the command, and so ends where it
    // began: compare[0] goes from false to true and back to false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* action = frame->Action(c.id);
        frame->UpdateActions();
        const bool before = c.state();
        EXPECT_EQ(action->isChecked(), before);
        action->trigger(); // as the menu item does
        EXPECT_EQ(c.state(), !before);
        EXPECT_EQ(action->isChecked(), !before);
        EXPECT_TRUE(frame->ExecuteCommand(c.id));
        EXPECT_EQ(c.state(), before);
        EXPECT_EQ(action->isChecked(), before);
        if (c.setElsewhere) {
            // The toolbar's context menu, the placement.
            c.setElsewhere(!before);
            // UpdateActions is not called in between, so the check mark has to follow the bar by
            // itself.
            EXPECT_EQ(action->isChecked(), !before);
            c.setElsewhere(before);
        }
    }
}

TEST_F(MainFrameTest, ConnectionTextAndPlacementRoundTrip) {
    link.connected = true;
    link.address = "192.0.2.1";
    frame->ExecuteCommand(cmd::kStartup);
    EXPECT_EQ(frame->findChild<QLabel*>("connectionPane")->text(), "192.0.2.1");

    // The four numbers are left, top, right and bottom, so the size is a difference: 500 - 10 =
    // 490 wide and 400 - 20 = 380 high. They are written before show, which applies them.
    profile.WriteString("Window size", "Rect", "0010 0020 0500 0400");
    profile.WriteInt("Window size", "status", 0);
    frame->show();
    EXPECT_EQ(frame->geometry(), QRect(10, 20, 490, 380));
    EXPECT_TRUE(frame->statusBar()->isHidden());
    frame->setGeometry(30, 40, 600, 450);
    // Destroying the frame writes the placement: 30 + 600 = 630 for the right edge and 40 + 450 =
    // 490 for the bottom.
    frame.reset();
    EXPECT_EQ(profile.ReadString("Window size", "Rect"), "0030 0040 0630 0490");
    EXPECT_EQ(profile.ReadInt("Window size", "max", -1), 0);
    // The test did not write this key, so 1 comes from the frame and its visible toolbar; the
    // default of -1 would reveal a missing key.
    EXPECT_EQ(profile.ReadInt("Window size", "tool", -1), 1);
    EXPECT_EQ(profile.ReadInt("Window size", "status", -1), 0);
}

TEST_F(MainFrameTest, HelpOpensThePageOfTheTopic) {
    QDialog dialog;
    InstallHelpTopic(&dialog, 152);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(CHelpWindow::Instance()->CurrentPage(), "device-search.html");
    EXPECT_FALSE(CHelpWindow::Instance()->browser()->toPlainText().isEmpty());
    // The shared stylesheet applies: the page heading has its colour.
    const QTextBlock heading = CHelpWindow::Instance()->browser()->document()->begin();
    EXPECT_EQ(heading.begin().fragment().charFormat().foreground().color().name(), "#2b3a4a");
    // Closed here so that a help window seen further down must have been opened by the step under
    // test.
    CHelpWindow::CloseIfOpen();
    QApplication::processEvents();

    // A folder entry on screen shows no help.
    Receive({});
    frame->treePane()->SelectEntry(entry::kDataFolder);
    frame->ExecuteCommand(cmd::kHelpContents);
    QApplication::processEvents();
    EXPECT_FALSE(HelpVisible());

    // In help mode a toolbar button, even a disabled one, gives the page of the commands.
    frame->show();
    // Starts help mode, in which the click that follows asks for help on the button instead of
    // running its command.
    frame->ExecuteCommand(cmd::kContextHelp);
    QWidget* open = frame->toolBar()->widgetForAction(frame->Action(cmd::kFileOpen));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_TRUE(HelpVisible());
    EXPECT_EQ(CHelpWindow::Instance()->CurrentPage(), "commands.html");
}

TEST_F(MainFrameTest, AboutShowsNameAndVersion) {
    CAboutDlg about;
    EXPECT_EQ(about.findChild<QLabel*>("aboutName")->text(), "Dialmap");
    EXPECT_TRUE(about.findChild<QLabel*>("aboutVersion")->text().endsWith("1.40"));
    EXPECT_EQ(about.property("helpTopic").toInt(), 131172);
}

namespace {

// One registration call gives a screen its view in place of the placeholder, with the services
// of the registry and the frame as navigation; its SelectEntry settles its own edits first.
TEST_F(MainFrameTest, RegisteredViewsGetTheirServicesAndSelectEntries) {
    using ListView = RegisteredView<entry::kAbbreviated>;
    // Flags and image are declared before the registry, which refers to them through its services.
    CountedFlags flags;
    SeparateImage image;
    FormViewRegistry views(ViewServices{&flags, image.Context()});
    views.Add<ListView>();
    views.Add<RegisteredView<entry::kEncryptionKey>>();
    // Replaces the frame of the fixture. The new one is built before the old one is destroyed, and
    // it needs its placement profile set again.
    frame = std::make_unique<CMainFrame>(&document, &link, &views);
    frame->SetPlacementProfile(std::make_shared<ProfilePlacement>(profile));
    Receive({33, 65});

    // A dynamic_cast, because this template has no Q_OBJECT and qobject_cast could not tell it
    // from its base.
    auto* list = dynamic_cast<ListView*>(frame->formPane()->View(entry::kAbbreviated));
    ASSERT_NE(list, nullptr);
    EXPECT_NE(frame->formPane()->View(entry::kEncryptionKey), nullptr);
    // An entry that was not registered keeps the placeholder.
    EXPECT_NE(qobject_cast<CPlaceholderView*>(frame->formPane()->View(entry::kDial)), nullptr);
    // The cast compares the frame's EntrySelector part, the type under which the view knows it.
    EXPECT_EQ(list->Services().navigation, static_cast<EntrySelector*>(frame.get()));
    EXPECT_EQ(&list->Services().image.image, &image.image);
    list->MarkEdited();
    EXPECT_EQ(flags.edits, 1);

    frame->treePane()->SelectEntry(entry::kAbbreviated);
    viewEdited = 1;
    list->applyAnswer = -1;
    list->SelectEntry(entry::kOwnInfo);
    // The view's own SelectEntry obeys the same rule as a click: a refused apply keeps the view on
    // screen.
    EXPECT_EQ(OnScreen(), entry::kAbbreviated);
    EXPECT_EQ(list->applies, 1);
    list->applyAnswer = 0;
    list->SelectEntry(entry::kOwnInfo);
    EXPECT_EQ(OnScreen(), entry::kOwnInfo);
    // The tree follows a switch that started in a view.
    EXPECT_EQ(frame->treePane()->tree()->currentItem(),
              frame->treePane()->TreeItem(entry::kOwnInfo));
}

} // namespace
