/*
 * Tests the view for the device's own names, numbers and ID against a test image. Fill loads the
 * fields and clears the edit marks, typing sets them, and Apply either writes the fields and
 * returns 0 or refuses with -1 and writes nothing. The code page picks the layout, and what a
 * layout hides must come through Apply unchanged. Several tests therefore copy whole items before
 * the view is used and compare the bytes afterwards.
 */
#include "gui/views/own/CDlgOwnInfo.h"

#include "core/image/DeviceImage.h"
#include "core/rules/FieldEncoding.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::TestImage;

namespace {

// Finds a line edit by object name. A wrong name gives null, and the expectation prints it before
// the pointer is used.
QLineEdit* Edit(QWidget* view, const char* name) {
    auto* edit = view->findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

TEST(OwnInfoViewTest, EnglishLayoutShowsOnePortAndOneName) {
    TestImage data(4);
    CDlgOwnInfo view(ViewServices{nullptr, data.Context()});
    view.Fill();
    EXPECT_FALSE(view.JapaneseLayout());
    // Asked relative to the view, which is not shown here; isVisible would be false for every
    // field.
    EXPECT_TRUE(Edit(&view, "ownNameEdit")->isVisibleTo(&view));
    EXPECT_FALSE(Edit(&view, "ownName2Edit")->isVisibleTo(&view));
    EXPECT_FALSE(Edit(&view, "ownTel2Edit")->isVisibleTo(&view));
    EXPECT_TRUE(Edit(&view, "ownIdEdit")->isVisibleTo(&view));
}

TEST(OwnInfoViewTest, JapaneseLayoutEnablesPort2WithASecondPort) {
    for (int profile : {3, 4}) {
        TestImage data(profile, 932);
        CDlgOwnInfo view(ViewServices{nullptr, data.Context()});
        view.Fill();
        EXPECT_TRUE(view.JapaneseLayout());
        EXPECT_TRUE(Edit(&view, "ownName2Edit")->isVisibleTo(&view));
        EXPECT_TRUE(Edit(&view, "ownTel2Edit")->isVisibleTo(&view));
        // Compared with the limit itself and not with a profile number, so the test holds for
        // either profile.
        EXPECT_EQ(Edit(&view, "ownTel2Edit")->isEnabled(), data.limits().secondPort == 1)
            << profile;
    }
}

// Pasted text that loses characters is told at the field: a number must not change silently.
TEST(OwnInfoViewTest, PastedTextThatLosesCharactersShowsTheHint) {
    TestImage data(4);
    RecordedDocumentFlags flags;
    CDlgOwnInfo view(flags.Services(data.Context()));
    view.Fill();
    // The number loses its hyphens at least, and the name loses the two Japanese characters before
    // ABC.
    struct Case {
        const char* field;
        QString pasted;
    } cases[] = {
        {"ownTel1Edit", QStringLiteral("TEL 03-abc-1234")},
        {"ownNameEdit", QStringLiteral("\u6771\u4eacABC")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QLineEdit* edit = Edit(&view, c.field);
        edit->clear();
        // insert takes the whole text at once, as a paste does.
        edit->insert(c.pasted);
        // One paste gives one hint, however many characters were dropped.
        EXPECT_EQ(edit->property("removedCharsHints").toInt(), 1);
        EXPECT_FALSE(edit->text().isEmpty());
    }
}

TEST(OwnInfoViewTest, ShortIdIsRefusedWithMessage4AndNothingWritten) {
    TestImage data(4);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgOwnInfo view(flags.Services(data.Context(), &messages));
    view.show();
    view.Fill();
    const auto before = data.Item(IMG_OWN_ID);
    // The name is typed correctly and only the ID is short. Comparing both items shows that Apply
    // checks the fields before it writes the first one.
    const auto names = data.Item(IMG_OWN_NAME);
    QTest::keyClicks(Edit(&view, "ownNameEdit"), "ACME");
    Edit(&view, "ownIdEdit")->clear();
    QTest::keyClicks(Edit(&view, "ownIdEdit"), "12");
    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_TRUE(flags.modified);

    EXPECT_EQ(view.Apply(), -1);
    EXPECT_EQ(messages.Codes(), std::vector<int>{4});
    EXPECT_EQ(data.Item(IMG_OWN_ID), before);
    EXPECT_EQ(data.Item(IMG_OWN_NAME), names);
    // The edit mark stays, because the typed text is still not in the image.
    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_EQ(view.focusWidget(), Edit(&view, "ownIdEdit"));

    // Adds to the "12" still in the field, which makes the valid ID 1234.
    QTest::keyClicks(Edit(&view, "ownIdEdit"), "34");
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(flags.viewEdited, 0);
    EXPECT_EQ(data.image().ownId(0).code(), PackCode("1234", 0));
    EXPECT_EQ(data.image().ownName(0).set(), 1u);
}

TEST(OwnInfoViewTest, EmptyIdIsStoredAsCodeZeroAndShownAsZeros) {
    TestImage data(4);
    RecordedDocumentFlags flags;
    CDlgOwnInfo view(flags.Services(data.Context()));
    view.Fill();
    Edit(&view, "ownIdEdit")->clear();
    EXPECT_EQ(view.Apply(), 0);
    // The record counts as set although nothing was typed. An empty ID and the ID 0000 are stored
    // alike, so the next Fill shows zeros.
    EXPECT_EQ(data.image().ownId(0).set(), 1u);
    EXPECT_EQ(data.image().ownId(0).code(), 0);
    // Apply leaves the field as typed; the zeros appear only when the view is filled again.
    EXPECT_EQ(Edit(&view, "ownIdEdit")->text(), "");
    view.Fill();
    EXPECT_EQ(Edit(&view, "ownIdEdit")->text(), "0000");
}

TEST(OwnInfoViewTest, FieldsObeyTheirInputKindsAndLimits) {
    TestImage data(4);
    CDlgOwnInfo view(ViewServices{nullptr, data.Context()});
    view.Fill();
    Edit(&view, "ownIdEdit")->clear();
    // The letters are dropped and do not count towards the limit: 1, 2, 3 and 4 fill the field,
    // and the 5 no longer fits.
    QTest::keyClicks(Edit(&view, "ownIdEdit"), "1a2b345");
    EXPECT_EQ(Edit(&view, "ownIdEdit")->text(), "1234");
    QTest::keyClicks(Edit(&view, "ownTel1Edit"), "03-1 +9");
    // A telephone number keeps digits, blank and plus, but not the hyphen.
    EXPECT_EQ(Edit(&view, "ownTel1Edit")->text(), "031 +9");
    const std::string full(size_t(data.limits().ownNameLen), 'N');
    QTest::keyClicks(Edit(&view, "ownNameEdit"), QString::fromStdString(full));
    // One more character than fits was typed: the field takes ownNameLen less one.
    EXPECT_EQ(Edit(&view, "ownNameEdit")->text().size(), data.limits().ownNameLen - 1);
}

// The English layout offers neither port 2 nor the full-width name: they go back as read, even
// with characters the telephone-number rule would not let anyone type.
TEST(OwnInfoViewTest, EnglishLayoutWritesHiddenFieldsBackAsRead) {
    TestImage data(0);
    RecordedDocumentFlags flags;
    // These accessors refer to the image's bytes, so what is set here is stored at once.
    auto numbers = data.image().ownNumber();
    numbers.setSet2(1);
    PackNumber("*12#", numbers.number2().first(11), 1);
    auto own = data.image().ownName(0);
    own.setSet(1);
    PackName("WIDE", own.name2().first(size_t(data.limits().ownNameLen)), 0, false);
    // The items from here on have nothing to do with the names and numbers on screen. They get
    // recognisable contents so that a stray write would show.
    data.image().item(IMG_REMOTE_SW)[0] = 0xFF;
    data.image().permitNumber2(0).setSet(1);
    PackNumber("88", data.image().permitNumber2(0).number(), 1);
    data.image().permitId(1).setSet(1);
    data.image().permitId(1).setCode(PackCode("0042", 1));
    // Copied after all the preparation and before the view exists.
    const auto ownNumber = data.Item(IMG_OWN_NUMBER);
    const auto remote = data.Item(IMG_REMOTE_SW);
    const auto permits = data.Item(IMG_PERMIT_NUMBER);
    const auto permits2 = data.Item(IMG_PERMIT_NUMBER_2);
    const auto ids = data.Item(IMG_PERMIT_ID);

    CDlgOwnInfo view(flags.Services(data.Context()));
    view.Fill();
    // Changes a visible field of the same record that holds the hidden second name, so Apply has
    // to rewrite one and keep the other.
    QTest::keyClicks(Edit(&view, "ownNameEdit"), "X");
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(data.Item(IMG_OWN_NUMBER), ownNumber);
    EXPECT_EQ(data.Item(IMG_REMOTE_SW), remote);
    EXPECT_EQ(data.Item(IMG_PERMIT_NUMBER), permits);
    EXPECT_EQ(data.Item(IMG_PERMIT_NUMBER_2), permits2);
    EXPECT_EQ(data.Item(IMG_PERMIT_ID), ids);
    // own still points into the image, so it reads the record as Apply left it.
    EXPECT_EQ(UnpackName(own.name2(), 0), "WIDE");
    EXPECT_EQ(UnpackName(own.name(), 0), "X");
}

TEST(OwnInfoViewTest, OnlyTheFullWidthNameSetsTheRecord) {
    // Code page 932 brings the layout in which the second name can be edited.
    TestImage data(4, 932);
    RecordedDocumentFlags flags;
    CDlgOwnInfo view(flags.Services(data.Context()));
    view.Fill();
    Edit(&view, "ownNameEdit")->clear();
    Edit(&view, "ownName2Edit")->setText(QString::fromUtf8("自局"));
    EXPECT_EQ(view.Apply(), 0);
    auto own = data.image().ownName(0);
    // Either name alone is enough to mark the record as set; the first one is empty, its first
    // byte being 0.
    EXPECT_EQ(own.set(), 1u);
    EXPECT_EQ(own.name()[0], 0);
    EXPECT_EQ(ToUnicode(UnpackName(own.name2(), 0)), QString::fromUtf8("自局"));

    Edit(&view, "ownName2Edit")->clear();
    EXPECT_EQ(view.Apply(), 0);
    // With both names empty the mark is removed, unlike the ID, which stays set when it is empty.
    EXPECT_EQ(own.set(), 0u);
}

// Changing the own number keeps the own name's national characters (German row) and the
// double-byte name the English layout does not show, byte for byte.
TEST(OwnInfoViewTest, ChangingTheNumberKeepsTheNamesAsStored) {
    TestImage data(4);
    // Selects the German row of national characters, in which the stored byte 4 stands for ü.
    data.image().setSettingsWord(0, 7);
    auto own = data.image().ownName(0);
    own.setSet(1);
    const uint8_t first[] = {'M', 4, 'l', 'l', 'e', 'r'};
    std::copy(std::begin(first), std::end(first), own.name().begin());
    const uint8_t second[] = {0x81, 0x40, 0x81, 0x5B, 0x83, 0x40};
    std::copy(std::begin(second), std::end(second), own.name2().begin());
    // The image hands out a span over its own bytes, so a copy is needed to have something to
    // compare with after Apply.
    const auto item = [&data] {
        const auto bytes = data.image().item(IMG_OWN_NAME);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    const std::vector<uint8_t> before = item();
    RecordedDocumentFlags flags;
    CDlgOwnInfo view(flags.Services(data.Context()));
    view.Fill();
    EXPECT_EQ(Edit(&view, "ownNameEdit")->text(), QString::fromUtf8("Müller"));
    Edit(&view, "ownTel1Edit")->setFocus();
    // Only the number is edited, yet Apply also handles the names. The first must return as byte 4
    // and not as some other code for the ü shown on screen.
    QTest::keyClicks(Edit(&view, "ownTel1Edit"), "0312");
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(item(), before);
}

TEST(OwnInfoViewTest, FillDoesNotCountAsAnEdit) {
    TestImage data(4);
    RecordedDocumentFlags flags;
    // Set beforehand, so the 0 expected below proves that Fill clears the mark and does not merely
    // leave it alone.
    flags.viewEdited = 1;
    auto own = data.image().ownName(0);
    own.setSet(1);
    // Gives Fill a text to put into the field, as that change of text must not be taken for
    // typing.
    PackName("STATION", own.name().first(size_t(data.limits().ownNameLen)), 0, false);
    CDlgOwnInfo view(flags.Services(data.Context()));
    view.Fill();
    EXPECT_EQ(Edit(&view, "ownNameEdit")->text(), "STATION");
    EXPECT_EQ(flags.viewEdited, 0);
    EXPECT_FALSE(flags.modified);
}

} // namespace
