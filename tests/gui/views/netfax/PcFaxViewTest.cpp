/*
 * Tests the view that edits the netfax record and the network words of an image. A typical test
 * prepares the image, calls Fill, types into fields found by object name, calls Apply and compares
 * the image. Apply returns 0 when it has written; for a bad field it returns -1, reports message
 * 4, puts the focus there and leaves the image alone. Image, flags and presenter are declared
 * before the view, because the view works on them for as long as it lives.
 */
#include "gui/views/netfax/CDlgPcFax.h"

#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::TestImage;

namespace {

// Searches the view's children by type and object name. If either does not fit the result is null,
// and the expectation prints the name before a caller uses the pointer.
template <typename T = QLineEdit> T* Find(QWidget* view, const char* name) {
    auto* w = view->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// An image whose netfax record passes the checks.
void SetValidNetfax(DeviceImage& image) {
    // The accessor object refers to the image's bytes, so setting values through this local
    // changes the image itself.
    auto netfax = image.netfax();
    // Four different numbers inside the accepted range of 1 to 100, so that a mix-up of fields can
    // be seen.
    netfax.setRxFolder1(1);
    netfax.setTxFolder1(2);
    netfax.setRxFolder2(3);
    netfax.setTxFolder2(4);
    // Both names are needed, because Apply refuses an empty file name.
    netfax.setText(layout::NetfaxRxName, "rx");
    netfax.setText(layout::NetfaxTxName, "tx");
}

// Sends real key events after clearing, so the field's character filter, length limit and edit
// notice act as they do for an operator.
void Retype(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

TEST(PcFaxViewTest, FolderNumbersFromOneToAHundred) {
    // Code page 932 brings the layout that shows the port-2 folders, and profile 4 has the second
    // port that enables them. Without both, two of the four fields could not be typed into.
    TestImage data(4, 932);
    SetValidNetfax(data.image());
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgPcFax view(flags.Services(data.Context(), &messages));
    view.Fill();
    // The stored 1 is shown with three digits.
    EXPECT_EQ(Find(&view, "rxFolder1Edit")->text(), "001");
    for (const char* name : {"rxFolder1Edit", "rxFolder2Edit", "txFolder1Edit", "txFolder2Edit"}) {
        // The nearest values outside the range on either side.
        for (const char* refused : {"0", "101"}) {
            SCOPED_TRACE(std::string(name) + " " + refused);
            // Taken again in each round, since the fields tested earlier have already changed the
            // record.
            const auto before = data.Item(IMG_NETFAX);
            const auto network = data.Item(IMG_NETWORK);
            Retype(Find(&view, name), refused);
            EXPECT_EQ(flags.viewEdited, 1);
            EXPECT_EQ(view.Apply(), -1);
            EXPECT_EQ(messages.Last().code, 4);
            EXPECT_EQ(data.Item(IMG_NETFAX), before);
            EXPECT_EQ(data.Item(IMG_NETWORK), network);
            // This asks the view for its focus child, which works although the view is never
            // shown.
            EXPECT_EQ(view.focusWidget(), Find(&view, name));
            // The refused text stays in the field for the operator to correct.
            EXPECT_EQ(Find(&view, name)->text(), refused);
        }
        // Also needed for the next field: a bad value left here would make every later Apply fail
        // at this one.
        Retype(Find(&view, name), "1");
        EXPECT_EQ(view.Apply(), 0);
        // A successful Apply writes the number back into the field in its three-digit form.
        EXPECT_EQ(Find(&view, name)->text(), "001");
        Retype(Find(&view, name), "100");
        EXPECT_EQ(view.Apply(), 0);
        EXPECT_EQ(Find(&view, name)->text(), "100");
        // Apply also clears the edit mark that typing had set.
        EXPECT_EQ(flags.viewEdited, 0);
    }
    const auto netfax = data.image().netfax();
    EXPECT_EQ(netfax.rxFolder1(), 100);
    EXPECT_EQ(netfax.rxFolder2(), 100);
    EXPECT_EQ(netfax.txFolder1(), 100);
    EXPECT_EQ(netfax.txFolder2(), 100);
}

TEST(PcFaxViewTest, EmptyFileNameIsRefused) {
    TestImage data(4);
    SetValidNetfax(data.image());
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgPcFax view(flags.Services(data.Context(), &messages));
    view.Fill();
    Find(&view, "txFileNameEdit")->clear();
    EXPECT_EQ(view.Apply(), -1);
    EXPECT_EQ(messages.Codes(), std::vector<int>{4});
    // The refused Apply has not replaced the stored name with the empty one.
    EXPECT_EQ(data.image().netfax().text(layout::NetfaxTxName), "tx");
}

TEST(PcFaxViewTest, DoubtfulHostOrMailIsRefusedAtItsField) {
    TestImage data(4);
    SetValidNetfax(data.image());
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgPcFax view(flags.Services(data.Context(), &messages));
    view.Fill();
    // The first address has parts above 255, and the mail text has no @ sign.
    struct Case {
        const char* field;
        const char* refused;
        const char* accepted;
    } cases[] = {
        {"hostEdit", "999.999.1.1", "192.168.1.10"},
        {"mailEdit", "notanemail", "admin@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        messages.Clear();
        // Per case, because the host accepted in the first round is already part of the record in
        // the second.
        const auto before = data.Item(IMG_NETFAX);
        Retype(Find(&view, c.field), c.refused);
        EXPECT_EQ(view.Apply(), -1);
        EXPECT_EQ(messages.Codes(), std::vector<int>{4});
        EXPECT_EQ(view.focusWidget(), Find(&view, c.field));
        EXPECT_EQ(data.Item(IMG_NETFAX), before);
        // Replaces the refused text, otherwise the next case would be stopped at this field
        // instead of its own.
        Retype(Find(&view, c.field), c.accepted);
        EXPECT_EQ(view.Apply(), 0);
    }
    EXPECT_EQ(data.image().netfax().text(layout::NetfaxHost), "192.168.1.10");
    EXPECT_EQ(data.image().netfax().text(layout::NetfaxMail), "admin@example.com");
}

TEST(PcFaxViewTest, PastedTextThatLosesCharactersShowsTheHint) {
    TestImage data(4);
    SetValidNetfax(data.image());
    RecordedDocumentFlags flags;
    CDlgPcFax view(flags.Services(data.Context()));
    view.Fill();
    QLineEdit* host = Find(&view, "hostEdit");
    // insert puts in the whole text at once, like a paste, and the field filters it.
    host->insert(QStringLiteral("mail server.example"));
    // Only the blank is dropped; the text on both sides of it is joined.
    EXPECT_EQ(host->text(), "mailserver.example");
    EXPECT_EQ(host->property("removedCharsHints").toInt(), 1);
}

TEST(PcFaxViewTest, PrintHereFollowsOrvexRxButKeepsItsChoice) {
    TestImage data(4);
    SetValidNetfax(data.image());
    // Word 1 holds the receive switch and word 2 the print choice, which the checks at the end
    // confirm.
    data.image().setNetworkWord(1, 1);
    data.image().setNetworkWord(2, 1);
    RecordedDocumentFlags flags;
    CDlgPcFax view(flags.Services(data.Context()));
    view.show();
    view.Fill();
    auto* printOn = Find<QRadioButton>(&view, "printHereOnRadio");
    EXPECT_TRUE(printOn->isEnabled());
    EXPECT_TRUE(printOn->isChecked());

    // Switching reception off must disable both print buttons and their label, but must not change
    // which button is checked.
    QTest::mouseClick(Find<QRadioButton>(&view, "orvexRxOffRadio"), Qt::LeftButton);
    EXPECT_FALSE(printOn->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>(&view, "printHereOffRadio")->isEnabled());
    EXPECT_FALSE(Find<QLabel>(&view, "printHereLabel")->isEnabled());
    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_TRUE(flags.modified);
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(data.image().networkWord(1), 0u);
    // The disabled choice is written as it was and not reset to 0.
    EXPECT_EQ(data.image().networkWord(2), 1u);
}

TEST(PcFaxViewTest, StoredWordsOutsideTheChoicesShowNothingAndAreKept) {
    TestImage data(4);
    SetValidNetfax(data.image());
    data.image().setNetworkWord(1, 1);
    // Words 2, 3 and 4 get values that none of the choices stands for, while word 1 stays valid.
    data.image().setNetworkWord(2, 2);
    data.image().setNetworkWord(3, 9);
    data.image().setNetworkWord(4, 3);
    RecordedDocumentFlags flags;
    CDlgPcFax view(flags.Services(data.Context()));
    view.Fill();
    EXPECT_FALSE(Find<QRadioButton>(&view, "printHereOnRadio")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(&view, "printHereOffRadio")->isChecked());
    // The combo has two entries, so a stored 9 selects none of them.
    EXPECT_EQ(Find<QComboBox>(&view, "fileTypeCombo")->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>(&view, "fileTypeCombo")->count(), 2);
    // isVisibleTo tells whether the widget would appear if the view were shown. isVisible would be
    // false for all of them here, as the view is not shown.
    EXPECT_FALSE(Find<QComboBox>(&view, "fileTypeCombo")->isVisibleTo(&view));
    EXPECT_FALSE(Find<QRadioButton>(&view, "saveTxOnRadio")->isVisibleTo(&view));
    // Having no choice selected must not turn into a value: the words go back as read, from hidden
    // controls too.
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(data.image().networkWord(1), 1u);
    EXPECT_EQ(data.image().networkWord(2), 2u);
    EXPECT_EQ(data.image().networkWord(3), 9u);
    EXPECT_EQ(data.image().networkWord(4), 3u);
}

// Device class 3 allows 5 characters in a file name, classes 1 and 2 allow 13.
TEST(PcFaxViewTest, FileNameLengthFollowsTheDeviceClass) {
    struct Case {
        int profile;
        int deviceClass;
        int maxChars;
    } cases[] = {{0, 3, 5}, {4, 1, 13}, {3, 2, 13}};
    for (const Case& c : cases) {
        TestImage data(c.profile);
        // Guards the table above: if a profile changed its class, the length checks would test the
        // wrong rule.
        ASSERT_EQ(data.profile().deviceClass, c.deviceClass);
        // No flags and no presenter are given; filling and typing work with the image context
        // alone.
        CDlgPcFax view(ViewServices{nullptr, data.Context()});
        view.Fill();
        for (const char* name : {"rxFileNameEdit", "txFileNameEdit"}) {
            Retype(Find(&view, name), "abcdefghijklmnopqrstuvwxyz");
            // Of the 26 letters typed, the first 5 or 13 remain.
            EXPECT_EQ(Find(&view, name)->text().size(), c.maxChars) << c.profile << name;
        }
        // Slash and colon are dropped. The remaining three letters are below the shortest limit,
        // so the length rule plays no part.
        Retype(Find(&view, "rxFileNameEdit"), "a/b:c");
        EXPECT_EQ(Find(&view, "rxFileNameEdit")->text(), "abc");
    }
}

// A stored name longer than may be typed is shown whole, and written back whole.
TEST(PcFaxViewTest, LongStoredFileNameIsShownWhole) {
    TestImage data(4);
    SetValidNetfax(data.image());
    const std::string longName = "received-docs-1"; // 15 characters, the limit is 13
    data.image().netfax().setText(layout::NetfaxRxName, longName);
    RecordedDocumentFlags flags;
    CDlgPcFax view(flags.Services(data.Context()));
    view.Fill();
    EXPECT_EQ(Find(&view, "rxFileNameEdit")->text().toStdString(), longName);
    // An edit in another field, so that Apply runs for a reason unrelated to the long name.
    QTest::keyClicks(Find(&view, "hostEdit"), "h");
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(data.image().netfax().text(layout::NetfaxRxName), longName);
    // Typing cannot make it longer.
    QTest::keyClicks(Find(&view, "rxFileNameEdit"), "X");
    // The field already holds more than may be typed, so the added letter is refused and nothing
    // is cut off.
    EXPECT_EQ(Find(&view, "rxFileNameEdit")->text().toStdString(), longName);
}

TEST(PcFaxViewTest, SmtpFieldsWithoutExtendedNetfaxAreDisabledAndWrittenBack) {
    // Takes profile 4, which has the extended netfax fields, and switches just that ability off.
    TestImage data(4, 1252, [](DeviceLimits& l) { l.netfaxExtended = 0; });
    SetValidNetfax(data.image());
    data.image().netfax().setText(layout::NetfaxAccount, "acct");
    data.image().netfax().setText(layout::NetfaxPassword, "pw");
    RecordedDocumentFlags flags;
    CDlgPcFax view(flags.Services(data.Context()));
    view.Fill();
    EXPECT_FALSE(Find(&view, "accountEdit")->isEnabled());
    EXPECT_FALSE(Find(&view, "passwordEdit")->isEnabled());
    EXPECT_FALSE(Find<QLabel>(&view, "accountLabel")->isEnabled());
    EXPECT_EQ(Find(&view, "passwordEdit")->echoMode(), QLineEdit::Password);
    // Emptied behind the view's back after Fill. The old texts can therefore only return if Apply
    // writes what the view had read.
    data.image().netfax().setText(layout::NetfaxAccount, "");
    data.image().netfax().setText(layout::NetfaxPassword, "");
    QTest::keyClicks(Find(&view, "hostEdit"), "h");
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(data.image().netfax().text(layout::NetfaxAccount), "acct");
    EXPECT_EQ(data.image().netfax().text(layout::NetfaxPassword), "pw");
}

// The same profile with its limits unchanged. The record is not made valid first, because Apply is
// not called.
TEST(PcFaxViewTest, SmtpFieldsWithExtendedNetfaxAreEnabled) {
    TestImage data(4);
    CDlgPcFax view(ViewServices{nullptr, data.Context()});
    view.Fill();
    EXPECT_TRUE(Find(&view, "accountEdit")->isEnabled());
    EXPECT_TRUE(Find(&view, "passwordEdit")->isEnabled());
    EXPECT_EQ(Find(&view, "passwordEdit")->echoMode(), QLineEdit::Password);
}

// The English layout hides the port-2 folders; a stored value the operator cannot see does not
// block the rest of the screen and stays as it was.
TEST(PcFaxViewTest, EnglishLayoutCarriesAnInvalidHiddenPort2Folder) {
    TestImage data(4);
    SetValidNetfax(data.image());
    // 0 and 0xFFFF are both outside 1 to 100 and would be refused in a visible field.
    data.image().netfax().setRxFolder2(0);
    data.image().netfax().setTxFolder2(0xFFFF);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgPcFax view(flags.Services(data.Context(), &messages));
    view.Fill();
    EXPECT_FALSE(Find(&view, "rxFolder2Edit")->isVisibleTo(&view));
    EXPECT_FALSE(Find<QLabel>(&view, "txFolder2Label")->isVisibleTo(&view));
    Retype(Find(&view, "rxFolder1Edit"), "55");
    // The range check passes over the hidden folders; if it did not, the operator would be stopped
    // by a field that cannot be reached.
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_TRUE(messages.Empty());
    EXPECT_EQ(data.image().netfax().rxFolder1(), 55);
    EXPECT_EQ(data.image().netfax().rxFolder2(), 0);
    EXPECT_EQ(data.image().netfax().txFolder2(), 0xFFFF);
}

// The code page decides whether port 2 is shown, the device whether it is enabled: profile 3 shows
// the fields greyed, profile 4 lets them be used.
TEST(PcFaxViewTest, JapaneseLayoutShowsPort2EnabledBySecondPort) {
    for (int profile : {3, 4}) {
        TestImage data(profile, 932);
        CDlgPcFax view(ViewServices{nullptr, data.Context()});
        view.Fill();
        EXPECT_TRUE(Find(&view, "rxFolder2Edit")->isVisibleTo(&view));
        EXPECT_EQ(Find(&view, "txFolder2Edit")->isEnabled(), profile == 4);
        EXPECT_EQ(Find<QLabel>(&view, "rxFolder2Label")->isEnabled(), profile == 4);
    }
}

} // namespace
