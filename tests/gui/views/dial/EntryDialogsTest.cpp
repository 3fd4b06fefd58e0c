/*
 * Tests the dialogs in which a single dial entry is made or changed: the entry dialog itself, its
 * detail and search-character dialogs, and the choosers for a free number and a dial type. Most
 * tests build a dialog directly, fill its fields, call accept and read the result back from the
 * dialog. A refused accept shows up as a message code in the recording presenter, with the dialog
 * still open. The last test goes the whole way, from typed text through the book to the packed
 * bytes in the image.
 */
#include "gui/views/common/CDlgDialDetail.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/common/CDlgSearchChar.h"
#include "gui/views/dial/CDlgNewDial.h"
#include "gui/views/dial/CDlgSelectNo.h"

#include "core/book/EntryChecks.h"
#include "core/image/ItemIds.h"
#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"

#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"
#include "support/ViewTestWidgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::LocalImage;
using dialmap::testing::WhenShown;

namespace {

// Replaces the content of a field by single key presses, so the field's input filter sees each
// character as it would from a user. Typing "03+1" into the fax field, for example, leaves "031".
void Type(QWidget* dialog, const char* edit, const QString& text) {
    auto* e = Child<QLineEdit>(dialog, edit);
    e->clear();
    QTest::keyClicks(e, text);
}

// An entry dialog on a fresh abbreviated entry 0001 with 0003 registered, in the interface
// language of the code page.
class EntryDialogTest : public ::testing::Test {
protected:
    // The interface code page is shared by the whole process. It is saved here and put back in
    // TearDown, so a test that switches to 932 does not affect the tests after it.
    void SetUp() override { saved_ = InterfaceCodePage(); }
    void TearDown() override { SetInterfaceCodePage(saved_); }

    // Builds and shows a dialog that the caller owns. The code page is set before the dialog is
    // constructed, and showing it matters because the tests check visibility and focus.
    std::unique_ptr<CDlgDialEntry> Open(int codePage, SearchCharStyle style,
                                        DialEntryFields fields = {}) {
        SetInterfaceCodePage(codePage);
        EntryDialogContext context;
        // Index and entry number are the same here: places 0 to 199 exist and only 3 is taken.
        // That makes 0003 a duplicate and 0200 the first number past the end.
        context.registered.assign(200, 0);
        context.registered[3] = 1;
        if (fields.number.empty())
            fields.number = "0001";
        CDlgDialEntry::Display display{codePage == 932, style, 20, 32};
        auto dialog = std::make_unique<CDlgDialEntry>(context, fields, display, &messages_);
        dialog->show();
        return dialog;
    }

