#include "core/book/MemberTokens.h"
#include "core/document/UndoHistory.h"
#include "gui/views/box/BoxDialogs.h"
#include "gui/views/box/CDlgConfBox.h"
#include "gui/views/common/CDestinationList.h"
#include "gui/views/common/CDlgEncKeyReg.h"
#include "gui/views/common/CDlgEncKeySel.h"
#include "gui/views/common/EncryptionKeys.h"

#include "core/document/Document.h"
#include "core/image/ItemIds.h"
#include "core/navigation/CommandIds.h"
#include "core/navigation/Navigation.h"
#include "gui/app/EditorComposition.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/RecordingPresenter.h"

#include "support/BoxTestImage.h"
#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include "support/ViewTestWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::PutConfBox;
using dialmap::testing::PutEncBox;
using dialmap::testing::PutKey;
using dialmap::testing::SelectRows;
using dialmap::testing::TestImage;

namespace {

// Sends a real mouse click, so a disabled button does not react, just as for a user.
void Click(QWidget* parent, const char* name) {
    QTest::mouseClick(Child<QPushButton>(parent, name), Qt::LeftButton);
}

// Runs ACT on the modal dialog NAME as soon as it is open (the caller then opens it).
void WhenModal(const char* name, std::function<void(QDialog*)> act) {
    // Polls every 5 ms until the named dialog is the active modal one. Other modal dialogs on top
    // are left alone, which lets steps for nested dialogs wait side by side. If the dialog does
    // not open, the timer keeps running.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name = QString::fromLatin1(name), act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name)
            return;
        // Stopped before the step runs: the step may open another modal dialog, whose event loop
        // would otherwise fire this timer again. The deletion is deferred because the timer is
        // still emitting its signal here.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// Types KEY into the key entry dialog and presses OK.
void TypeKeyOnNextEntry(const std::string& key) {
    // Copies the key into the step, which runs after this function has returned.
    WhenModal("encKeyRegDialog", [key](QDialog* dialog) {
        auto* edit = Child<QLineEdit>(dialog, "keyEdit");
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(key));
        Click(dialog, "okButton");
    });
}

// In the next key selection: key 07 gets new digits, then OK.
void WriteKey7OnNextChooser() {
    WhenModal("encKeySelDialog", [](QDialog* chooser) {
        auto* list = Child<CSortListCtrl>(chooser, "keyList");
        list->DeselectAll();
        // Rows count from 0, so row 6 is key number 07.
        list->SelectRow(6);
        // Armed before the edit click, which opens the entry dialog and returns once it is closed.
        // The chooser's own OK can therefore follow directly.
        TypeKeyOnNextEntry("FFFF0000FFFF0000");
        Click(chooser, "editButton");
        Click(chooser, "okButton");
    });
}

// Returns a copy of the whole key item, so a comparison also catches a change to a key the test
// did not touch.
std::vector<uint8_t> KeyItem(const DeviceImage& image) {
    const auto item = image.item(IMG_ENC_KEY);
    return {item.begin(), item.end()};
}

// Opens the key selection directly on a test image with one key registered: index 4, which is
// number 05. The counter tells how often the dialog reported a write to its owner.
class KeySelectionTest : public ::testing::Test {
protected:
    void SetUp() override { PutKey(data.image(), 4, "F00DCAFE12345678"); }
    std::unique_ptr<CDlgEncKeySel> Open(const std::string& given) {
        auto dialog = std::make_unique<CDlgEncKeySel>(
            data.image(), given, [this] { ++writes; }, &messages);
        // Shown without its own event loop, so the test can click and look at it step by step. The
        // caller owns the dialog and reads its result after OK.
        dialog->show();
        return dialog;
    }
    CSortListCtrl* List(QDialog* d) { return Child<CSortListCtrl>(d, "keyList"); }

