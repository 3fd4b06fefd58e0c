/*
 * Follows a relay box through its editing: FieldsOf opens the record, CheckRelayBox tests the
 * fields, StoreRelayBox puts them in the book and WriteBoxBook writes the image. The check returns
 * its own cleaned copy of the fields, and that copy is what has to be stored. It also compares the
 * subaddress with the confidential, encryption and other relay boxes. Separate tests cover the
 * commands that delete the report list or its first chain, where a check decides and a second call
 * does the work.
 */
#include "core/book/RelayBox.h"

#include "core/book/BoxBook.h"
#include "core/image/ItemIds.h"

#include "support/BoxTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::PutConfBox;
using dialmap::testing::PutEncBox;
using dialmap::testing::SwitchedImage;

namespace {

// The three token helpers use the hexadecimal numbering, which SetUp makes sure the book has. The
// number must lie within that numbering, since the result is read without a test.
std::string Abbr(int n) {
    return *AbbrToken(n, true);
}
std::string Dial(int n) {
    return *DialToken(n, true);
}
std::string Chain(int n) {
    return *ChainToken(n, true);
}

DestinationList ListOf(const std::string& text) {
    DestinationList list;
    SplitMemberList(text, list);
    return list;
}

// Report tokens of N typed numbers of four characters ("E4" and two digits).
std::string TypedTokens(int n) {
    std::string text;
    // Counting from 10 keeps each number at two digits for up to 90 tokens, so every token is four
    // characters long.
    for (int i = 0; i < n; ++i)
        text += TypedToken(std::to_string(10 + i));
    return text;
}

class RelayBoxTest : public ::testing::Test {
protected:
    // Sets up one owner for each subaddress: 0012 a confidential box, 0034 an encryption box, 0056
    // relay box 1 and 0078 relay box 0. Box 2 is not touched. The first two go into the image, so
    // they must be there before the book is loaded; the relay boxes are changed in the book
    // itself.
    void SetUp() override {
        PutConfBox(f.image, 0, "0012", 0, 0);
        PutEncBox(f.image, 0, "0034", 1, 1, 0, 0);
        LoadBoxBook(f.image, boxes, false);
        ASSERT_GE(boxes.book.relayBoxes.size(), 3u);
        ASSERT_TRUE(boxes.book.numbering().hex);
        auto& other = boxes.book.relayBoxes[1];
        other.registered = 1;
        other.subAddress = "0056";
        auto& own = boxes.book.relayBoxes[0];
        own.registered = 1;
        own.subAddress = "0078";
    }
    // Fields that box 0 accepts. Each case starts from them and changes one thing, so a refusal
    // can be put down to that change.
    RelayBoxFields Valid() const {
        RelayBoxFields fields;
        fields.subAddress = "0078";
        fields.password = "12#*";
        fields.destinations = ListOf(Abbr(1));
        fields.report = ListOf(Dial(2));
        return fields;
    }

