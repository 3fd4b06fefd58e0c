#include "device/DeviceProcess.h"

#include "core/document/Document.h"
#include "core/exchange/RecentDevices.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/navigation/CommandIds.h"
#include "core/navigation/Navigation.h"
#include "core/platform/CodePage.h"
#include "core/platform/ProfileFile.h"
#include "core/platform/SettingsFile.h"
#include "core/strings/StringLibrary.h"
#include "gui/app/EditorComposition.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/link/CDeviceLink.h"
#include "gui/link/CDlgDiagRx.h"
#include "gui/link/CDlgPassword.h"
#include "gui/link/CDlgSearch.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"
#include "support/StandaloneLinkDocument.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// Runs STEP on the modal dialog named NAME as soon as it shows.
void WhenDialog(const QString& name, std::function<void(QDialog*)> step) {
    // The step has to be armed before the action that opens the dialog: a modal dialog blocks its
    // caller, so code after that call would come too late to answer it.
    dialmap::testing::WhenShown<QDialog>(name, std::move(step));
}

// Answers the password dialog with PASSWORD (or cancels it).
void AnswerPassword(const QString& password, bool ok = true) {
    // Captures by value, as the step runs after this function has returned and its arguments are
    // gone.
    WhenDialog("passwordDialog", [=](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("passwordEdit");
        QTest::keyClicks(edit, password);
        ok ? dialog->accept() : dialog->reject();
    });
}

// A library whose search writes a fixed result file.
class SearchOnlyLibrary : public ComLibrary {
public:
    // Stands in for a network search: the bytes in result become the file the dialog reads, and
    // answer is the return value. A file that cannot be opened gives 0, the same value the failure
    // test sets through answer. The call count and file name are kept even then.
    int Search(int, const QString& resultFile) override {
        ++searches;
        lastFile = resultFile;
        QFile file(resultFile);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(result);
        return answer;
    }
    bool CreateStateDlg(int) override { return true; }
    // Reports device class 1. A send compares classes, so a test that sends through this library
    // sets the image's class to 1 as well.
    int GetVersion(ConnectionRequest& block) override {
        block.deviceClass = 1;
        return 1;
    }
    void SetWorkFileName(const QString&) override {}
    // One value serves as the outcome of each item read: 1 by default, 3 in the test of a
    // cancelled receive.
    int Get(const ItemRequest&) override { return transferResult; }
    int Regist(const ItemRequest&) override { return 1; }
    int CloseStateDlg() override { return 1; }
    QByteArray result;
    int answer = 1;
    int transferResult = 1;
    int searches = 0;
    QString lastFile;
};

// Holds one editor with its frame and start page per test, and one device process for the suite.
// Tests reach the image and link state by reference, so they can put the editor into states the
// user interface would not easily give.
class StartPageTest : public ::testing::Test {
protected:
    // Runs once before the first test. As the device lives on from test to test, the tests compare
    // its data with a snapshot taken beforehand and not with fixed contents.
    static void SetUpTestSuite() {
        SetInterfaceCodePage(1252);
        device = new DeviceProcess;
        ASSERT_TRUE(device->Start(3, "fax-test"));
    }
    static void TearDownTestSuite() {
        delete device;
        device = nullptr;
    }
    // The order matters: the old settings file goes first, so that recent devices saved by an
    // earlier test do not show up, and the new profile path is set before the editor is built. The
    // page pointer is fetched after the startup command and checked, since the tests use it
    // without further checks.
    void SetUp() override {
        QFile::remove(SettingsFilePath());
        SetAppProfilePath(PrepareSettingsFile());
        editor = std::make_unique<EditorComposition>(nullptr, &messages);
        // No file dialogs: a save without a name does not happen.
        editor->document().document().SetFileChooser(nullptr);
        frame = editor->CreateFrame();
        frame->ExecuteCommand(cmd::kStartup);
        page = Link().StartPage();
        ASSERT_NE(page, nullptr);
    }
    // Destroys the editor while the presenter it points to still exists, then delivers events left
    // in the queue so that they do not run into the next test.
    void TearDown() override {
        editor.reset();
        QApplication::processEvents();
    }
    CDeviceLink& Link() { return editor->link(); }
    // The editor's image and the link's connection state.
    DeviceImage& EditorImage() const { return editor->image().image; }
    // Gives a reference, so a test can assign a class that differs from the device's or matches
    // the stub's.
    int32_t& DeviceClass() const { return editor->image().profile.deviceClass; }
    LinkState& State() { return Link().State(); }
    // Gives null for a name the page does not have, and the callers use the result at once, so a
    // renamed widget crashes the test instead of failing it.
    template <class T> T* Child(const char* name) { return page->findChild<T*>(name); }
    QComboBox* Address() { return Child<QComboBox>("addressCombo"); }

