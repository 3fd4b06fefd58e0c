#include "gui/views/own/CDlgOwnInfo.h"

#include "core/rules/FieldEncoding.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::GlobalImage;

namespace {

QLineEdit* Edit(QWidget* view, const char* name) {
    auto* edit = view->findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

TEST(OwnInfoViewTest, EnglishLayoutShowsOnePortAndOneName) {
    GlobalImage global(4);
    CDlgOwnInfo view(ViewServices{});
    view.Fill();
    EXPECT_FALSE(view.JapaneseLayout());
    EXPECT_TRUE(Edit(&view, "ownNameEdit")->isVisibleTo(&view));
    EXPECT_FALSE(Edit(&view, "ownName2Edit")->isVisibleTo(&view));
    EXPECT_FALSE(Edit(&view, "ownTel2Edit")->isVisibleTo(&view));
    EXPECT_TRUE(Edit(&view, "ownIdEdit")->isVisibleTo(&view));
}

TEST(OwnInfoViewTest, JapaneseLayoutEnablesPort2WithASecondPort) {
    for (int profile : {3, 4}) {
        GlobalImage global(profile, 932);
        CDlgOwnInfo view(ViewServices{});
        view.Fill();
        EXPECT_TRUE(view.JapaneseLayout());
        EXPECT_TRUE(Edit(&view, "ownName2Edit")->isVisibleTo(&view));
        EXPECT_TRUE(Edit(&view, "ownTel2Edit")->isVisibleTo(&view));
        EXPECT_EQ(Edit(&view, "ownTel2Edit")->isEnabled(), Limits().secondPort == 1) << profile;
    }
}

// Pasted text that loses characters is told at the field: a number must not change silently.
TEST(OwnInfoViewTest, PastedTextThatLosesCharactersShowsTheHint) {
    GlobalImage global(4);
    RecordedDocumentFlags flags;
    CDlgOwnInfo view(flags.Services());
    view.Fill();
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
        edit->insert(c.pasted);
        EXPECT_EQ(edit->property("removedCharsHints").toInt(), 1);
        EXPECT_FALSE(edit->text().isEmpty());
    }
}

TEST(OwnInfoViewTest, ShortIdIsRefusedWithMessage4AndNothingWritten) {
    GlobalImage global(4);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgOwnInfo view(flags.Services(&messages));
    view.show();
    view.Fill();
    const auto before = global.Item(IMG_OWN_ID);
    const auto names = global.Item(IMG_OWN_NAME);
    QTest::keyClicks(Edit(&view, "ownNameEdit"), "ACME");
    Edit(&view, "ownIdEdit")->clear();
    QTest::keyClicks(Edit(&view, "ownIdEdit"), "12");
    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_TRUE(flags.modified);

    EXPECT_EQ(view.Apply(), -1);
    EXPECT_EQ(messages.Codes(), std::vector<int>{4});
    EXPECT_EQ(global.Item(IMG_OWN_ID), before);
    EXPECT_EQ(global.Item(IMG_OWN_NAME), names);
    EXPECT_EQ(flags.viewEdited, 1);
    EXPECT_EQ(view.focusWidget(), Edit(&view, "ownIdEdit"));

    QTest::keyClicks(Edit(&view, "ownIdEdit"), "34");
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(flags.viewEdited, 0);
    EXPECT_EQ(Image().ownId(0).code(), PackCode("1234", 0));
    EXPECT_EQ(Image().ownName(0).set(), 1u);
}

TEST(OwnInfoViewTest, EmptyIdIsStoredAsCodeZeroAndShownAsZeros) {
    GlobalImage global(4);
    RecordedDocumentFlags flags;
    CDlgOwnInfo view(flags.Services());
    view.Fill();
    Edit(&view, "ownIdEdit")->clear();
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(Image().ownId(0).set(), 1u);
    EXPECT_EQ(Image().ownId(0).code(), 0);
    EXPECT_EQ(Edit(&view, "ownIdEdit")->text(), "");
    view.Fill();
    EXPECT_EQ(Edit(&view, "ownIdEdit")->text(), "0000");
}

TEST(OwnInfoViewTest, FieldsObeyTheirInputKindsAndLimits) {
    GlobalImage global(4);
    CDlgOwnInfo view(ViewServices{});
    view.Fill();
    Edit(&view, "ownIdEdit")->clear();
    QTest::keyClicks(Edit(&view, "ownIdEdit"), "1a2b345");
    EXPECT_EQ(Edit(&view, "ownIdEdit")->text(), "1234");
    QTest::keyClicks(Edit(&view, "ownTel1Edit"), "03-1 +9");
    EXPECT_EQ(Edit(&view, "ownTel1Edit")->text(), "031 +9");
    const std::string full(size_t(Limits().ownNameLen), 'N');
    QTest::keyClicks(Edit(&view, "ownNameEdit"), QString::fromStdString(full));
    EXPECT_EQ(Edit(&view, "ownNameEdit")->text().size(), Limits().ownNameLen - 1);
}

// The English layout offers neither port 2 nor the full-width name: they go back as read, even
// with characters the telephone-number rule would not let anyone type.
TEST(OwnInfoViewTest, EnglishLayoutWritesHiddenFieldsBackAsRead) {
    GlobalImage global(0);
    RecordedDocumentFlags flags;
    auto numbers = Image().ownNumber();
    numbers.setSet2(1);
    PackNumber("*12#", numbers.number2().first(11), 1);
    auto own = Image().ownName(0);
    own.setSet(1);
    PackName("WIDE", own.name2().first(size_t(Limits().ownNameLen)), 0, false);
    Image().item(IMG_REMOTE_SW)[0] = 0xFF;
    Image().permitNumber2(0).setSet(1);
    PackNumber("88", Image().permitNumber2(0).number(), 1);
    Image().permitId(1).setSet(1);
    Image().permitId(1).setCode(PackCode("0042", 1));
    const auto ownNumber = global.Item(IMG_OWN_NUMBER);
    const auto remote = global.Item(IMG_REMOTE_SW);
    const auto permits = global.Item(IMG_PERMIT_NUMBER);
    const auto permits2 = global.Item(IMG_PERMIT_NUMBER_2);
    const auto ids = global.Item(IMG_PERMIT_ID);

    CDlgOwnInfo view(flags.Services());
    view.Fill();
    QTest::keyClicks(Edit(&view, "ownNameEdit"), "X");
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(global.Item(IMG_OWN_NUMBER), ownNumber);
    EXPECT_EQ(global.Item(IMG_REMOTE_SW), remote);
    EXPECT_EQ(global.Item(IMG_PERMIT_NUMBER), permits);
    EXPECT_EQ(global.Item(IMG_PERMIT_NUMBER_2), permits2);
    EXPECT_EQ(global.Item(IMG_PERMIT_ID), ids);
    EXPECT_EQ(UnpackName(own.name2(), 0), "WIDE");
    EXPECT_EQ(UnpackName(own.name(), 0), "X");
}

TEST(OwnInfoViewTest, OnlyTheFullWidthNameSetsTheRecord) {
    GlobalImage global(4, 932);
    RecordedDocumentFlags flags;
    CDlgOwnInfo view(flags.Services());
    view.Fill();
    Edit(&view, "ownNameEdit")->clear();
    Edit(&view, "ownName2Edit")->setText(QString::fromUtf8("自局"));
    EXPECT_EQ(view.Apply(), 0);
    auto own = Image().ownName(0);
    EXPECT_EQ(own.set(), 1u);
    EXPECT_EQ(own.name()[0], 0);
    EXPECT_EQ(ToUnicode(UnpackName(own.name2(), 0)), QString::fromUtf8("自局"));

    Edit(&view, "ownName2Edit")->clear();
    EXPECT_EQ(view.Apply(), 0);
    EXPECT_EQ(own.set(), 0u);
}

TEST(OwnInfoViewTest, FillDoesNotCountAsAnEdit) {
    GlobalImage global(4);
    RecordedDocumentFlags flags;
    flags.viewEdited = 1;
    auto own = Image().ownName(0);
    own.setSet(1);
    PackName("STATION", own.name().first(size_t(Limits().ownNameLen)), 0, false);
    CDlgOwnInfo view(flags.Services());
    view.Fill();
    EXPECT_EQ(Edit(&view, "ownNameEdit")->text(), "STATION");
    EXPECT_EQ(flags.viewEdited, 0);
    EXPECT_FALSE(flags.modified);
}

} // namespace
