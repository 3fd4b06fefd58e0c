// The compare-before-send window names fields and values as the screens do, in English and in
// Japanese; the tool's identifiers never reach the window.
#include "gui/link/CDlgSendCompare.h"
#include "gui/widgets/InterfaceTranslation.h"

#include "core/book/DemoBook.h"
#include "core/document/ImageDiff.h"
#include "core/platform/CodePage.h"
#include "core/records/NetfaxRecord.h"
#include "core/records/OwnInfoRecord.h"

#include "support/ImageFileFixtures.h"

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// The interface code page and the installed translation are shared by the whole process, so each
// test's changes are undone before the next one runs.
class SendCompare : public ::testing::Test {
protected:
    void SetUp() override { saved_ = InterfaceCodePage(); }
    void TearDown() override {
        RemoveInterfaceTranslation(*qApp);
        SetInterfaceCodePage(saved_);
    }
    // A failed ASSERT leaves only this helper, so the calling test still goes on and its Japanese
    // texts then fail as well.
    static void UseJapanese() {
        SetInterfaceCodePage(932);
        ASSERT_EQ(InstallInterfaceTranslation(*qApp), 2);
    }

private:
    int saved_ = 0;
};

// A field with a value on both sides; an empty string is a value too and is shown as "".
FieldDiff Change(const char* field, const char* before, const char* after) {
    FieldDiff f;
    f.field = field;
    f.before = before;
    f.after = after;
    return f;
}

// A list field has no before and after, only the entries removed and added.
FieldDiff Members(std::vector<std::string> removed, std::vector<std::string> added) {
    FieldDiff f;
    f.field = "members";
    f.removed = std::move(removed);
    f.added = std::move(added);
    return f;
}

// Carries no values at all, just the mark, so the line can only say that the field changed.
FieldDiff Secret(const char* field) {
    FieldDiff f;
    f.field = field;
    f.secret = true;
    return f;
}

// One field change with the line expected in each language. The texts are UTF-8 and are converted
// when compared.
struct LineCase {
    FieldDiff field;
    const char* english;
    const char* japanese;
};

// Known codes become the screens' words, and a code without a word, such as mode 9, stays a
// number. "program 1" loses its number while "program 3" keeps it. Dial numbers are filled to four
// digits, 5 to 0005 and 12 to 0012, but fax numbers stay as written. Removed members come before
// added ones. An unknown field such as mystery keeps its own name, with its values in quotes.
const LineCase kLines[] = {
    {Change("dialMode", "0", "1"), "Mode: Normal \u2192 Encry.", "モード: 通常 \u2192 暗号"},
    {Change("dialMode", "2", "9"), "Mode: Subad. \u2192 9", "モード: Fコード \u2192 9"},
    {Change("kind", "one-touch", "group"), "Kind: One-Touch \u2192 Group",
     "種類: ワンタッチ \u2192 グループ"},
    {Change("kind", "program 1", "program 3"), "Kind: Program \u2192 Program 3",
     "種類: プログラム \u2192 プログラム3"},
    {Change("faxNumber", "0311", ""), "Fax number: \"0311\" \u2192 \"\"",
     "FAX番号: \"0311\" \u2192 \"\""},
    {Change("speed", "0", "2"), "TX start speed: 33.6kbps \u2192 9600bps",
     "送信開始速度: 33.6kbps \u2192 9600bps"},
    {Change("printOnRx", "0", "1"), "Print on RX: OFF \u2192 ON", "受信印刷: OFF \u2192 ON"},
    {Change("fileType", "1", "0"), "File type: PDF \u2192 TIFF", "ファイル形式: PDF \u2192 TIFF"},
    {Change("permitId3", "A", "B"), "Permitted ID 3: \"A\" \u2192 \"B\"",
     "許可ID3: \"A\" \u2192 \"B\""},
    {Members({"dial 5"}, {"fax 0312", "abbr 12", "fax 03 sub 99"}),
     "Destination list: removed Dial 0005, added fax 0312, added Abbreviated dial 0012, "
     "added fax 03 subaddress 99",
     "宛先一覧: ダイヤル0005を削除、FAX番号0312を追加、"
     "短縮ダイヤル0012を追加、FAX番号03(Fコード99)を追加"},
    {Secret("password"), "Password: changed", "パスワード: 変更あり"},
    {Change("mystery", "1", "2"), "mystery: \"1\" \u2192 \"2\"", "mystery: \"1\" \u2192 \"2\""},
};

