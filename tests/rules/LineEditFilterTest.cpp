/*
 * Checks the input filter of a line edit against typed keys, text set by the program, text present
 * before attaching, and length limits in bytes or characters. Each test sets the interface code
 * page first, attaches a filter of one input kind to the edit and then compares the text that
 * remains. The code page is shared by the whole process, so the fixture saves and restores it
 * around each test. A QApplication must exist before the fixture is built, because it holds a
 * widget.
 */
#include "rules/LineEditFilter.h"

#include "platform/CodePage.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

class LineEditFilterTest : public testing::Test {
protected:
    void SetUp() override { savedCodePage_ = InterfaceCodePage(); }
    void TearDown() override { SetInterfaceCodePage(savedCodePage_); }

    // The context comes after attaching because it is set on the filter that AttachInputFilter
    // returns.
    static void UseContext(CLineEditFilter* filter, bool japanese, bool flag46_4 = true) {
        filter->setContext(InputRuleContext{japanese, flag46_4});
    }

    int savedCodePage_ = 0;
    QLineEdit edit_;
};

} // namespace

TEST_F(LineEditFilterTest, TypedLeadingHyphenIsDropped) {
    SetInterfaceCodePage(1252);
    UseContext(AttachInputFilter(&edit_, InputKind::FaxNumber), false);
    // The keys arrive one at a time: the first hyphen meets an empty field and is refused, the
    // second follows digits and stays.
    QTest::keyClicks(&edit_, "-12-3");
    EXPECT_EQ(edit_.text(), "12-3");
}

TEST_F(LineEditFilterTest, PastedTextLosesEveryBadCharacter) {
    SetInterfaceCodePage(1252);
    UseContext(AttachInputFilter(&edit_, InputKind::Digits), false);
    int changes = 0;
    QObject::connect(&edit_, &QLineEdit::textChanged, [&] { ++changes; });
    edit_.setText("1a2b");
    EXPECT_EQ(edit_.text(), "12");
    // The cursor stands at the end of the filtered text, not at 4, the length of the text passed
    // in.
    EXPECT_EQ(edit_.cursorPosition(), 2);
    EXPECT_EQ(changes, 1); // the listeners see only the filtered text
}

TEST_F(LineEditFilterTest, AttachingFiltersTheTextAlreadyThere) {
    SetInterfaceCodePage(1252);
    edit_.setText(" 0a1B");
    CLineEditFilter* filter = AttachInputFilter(&edit_, InputKind::Hexadecimal);
    UseContext(filter, false);
    // The space and the lowercase a are dropped while B stays, so lowercase digits are not turned
    // into uppercase ones.
    EXPECT_EQ(edit_.text(), "01B");
}

TEST_F(LineEditFilterTest, ByteLimitKeepsDoubleByteCharactersWhole) {
    SetInterfaceCodePage(932);
    UseContext(AttachInputFilter(&edit_, InputKind::Name, FieldLength::Bytes(4)), true);
    edit_.setText(QString::fromUtf8("aあいう"));
    // With 4 bytes, a and the first kana take 3. The next kana would need bytes 4 and 5, so it is
    // left out whole, and the free byte still accepts the b typed below.
    EXPECT_EQ(edit_.text(), QString::fromUtf8("aあ"));
    QTest::keyClicks(&edit_, "b");
    EXPECT_EQ(edit_.text(), QString::fromUtf8("aあb"));
    QTest::keyClicks(&edit_, "c");
    EXPECT_EQ(edit_.text(), QString::fromUtf8("aあb"));
}

TEST_F(LineEditFilterTest, CharacterLimitAndUnrepresentableCharacters) {
    SetInterfaceCodePage(1252);
    UseContext(AttachInputFilter(&edit_, InputKind::Name, FieldLength::Characters(5)), false);
    EXPECT_EQ(edit_.maxLength(), 5);
    // The text has exactly five characters, so the length limit cuts nothing and the result shows
    // the character rules alone.
    edit_.setText(QString::fromUtf8("Aあ€Bé"));
    // Hiragana has no place in the code page; the euro sign (0x80) and e acute (0xE9) do, but
    // a name does not allow them.
    EXPECT_EQ(edit_.text(), QString::fromUtf8("AB"));
}

TEST_F(LineEditFilterTest, OneShotFilterReturnsTheBytes) {
    SetInterfaceCodePage(932);
    edit_.setText(QString::fromUtf8("A≒B"));
    std::string filtered;
    // Filters once without AttachInputFilter and hands back the bytes as well as changing the
    // edit. The dropped sign exists in code page 932, so it is the input kind that rejects it.
    FilterEditText(&edit_, filtered, InputKind::StationName);
    EXPECT_EQ(filtered, "AB");
    EXPECT_EQ(edit_.text(), "AB");
    EXPECT_EQ(edit_.cursorPosition(), 2);
}

TEST_F(LineEditFilterTest, AttachingAgainReplacesTheFilter) {
    SetInterfaceCodePage(1252);
    for (int fill = 0; fill < 3; ++fill)
        AttachInputFilter(&edit_, fill == 2 ? InputKind::Digits : InputKind::Name);
    // Counted without returning to the event loop, so a replaced filter that was merely scheduled
    // with deleteLater would still be found here.
    EXPECT_EQ(edit_.findChildren<CLineEditFilter*>().size(), 1);
    auto* filter = qobject_cast<const CLineEditFilter*>(edit_.validator());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->kind(), InputKind::Digits);
    edit_.setText("1a2");
    EXPECT_EQ(edit_.text(), "12");
}