    SwitchedImage f;
    BoxBook boxes;
};

TEST_F(RelayBoxTest, FreeBoxOpensWithBothSettingsOnAndEmptyLists) {
    const RelayBoxFields fields = FieldsOf(boxes.book.relayBoxes[2]);
    EXPECT_EQ(fields.printHere, 1);
    EXPECT_EQ(fields.reportSetting, 1);
    EXPECT_TRUE(fields.subAddress.empty() && fields.password.empty());
    EXPECT_TRUE(fields.destinations.tokens.empty() && fields.report.tokens.empty());
}

TEST_F(RelayBoxTest, StoredListsOpenWithEveryTokenAndPasswordsCountHalf) {
    auto& box = boxes.book.relayBoxes[0];
    // Twenty tokens of four characters are 80 nibbles, or 40 bytes, which leaves the last byte for
    // the end mark. Twenty-one would need 42 bytes and are refused by the check further down.
    box.reportList = TypedTokens(20); // the 41-byte field holds twenty such tokens
    box.destinations = TypedSubToken("12", "0399") + PasswordToken("77") + Dial(3);
    const RelayBoxFields fields = FieldsOf(box);
    EXPECT_EQ(fields.report.tokenCount(), 20);
    EXPECT_EQ(fields.destinations.tokenCount(), 3);
    // The password belongs to the subaddress destination before it, so three tokens count as two
    // destinations.
    EXPECT_EQ(fields.destinations.destinationCount, 2);
}

TEST_F(RelayBoxTest, OkStepsInOrder) {
    using F = RelayBoxField;
    constexpr auto kInvalid = MessageCode::DataInvalid;
    struct Case {
        const char* name;
        std::function<void(RelayBoxFields&)> change;
        // The field to return to. An empty report leads to ReportAdd, where something can be
        // added, while a report with wrong contents leads to Report.
        F focus;
        MessageCode message = kInvalid;
    } const cases[] = {
        {"subaddress short", [](auto& r) { r.subAddress = "007"; }, F::SubAddress},
        {"password short", [](auto& r) { r.password = "1"; }, F::Password},
        {"subaddress of a confidential box", [](auto& r) { r.subAddress = "0012"; }, F::SubAddress,
         MessageCode::AlreadyRegistered},
        {"number of an encryption box", [](auto& r) { r.subAddress = "0034"; }, F::SubAddress,
         MessageCode::AlreadyRegistered},
        {"subaddress of another relay box", [](auto& r) { r.subAddress = "0056"; }, F::SubAddress,
         MessageCode::AlreadyRegistered},
        {"no destination", [](auto& r) { r.destinations.clear(); }, F::Destinations},
        {"a lone chain", [](auto& r) { r.destinations = ListOf(Chain(5)); }, F::Destinations},
        {"chains only", [](auto& r) { r.destinations = ListOf(Chain(5) + Chain(6)); },
         F::Destinations},
        {"report on and empty", [](auto& r) { r.report.clear(); }, F::ReportAdd},
        {"report a lone chain", [](auto& r) { r.report = ListOf(Chain(5)); }, F::Report},
        {"report longer than its field", [](auto& r) { r.report = ListOf(TypedTokens(21)); },
         F::Report},
        {"own former subaddress", [](auto&) {}, F::None},
        {"report off with anything in it",
         [](auto& r) {
             // A lone chain is refused while the report is on. With the setting at 0 the list is
             // not checked, so the same contents pass.
             r.reportSetting = 0;
             r.report = ListOf(Chain(5));
         },
         F::None},
        {"twenty report tokens fill the field", [](auto& r) { r.report = ListOf(TypedTokens(20)); },
         F::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RelayBoxFields fields = Valid();
        c.change(fields);
        // The 0 is the index of the box being edited. Its stored subaddress 0078 is the one in the
        // fields, and it must not count as a duplicate of itself.
        const RelayBoxCheck check = CheckRelayBox(boxes, 0, fields);
        EXPECT_EQ(check.focus, c.focus);
        if (c.focus != F::None) {
            EXPECT_EQ(check.message, c.message);
        }
    }
}

TEST_F(RelayBoxTest, AcceptedFieldsLoseWaitingChainsAndAnUnusedReport) {
    RelayBoxFields fields = Valid();
    // A chain applies to a destination after it. Chain 6 has none and is removed, while chain 5
    // stays in front of abbreviated number 1. The three tokens left count as three destinations,
    // the chain included.
    fields.destinations = ListOf(Chain(5) + Abbr(1) + Dial(3) + Chain(6));
    fields.report = ListOf(Chain(5) + Dial(2) + Chain(7));
    RelayBoxCheck check = CheckRelayBox(boxes, 0, fields);
    ASSERT_TRUE(check.accepted());
    EXPECT_EQ(JoinMemberList(check.fields.destinations), Chain(5) + Abbr(1) + Dial(3));
    EXPECT_EQ(check.fields.destinations.destinationCount, 3);
    EXPECT_EQ(JoinMemberList(check.fields.report), Chain(5) + Dial(2));

    fields.reportSetting = 0;
    check = CheckRelayBox(boxes, 0, fields);
    ASSERT_TRUE(check.accepted());
    // Stores the checked copy, not the fields passed in. Only the copy has lost the waiting chain
    // and, with the report off, the whole report list.
    StoreRelayBox(boxes, 0, check.fields);
    const RelayBoxWorkRecord& box = boxes.book.relayBoxes[0];
    EXPECT_EQ(box.registered, 1);
    EXPECT_EQ(box.reportSetting, 0);
    EXPECT_EQ(box.reportList, "");
    EXPECT_EQ(box.destinations, Chain(5) + Abbr(1) + Dial(3));
}

TEST_F(RelayBoxTest, OpeningAndConfirmingABoxWritesTheSameBytes) {
    auto& box = boxes.book.relayBoxes[2];
    box.registered = 1;
    box.subAddress = "0090";
    box.password = "#*12";
    // Differs from the 1 a free box opens with, so a default put in place of the stored value
    // would show in the comparison.
    box.printHere = 0;
    box.reportSetting = 1;
    box.reportList = TypedTokens(20);
    box.destinations =
        Chain(5) + TypedToken("123") + TypedSubToken("12", "0399") + PasswordToken("77") + Abbr(4);
    WriteBoxBook(boxes, f.image);
    const auto item = f.image.item(IMG_RELAY_BOX);
    // Copied out because the image is written a second time before the two states are compared.
    const std::vector<uint8_t> before(item.begin(), item.end());

    BoxBook reloaded;
    LoadBoxBook(f.image, reloaded, false);
    // The fields go through the check unedited. Each chain here has a destination after it, so
    // nothing is trimmed and the record and its bytes must come back the same.
    const RelayBoxCheck check = CheckRelayBox(reloaded, 2, FieldsOf(reloaded.book.relayBoxes[2]));
    ASSERT_TRUE(check.accepted());
    StoreRelayBox(reloaded, 2, check.fields);
    EXPECT_EQ(reloaded.book.relayBoxes[2], box);
    WriteBoxBook(reloaded, f.image);
    const auto after = f.image.item(IMG_RELAY_BOX);
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.end()), before);
}