    TestImage data{3};
    RecordingPresenter messages;
    int writes = 0;
};

// The list has a row for each of the 20 numbers, registered or not. A registered key appears as 16
// asterisks and a free one as empty text, so the digits are not shown.
TEST_F(KeySelectionTest, ListsEveryKeyNumberAndShowsKeysOnlyMasked) {
    auto dialog = Open("05");
    CSortListCtrl* list = List(dialog.get());
    ASSERT_EQ(list->RowCount(), 20);
    EXPECT_EQ(list->RowText(0, 0), "01");
    EXPECT_EQ(list->RowText(19, 0), "20");
    EXPECT_EQ(list->RowText(4, 1), QString(16, '*'));
    EXPECT_EQ(list->RowText(3, 1), "");
    EXPECT_EQ(list->GetSelectedNumber(), 5);
    EXPECT_TRUE(Child<QPushButton>(dialog.get(), "deleteButton")->isEnabled());

    Click(dialog.get(), "okButton");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->chosenNumber(), "05");
    EXPECT_EQ(writes, 0); // nothing changed, nothing written
}

// A key number that names no row selects nothing, and OK then says so; the arrow keys still
// start at the first row.
TEST_F(KeySelectionTest, ANumberOfNoRowSelectsNothing) {
    // Two numbers beyond the 20 rows and one text that is no number at all.
    for (const char* given : {"99", "x", "21"}) {
        SCOPED_TRACE(given);
        messages.Clear();
        auto dialog = Open(given);
        EXPECT_TRUE(List(dialog.get())->selectedItems().isEmpty());
        // The current row and the selected row are separate: the first gives the arrow keys a
        // place to start, while OK looks at the selection.
        EXPECT_EQ(List(dialog.get())->currentItem(), List(dialog.get())->topLevelItem(0));
        Click(dialog.get(), "okButton");
        EXPECT_EQ(messages.Codes(), std::vector<int>{38});
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(KeySelectionTest, OkNeedsExactlyOneRow) {
    auto dialog = Open("");
    // Needed because the dialog selects the first row when it is given no number.
    List(dialog.get())->DeselectAll();
    Click(dialog.get(), "okButton");
    EXPECT_EQ(messages.Codes(), std::vector<int>{38});
    EXPECT_TRUE(dialog->isVisible());
}

// The dialog works on its own copy of the keys. The edited row shows the mask at once, but the
// image is compared byte for byte after Cancel and must be the same.
TEST_F(KeySelectionTest, CancelAfterEditLeavesTheImageKeys) {
    const auto before = KeyItem(data.image());
    auto dialog = Open("03");
    TypeKeyOnNextEntry("0123456789ABCDEF");
    Click(dialog.get(), "editButton");
    EXPECT_EQ(List(dialog.get())->RowText(2, 1), QString(16, '*'));
    Click(dialog.get(), "cancelButton");
    EXPECT_EQ(KeyItem(data.image()), before);
    EXPECT_EQ(writes, 0);
}

// Key 03 is edited and then deleted together with 05, so the result shows that the later change
// wins. The image is written once, on OK, for all the changes together.
TEST_F(KeySelectionTest, OkWritesEditedAndDeletedKeys) {
    auto dialog = Open("03");
    TypeKeyOnNextEntry("fedcba9876543210"); // taken as capitals
    Click(dialog.get(), "editButton");
    // Adds to the selection, in which 03 still is, so the delete works on both rows.
    List(dialog.get())->SelectRow(4); // key 05 too
    messages.Script({MessageAnswer::Yes});
    Click(dialog.get(), "deleteButton");
    EXPECT_EQ(messages.Codes(), std::vector<int>{65});
    List(dialog.get())->DeselectAll();
    // OK accepts exactly one selected row, so the two left from the delete are reduced to row 2.
    List(dialog.get())->SelectRow(2);
    Click(dialog.get(), "okButton");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(writes, 1);
    // Delete emptied both selected rows: 03 and 05.
    EXPECT_EQ(data.image().encKey(2).registered(), 0u);
    EXPECT_EQ(data.image().encKey(4).registered(), 0u);
    // An emptied key is filled with 0xFF bytes, not zeros, besides losing its registered mark.
    EXPECT_TRUE(
        std::ranges::all_of(data.image().encKey(4).key(), [](uint8_t b) { return b == 0xFF; }));
}

// A key must have all 16 digits: 15 or none are refused with message 4, and a 17th is ignored
// while typing, so that case ends as a complete key.
TEST_F(KeySelectionTest, KeyEntryNeedsEveryDigit) {
    struct Case {
        const char* typed;
        bool accepted;
    } const cases[] = {
        {"0123456789ABCDE", false},
        {"0123456789ABCDEF", true},
        {"0123456789ABCDEFF", true}, // the 17th digit is not taken
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A presenter for each case, so that codes of the case before do not count.
        RecordingPresenter local;
        CDlgEncKeyReg dialog("01", "", 16, &local);
        dialog.show();
        auto* edit = Child<QLineEdit>(&dialog, "keyEdit");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, c.typed);
        Click(&dialog, "okButton");
        // After a refusal the dialog is still open and its result is not Accepted, which makes
        // this comparison work for both outcomes.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(local.Codes(), c.accepted ? std::vector<int>{} : std::vector<int>{4});
    }
}

// Shows the box view on an image with two confidential boxes, one encryption box and one key. The
// test services record the edited and modified flags in place of a document.
class BoxViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        PutConfBox(data.image(), 0, "0012", 0, 1);
        PutConfBox(data.image(), 1, "0013", 3, 0); // holds pages
        PutEncBox(data.image(), 0, "0200", 0xFF, 1, 0, 1);
        PutKey(data.image(), 0, "0123456789ABCDEF");
        view = std::make_unique<CDlgConfBox>(flags.Services(data.Context(), &messages));
        view->show();
        // Reads the boxes from the image into the list. A test that changes the image afterwards
        // has to call it again.
        view->Fill();
    }
    CSortListCtrl* List() { return Child<CSortListCtrl>(view.get(), "boxList"); }
    void SelectOnly(int row) {
        List()->DeselectAll();
        List()->SelectRow(row);
    }

    // Declared before the view, as members are destroyed in reverse order and the view works on
    // this image, the flags and the presenter.
    TestImage data{3};
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    std::unique_ptr<CDlgConfBox> view;
};

