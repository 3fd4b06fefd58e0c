#include "gui/widgets/LineEditFilter.h"

#include "core/platform/CodePage.h"
#include "gui/widgets/RemovedCharsHint.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

class LineEditFilterTest : public ::testing::Test {
protected:
    void SetUp() override { savedCodePage_ = InterfaceCodePage(); }
    void TearDown() override { SetInterfaceCodePage(savedCodePage_); }

    // Sets the context explicitly, so the result does not depend on the one a filter starts with.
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
    // The keys arrive one by one. The first hyphen would lead the number and is refused; the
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
    // The cursor stands at the end of the filtered text, not at position 4, where the unfiltered
    // text ended.
    EXPECT_EQ(edit_.cursorPosition(), 2);
    EXPECT_EQ(changes, 1); // the listeners see only the filtered text
}

TEST_F(LineEditFilterTest, AttachingFiltersTheTextAlreadyThere) {
    SetInterfaceCodePage(1252);
    edit_.setText(" 0a1B");
    CLineEditFilter* filter = AttachInputFilter(&edit_, InputKind::Hexadecimal);
    UseContext(filter, false);
    // The blank and the small "a" are removed. Small letters are not turned into capitals here.
    EXPECT_EQ(edit_.text(), "01B");
}

TEST_F(LineEditFilterTest, ByteLimitKeepsDoubleByteCharactersWhole) {
    SetInterfaceCodePage(932);
    UseContext(
        AttachInputFilter(&edit_, InputKind::Name, FieldLength::Bytes(4), NameRule::Extended),
        true);
    // Counted in code page 932: "a" takes 1 byte and "あ" 2, which makes 3. "い" would need 5 of the
    // 4 bytes, so the text is cut before it and not inside it.
    edit_.setText(QString::fromUtf8("aあいう"));
    EXPECT_EQ(edit_.text(), QString::fromUtf8("aあ"));
    // One byte is still free, and "b" takes it. The "c" after it finds the field full.
    QTest::keyClicks(&edit_, "b");
    EXPECT_EQ(edit_.text(), QString::fromUtf8("aあb"));
    QTest::keyClicks(&edit_, "c");
    EXPECT_EQ(edit_.text(), QString::fromUtf8("aあb"));
}

// A name field shows the bytes it uses of those the device keeps, and a cut to the limit is
// told at the field like a removal.
TEST_F(LineEditFilterTest, NameFieldsShowTheirByteBudgetAndTellACut) {
    SetInterfaceCodePage(932);
    EnableRemovedCharsHint(&edit_);
    UseContext(
        AttachInputFilter(&edit_, InputKind::Name, FieldLength::Bytes(6), NameRule::Extended),
        true);
    auto* budget = edit_.findChild<QLabel*>("byteBudget");
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->text(), "0/6");
    edit_.insert(QString::fromUtf8("aあ"));
    EXPECT_EQ(budget->text(), "3/6");
    EXPECT_EQ(edit_.property("cutHints").toInt(), 0);
    edit_.setText(QString::fromUtf8("aあいう"));
    EXPECT_EQ(budget->text(), "5/6");
    EXPECT_EQ(edit_.property("cutHints").toInt(), 1);
    // Attached again (a view refills), the field keeps one budget.
    AttachInputFilter(&edit_, InputKind::Name, FieldLength::Bytes(8), NameRule::Extended);
    EXPECT_EQ(edit_.findChildren<QLabel*>("byteBudget").size(), 1);
    EXPECT_EQ(budget->text(), "5/8");
    // Other kinds have none.
    QLineEdit fax;
    AttachInputFilter(&fax, InputKind::FaxNumber, FieldLength::Bytes(8));
    EXPECT_EQ(fax.findChild<QLabel*>("byteBudget"), nullptr);
}