    // Types ADDRESS into the start page and receives with PASSWORD.
    void ReceiveFrom(const QString& address, const QString& password) {
        // Setting the text from code does not make the line edit emit textEdited, which Qt keeps
        // for user input. The signal is therefore emitted by hand, so that the page reacts as it
        // does to typing.
        Address()->setEditText(address);
        emit Address()->lineEdit()->textEdited(address);
        // Armed before the click, which opens the password dialog and returns after the exchange;
        // the tests check the result straight afterwards.
        AnswerPassword(password);
        Child<QPushButton>("startButton")->click();
    }
    // Makes a deep copy of the item's bytes, so a snapshot keeps its value when the image is
    // edited or received again.
    QByteArray Item(int id) const {
        auto item = EditorImage().item(id);
        return QByteArray(reinterpret_cast<const char*>(item.data()), qsizetype(item.size()));
    }

    // Static because the suite-level set-up and tear-down have no test object to work on.
    static DeviceProcess* device;
    RecordingPresenter messages;
    std::unique_ptr<EditorComposition> editor;
    CMainFrame* frame = nullptr;
    CDlgDiagRx* page = nullptr;
};
DeviceProcess* StartPageTest::device = nullptr;

} // namespace

// Makes a full round trip: receive, change two items, send from one screen, receive again. The
// second receive is the proof of what reached the device, as it replaces the edited image with the
// stored data.
TEST_F(StartPageTest, ReceiveFillsTreeAndSendWritesOnlyTheScreensItems) {
    ReceiveFrom(device->address(), DeviceProcess::kDevicePassword);
    ASSERT_TRUE(messages.Empty()) << messages.Codes().front();
    EXPECT_EQ(State().connected, 1);
    // The received mark tells data that came from the device from an item that is merely
    // allocated.
    EXPECT_EQ(EditorImage().items[IMG_ABBR].received, 1u);
    EXPECT_NE(frame->treePane()->TreeItem(12), nullptr);
    // A receive leaves the start page and shows the form at index 4; the later test of new offline
    // data ends on the same form.
    EXPECT_EQ(frame->formPane()->currentIndex(), 4);
    EXPECT_EQ(frame->connectionText(), device->address());
    EXPECT_TRUE(frame->isEnabled());
    // The typed name was not in the list: it is stored first, without an IP address.
    EXPECT_EQ(AppProfile().ReadString(kRecentDeviceSection, "Address00"), device->address());
    EXPECT_EQ(AppProfile().ReadString(kRecentDeviceSection, "IP Address00"), "");
    EXPECT_TRUE(QDir::temp().entryList({"~fe*"}).isEmpty() ||
                !QFile::exists(QDir::temp().filePath("~fe")));

    // Change one abbreviated dial and one encryption key; send the abbreviated dials.
    const QByteArray keysBefore = Item(IMG_ENC_KEY);
    // Copies eight characters without a terminating zero, straight into the name field of the
    // first dial.
    std::memcpy(EditorImage().abbr(0).name().data(), "TESTNAME", 8);
    EditorImage().abbr(0).setRegistered(1);
    // This change belongs to another screen. It must stay out of the send below, which the last
    // check of the test relies on.
    EditorImage().encKey(0).key()[0] = 'Z';
    // Taken after the edit, so it is the state the device should hold once the send is done.
    const QByteArray sentAbbr = Item(IMG_ABBR);
    // The entry on screen decides which items a send writes, so the dials are selected before the
    // command is executed.
    frame->treePane()->SelectEntry(12);
    ASSERT_EQ(frame->formPane()->currentIndex(), 12);
    EXPECT_TRUE(frame->ExecuteCommand(cmd::kSendData));
    EXPECT_EQ(messages.Codes(), std::vector<int>{2});
    // A finished send drops the connection, while the receive above left it at 1.
    EXPECT_EQ(State().connected, 0);

    // A second receive shows what the device stored: the dials, not the key. The data on hand
    // is unsaved: the question about it is answered No.
    messages.Clear();
    // Without the No, the question about unsaved data, code 69, would have no scripted answer and
    // the receive could not be steered past it.
    messages.Script({MessageAnswer::No});
    ReceiveFrom(device->address(), DeviceProcess::kDevicePassword);
    EXPECT_EQ(messages.Codes(), std::vector<int>{69});
    EXPECT_EQ(Item(IMG_ABBR), sentAbbr);
    // The key is back to its value before the edit: the Z was in the editor's image but was not
    // sent.
    EXPECT_EQ(Item(IMG_ENC_KEY), keysBefore);
}