// Free boxes have a row too, so the row number is the box index in the other tests. The tabs share
// one list, whose rows and columns change with the kind.
TEST_F(BoxViewTest, TabsListEveryBoxOfTheirKind) {
    EXPECT_EQ(List()->RowCount(), 100);
    EXPECT_EQ(List()->RowText(0, 1), "0012");
    Child<QTabBar>(view.get(), "boxTabs")->setCurrentIndex(1);
    EXPECT_EQ(view->CurrentKind(), BoxKind::Encryption);
    EXPECT_EQ(List()->RowCount(), 15);
    EXPECT_EQ(List()->RowText(0, 1), "0200");
    Child<QTabBar>(view.get(), "boxTabs")->setCurrentIndex(2);
    EXPECT_EQ(List()->RowCount(), 15);
    EXPECT_EQ(List()->columnCount(), 2);
}

TEST_F(BoxViewTest, BoxThatHoldsPagesIsKeptAndMessage30ShownOnce) {
    // Both rows are selected, so a single delete meets one box it may remove and one it must keep.
    List()->SelectRow(1);
    List()->SelectRow(0);
    messages.Script({MessageAnswer::Yes});
    Click(view.get(), "deleteButton");
    // The question comes first, then one notice for the box that was kept.
    EXPECT_EQ(messages.Codes(), (std::vector<int>{65, 30}));
    EXPECT_EQ(List()->RowText(0, 1), "");
    EXPECT_EQ(List()->RowText(1, 1), "0013");
    // The delete has so far changed the view alone; the image follows with Apply below.
    EXPECT_EQ(flags.viewEdited, 1);
    view->Apply();
    EXPECT_EQ(data.image().confBox(0).registered(), 0u);
    EXPECT_EQ(data.image().confBox(1).registered(), 1u);

    SelectOnly(1);
    Click(view.get(), "editButton");
    // A box that holds pages cannot be edited either. The codes add up over the test, so the last
    // one is checked.
    EXPECT_EQ(messages.Codes().back(), 20);
}