TEST_F(LineEditFilterTest, CharacterLimitAndUnrepresentableCharacters) {
    SetInterfaceCodePage(1252);
    UseContext(
        AttachInputFilter(&edit_, InputKind::Name, FieldLength::Characters(5), NameRule::Extended),
        false);
    // A limit in characters is handed on to the line edit as its own maximum length.
    EXPECT_EQ(edit_.maxLength(), 5);
    // Exactly 5 characters, so the length limit takes none and every loss is due to the character
    // rules.
    edit_.setText(QString::fromUtf8("Aあ€Bé"));
    // Hiragana has no place in the code page; the euro sign (0x80) and e acute (0xE9) do, but
    // a name does not allow them.
    EXPECT_EQ(edit_.text(), QString::fromUtf8("AB"));
}

TEST_F(LineEditFilterTest, OneShotFilterReturnsTheBytes) {
    SetInterfaceCodePage(932);
    edit_.setText(QString::fromUtf8("A≒B"));
    std::string filtered;
    // Filters the field once without attaching anything. The string receives the bytes, and the
    // field itself is changed to match.
    FilterEditText(&edit_, filtered, InputKind::StationName, InputRuleContext{true, true});
    EXPECT_EQ(filtered, "AB");
    EXPECT_EQ(edit_.text(), "AB");
    EXPECT_EQ(edit_.cursorPosition(), 2);
}

TEST_F(LineEditFilterTest, AttachingAgainReplacesTheFilter) {
    SetInterfaceCodePage(1252);
    for (int fill = 0; fill < 3; ++fill)
        AttachInputFilter(&edit_, fill == 2 ? InputKind::Digits : InputKind::Name, {},
                          NameRule::Extended);
    // Counts the children of the edit: the two earlier filters must be gone, not just out of use.
    EXPECT_EQ(edit_.findChildren<CLineEditFilter*>().size(), 1);
    // The filter is installed as the validator of the edit, which is how it sees each change.
    auto* filter = qobject_cast<const CLineEditFilter*>(edit_.validator());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->kind(), InputKind::Digits);
    edit_.setText("1a2");
    EXPECT_EQ(edit_.text(), "12");
}

// A paste that loses characters and a refused keystroke are told at the field; a cut to the
// length limit and a field that did not ask for the hint stay silent.
TEST_F(LineEditFilterTest, RemovedCharactersOfAPasteShowTheHint) {
    SetInterfaceCodePage(1252);
    // The number of hints shown is kept in a dynamic property of the edit; an unset property reads
    // as 0.
    const auto hints = [this] { return edit_.property("removedCharsHints").toInt(); };
    struct Case {
        const char* what;
        bool enabled;
        FieldLength length;
        const char* typed; // typed key by key before the paste
        const char* pasted;
        const char* expected;
        int hintsShown;
    } cases[] = {
        {"paste with letters", true, {}, "", "TEL 03-abc-1234", "03--1234", 1},
        {"clean paste", true, {}, "", "03-1234", "03-1234", 0},
        {"paste cut to the limit", true, FieldLength::Characters(4), "", "031234", "0312", 0},
        {"typed letter", true, {}, "03a", "", "03", 1},
        {"field without the hint", false, {}, "", "TEL 03", "03", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit_.clear();
        // Comes after clear(), because the filter of the previous case is still attached at that
        // point.
        edit_.setProperty("removedCharsHints", 0);
        // The default of QLineEdit. It lifts the limit of 4 that an earlier case leaves on the
        // shared edit.
        edit_.setMaxLength(32767);
        EnableRemovedCharsHint(&edit_, c.enabled);
        UseContext(AttachInputFilter(&edit_, InputKind::FaxNumber, c.length), false);
        QTest::keyClicks(&edit_, c.typed);
        // insert() puts the whole text in at the cursor, as a paste does. "TEL 03-abc-1234" loses
        // its letters and the blank but keeps both hyphens, and the many lost characters give one
        // hint.
        if (*c.pasted)
            edit_.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit_.text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(hints(), c.hintsShown);
    }
}