    // Belongs to the fixture, so it outlives the dialogs that the tests hold as local variables
    // and that get a pointer to it.
    RecordingPresenter messages_;
    int saved_ = 0;
};

TEST_F(EntryDialogTest, RefusalsShowTheMessageAndFocusTheField) {
    // A message of 0 marks input that must be accepted. A null rule means that the message must
    // have no second line.
    struct Case {
        const char* number;
        const char* fax;
        int message;
        const char* focus;
        const char* rule; // the line after the message that names the field and its rule
    } cases[] = {
        {"0200", "123", 4, "numberEdit", "The number must be 0000 to "},
        {"0003", "123", 29, "numberEdit", nullptr},
        {"0002", "", 4, "faxEdit", "The fax number is empty."},
        {"0002", "12-3#", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The presenter keeps collecting, so without this the codes of earlier cases would still
        // be in the list.
        messages_.Clear();
        auto dialog = Open(1252, {});
        Type(dialog.get(), "numberEdit", QString::fromLatin1(c.number));
        Type(dialog.get(), "faxEdit", QString::fromLatin1(c.fax));
        dialog->accept();
        if (c.message == 0) {
            EXPECT_TRUE(messages_.Empty());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(dialog->fields().number, c.number);
            continue;
        }
        EXPECT_EQ(messages_.Codes(), std::vector<int>{c.message});
        const std::string& text = messages_.Last().text;
        if (c.rule)
            EXPECT_NE(text.find("\n" + std::string(c.rule)), std::string::npos) << text;
        else
            EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        // After a refusal the dialog stays open with the focus on the field at fault and its whole
        // text selected, so the next key typed replaces the wrong value.
        EXPECT_TRUE(dialog->isVisible());
        auto* focus = Child<QLineEdit>(dialog.get(), c.focus);
        EXPECT_EQ(dialog->focusWidget(), focus);
        EXPECT_EQ(focus->selectedText(), focus->text());
    }
}

TEST_F(EntryDialogTest, PastedFaxNumberLosesLettersWithAHint) {
    auto dialog = Open(1252, {});
    auto* fax = Child<QLineEdit>(dialog.get(), "faxEdit");
    // Inserting the text in one go acts like a paste. The letters and the blank are dropped and
    // both hyphens stay, which gives "03--1234". The hint is counted once for the paste, not once
    // per removed character.
    fax->insert(QStringLiteral("TEL 03-abc-1234"));
    EXPECT_EQ(fax->text(), QStringLiteral("03--1234"));
    EXPECT_EQ(fax->property("removedCharsHints").toInt(), 1);
}

TEST_F(EntryDialogTest, HiddenListsKeepTheEntrysValues) {
    DialEntryFields fields;
    fields.number = "0001";
    fields.name = "Kanto";
    fields.faxNumber = "123";
    fields.speed = 5;       // outside the list
    fields.searchChar = 60; // the English interface has no search-character row
    auto dialog = Open(1252, {true, 0}, fields);
    EXPECT_FALSE(Child<QComboBox>(dialog.get(), "tagCombo")->isVisible());
    dialog->accept();
    // The speed list has no item for 5 and the search character has no visible row. Both values
    // must come back from the stored entry and not from what the widgets show.
    EXPECT_EQ(dialog->fields().speed, 5);
    EXPECT_EQ(dialog->fields().searchChar, 60);
}

// A stored name with national characters and a stored fax number with a "+" are shown and
// returned as they are, although neither could be typed; an edit of the field filters it again.
TEST_F(EntryDialogTest, StoredValuesTheFilterWouldRefuseStayUntilEdited) {
    DialEntryFields fields;
    fields.number = "0001";
    // These are code page 1252 bytes: FC is ü and C4 is Ä. The field shows them as Unicode, and
    // accept must return the same bytes.
    fields.name = "M\xFCller \xC4rzte";
    fields.faxNumber = "03-1234+5678";
    auto dialog = Open(1252, {}, fields);
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "nameEdit")->text(),
              QString::fromUtf8("Müller Ärzte"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "faxEdit")->text(), QStringLiteral("03-1234+5678"));
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->fields().name, fields.name);
    EXPECT_EQ(dialog->fields().faxNumber, fields.faxNumber);

    // A second dialog starts from the same stored values. Once the field is typed into, the filter
    // applies and the "+" is lost.
    auto edited = Open(1252, {}, fields);
    Type(edited.get(), "faxEdit", QStringLiteral("03+1"));
    EXPECT_EQ(Child<QLineEdit>(edited.get(), "faxEdit")->text(), QStringLiteral("031"));
}

TEST_F(EntryDialogTest, FirstNameGivesTheSearchCharacterInBothStyles) {
    // In character mode the name "abc" shows a full-width Ａ in a text field and stores the
    // first-letter value. In tag mode it selects the alphanumeric tag in a list and stores 9.
    struct Case {
        SearchCharStyle style;
        const char* widget;
        QString shown;
        int32_t stored;
    } cases[] = {
        {{true, 0}, "searchCharText", QString::fromUtf8("Ａ"), kSearchCharFirstLetter},
        {{false, 0}, "tagCombo", QString::fromUtf8("英数"), 9},
    };
    for (const Case& c : cases) {
        auto dialog = Open(932, c.style);
        Type(dialog.get(), "nameEdit", QStringLiteral("abc"));
        Type(dialog.get(), "faxEdit", QStringLiteral("1"));
        if (c.style.searchCharMode)
            EXPECT_EQ(Child<QLineEdit>(dialog.get(), c.widget)->text(), c.shown);
        else
            EXPECT_EQ(Child<QComboBox>(dialog.get(), c.widget)->currentText(), c.shown);
        // Only the first name chooses; a later change of the name keeps the choice.
        QTest::keyClicks(Child<QLineEdit>(dialog.get(), "nameEdit"), QStringLiteral("zz"));
        dialog->accept();
        EXPECT_EQ(dialog->fields().searchChar, c.stored);
    }
}