TEST(RelayReportCommandsTest, DeleteEmptiesTheWholeListAfterAsking) {
    DestinationList report = ListOf(Chain(5) + Dial(2) + TypedToken("123"));
    // The argument says whether a row is selected. The check does not touch the list, which still
    // has its three tokens until DeleteReportAddress empties it, whatever the selected row was.
    EXPECT_EQ(CheckDeleteReportAddress(false), CommandCheck::Refuse(MessageCode::DialNotSelected));
    EXPECT_EQ(CheckDeleteReportAddress(true), CommandCheck::Ask(MessageCode::ConfirmDelete));
    EXPECT_EQ(report.tokenCount(), 3);
    DeleteReportAddress(report);
    EXPECT_EQ(report.tokenCount(), 0);
    EXPECT_EQ(report.destinationCount, 0);
}

TEST(RelayReportCommandsTest, ChainDeletionActsOnTheFirstRowByItsState) {
    TokenNumbering numbering;
    struct Case {
        std::string list;
        // Message numbers the check gives, at most one per case. The lists that lose their chain
        // give 65, the list whose first row has no chain gives 33 and stays as it is, and an empty
        // list gives none.
        std::vector<int> codes;
        std::string after;
    } const cases[] = {
        {Chain(5) + Dial(2), {65}, Dial(2)},                                // removable
        {Chain(5), {65}, ""},                                               // waiting
        {Chain(5) + Dial(2) + Dial(2), {65}, Dial(2) + Dial(2)},            // shared destination
        {Dial(2) + Chain(5) + Dial(3), {33}, Dial(2) + Chain(5) + Dial(3)}, // row 0 has none
        {"", {}, ""},                                                       // no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        DestinationList report = ListOf(c.list);
        // As the dialog runs it: the check's message, and the deletion when it may go on.
        const CommandCheck check = CheckDeleteReportChain(report, true);
        std::vector<int> codes;
        if (check.message)
            codes.push_back(int(*check.message));
        // Runs without asking, as if a question had been answered with yes. Only the chain goes;
        // the destinations after it keep their order.
        if (check.allowed)
            DeleteReportChain(report, numbering);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(JoinMemberList(report), c.after);
    }
    const DestinationList report = ListOf(Chain(5) + Dial(2));
    // Without a selected row the command is refused, although the first row does have a chain.
    EXPECT_EQ(CheckDeleteReportChain(report, false),
              CommandCheck::Refuse(MessageCode::DialNotSelected));
}

} // namespace