// Enter in the list is the Edit button: here the box that holds pages says so instead of
// opening.
TEST_F(BoxViewTest, EnterInTheListIsEdit) {
    SelectOnly(1);
    QTest::keyClick(List(), Qt::Key_Return);
    QTest::keyClick(List(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(messages.Codes(), (std::vector<int>{20, 20}));
}

// Box numbers have to be unique across the kinds: 0200 belongs to the encryption box of the
// fixture, so a confidential box cannot take it. The dialog stays open for a correction, and 0300
// is then accepted.
TEST_F(BoxViewTest, NumberOfAnotherKindIsRefusedWithMessage29) {
    SelectOnly(5);
    // Runs inside the edit click further down, while that click waits for the dialog. The first OK
    // leaves the dialog open, the second closes it.
    WhenModal("confBoxDialog", [this](QDialog* dialog) {
        QTest::keyClicks(Child<QLineEdit>(dialog, "subAddressEdit"), "0200"); // an encryption box
        QTest::keyClicks(Child<QLineEdit>(dialog, "passwordEdit"), "1234");
        Click(dialog, "okButton");
        EXPECT_EQ(messages.Codes(), std::vector<int>{29});
        EXPECT_TRUE(dialog->isVisible());
        auto* sub = Child<QLineEdit>(dialog, "subAddressEdit");
        EXPECT_EQ(sub->selectedText(), "0200"); // the field at fault, its text selected
        sub->clear();
        QTest::keyClicks(sub, "0300");
        Click(dialog, "okButton");
    });
    Click(view.get(), "editButton");
    EXPECT_EQ(List()->RowText(5, 1), "0300");
    EXPECT_EQ(flags.viewEdited, 1);
}

// The key selection writes the keys into the image on its OK; a box edit still pending survives
// it and the box dialog's Cancel.
TEST_F(BoxViewTest, PendingBoxEditSurvivesTheKeyChooser) {
    SelectOnly(5);
    WhenModal("confBoxDialog", [](QDialog* dialog) {
        QTest::keyClicks(Child<QLineEdit>(dialog, "subAddressEdit"), "0500");
        QTest::keyClicks(Child<QLineEdit>(dialog, "passwordEdit"), "1234");
        Click(dialog, "okButton");
    });
    Click(view.get(), "editButton");
    ASSERT_EQ(flags.viewEdited, 1);
    // Cleared after the first edit, so that a set flag at the end comes from the key write.
    flags.modified = false;

    Child<QTabBar>(view.get(), "boxTabs")->setCurrentIndex(1);
    SelectOnly(2);
    WhenModal("encBoxDialog", [](QDialog* dialog) {
        // Arms two more dialogs from inside this one: the chooser opened by the next click, and
        // the key entry opened from the chooser.
        WriteKey7OnNextChooser();
        Click(dialog, "keyButton");
        // The chooser hands its number back to the box dialog, although the Cancel that follows
        // discards it for the box itself.
        EXPECT_EQ(Child<QLineEdit>(dialog, "keyNumberEdit")->text(), "07");
        Click(dialog, "cancelButton");
    });
    Click(view.get(), "editButton");

    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_TRUE(flags.modified); // the keys were written
    EXPECT_EQ(data.image().encKey(6).registered(), 1u);
    EXPECT_EQ(data.image().encBox(2).registered(), 0u); // the box dialog was cancelled
    // The edit made before the key write is still in the view and reaches the image here.
    view->Apply();
    EXPECT_EQ(UnpackCode(data.image().confBox(5).subAddress()), "0500");
}

// Keys written through the box dialog's "..." are an undo step even when the box dialog is
// then cancelled: undoing it puts the keys back, and a later step does not swallow it.
TEST_F(BoxViewTest, KeysChangedInACancelledBoxDialogAreOneUndoStep) {
    UndoHistory history(data.image());
    // The fixture's view was built before this history existed, so the test makes a second view
    // that is given the history through its services.
    ViewServices services = flags.Services(data.Context(), &messages);
    services.undo = &history;
    CDlgConfBox withHistory(services);
    withHistory.show();
    withHistory.Fill();
    Child<QTabBar>(&withHistory, "boxTabs")->setCurrentIndex(1);
    auto* list = Child<CSortListCtrl>(&withHistory, "boxList");
    list->DeselectAll();
    list->SelectRow(2);
    WhenModal("encBoxDialog", [](QDialog* dialog) {
        WriteKey7OnNextChooser();
        Click(dialog, "keyButton");
        Click(dialog, "cancelButton");
    });
    Click(&withHistory, "editButton");
    ASSERT_EQ(data.image().encKey(6).registered(), 1u);
    // One step for the whole key change. The cancelled box dialog neither drops it nor adds a step
    // of its own.
    ASSERT_EQ(history.StepCount(), 1u);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(data.image().encKey(6).registered(), 0u);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(data.image().encKey(6).registered(), 1u);
}

// A new encryption box starts with printing on. The test turns it off to see a value other than
// the default travel through the list and, on Apply, into the image.
TEST_F(BoxViewTest, EncryptionBoxWithAKeyIsRegistered) {
    Child<QTabBar>(view.get(), "boxTabs")->setCurrentIndex(1);
    SelectOnly(3);
    WhenModal("encBoxDialog", [](QDialog* dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, "printOnRxCheck")->isChecked());
        QTest::keyClicks(Child<QLineEdit>(dialog, "boxNumberEdit"), "0400");
        QTest::keyClicks(Child<QLineEdit>(dialog, "boxIdEdit"), "9999");
        // Key 01 is the one the fixture registered at index 0, so the number names an existing
        // key.
        QTest::keyClicks(Child<QLineEdit>(dialog, "keyNumberEdit"), "01");
        Child<QCheckBox>(dialog, "printOnRxCheck")->setChecked(false);
        Click(dialog, "okButton");
    });
    Click(view.get(), "editButton");
    EXPECT_EQ(List()->RowText(3, 2), "01");
    EXPECT_EQ(List()->RowText(3, 5), "0000");
    view->Apply();
    EXPECT_EQ(data.image().encBox(3).keyNo(), 1);
    EXPECT_EQ(data.image().encBox(3).setting32(), 0u);
    // Apply clears the edited flag once the changes are in the image.
    EXPECT_EQ(flags.viewEdited, 0);
}