// Covers a refused password in both directions. A refused receive leaves the image empty, while a
// refused send keeps the data on hand and clears the password, so that the next send asks again.
TEST_F(StartPageTest, WrongPasswordIsToldAndTheNextExchangeAsksForIt) {
    ReceiveFrom(device->address(), "wrong");
    EXPECT_EQ(messages.Codes(), std::vector<int>{6});
    // The flag is what makes the next exchange ask for the password instead of using the stored
    // one.
    EXPECT_EQ(State().askPassword, 1);
    EXPECT_FALSE(EditorImage().hasItems());
    // The frame has to be usable again after a failure, or the user could not retry.
    EXPECT_TRUE(frame->isEnabled());

    // Receive again with the right password; then a wrong one makes the send ask.
    messages.Clear();
    ReceiveFrom(device->address(), DeviceProcess::kDevicePassword);
    ASSERT_TRUE(messages.Empty()) << messages.Codes().front();
    // Clears the whole field first, so that nothing of the longer accepted password can remain
    // behind the short wrong one.
    EditorImage().clearAdminPassword();
    SetConnectionField(EditorImage().adminPassword, "bad");
    frame->treePane()->SelectEntry(12);
    frame->ExecuteCommand(cmd::kSendData);
    EXPECT_EQ(messages.Codes(), std::vector<int>{6});
    // A first byte of 0 means an empty password. It is what leads the send below to open the
    // password dialog.
    EXPECT_EQ(EditorImage().adminPassword[0], 0);
    EXPECT_TRUE(EditorImage().hasItems());

    messages.Clear();
    bool asked = false;
    // Captures the flag by reference, which is sound as long as the dialog runs inside the command
    // below, before this test returns.
    WhenDialog("passwordDialog", [&](QDialog* dialog) {
        asked = true;
        QTest::keyClicks(dialog->findChild<QLineEdit*>("passwordEdit"),
                         DeviceProcess::kDevicePassword);
        dialog->accept();
    });
    frame->ExecuteCommand(cmd::kSendData);
    // Message 2 alone would not show that the password was asked for, so the flag is checked too.
    EXPECT_TRUE(asked);
    EXPECT_EQ(messages.Codes(), std::vector<int>{2});
}