// English goes first, while no translation is installed; UseJapanese then switches the whole
// process, and TearDown switches it back.
TEST_F(SendCompare, FieldLinesInBothLanguages) {
    SetInterfaceCodePage(1252);
    for (const LineCase& c : kLines)
        EXPECT_EQ(CDlgSendCompare::FieldLine(c.field, 1252), QString::fromUtf8(c.english));
    UseJapanese();
    for (const LineCase& c : kLines)
        EXPECT_EQ(CDlgSendCompare::FieldLine(c.field, 932), QString::fromUtf8(c.japanese));
}

// The same field has two titles, chosen by the style passed last. Its values are shown as bare
// numbers, without quotes.
TEST_F(SendCompare, SearchCharacterFollowsTheDeviceStyle) {
    SetInterfaceCodePage(1252);
    EXPECT_EQ(CDlgSendCompare::FieldTitle("searchChar", {true, 0}), "Search character");
    EXPECT_EQ(CDlgSendCompare::FieldTitle("searchChar", {false, 1}), "Tag");
    EXPECT_EQ(CDlgSendCompare::FieldLine(Change("searchChar", "0", "3"), 1252, {false, 1}),
              QString::fromUtf8("Tag: 0 \u2192 3"));
}

// Every field a compare of two differing books reports has a title of its own.
TEST_F(SendCompare, EveryComparedFieldHasATitle) {
    ProfileImage first{3};
    ProfileImage second{3};
    SeedDemoBook(first.image, false);
    SeedDemoBook(second.image, true);
    OwnInfoRecord own;
    // The record is filled from the image first, so that storing it changes just the three fields
    // set below.
    ShowOwnInfo(second.image, own);
    own.name = "Other";
    own.number1 = "0399990000";
    own.ownId = "9";
    StoreOwnInfo(own, second.image);
    NetfaxRecord netfax;
    ShowNetfax(second.image, netfax);
    netfax.txFileName = "SCAN";
    netfax.host = "127.0.0.2";
    netfax.password = "other";
    StoreNetfax(netfax, second.image, true);
    // Sets each of the four words to 1 where the first image has 0, and to 0 where it has anything
    // else, so they differ whatever the demo data holds.
    for (size_t word = 1; word <= 4; ++word)
        second.image.setNetworkWord(word, first.image.networkWord(word) == 0 ? 1 : 0);
    const ImageDiff diff = CompareImages(first.image, second.image);
    int fields = 0;
    for (const EntryDiff& e : diff.entries)
        for (const FieldDiff& f : e.fields) {
            ++fields;
            // EXPECT rather than ASSERT, so one run names every field that lacks a title.
            EXPECT_FALSE(CDlgSendCompare::FieldTitle(f.field).isEmpty()) << f.field;
        }
    // Without a minimum, a compare that found no differences would pass the loop above unchecked.
    EXPECT_GE(fields, 10);

    // The window lists them under the screens' list names.
    UseJapanese();
    // Built only after the Japanese translation is in place, as its headings are expected in that
    // language.
    CDlgSendCompare dialog(diff, false, true, 932, {});
    auto* tree = dialog.findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->headerItem()->text(2), QString::fromUtf8("宛先名"));
    // Stops here when the tree is empty, since the lines below use its first row.
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QString::fromUtf8("短縮ダイヤル"));
    EXPECT_EQ(tree->topLevelItem(0)->text(1).size(), 4); // numbered as the list numbers it
}

} // namespace