// Relay box 0001 with a chain before a typed number, and a report address behind a chain.
TEST_F(BoxViewTest, EditedRelayBoxShowsItsDetailsAndIsWrittenOnApply) {
    const std::string chain = *ChainToken(5, true);
    // Refers to the box inside the image, so the setters below change the image directly. The view
    // does not notice this, which is why it is filled again afterwards.
    RelayBoxRef box = data.image().relayBox(0);
    box.setRegistered(1);
    box.setSubAddress(PackCode("0077", 1));
    box.setPassword(PackCode("1234", 1));
    box.setSetting1(1);
    box.setSetting2(1);
    PackMemberList(chain + TypedToken("123"), box.destinations());
    PackMemberList(chain + TypedToken("456"), box.reportAddress());
    view->Fill();
    Child<QTabBar>(view.get(), "boxTabs")->setCurrentIndex(2);
    SelectOnly(0);

    // Answers the chain deletion question asked from within the dialog.
    messages.Script({MessageAnswer::Yes});
    WhenModal("relayBoxDialog", [](QDialog* dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "subAddressEdit")->text(), "0077");
        auto* report = Child<CDestinationList>(dialog, "reportList");
        // The chain and the number behind it form one destination, hence one row.
        EXPECT_EQ(report->rowCount(), 1);
        // Report Chain Deletion takes the chain of the first row (the question answered Yes).
        Click(report, "chainDeleteButton");
        EXPECT_EQ(JoinMemberList(report->list()), TypedToken("456"));
        Child<QRadioButton>(dialog, "printHereOffRadio")->setChecked(true);
        Click(dialog, "okButton");
    });
    // Item positions are relative to the viewport, so the mouse events go there and not to the
    // list itself. The double click opens the dialog for the row.
    const QPoint row0 = List()->visualItemRect(List()->topLevelItem(0)).center();
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row0);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, row0);
    EXPECT_EQ(messages.Codes(), std::vector<int>{65});
    EXPECT_EQ(flags.viewEdited, 1);

    auto* details = Child<QListWidget>(view.get(), "relayDetails");
    QStringList lines;
    for (int i = 0; i < details->count(); ++i)
        lines << details->item(i)->text();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], "  [No.] 0001");
    // The chain of dial 5 is shown as *0005, followed by the typed number.
    EXPECT_EQ(lines[4], "    *0005  123");
    // OFF comes from the radio button set in the dialog, though nothing has been applied yet; the
    // setting left alone still reads ON in the next line.
    EXPECT_TRUE(lines[5].endsWith("OFF"));
    EXPECT_TRUE(lines[6].endsWith("ON"));
    EXPECT_EQ(lines[7], "  [Report Destination]");
    EXPECT_EQ(lines[8], "    456");

    view->Apply();
    EXPECT_EQ(data.image().relayBox(0).setting1(), 0u);
    // The chain is gone from the report address in the image as well, leaving the typed number.
    EXPECT_EQ(UnpackMemberList(data.image().relayBox(0).reportAddress(), true), TypedToken("456"));
}