// Receive from Device asks the device's password first: Cancel keeps the data on hand, edits
// and all; OK asks about the unsaved data and only then receives again.
TEST_F(StartPageTest, ReceiveFromDeviceCancelKeepsTheDocument) {
    ReceiveFrom(device->address(), DeviceProcess::kDevicePassword);
    ASSERT_TRUE(messages.Empty());
    std::memcpy(EditorImage().abbr(0).name().data(), "EDITED", 6);
    editor->document().document().SetModified(true);
    const QByteArray edited = Item(IMG_ABBR);

    bool asked = false;
    WhenDialog("passwordDialog", [&](QDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    EXPECT_TRUE(frame->ExecuteCommand(cmd::kReceiveFromDevice));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(messages.Empty()); // no unsaved-data question before the password
    EXPECT_EQ(Item(IMG_ABBR), edited);
    EXPECT_TRUE(editor->document().document().IsModified());
    EXPECT_EQ(State().connected, 1);

    messages.Script({MessageAnswer::No}); // do not save the edited data
    AnswerPassword(DeviceProcess::kDevicePassword);
    EXPECT_TRUE(frame->ExecuteCommand(cmd::kReceiveFromDevice));
    EXPECT_EQ(messages.Codes(), std::vector<int>{69});
    EXPECT_NE(Item(IMG_ABBR), edited);
    EXPECT_EQ(State().connected, 1);
}

// The device class is compared before anything is written, so data of one model cannot overwrite
// the memory of another.
TEST_F(StartPageTest, SendToAnotherModelWritesNothing) {
    ReceiveFrom(device->address(), DeviceProcess::kDevicePassword);
    ASSERT_TRUE(messages.Empty());
    // The device's own bytes before the send, for the comparison at the end.
    const QByteArray stored = device->data();
    // One more than the class just received, so it differs from the device whatever that class is.
    DeviceClass() = DeviceClass() + 1;
    // Makes the image differ from the device. Without this edit a send that wrongly went through
    // could write identical bytes and pass unnoticed.
    std::memcpy(EditorImage().abbr(0).name().data(), "OTHER", 5);
    frame->treePane()->SelectEntry(12);
    frame->ExecuteCommand(cmd::kSendData);
    EXPECT_EQ(messages.Codes(), std::vector<int>{7});
    EXPECT_EQ(messages.Last().icon, MessageIcon::Stop);
    EXPECT_EQ(device->data(), stored);
}

// A result of 3 from the item read is treated as the user's cancel: no message, no partial data
// and no connection, but the typed address stays for another try.
TEST_F(StartPageTest, CancelledReceiveResetsSilently) {
    SearchOnlyLibrary library;
    library.transferResult = 3;
    Link().SetLibrary(&library);
    ReceiveFrom("somewhere", "pw");
    EXPECT_TRUE(messages.Empty());
    EXPECT_FALSE(EditorImage().hasItems());
    EXPECT_EQ(State().connected, 0);
    EXPECT_EQ(Address()->currentText(), "somewhere");
}

// Walks through the offline half of the start page: which controls each choice enables, what Start
// Editing creates, and how choosing a device turns the group off again.
TEST_F(StartPageTest, NewDataOfSecondEnglishModel) {
    const QString offline = ToUnicode(Str(StrId::stOffLine));
    EXPECT_EQ(Address()->itemText(0), offline);
    Address()->setCurrentIndex(0);
    // Changing the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted here to run the page's handler.
    emit Address()->activated(0);
    EXPECT_TRUE(Child<QListWidget>("modelList")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("pathEdit")->isEnabled());
    // "Saved File" can be chosen without a file yet: it leads to "..." and disables Start Editing.
    auto* savedFile = Child<QRadioButton>("savedFileRadio");
    ASSERT_TRUE(savedFile->isEnabled());
    savedFile->click();
    EXPECT_TRUE(Child<QPushButton>("browseButton")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>("pathEdit")->isEnabled());
    EXPECT_FALSE(Child<QListWidget>("modelList")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("startButton")->isEnabled());
    Child<QRadioButton>("newDataRadio")->click();
    EXPECT_TRUE(Child<QPushButton>("startButton")->isEnabled());

    // Rows count from 0, so this is the second model in the list.
    Child<QListWidget>("modelList")->setCurrentRow(1);
    Child<QPushButton>("startButton")->click();
    ASSERT_TRUE(EditorImage().hasItems());
    EXPECT_EQ(EditorImage().abbrCount(), 200u);
    // New data counts as modified although nothing was typed, as it exists nowhere but in the
    // editor.
    EXPECT_TRUE(Link().Document().IsModified());
    EXPECT_EQ(frame->formPane()->currentIndex(), 4);
    EXPECT_TRUE(page->offlineMode());

    // A device chosen now disables the offline group.
    Address()->setEditText("fax");
    emit Address()->lineEdit()->textEdited("fax");
    EXPECT_FALSE(Child<QListWidget>("modelList")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("startButton")->isEnabled());
    // An emptied address leaves neither a device nor the offline choice, so there is nothing to
    // start.
    Address()->setEditText("");
    emit Address()->lineEdit()->textEdited("");
    EXPECT_FALSE(Child<QPushButton>("startButton")->isEnabled());
}

TEST_F(StartPageTest, SendOfOfflineDataAsksAboutSavingSearchesWarnsAndShowsTheDevice) {
    SearchOnlyLibrary library;
    Link().SetLibrary(&library);
    Address()->setCurrentIndex(0);
    emit Address()->activated(0);
    Child<QListWidget>("modelList")->setCurrentRow(1);
    Child<QPushButton>("startButton")->click();
    ASSERT_TRUE(EditorImage().hasItems());
    ASSERT_TRUE(page->offlineMode());
    DeviceClass() = 1;

    // No device yet: the unsaved data is not saved, then the search dialog chooses the device,
    // then the warning asks to check it.
    messages.Script({MessageAnswer::No, MessageAnswer::Ok});
    WhenDialog("searchDialog", [](QDialog* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("addressCombo");
        combo->setEditText("fax-x");
        emit combo->lineEdit()->textEdited("fax-x");
        AnswerPassword("pw");
        dialog->findChild<QPushButton*>("confirmButton")->click();
    });
    frame->treePane()->SelectEntry(12);
    ASSERT_EQ(frame->formPane()->currentIndex(), 12);
    EXPECT_TRUE(frame->ExecuteCommand(cmd::kSendData));
    EXPECT_EQ(messages.Codes(), (std::vector<int>{69, 3, 2}));
    EXPECT_EQ(ConnectionField(EditorImage().deviceAddress.data(), 33), "fax-x");
    EXPECT_TRUE(EditorImage().hasItems());

    // The start page shows the device, with the offline controls off.
    EXPECT_EQ(Address()->currentText(), "fax-x");
    EXPECT_FALSE(page->offlineMode());
    EXPECT_FALSE(Child<QListWidget>("modelList")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("newDataRadio")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("startButton")->isEnabled());
}

// Addresses are compared without regard to case. Fax-One and FAX-ONE are the same device, so the
// stored spelling and both flags stay; fax-two is another one, so the address is replaced and the
// password must be asked for again.
TEST_F(StartPageTest, ChangeConnectionToTheSameAddressChangesNothing) {
    SetConnectionField(EditorImage().deviceAddress, "Fax-One");
    WhenDialog("searchDialog", [](QDialog* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("addressCombo");
        EXPECT_EQ(combo->currentText(), "Fax-One");
        combo->setEditText("FAX-ONE");
        dialog->findChild<QPushButton*>("confirmButton")->click();
    });
    frame->ExecuteCommand(cmd::kChangeConnection);
    EXPECT_EQ(State().askPassword, 0);
    EXPECT_EQ(State().connectionChanged, 0);
    EXPECT_EQ(ConnectionField(EditorImage().deviceAddress.data(), 33), "Fax-One");

    WhenDialog("searchDialog", [](QDialog* dialog) {
        dialog->findChild<QComboBox*>("addressCombo")->setEditText("fax-two");
        dialog->findChild<QPushButton*>("confirmButton")->click();
    });
    frame->ExecuteCommand(cmd::kChangeConnection);
    // The old password belonged to the former device, so it is not reused for the new one.
    EXPECT_EQ(State().askPassword, 1);
    EXPECT_EQ(State().connectionChanged, 1);
    EXPECT_EQ(ConnectionField(EditorImage().deviceAddress.data(), 33), "fax-two");
    EXPECT_EQ(frame->connectionText(), "fax-two");
}

// A library that tells its answers one by one, as the communication library does while it
// listens; DURING runs after each answer is told.
class AnsweringLibrary : public SearchOnlyLibrary {
public:
    int SearchAsAnswered(int, const QString&,
                         const std::function<bool(const QByteArray&)>& onAnswer) override {
        for (const QByteArray& line : lines) {
            if (stopped)
                break;
            ++told;
            if (onAnswer(line)) {
                endedByAnswers = true;
                break;
            }
            if (during)
                during();
        }
        return 1;
    }
    void StopSearch() override { stopped = true; }
    QList<QByteArray> lines;
    std::function<void()> during;
    int told = 0;
    bool stopped = false;
    bool endedByAnswers = false;
};

// Devices appear as they answer, with "Searching" and Stop meanwhile; the address column follows
// (a port appears once a second device shares the address), and the search ends as soon as every
// recent device has answered.
TEST_F(StartPageTest, SearchDialogListsDevicesAsTheyAnswer) {
    SaveRecentDevice(AppProfile(), "fax-b", "127.0.0.2");
    AnsweringLibrary library;
    library.lines = {"fax-a:5733,127.0.0.1", "fax-c,127.0.0.1", "fax-b,127.0.0.2",
                     "late,127.0.0.9"};
    CDlgSearch dialog(CDlgSearch::Mode::StartPage, library, QString(), [] { return true; });
    auto* list = dialog.findChild<QTreeWidget*>("orvexList");
    auto* status = dialog.findChild<QLabel*>("statusLabel");
    auto* button = dialog.findChild<QPushButton*>("searchButton");
    const QString startText = button->text();
    QStringList seen;
    library.during = [&] {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        seen << rows.join(' ');
        EXPECT_EQ(status->text(), ToUnicode(Str(StrId::stSeaching)));
        EXPECT_NE(button->text(), startText);
    };
    dialog.StartSearching();
    EXPECT_EQ(seen, (QStringList{"127.0.0.1", "127.0.0.1:5733 127.0.0.1"}));
    EXPECT_TRUE(library.endedByAnswers);
    EXPECT_EQ(library.told, 3);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(1), "fax-b");
    EXPECT_EQ(status->text(), ToUnicode(Str(StrId::stScnFind)).replace("%d", "3"));
    EXPECT_EQ(button->text(), startText);
}

// Stop ends the search with what has answered; Escape while searching stops it, then closes.
TEST_F(StartPageTest, SearchDialogStopsOnStopAndOnEscape) {
    AnsweringLibrary library;
    library.lines = {"fax-a,127.0.0.1", "fax-b,127.0.0.2"};
    CDlgSearch dialog(CDlgSearch::Mode::StartPage, library, QString(), [] { return true; });
    auto* list = dialog.findChild<QTreeWidget*>("orvexList");
    auto* button = dialog.findChild<QPushButton*>("searchButton");
    dialog.show();
    library.during = [&] { button->click(); };
    button->click();
    EXPECT_TRUE(library.stopped);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_TRUE(dialog.isVisible());

    library.stopped = false;
    library.during = [&] {
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible()) << "closed only once the search has ended";
    };
    button->click();
    EXPECT_TRUE(library.stopped);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Without a mouse: the arrow keys choose a device as a click does, Enter goes on with it.
// The recent devices are read again each time the start page is shown: a device stored since
// (by another copy of the program) is offered, and a name the user typed stays.
TEST_F(StartPageTest, ShowingTheStartPageAgainReadsTheRecentDevices) {
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    SaveRecentDevice(AppProfile(), "fax-later", "127.0.0.9");
    frame->treePane()->SelectEntry(entry::kStartPage);
    const int index = Address()->findText("fax-later");
    ASSERT_GT(index, 0);
    EXPECT_EQ(Address()->itemData(index).toString(), "127.0.0.9");
    EXPECT_EQ(Address()->currentText(), "fax-later");

    Address()->setEditText("typed-name");
    emit Address()->lineEdit()->textEdited("typed-name");
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    frame->treePane()->SelectEntry(entry::kStartPage);
    EXPECT_EQ(Address()->currentText(), "typed-name");
}

// A password the request block cannot hold whole is refused as it is typed, not cut: in the
// Japanese interface a double-byte character takes two of the 15 bytes; a character outside the
// code page is refused too.
TEST_F(StartPageTest, PasswordBeyondTheRequestBlockIsRefusedWhenTyped) {
    const struct {
        int codePage;
        QString typed;
        QString kept;
        int refused;
    } cases[] = {
        {932, QString(8, QChar(0xFF41)) + "b", QString(7, QChar(0xFF41)) + "b", 1},
        {1252, QStringLiteral("abc") + QChar(0x65E5) + "d", QStringLiteral("abcd"), 1},
        {1252, QString(16, QLatin1Char('x')), QString(15, QLatin1Char('x')), 1},
        {1252, QStringLiteral("pass word"), QStringLiteral("pass word"), 0},
    };
    for (const auto& c : cases) {
        SetInterfaceCodePage(c.codePage);
        CDlgPassword dialog(QStringLiteral("dev"));
        auto* edit = dialog.findChild<QLineEdit*>("passwordEdit");
        for (const QChar ch : c.typed) { // as typed, one key at a time
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
        EXPECT_EQ(edit->text(), c.kept) << c.codePage;
        EXPECT_EQ(edit->property("refusedHints").toInt(), c.refused) << c.codePage;
        EXPECT_LE(dialog.takePassword().size(), CDlgPassword::kMaxPasswordBytes);
    }
    SetInterfaceCodePage(1252);
}

// Without a mouse: the arrow keys choose a device as a click does, Enter goes on with it.
TEST_F(StartPageTest, SearchDialogChoosesADeviceWithTheKeyboard) {
    SearchOnlyLibrary library;
    // One device per line, the name before the comma and the IP address after it.
    library.result = "fax-a,127.0.0.1\nfax-b,127.0.0.2\n";
    CDlgSearch dialog(CDlgSearch::Mode::StartPage, library, QString(), [] { return true; });
    auto* combo = dialog.findChild<QComboBox*>("addressCombo");
    auto* list = dialog.findChild<QTreeWidget*>("orvexList");
    dialog.show();
    dialog.activateWindow();
    // Key events need an active window with a focused widget, so the test stops here if the window
    // system does not give the dialog the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.StartSearching();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    list->setFocus();
    // The first press lands on the first row, not the second, as no device had been chosen before
    // it.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "fax-a");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "fax-b");
    // Armed before Enter, which confirms the dialog and so opens the password dialog.
    AnswerPassword("pw");
    QTest::keyClick(list, Qt::Key_Return);
    // The default button takes Enter with a short animated click.
    for (int i = 0; i < 250 && dialog.isVisible(); ++i)
        QTest::qWait(20);
    // The wait above ends when the dialog closes, or after 250 rounds of 20 ms, about 5 seconds.
    // In the latter case this check reports the failure.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.address(), "fax-b");
    // The combo box shows just the name, so the IP address has to come from the chosen row.
    EXPECT_EQ(dialog.ipAddress(), "127.0.0.2");
}

// Two devices on one address: the list tells them apart by port; choosing one keeps its plain IP
// address and its host name (with the port) as the device address.
TEST_F(StartPageTest, SearchDialogShowsThePortOfDevicesOnOneAddress) {
    SearchOnlyLibrary library;
    library.result = "fax-a,127.0.0.1\nfax-b:5732,127.0.0.1\n";
    CDlgSearch dialog(CDlgSearch::Mode::StartPage, library, QString(), [] { return true; });
    auto* list = dialog.findChild<QTreeWidget*>("orvexList");
    dialog.StartSearching();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "127.0.0.1");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "127.0.0.1:5732");
    emit list->itemClicked(list->topLevelItem(1), 0);
    AnswerPassword("pw");
    dialog.Confirm();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.address(), "fax-b:5732");
    EXPECT_EQ(dialog.ipAddress(), "127.0.0.1");
}

