/*
 * Checks the rules for entering dial entries, from the dialog fields to the records of a DialBook.
 * The check functions take plain fields and registration flags and return an EntryCheck naming a
 * message and the field at fault; an empty one means the input is accepted. Further tables cover
 * the automatic search character, the numbers and dial types offered for a new entry, and the
 * detail strings each dial mode uses. The store tests run on a book loaded from an image and
 * follow entries as they are added, renumbered and copied.
 */
#include "core/book/EntryChecks.h"

#include "core/rules/SearchChar.h"

#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// Builds one flag per record, 1 for the registered indexes. The length matters as much as the
// flags, because the checks take it as the number of records. Indexes must be below the capacity.
std::vector<int32_t> Flags(size_t capacity, std::initializer_list<int> registered) {
    std::vector<int32_t> flags(capacity, 0);
    for (const int i : registered)
        flags[size_t(i)] = 1;
    return flags;
}

DialEntryFields Fields(std::string number, std::string fax, DialDetail detail = {}) {
    DialEntryFields f;
    f.number = std::move(number);
    f.name = "Kanto";
    f.faxNumber = std::move(fax);
    f.detail = std::move(detail);
    return f;
}

// CheckEntryFields reports one field at a time, in the order number, fax number, details. With
// "0200" and fax "x" both are wrong, and the number is the one reported.
TEST(EntryChecksTest, EntryDialogOkFollowsNumberFaxThenDetails) {
    // The strings after the mode are key number, box number, subaddress and password. A one-digit
    // key such as "5" is accepted by this check, while CheckDetail refuses it.
    const DialDetail encryptionOneDigit{1, "5", "0012", "", ""};
    const DialDetail encryptionKeyAbove{1, "21", "0012", "", ""};
    const DialDetail encryptionShortBox{1, "05", "123", "", ""};
    const DialDetail subaddressEmpty{2, "", "", "", "1234"};
    const DialDetail subaddressNoPassword{2, "", "", "1234", ""};
    struct Case {
        const char* what;
        // Decides how the number becomes an index. An abbreviated number is the index itself, so
        // "0199" is the last of 200. A one-touch number counts from 1: "0001" is index 0, "0000"
        // has no index, and "0033" would be index 32, one past the end.
        EntryTwin twin;
        // A locked number may be registered already: "0003" passes here although index 3 is taken.
        bool locked;
        // Index of the record being edited, or -1 for a new entry. The record's own flag is no
        // conflict, so start 7 accepts "0007", but "0003" belongs to another record and is
        // refused.
        int start;
        // In the fax number, spaces and hyphens may stand inside but not in front, * and # are
        // accepted inside, and letters are refused.
        DialEntryFields fields;
        EntryCheck expected;
    } cases[] = {
        {"0200 with capacity 200",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0200", "123"),
         {MessageCode::DataInvalid, EntryField::Number}},
        {"0199 free", EntryTwin::Abbr, false, -1, Fields("0199", "123"), {}},
        {"empty number",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("", "123"),
         {MessageCode::DataInvalid, EntryField::Number}},
        {"editing 0007 in place", EntryTwin::Abbr, false, 7, Fields("0007", "123"), {}},
        {"editing 0007 to registered 0003",
         EntryTwin::Abbr,
         false,
         7,
         Fields("0003", "123"),
         {MessageCode::AlreadyRegistered, EntryField::Number}},
        {"one-touch 0000",
         EntryTwin::OneTouch,
         false,
         -1,
         Fields("0000", "123"),
         {MessageCode::DataInvalid, EntryField::Number}},
        {"one-touch 0001 is index 0, registered",
         EntryTwin::OneTouch,
         false,
         -1,
         Fields("0001", "123"),
         {MessageCode::AlreadyRegistered, EntryField::Number}},
        {"one-touch 0002", EntryTwin::OneTouch, false, -1, Fields("0002", "123"), {}},
        {"one-touch 0033 beyond 32",
         EntryTwin::OneTouch,
         false,
         -1,
         Fields("0033", "123"),
         {MessageCode::DataInvalid, EntryField::Number}},
        {"locked on a registered number", EntryTwin::Abbr, true, -1, Fields("0003", "123"), {}},
        {"empty fax",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0001", ""),
         {MessageCode::DataInvalid, EntryField::FaxNumber}},
        {"fax leading space",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0001", " 123"),
         {MessageCode::DataInvalid, EntryField::FaxNumber}},
        {"fax leading hyphen",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0001", "-123"),
         {MessageCode::DataInvalid, EntryField::FaxNumber}},
        {"fax symbols inside", EntryTwin::Abbr, false, -1, Fields("0001", "03-12*3#4 5"), {}},
        {"fax letter",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0001", "03-abc-1234"),
         {MessageCode::DataInvalid, EntryField::FaxNumber}},
        {"number checked before fax",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0200", "x"),
         {MessageCode::DataInvalid, EntryField::Number}},
        {"one-digit key in range",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0001", "1", encryptionOneDigit),
         {}},
        {"key above the range",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0001", "1", encryptionKeyAbove),
         {MessageCode::DataInvalid, EntryField::Detail}},
        {"three-digit box",
         EntryTwin::OneTouch,
         false,
         -1,
         Fields("0002", "1", encryptionShortBox),
         {MessageCode::DataInvalid, EntryField::Detail}},
        {"subaddress empty",
         EntryTwin::Abbr,
         false,
         -1,
         Fields("0001", "1", subaddressEmpty),
         {MessageCode::DataInvalid, EntryField::Detail}},
        {"subaddress without password",
         EntryTwin::OneTouch,
         false,
         -1,
         Fields("0002", "1", subaddressNoPassword),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryDialogContext context;
        context.twin = c.twin;
        context.numberLocked = c.locked;
        context.startIndex = c.start;
        // Two registered abbreviated numbers and one registered one-touch key are enough to tell a
        // taken number from one out of range. The key range is left at the context's default,
        // which accepts 5 and refuses 21.
        context.registered = c.twin == EntryTwin::Abbr ? Flags(200, {3, 7}) : Flags(32, {0});
        EXPECT_EQ(CheckEntryFields(c.fields, context), c.expected);
    }
}

// A fax number as the device stored it passes even with characters that cannot be typed; the
// same characters in a changed number do not.
TEST(EntryChecksTest, TheStoredFaxNumberPassesAsItStands) {
    EntryDialogContext context;
    context.twin = EntryTwin::Abbr;
    context.registered = Flags(200, {});
    context.storedFaxNumber = "03-1234+5678";
    EXPECT_TRUE(CheckEntryFields(Fields("0001", "03-1234+5678", {}), context).ok());
    const EntryCheck refused{MessageCode::DataInvalid, EntryField::FaxNumber};
    // One digit shorter than the stored text, so it is no longer the same number and the normal
    // character rules apply, which refuse the plus sign.
    EXPECT_EQ(CheckEntryFields(Fields("0001", "03-1234+567", {}), context), refused);
    // Without a stored number there is nothing to match, and the text accepted above is now
    // refused.
    context.storedFaxNumber.clear();
    EXPECT_EQ(CheckEntryFields(Fields("0001", "03-1234+5678", {}), context), refused);
}

// Stricter than the entry dialog about the key number: "5" is refused and "05" accepted. The box
// number needs four characters, so "123" fails. In mode 2 a password without a subaddress is
// refused, and the subaddress may hold spaces, # and *.
TEST(EntryChecksTest, DetailDialogOkWantsBothKeyDigitsAndFourBoxCharacters) {
    struct Case {
        DialDetail detail;
        // The first key number and how many keys there are, not the last number. {1, 20} covers 01
        // to 20, while {0, 20} covers 00 to 19 and so refuses "20".
        EncKeyRange keys;
        EntryCheck expected;
    } cases[] = {
        {{0, "", "", "", ""}, {1, 20}, {}},
        {{1, "5", "0012", "", ""}, {1, 20}, {MessageCode::DataInvalid, EntryField::EncKeyNo}},
        {{1, "05", "0012", "", ""}, {1, 20}, {}},
        {{1, "20", "0012", "", ""}, {1, 20}, {}},
        {{1, "21", "0012", "", ""}, {1, 20}, {MessageCode::DataInvalid, EntryField::EncKeyNo}},
        {{1, "00", "0012", "", ""}, {1, 20}, {MessageCode::DataInvalid, EntryField::EncKeyNo}},
        {{1, "00", "0012", "", ""}, {0, 20}, {}},
        {{1, "20", "0012", "", ""}, {0, 20}, {MessageCode::DataInvalid, EntryField::EncKeyNo}},
        {{1, "05", "123", "", ""}, {1, 20}, {MessageCode::DataInvalid, EntryField::EncBoxNo}},
        {{1, "", "0012", "", ""}, {1, 20}, {MessageCode::DataInvalid, EntryField::EncKeyNo}},
        {{2, "", "", "", "99"}, {1, 20}, {MessageCode::DataInvalid, EntryField::SubAddress}},
        {{2, "", "", "12 #*", ""}, {1, 20}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.detail.dialMode << " key '" << c.detail.encKeyNo << "' box '"
                     << c.detail.encBoxNo << "' first " << c.keys.first);
        EXPECT_EQ(CheckDetail(c.detail, c.keys), c.expected);
    }
}

TEST(EntryChecksTest, ModeTableAndSwitchingModeEmptiesTheOtherStrings) {
    EXPECT_EQ(DetailEnablingForMode(0), (DetailEnabling{false, false}));
    EXPECT_EQ(DetailEnablingForMode(1), (DetailEnabling{false, true}));
    EXPECT_EQ(DetailEnablingForMode(2), (DetailEnabling{true, false}));

    // All four strings are filled before each call, so one that should have been emptied shows up.
    // Mode 1 keeps key and box number, mode 2 keeps subaddress and password, mode 0 keeps none;
    // the mode itself stays.
    DialDetail d{0, "05", "0012", "1234", "99"};
    ClearUnusedDetail(d);
    EXPECT_EQ(d, (DialDetail{0, "", "", "", ""}));
    d = {1, "05", "0012", "1234", "99"};
    ClearUnusedDetail(d);
    EXPECT_EQ(d, (DialDetail{1, "05", "0012", "", ""}));
    d = {2, "05", "0012", "1234", "99"};
    ClearUnusedDetail(d);
    EXPECT_EQ(d, (DialDetail{2, "", "", "1234", "99"}));
}

// A choice of -1 means nothing is selected in the list, and the entry's own value is returned,
// even when it is 0. Without this, storing an entry whose list is hidden would overwrite 17 with
// -1.
TEST(EntryChecksTest, HiddenOrEmptyListKeepsTheEntrysValue) {
    EXPECT_EQ(ChoiceOrKept(-1, 17), 17);
    EXPECT_EQ(ChoiceOrKept(-1, 0), 0);
    EXPECT_EQ(ChoiceOrKept(2, 17), 2);
}

TEST(EntryChecksTest, AutomaticSearchCharacterInBothStyles) {
    // The names are Shift-JIS bytes, where hiragana takes two bytes and half-width katakana one.
    // Both spellings of ka must land in the same group, so the lookup has to handle both lengths.
    const std::string ka = "\x82\xA9";    // hiragana ka (row 1)
    const std::string halfKa = "\xB6";    // half-width katakana ka
    const std::string kanji = "\x93\xFA"; // a kanji: no table entry
    struct Case {
        std::string name;
        bool japanese;
        // The first member selects search characters or tag groups, the second is the tag mode.
        // With search characters, case does not matter and letters count up from
        // kSearchCharFirstLetter, so "Zeta" gives that value plus 25. A leading space is not
        // skipped: " abc" gives 0.
        SearchCharStyle style;
        int32_t expected;
    } cases[] = {
        {"abc", true, {true, 0}, kSearchCharFirstLetter},
        {"Zeta", true, {true, 0}, kSearchCharFirstLetter + 25},
        {"1x", true, {true, 0}, kSearchCharFirstDigit + 1},
        {ka, true, {true, 0}, 6},
        {halfKa, true, {true, 0}, 6},
        {kanji, true, {true, 0}, 1},
        {"abc", false, {true, 0}, 0},
        {" abc", true, {true, 0}, 0},
        // Tag mode: always a group 0 to 9.
        {ka, true, {false, 0}, 1},
        {halfKa, true, {false, 0}, 1},
        {"abc", true, {false, 0}, 9},
        {kanji, true, {false, 0}, 0},
        {"7", true, {false, 1}, 7},
        {ka, true, {false, 1}, 0},
        {"abc", true, {false, 1}, 9},
        {"abc", true, {false, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "'" << c.name << "' japanese " << c.japanese << " mode "
                     << c.style.searchCharMode << "/" << c.style.tagMode);
        const int32_t index = AutoSearchChar(c.name, c.japanese, c.style);
        EXPECT_EQ(index, c.expected);
        // Tag groups have a fixed range, so the result must stay inside it for each kind of name,
        // including the kanji that has no table entry.
        if (!c.style.searchCharMode) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, kSearchCharGroupCount);
        }
    }
}