// What an input method sends while the user types a name in kana and converts it: the
// composition step by step, then the commit of the chosen text.
void Compose(QLineEdit* edit, const std::vector<const char*>& preedits, const char* commit) {
    for (const char* preedit : preedits) {
        // A step with preedit text only changes the composition shown in the field; the text of
        // the field itself does not change yet.
        QInputMethodEvent step(QString::fromUtf8(preedit), {});
        QCoreApplication::sendEvent(edit, &step);
    }
    // An event without preedit text ends the composition, and its commit string is what goes into
    // the field.
    QInputMethodEvent done;
    done.setCommitString(QString::fromUtf8(commit));
    QCoreApplication::sendEvent(edit, &done);
}

TEST_F(EntryDialogTest, SearchCharacterComesFromTheKanaReadingNotTheKanji) {
    // The reading is the last kana text seen before the conversion. In the first case さとう comes
    // just before 佐藤, so さ decides. In the second, changing from 川 to 河 must not disturb かわ.
    // Without any composition the committed text itself is used.
    struct Case {
        const char* name;
        std::vector<const char*> preedits;
        const char* commit;
        const char* from; // the text whose first character gives the search character
    } cases[] = {
        {"converted", {"s", "さ", "さt", "さと", "さとう", "佐藤"}, "佐藤", "さとう"},
        {"candidate changed", {"か", "かわ", "川", "河"}, "河", "かわ"},
        {"kana kept", {"ま", "まる"}, "まる", "まる"},
        {"no reading shown", {}, "abc", "abc"},
    };
    for (const bool searchCharMode : {true, false}) {
        const SearchCharStyle style{searchCharMode, 0};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (searchCharMode ? " / character" : " / tag"));
            auto dialog = Open(932, style);
            auto* name = Child<QLineEdit>(dialog.get(), "nameEdit");
            Compose(name, c.preedits, c.commit);
            EXPECT_EQ(name->text(), QString::fromUtf8(c.commit));
            Type(dialog.get(), "faxEdit", QStringLiteral("1"));
            dialog->accept();
            ASSERT_EQ(dialog->result(), QDialog::Accepted);
            // The expected value comes from the same rule the program has for choosing a
            // character, applied to the kana in code page 932. The test is thus about which text
            // is used, not about the table behind it.
            EXPECT_EQ(dialog->fields().searchChar,
                      AutoSearchChar(FromUnicode(QString::fromUtf8(c.from), 932), true, style));
        }
    }
}

TEST_F(EntryDialogTest, DetailRefusalFocusesTheDetailButton) {
    DialEntryFields fields;
    // The fax number is valid and Open fills in the number, so the detail values are the only
    // thing left to refuse.
    fields.faxNumber = "1";
    fields.detail = {1, "21", "0012", "", ""};
    auto dialog = Open(1252, {}, fields);
    dialog->accept();
    EXPECT_EQ(messages_.Codes(), std::vector<int>{4});
    // The values at fault are edited in another dialog, so the focus goes to the button that opens
    // it.
    EXPECT_EQ(dialog->focusWidget(), Child<QPushButton>(dialog.get(), "detailButton"));
}