// The search results are a list like every other: a header click sorts them, and the IP
// column shows a whole address.
TEST_F(StartPageTest, SearchResultsSortByAHeaderClick) {
    SearchOnlyLibrary library;
    library.result = "fax-b,127.0.0.2\nfax-a,127.0.0.10\n";
    CDlgSearch dialog(CDlgSearch::Mode::StartPage, library, QString(), [] { return true; });
    auto* list = qobject_cast<CSortListCtrl*>(dialog.findChild<QTreeWidget*>("orvexList"));
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->columnWidth(0),
              list->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")));
    dialog.StartSearching();
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->RowText(0, 1), "fax-b"); // as the devices answered
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(list->RowText(0, 1), "fax-a");
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(list->RowText(0, 1), "fax-b");
    // A new search shows the new answers in their order again.
    dialog.StartSearching();
    EXPECT_EQ(list->RowText(0, 1), "fax-b");
    EXPECT_EQ(list->sortColumn(), -1);
}

TEST_F(StartPageTest, SearchDialogListsDevicesAndDeletesTheResultFile) {
    // Saved before the dialog is built, because the constructor fills the address box from the
    // recent devices and the checks below expect this name without a search.
    SaveRecentDevice(AppProfile(), "known", "10.1.1.1");
    SearchOnlyLibrary library;
    // The second line has no name before its comma. Such a device is still listed, and choosing it
    // gives its IP address as the text.
    library.result = "fax-a,127.0.0.1\n,127.0.0.2\n";
    CDlgSearch dialog(CDlgSearch::Mode::StartPage, library, QString(), [] { return true; });
    auto* combo = dialog.findChild<QComboBox*>("addressCombo");
    auto* confirm = dialog.findChild<QPushButton*>("confirmButton");
    auto* list = dialog.findChild<QTreeWidget*>("orvexList");
    EXPECT_EQ(dialog.windowTitle(), ToUnicode(Str(StrId::stScannerRet)));
    EXPECT_EQ(confirm->text(), ToUnicode(Str(StrId::stEditBeg)));
    EXPECT_EQ(combo->currentText(), "known");
    EXPECT_TRUE(confirm->isEnabled());

    dialog.StartSearching();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "127.0.0.1");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "fax-a");
    // The status text is a format with a %d in it; for this result the dialog puts in the row
    // count, 2.
    EXPECT_EQ(dialog.findChild<QLabel*>("statusLabel")->text(),
              ToUnicode(Str(StrId::stScnFind)).replace("%d", "2"));
    // The dialog names the temporary file, the library fills it, and the dialog removes it after
    // reading.
    EXPECT_FALSE(QFile::exists(library.lastFile));
    EXPECT_TRUE(QFileInfo(library.lastFile).fileName().startsWith("~fe"));

    // Emits the signal directly to run the click handler without having to work out a position on
    // screen.
    emit list->itemClicked(list->topLevelItem(1), 0);
    EXPECT_EQ(combo->currentText(), "127.0.0.2");
    emit list->itemClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(combo->currentText(), "fax-a");
    combo->setEditText("");
    emit combo->lineEdit()->textEdited("");
    EXPECT_FALSE(confirm->isEnabled());
    combo->setEditText("fax-a");
    // Typing the name again instead of clicking the row must still lead to the listed IP address,
    // which is checked after the confirmation.
    emit combo->lineEdit()->textEdited("fax-a");

    AnswerPassword("pw");
    dialog.Confirm();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.address(), "fax-a");
    EXPECT_EQ(dialog.ipAddress(), "127.0.0.1");
    EXPECT_EQ(dialog.takePassword(), "pw");

    // The stub still writes both lines to the file, so the empty list shows that the return value
    // decides and that rows of the former search are removed.
    library.answer = 0;
    dialog.StartSearching();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>("statusLabel")->text(),
              ToUnicode(Str(StrId::stScnFindFail)));
}