TEST(EntryChecksTest, SelectNoOffersFreeNumbersAndRefusesRegisteredOnes) {
    struct Case {
        const char* what;
        std::vector<int32_t> registered;
        // Added to the index to get the number shown. Dial entries count from 1, so the free index
        // 4 is offered as 5; abbreviated numbers count from 0 and are offered as they are.
        int first;
        std::vector<int> offered;
    } cases[] = {
        {"abbreviated, 0 and 2 free", {0, 1, 0, 1}, 0, {0, 2}},
        {"dial, index 4 free", {1, 1, 1, 1, 0, 1}, 1, {5}},
        {"none free", {1, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FreeNumbers(c.registered, c.first), c.offered);
    }

    const std::vector<int32_t> abbr{0, 1, 0, 1};
    // Starts at -1 so that the check after the three refusals can show that a refused choice
    // leaves it alone.
    int index = -1;
    EXPECT_EQ(CheckSelectNo(std::nullopt, abbr, 0, &index).message, MessageCode::DialNotSelected);
    EXPECT_EQ(CheckSelectNo(1, abbr, 0, &index).message, MessageCode::AlreadyRegistered);
    // Number 9 lies past the four records and is answered like an empty selection, not like a
    // taken number.
    EXPECT_EQ(CheckSelectNo(9, abbr, 0, &index).message, MessageCode::DialNotSelected);
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(CheckSelectNo(2, abbr, 0, &index).ok());
    EXPECT_EQ(index, 2);
    const std::vector<int32_t> dial{1, 1, 1, 1, 0};
    // The index is the number less the first number: 5 - 1 = 4.
    EXPECT_TRUE(CheckSelectNo(5, dial, 1, &index).ok());
    EXPECT_EQ(index, 4);
}

TEST(EntryChecksTest, NewDialRegistrationOffersTheSwitchedTypes) {
    struct Case {
        std::vector<int> switchesOn; // 1 to 12
        std::vector<int> offered;
    } cases[] = {
        {{1, 2, 4, 5, 9}, {0, 1, 3, 4, 8}},
        {{}, {}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        // Switches are numbered from 1 and table rows from 0, so switch 4 offers row 3. The result
        // lists only the rows switched on, which means a position in it is not a row number and
        // has to be looked up.
        std::array<int32_t, 12> switches{};
        for (const int n : c.switchesOn)
            switches[size_t(n - 1)] = 1;
        EXPECT_EQ(OfferedDialTypes(switches), c.offered);
    }
    // The third line of the first case is table row 3.
    EXPECT_EQ(OfferedDialTypes(std::array<int32_t, 12>{1, 1, 0, 1, 1, 0, 0, 0, 1})[2], 3);
}

// GoogleTest builds a new fixture for each test, so the image and the loaded book start afresh and
// entries stored in one test are not seen by the next.
class EntryStoreTest : public ::testing::Test {
protected:
    EntryStoreTest() : f(3) { LoadDialBook(f.image, book, false); }
    LocalImage f;
    DialBook book;
};

TEST_F(EntryStoreTest, NewEntryStoresTheFieldsAndEmptiesTheUnusedDetails) {
    // Mode 2 together with a key and a box number, as after a change of mode in the dialog.
    // Storing must drop "05" and "0012" and keep the subaddress.
    DialEntryFields fields = Fields("0002", "03-1234", {2, "05", "0012", "1234", ""});
    fields.speed = 2;
    fields.searchChar = 50;
    // The dialog fields do not carry this value, so the store has to leave it in the record.
    // Replacing the record with a new one built from the fields would lose the 7.
    book.abbr[2].deviceValue = 7;
    ASSERT_EQ(StoreAbbrEntry(book, f.image, fields, -1), 2);
    const AbbrWorkRecord& r = book.abbr[2];
    EXPECT_EQ(r.registered, 1);
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(r.name, "Kanto");
    EXPECT_EQ(r.faxNumber, "03-1234");
    EXPECT_EQ(r.speed, 2);
    EXPECT_EQ(r.searchChar, 50);
    EXPECT_EQ(r.deviceValue, 7);
    EXPECT_EQ(r.dialMode, 2);
    EXPECT_EQ(r.encKeyNo, "");
    EXPECT_EQ(r.encBoxNo, "");
    EXPECT_EQ(r.subAddress, "1234");
    EXPECT_EQ(book.abbrClass(2), kClassSubaddress);
    EXPECT_EQ(EntryFieldsOf(r).detail, (DialDetail{2, "", "", "1234", ""}));
}

TEST_F(EntryStoreTest, RenumberingFreesTheOldNumberAndLeavesReferences) {
    ASSERT_EQ(StoreAbbrEntry(book, f.image, Fields("0005", "111"), -1), 5);
    book.dials[0].registered = 1;
    book.dials[0].kind = kWorkGroup;
    // "E205" is the token for abbreviated number 5, the one about to be moved.
    book.dials[0].number = "E205";
    // The last argument is the index being edited, so the entry goes to 10 and record 5 becomes
    // free. The group above is not rewritten: it still says E205 and now refers to a free number.
    ASSERT_EQ(StoreAbbrEntry(book, f.image, Fields("0010", "222"), 5), 10);
    EXPECT_EQ(book.abbr[5], FreeAbbrRecord(5));
    EXPECT_EQ(book.abbrClass(5), kClassNone);
    EXPECT_EQ(book.abbr[10].faxNumber, "222");
    EXPECT_EQ(book.abbrClass(10), kClassAbbrNormal);
    EXPECT_EQ(book.dials[0].number, "E205");
    // A number outside the book gives -1 instead of an index.
    EXPECT_EQ(StoreAbbrEntry(book, f.image, Fields("9999", "1"), -1), -1);
}

TEST_F(EntryStoreTest, OneTouchStoreAndCopy) {
    ASSERT_EQ(StoreOneTouchEntry(book, f.image, Fields("0001", "0312"), -1), 0);
    EXPECT_EQ(book.dials[0].kind, kWorkOneTouch);
    // In a one-touch record the number member holds the fax number. The entry's own number "0001"
    // is worked out again by EntryFieldsOf.
    EXPECT_EQ(book.dials[0].number, "0312");
    EXPECT_EQ(book.dialClass(0), kClassOneTouch);
    EXPECT_EQ(EntryFieldsOf(book.dials[0]).number, "0001");
    // Moves the entry from index 0 to index 2, since one-touch numbers count from 1, and frees the
    // old record.
    ASSERT_EQ(StoreOneTouchEntry(book, f.image, Fields("0003", "0312"), 0), 2);
    EXPECT_EQ(book.dials[0].registered, 0);

    ASSERT_EQ(StoreAbbrEntry(book, f.image, Fields("0001", "555", {1, "05", "0012", "", ""}), -1),
              1);
    EXPECT_TRUE(CopyAbbrEntry(book, 1, 4));
    // A copy takes over everything but the number, which must be that of the target; encryption
    // key, box number and class go with it.
    AbbrWorkRecord expected = book.abbr[1];
    expected.number = 4;
    EXPECT_EQ(book.abbr[4], expected);
    EXPECT_EQ(book.abbrClass(4), book.abbrClass(1));
    EXPECT_FALSE(CopyAbbrEntry(book, 1, 4)); // the target is registered now
    EXPECT_FALSE(CopyAbbrEntry(book, 2, 6)); // the source is free
}

} // namespace