TEST_F(EntryDialogTest, DetailDialogEnablesByModeAndEmptiesTheOtherStrings) {
    SetInterfaceCodePage(1252);
    // Starts in mode 2 with both encryption strings filled, although that mode enables the
    // sub-address and not the key.
    CDlgDialDetail detail(CDlgDialDetail::kAbbrDialogId, {2, "", "", "1234", "99"}, {1, 20},
                          &messages_);
    detail.show();
    auto* subAddress = Child<QLineEdit>(&detail, "subAddressEdit");
    auto* key = Child<QLineEdit>(&detail, "encKeyEdit");
    auto* keyButton = Child<QPushButton>(&detail, "encKeyButton");
    EXPECT_TRUE(subAddress->isEnabled());
    EXPECT_FALSE(key->isEnabled());

    Child<QRadioButton>(&detail, "encryptionRadio")->click();
    EXPECT_FALSE(subAddress->isEnabled());
    EXPECT_TRUE(key->isEnabled());
    EXPECT_FALSE(keyButton->isEnabled()); // no key chooser yet
    // Setting a chooser enables the key button at once, without another change of mode. A click
    // then puts the string that the chooser returns into the key field.
    detail.setKeyChooser([](QWidget*, const std::string&) { return std::string("07"); });
    EXPECT_TRUE(keyButton->isEnabled());
    keyButton->click();
    EXPECT_EQ(key->text(), QStringLiteral("07"));

    // One digit is refused here although the entry dialog would take it.
    Type(&detail, "encKeyEdit", QStringLiteral("5"));
    Type(&detail, "encBoxEdit", QStringLiteral("0012"));
    detail.accept();
    EXPECT_EQ(messages_.Codes(), std::vector<int>{4});
    EXPECT_EQ(detail.focusWidget(), key);

    // In normal mode the one-digit key that was just refused no longer matters: accept succeeds,
    // and the detail comes back as mode 0 with all four strings empty.
    Child<QRadioButton>(&detail, "normalRadio")->click();
    detail.accept();
    EXPECT_EQ(detail.result(), QDialog::Accepted);
    EXPECT_EQ(detail.detail(), (DialDetail{0, "", "", "", ""}));
}

TEST(SearchCharPickerTest, PagesAndChosenIndexes) {
    CDlgSearchChar letters(50);
    EXPECT_EQ(letters.page(), CDlgSearchChar::LettersPage);
    // Accepting without a click returns the index the dialog was opened with.
    letters.accept();
    EXPECT_EQ(letters.index(), 50);

    // The pairs pin down page limits: 0 and 46 are on the kana page, 73 and 112 on the symbols
    // page, and 113 goes back to kana. Index 50 above is on the letters page.
    for (const auto& [index, page] : {std::pair{0, CDlgSearchChar::KanaPage},
                                      {46, CDlgSearchChar::KanaPage},
                                      {73, CDlgSearchChar::SymbolsPage},
                                      {112, CDlgSearchChar::SymbolsPage},
                                      {113, CDlgSearchChar::KanaPage}})
        EXPECT_EQ(CDlgSearchChar::PageOf(index), page) << index;

    CDlgSearchChar kana(0);
    kana.show();
    QPushButton* yu = kana.button(37);
    ASSERT_NE(yu, nullptr);
    EXPECT_EQ(yu->text(), QString::fromUtf8("ゆ"));
    // One click both chooses the character and closes the dialog, with no OK needed.
    QTest::mouseClick(yu, Qt::LeftButton);
    EXPECT_EQ(kana.result(), QDialog::Accepted);
    EXPECT_EQ(kana.index(), 37);
    // Every table entry but the empty one has a button.
    for (int i = 1; i < kSearchCharCount; ++i)
        EXPECT_NE(kana.button(i), nullptr) << i;
}