TEST_F(BoxViewTest, EntryOfKeysOpensTheChooserOverTheViewOnScreen) {
    const auto before = KeyItem(data.image());
    WhenModal("encKeySelDialog", [](QDialog* chooser) { Click(chooser, "cancelButton"); });
    // Returns after the chooser has closed, so the cancel step had to be armed before this call.
    OpenEncryptionKeys(flags.Services(data.Context(), &messages), view.get());
    EXPECT_EQ(KeyItem(data.image()), before);
    EXPECT_FALSE(flags.modified);
    EXPECT_EQ(List()->RowCount(), 100); // the view keeps its rows
}

// In the main frame: the box entry shows the view; the key entry and command open the key
// selection over it, and the view keeps its rows and its pending edits.
class BoxEntryTest : public ::testing::Test {
protected:
    // The box and the received marks are put in place before the frame is created, so the startup
    // command already finds data in the image.
    void SetUp() override {
        PutConfBox(data.image(), 0, "0012", 0, 1);
        for (int id : {IMG_ENC_BOX, IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY})
            data.image().items[size_t(id)].received = 1;
        frame = editor->CreateFrame();
        frame->ExecuteCommand(cmd::kStartup);
    }
    void TearDown() override { editor.reset(); }

    RecordingPresenter messages;
    std::unique_ptr<EditorComposition> editor =
        std::make_unique<EditorComposition>(nullptr, &messages);
    // Built on the editor's image, so the editor has to be declared above it.
    TestImage data{editor->image(), 3};
    CMainFrame* frame = nullptr;
};

// Opens the key selection in two ways, by command and by tree entry. In both cases the box view
// stays the current form and keeps its rows, since the keys have no form of their own to switch
// to.
TEST_F(BoxEntryTest, KeySelectionOpensOverTheBoxView) {
    frame->ExecuteCommand(cmd::kBox);
    auto* view = qobject_cast<CDlgConfBox*>(frame->formPane()->CurrentView());
    ASSERT_NE(view, nullptr);
    auto* list = Child<CSortListCtrl>(view, "boxList");
    ASSERT_EQ(list->RowCount(), 100);

    WhenModal("encKeySelDialog", [](QDialog* chooser) {
        auto* keys = Child<CSortListCtrl>(chooser, "keyList");
        EXPECT_EQ(keys->GetSelectedNumber(), 1); // no number given: the first row
        keys->DeselectAll();
        keys->SelectRow(1);
        // Armed before the edit click, as the key entry dialog opens from within the chooser.
        TypeKeyOnNextEntry("ABCDEF0123456789");
        Click(chooser, "editButton");
        Click(chooser, "okButton");
    });
    frame->ExecuteCommand(cmd::kEncryptionKey);
    EXPECT_EQ(frame->formPane()->currentIndex(), entry::kBox);
    EXPECT_EQ(list->RowCount(), 100);
    EXPECT_EQ(list->RowText(0, 1), "0012");
    // The write from the chooser marks the document as modified without an Apply of the box view.
    EXPECT_TRUE(editor->document().document().IsModified());
    EXPECT_EQ(data.image().encKey(1).registered(), 1u);

    // The tree entry does the same and goes back to the entry on screen.
    WhenModal("encKeySelDialog", [](QDialog* chooser) { Click(chooser, "cancelButton"); });
    frame->treePane()->SelectEntry(entry::kEncryptionKey);
    EXPECT_EQ(frame->formPane()->currentIndex(), entry::kBox);
    EXPECT_EQ(list->RowCount(), 100);
}

} // namespace