TEST(SelectNoDialogTest, OffersFreeNumbersWithoutLeadingZeros) {
    RecordingPresenter messages;
    // Each value stands for one number, 0 for free and 1 for taken. Here 0 and 2 are free, so the
    // list has exactly these two.
    CDlgSelectNo abbr(EntryTwin::Abbr, {0, 1, 0, 1}, &messages);
    auto* combo = Child<QComboBox>(&abbr, "dialNoCombo");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("0"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("2"));
    abbr.accept();
    EXPECT_EQ(abbr.chosenIndex(), 0);

    // One-touch numbers start at 1, so the free place at index 4 is shown as "5" while chosenIndex
    // still returns 4.
    CDlgSelectNo dial(EntryTwin::OneTouch, {1, 1, 1, 1, 0}, &messages);
    EXPECT_EQ(Child<QComboBox>(&dial, "dialNoCombo")->currentText(), QStringLiteral("5"));
    dial.accept();
    EXPECT_EQ(dial.chosenIndex(), 4);

    // With every number taken there is nothing to choose: accept must give message 14 and leave
    // the dialog open.
    CDlgSelectNo full(EntryTwin::Abbr, {1, 1}, &messages);
    full.show();
    full.accept();
    EXPECT_EQ(messages.Codes(), std::vector<int>{14});
    EXPECT_TRUE(full.isVisible());
}

TEST(NewDialDialogTest, OffersTheSwitchedTypesAndAnswersTheTableRow) {
    // Indexes 0, 1, 3, 4 and 8 are switched on, so the list has five rows. Row 2 is the third of
    // them, and chosenType must return its table index 3, not the row.
    const std::array<int32_t, 12> switches{1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0};
    CDlgNewDial dialog(switches);
    auto* list = Child<QListWidget>(&dialog, "dialTypeList");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentRow(), 0);
    list->setCurrentRow(2);
    dialog.accept();
    EXPECT_EQ(dialog.chosenType(), 3);
}

// New on the dial book: the dialog proposes the lowest free number, and OK stores the packed
// values into the image once the book is written back.
TEST(EntryDialogStoreTest, NewEntryReachesTheImage) {
    LocalImage f(3);
    DialBook book;
    LoadDialBook(f.image, book, false);
    // Only entry 0 is taken, which makes 1 the lowest free number and "0001" the proposal.
    book.abbr[0].registered = 1;
    book.abbr[0].faxNumber = "1";
    RecordingPresenter messages;
    QString proposed;
    WhenShown<CDlgDialEntry>("dialEntryDialog", [&](CDlgDialEntry* d) {
        proposed = Child<QLineEdit>(d, "numberEdit")->text();
        Type(d, "nameEdit", QStringLiteral("Kanto"));
        Type(d, "faxEdit", QStringLiteral("03-1234"));
        Child<QComboBox>(d, "speedCombo")->setCurrentIndex(1);
        QTest::keyClick(d, Qt::Key_Return);
    });
    // The index -1 asks for a new entry. The call returns once the dialog has closed, with the
    // index of the stored entry, here 1; an empty result would fail the comparison below as well.
    const std::optional<int> stored =
        CDlgDialEntry::EditEntry(nullptr, {book, f.image, 0, &messages, {}}, EntryTwin::Abbr, -1);
    EXPECT_EQ(proposed, QStringLiteral("0001"));
    ASSERT_EQ(stored, 1);
    EXPECT_TRUE(messages.Empty());
    // Up to here only the book holds the new entry. This call writes it into the image, so the
    // checks below depend on it.
    WriteDialBook(book, f.image);
    const auto entry = f.image.abbr(1);
    EXPECT_EQ(entry.registered(), 1u);
    EXPECT_EQ(entry.speed(), 1u);
    // The fax number is packed with two characters to a byte, one in each half. "03-1234" becomes
    // 03 C1 23 4F: the hyphen is stored as C, and F fills the half left over after the seventh
    // character.
    EXPECT_EQ(entry.number()[0], 0x03);
    EXPECT_EQ(entry.number()[1], 0xC1);
    EXPECT_EQ(entry.number()[2], 0x23);
    EXPECT_EQ(entry.number()[3], 0x4F);
    EXPECT_EQ(entry.name()[0], 'K');
}

} // namespace
