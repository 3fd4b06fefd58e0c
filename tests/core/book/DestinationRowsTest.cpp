/*
 * Checks how a destination list, a run of text tokens such as E301 or E808, is built up, shown as
 * rows and cut down again. A typical case parses a text with ListOf, sets the limits in a
 * ListCapacity, runs one operation and compares the joined text, the message codes and the counts.
 * A chain token at the end of the list waits for the next destination, and pendingChain has to
 * agree with it before a duplicate check and after a deletion. A refused append must leave the
 * list as it was, so refusals are checked against the text as well as the code.
 */
#include "core/book/DestinationRows.h"

#include "core/image/DeviceLimits.h"
#include "core/strings/StringLibrary.h"

#include "support/DestinationFixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::ListOf;
using dialmap::testing::SmallBook;

namespace {

// The message codes an append says: its refusal, or none.
std::vector<int> Said(const ListAddition& added) {
    // Turning the optional into a vector lets one comparison cover both outcomes: an empty vector
    // for an append without a refusal, one code for a refused one.
    return added.refusal ? std::vector<int>{int(*added.refusal)} : std::vector<int>{};
}

// The counts are set above what a token can express, so the number format and not the device
// decides. With 300 abbreviated entries, number 256 is refused because two hex digits end at FF.
// Only the dial number 1001 in hexadecimal runs into a count, the 1000 dials.
ListCapacity WideCapacity(bool hex) {
    ListCapacity cap;
    cap.numbering.hex = hex;
    cap.numbering.abbrCount = 300;
    cap.numbering.dialCount = 1000;
    return cap;
}

// The token AddToken writes for a number, or the message that refused it.
struct NumberingCase {
    // Selects how the digits after the prefix are written, and with it the size of a block: dial
    // 250 opens the second block in hexadecimal, dial 100 in decimal.
    bool hex;
    TokenKind kind;
    int number;
    const char* token; // nullptr: refused
    int message;
};

// A dial token is a block prefix and the offset inside the block. In hexadecimal a block covers
// 250 numbers, so 749 is 499 past the 250 that opens E9 and lands in the third block as ECF9. The
// last block runs one further: 1000 - 750 = 250 gives EDFA. In decimal a block covers 100 numbers,
// so 123 becomes E923 and 399, the highest, ED99. Chains divide the same way under other prefixes:
// 500 is the start of the third hexadecimal block, E100.
TEST(DestinationRowsTest, AddTokenWritesTheBlockTokenOrRefusesNumbersWithoutOne) {
    const NumberingCase cases[] = {
        {true, TokenKind::Dial, 1, "E301", 0},
        {true, TokenKind::Dial, 249, "E3F9", 0},
        {true, TokenKind::Dial, 250, "E900", 0},
        {true, TokenKind::Dial, 749, "ECF9", 0},
        {true, TokenKind::Dial, 750, "ED00", 0},
        {true, TokenKind::Dial, 1000, "EDFA", 0},
        {true, TokenKind::Chain, 500, "E100", 0},
        {true, TokenKind::Abbr, 199, "E2C7", 0},
        {true, TokenKind::Abbr, 255, "E2FF", 0},
        {true, TokenKind::Abbr, 256, nullptr, 19}, // would wrap to E200
        {true, TokenKind::Dial, 0, nullptr, 19},
        {true, TokenKind::Dial, 1001, nullptr, 19},
        {false, TokenKind::Dial, 5, "E305", 0},
        {false, TokenKind::Dial, 100, "E900", 0},
        {false, TokenKind::Dial, 123, "E923", 0},
        {false, TokenKind::Dial, 399, "ED99", 0},
        {false, TokenKind::Chain, 123, "E023", 0},
        {false, TokenKind::Abbr, 7, "E207", 0},
        {false, TokenKind::Abbr, 99, "E299", 0},
        {false, TokenKind::Abbr, 100, nullptr, 19}, // "E2" + "100" is five characters
        {false, TokenKind::Dial, 400, nullptr, 19},
        {false, TokenKind::Chain, 400, nullptr, 19},
    };
    for (const auto& c : cases) {
        DestinationList list;
        const ListAddition added = AddToken(list, WideCapacity(c.hex), c.kind, c.number);
        const std::string where = (c.hex ? "hex " : "decimal ") + std::to_string(c.number);
        // A refusal must also leave no trace: the branch below expects the token list still empty,
        // so a token may not be appended first and checked afterwards.
        EXPECT_EQ(added.stored(), c.token != nullptr) << where;
        if (c.token) {
            EXPECT_EQ(JoinMemberList(list), c.token) << where;
            EXPECT_EQ(list.destinationCount, 1) << where;
            EXPECT_TRUE(Said(added).empty()) << where;
        } else {
            EXPECT_TRUE(list.tokens.empty()) << where;
            EXPECT_EQ(Said(added), std::vector<int>{c.message}) << where;
        }
    }
}

// Here the device's counts are the limit, not the token format. Dials count from 1, so 32 entries
// make 32 the last valid number, while abbreviated entries count from 0, so 200 entries end at 199
// and 200 is refused. The accepted dial reads E320 because 32 is 20 in hexadecimal.
TEST(DestinationRowsTest, AddTokenRefusesEntriesTheDeviceDoesNotHave) {
    ListCapacity cap = CapacityOf(DeviceLimits{}); // 200 abbreviated, 32 dial entries
    DestinationList list;
    EXPECT_EQ(Said(AddToken(list, cap, TokenKind::Dial, 33)), std::vector<int>{19});
    EXPECT_EQ(Said(AddToken(list, cap, TokenKind::Abbr, 200)), std::vector<int>{19});
    EXPECT_TRUE(AddToken(list, cap, TokenKind::Dial, 32).stored());
    EXPECT_EQ(JoinMemberList(list), "E320");
}

// Rows of a list: how many, the chain state of each, and the row of every token.
struct RowCase {
    const char* text;
    std::vector<ChainState> states;
    // Holds one row index per token, in token order. Tokens that share a row repeat its index, so
    // a chain and its destination give {0, 0}.
    std::vector<uint32_t> rowOf;
};

// A row is a destination with the chains in front of it, and an EA token takes the EB behind it
// into the same row. A chain is Removable when its destination stands nowhere else in the list,
// and SharedDestination when it does: in E805E30AE809E30A both rows hold E30A, so neither chain is
// removable. A chain with nothing behind it forms a row of its own that is Waiting.
TEST(DestinationRowsTest, RowsAndChainStates) {
    using S = ChainState;
    const RowCase cases[] = {
        {"", {}, {}},
        {"E805E30A", {S::Removable}, {0, 0}},
        {"E30AE805", {S::NoChain, S::Waiting}, {0, 1}},
        {"E805", {S::Waiting}, {0}},
        {"E805E30AE30A", {S::SharedDestination, S::NoChain}, {0, 0, 1}},
        {"E805E30AE809E30A", {S::SharedDestination, S::SharedDestination}, {0, 0, 1, 1}},
        {"EA12-345EB99E301", {S::NoChain, S::NoChain}, {0, 0, 1}},
        // An "EA" without its "EB" is a row of its own and the list goes on.
        {"EA12-345E301E4777", {S::NoChain, S::NoChain, S::NoChain}, {0, 1, 2}},
        // A chain before an "EA" keeps it and its "EB" in one row.
        {"E808EA1-2EB", {S::Removable}, {0, 0, 0}},
        // Unknown tokens stay visible (and deletable) as rows.
        {"E7XXE301", {S::NoChain, S::NoChain}, {0, 1}},
        {"E805E809E30A", {S::Removable}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const DestinationList list = ListOf(c.text);
        EXPECT_EQ(MapRows(list).size(), c.states.size()) << c.text;
        EXPECT_EQ(RowOfTokens(list), c.rowOf) << c.text;
        for (size_t r = 0; r < c.states.size(); ++r)
            EXPECT_EQ(RowChainState(list, int(r)), c.states[r]) << c.text << " row " << r;
        // The first index past the end and -1 both have to give NoRow, so a stale or missing
        // selection can be asked about without a range check by the caller. For the empty text the
        // first of these is row 0.
        EXPECT_EQ(RowChainState(list, int(c.states.size())), S::NoRow) << c.text;
        EXPECT_EQ(RowChainState(list, -1), S::NoRow) << c.text;
    }
}

// The text splits into eight tokens but six rows: E808 joins E30A, and EB99 joins EA12-345. The
// E809 at the end has no destination yet and still gets a row, with "---" as its number. The chain
// column does not repeat the token's number, since E808 shows "0".
TEST(DestinationRowsTest, FillShowsEachRowWithItsChain) {
    DialBook book = SmallBook();
    // The copy brings along the index, name and number of entry 0, so each is overwritten. Index 9
    // is dial 10, the one E30A refers to, because dial numbers are one above their index.
    book.dials[9] = book.dials[0]; // dial 10 as a one-touch entry
    book.dials[9].index = 9;
    book.dials[9].name = "Osaka";
    book.dials[9].number = "0612345";
    const auto rows = FillDestinationList(ListOf("E808E30AE201E4777EA12-345EB99E31FE809"), book);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][kColNumber], "*0010");
    EXPECT_EQ(rows[0][kColName], "Osaka");
    EXPECT_EQ(rows[0][kColChain], "0");
    EXPECT_EQ(rows[0][kColFaxNumber], "0612345");
    EXPECT_EQ(rows[1][kColNumber], "#0001");
    EXPECT_EQ(rows[1][kColName], "Abbr 1");
    EXPECT_EQ(rows[1][kColChain], "");
    EXPECT_EQ(rows[2][kColNumber], " ****");
    EXPECT_EQ(rows[2][kColFaxNumber], "777");
    EXPECT_EQ(rows[2][kColSpeed], TableRow(TableId::SpeedStr, 3));
    EXPECT_EQ(rows[2][kColMode], TableRow(TableId::q_dialmode, 0));
    EXPECT_EQ(rows[3][kColFaxNumber], "345");
    EXPECT_EQ(rows[3][kColSubAddress], "12");
    EXPECT_EQ(rows[3][kColPassword], "********"); // the password "99", masked
    EXPECT_EQ(rows[3][kColMode], TableRow(TableId::q_dialmode, 2));
    // Dial 31 is not registered: its number only.
    EXPECT_EQ(rows[4][kColNumber], "*0031");
    EXPECT_EQ(rows[4][kColName], "");
    EXPECT_EQ(rows[4][kColMode], TableRow(TableId::q_dialmode, 3));
    EXPECT_EQ(rows[5][kColNumber], "---");
    EXPECT_EQ(rows[5][kColChain], "9");
}

// pendingChain is the number of the chain at the end of the list, padded to four digits, and empty
// when the list ends in a destination. AddToken sets it with a chain and clears it with a dial.
// Deleting row 1, the waiting E809, has to clear it too, or the next destination would be treated
// as standing behind a chain that is gone.
TEST(DestinationRowsTest, PendingChainFollowsTheListEnd) {
    const ListCapacity cap = CapacityOf(DeviceLimits{});
    DestinationList list;
    ASSERT_TRUE(AddToken(list, cap, TokenKind::Chain, 8).stored());
    EXPECT_EQ(list.pendingChain, "0008");
    ASSERT_TRUE(AddToken(list, cap, TokenKind::Dial, 1).stored());
    EXPECT_EQ(list.pendingChain, "");
    ASSERT_TRUE(AddToken(list, cap, TokenKind::Chain, 9).stored());
    EXPECT_EQ(list.pendingChain, "0009");
    EXPECT_TRUE(DeleteSelectedRows(list, cap, {1}));
    EXPECT_EQ(list.pendingChain, "");
    EXPECT_EQ(JoinMemberList(list), "E808E301");
}

// Both limits meet here: 232 members of four characters make 232 * 4 = 928, the whole text
// capacity. The full list has to survive splitting and joining as well as packing and unpacking
// without losing a character, and any further append must fail.
TEST(DestinationRowsTest, LargestListRoundTripsAndOneMoreIsRefused) {
    const DeviceLimits limits;
    const ListCapacity cap = CapacityOf(limits);
    ASSERT_EQ(cap.maxMembers, 232);
    ASSERT_EQ(cap.textCapacity(), 928);

    // maxMembers destinations of four characters fill the text exactly.
    DestinationList full;
    // The remainder keeps the number within the 200 abbreviated entries, so 0 to 31 occur twice.
    // AddToken accepts that, because it does not look for duplicates; CheckAddEntry does.
    for (int i = 0; i < cap.maxMembers; ++i)
        ASSERT_TRUE(AddToken(full, cap, TokenKind::Abbr, i % 200).stored()) << i;
    const std::string text = JoinMemberList(full);
    EXPECT_EQ(text.size(), 928u);
    DestinationList split;
    EXPECT_TRUE(SplitMemberList(text, split));
    EXPECT_EQ(JoinMemberList(split), text);
    EXPECT_EQ(split.destinationCount, 232);
    std::vector<uint8_t> packed(size_t(limits.memberListLen));
    PackMemberList(text, packed);
    EXPECT_EQ(UnpackMemberList(packed, true), text);

    const struct {
        const char* what;
        std::function<ListAddition(DestinationList&)> add;
        int message;
    } more[] = {
        {"dial", [&](DestinationList& l) { return AddToken(l, cap, TokenKind::Dial, 1); }, 25},
        {"chain", [&](DestinationList& l) { return AddToken(l, cap, TokenKind::Chain, 8); }, 25},
        {"typed", [&](DestinationList& l) { return AddTypedNumber(l, cap, "1"); }, 25},
        {"subaddress", [&](DestinationList& l) { return AddTypedSubaddress(l, cap, "1", "2", ""); },
         25},
    };
    // Each case works on its own copy of the full list, so an append that wrongly succeeded could
    // not disturb the next one.
    for (const auto& m : more) {
        DestinationList list = full;
        EXPECT_EQ(Said(m.add(list)), std::vector<int>{m.message}) << m.what;
        EXPECT_EQ(JoinMemberList(list), text) << m.what;
    }
}

// A typed number costs its digits and the two characters of E4, so seven digits make nine and 24
// digits make 26. A pair costs EA, the subaddress, a dash and the number, then EB and the
// password: 2 + 2 + 1 + 19 and 2 + 2 give 28, which fills the free space exactly. With one more
// digit the EA token alone, 25 characters, would still fit, but the pair is stored whole or not at
// all.
TEST(DestinationRowsTest, TextCapacityRefusesWhatDoesNotFit) {
    const ListCapacity cap = CapacityOf(DeviceLimits{});
    // 100 destinations of nine characters: 900 of 928 characters used, 28 free.
    DestinationList base;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(AddTypedNumber(base, cap, std::to_string(1000000 + i)).stored());
    struct Case {
        const char* what;
        std::function<ListAddition(DestinationList&)> add;
        bool stored;
        int message;
    };
    const Case cases[] = {
        {"26 characters",
         [&](DestinationList& l) { return AddTypedNumber(l, cap, std::string(24, '1')); }, true, 0},
        {"29 characters",
         [&](DestinationList& l) { return AddTypedNumber(l, cap, std::string(27, '1')); }, false,
         26},
        {"pair of 28",
         [&](DestinationList& l) {
             return AddTypedSubaddress(l, cap, "12", std::string(19, '3'), "pw");
         },
         true, 0},
        // The number fits, the password behind it does not: neither is stored.
        {"pair of 29",
         [&](DestinationList& l) {
             return AddTypedSubaddress(l, cap, "12", std::string(20, '3'), "pw");
         },
         false, 26},
        {"subaddress too long",
         [&](DestinationList& l) {
             // The pair comes to 2 + 23 + 1 + 1 characters and two more for the empty password's
             // EB, 29 in all. The code expected is 25, where the other cases that do not fit give
             // 26.
             return AddTypedSubaddress(l, cap, std::string(23, '1'), "3", "");
         },
         false, 25},
    };
    for (const auto& c : cases) {
        DestinationList list = base;
        const ListAddition added = c.add(list);
        EXPECT_EQ(added.stored(), c.stored) << c.what;
        if (c.stored) {
            EXPECT_TRUE(Said(added).empty()) << c.what;
            EXPECT_LE(JoinMemberList(list).size(), 928u) << c.what;
        } else {
            EXPECT_EQ(Said(added), std::vector<int>{c.message}) << c.what;
            EXPECT_EQ(JoinMemberList(list), JoinMemberList(base)) << c.what;
            EXPECT_EQ(list.destinationCount, 100) << c.what;
        }
    }
}

// A chain is useless without a destination behind it, so it is accepted only if both still fit.
// With two of three members used, a chain would take the last place and is refused with 24, while
// a dial may have it.
TEST(DestinationRowsTest, ChainNeedsRoomForItsDestination) {
    ListCapacity cap = CapacityOf(DeviceLimits{});
    cap.maxMembers = 3;
    DestinationList list = ListOf("E301E302");
    EXPECT_EQ(Said(AddToken(list, cap, TokenKind::Chain, 8)), std::vector<int>{24});
    EXPECT_TRUE(AddToken(list, cap, TokenKind::Dial, 3).stored());

    // The member limit is lifted again so that only the text length decides. After E301 a chain
    // and a destination need 4 + 4 + 4 = 12 characters and just fit; after E301E302 they would
    // need 16.
    cap.maxMembers = 232;
    cap.listBytes = 7; // 12 characters: a chain and a destination after one destination
    list = ListOf("E301");
    EXPECT_TRUE(AddToken(list, cap, TokenKind::Chain, 8).stored());
    list = ListOf("E301E302");
    EXPECT_EQ(Said(AddToken(list, cap, TokenKind::Chain, 8)), std::vector<int>{24});
    EXPECT_EQ(JoinMemberList(list), "E301E302");
}

// A pair adds two tokens, EA1-2 and an EB that is written even for an empty password, but counts
// as one destination. Its seven characters do not line up with the four of a plain token, so the
// end of the list falls elsewhere than in the test of the largest list. The bound of 1000 only
// keeps the loop finite should no append be refused.
TEST(DestinationRowsTest, PairsOfSubaddressNumbersNeverOverrunThePackedList) {
    const DeviceLimits limits;
    const ListCapacity cap = CapacityOf(limits);
    DestinationList list;
    int stored = 0;
    while (stored < 1000 && AddTypedSubaddress(list, cap, "1", "2", "").stored())
        ++stored;
    const std::string text = JoinMemberList(list);
    EXPECT_LE(text.size(), 928u);
    EXPECT_EQ(list.tokenCount(), 2 * stored);
    EXPECT_EQ(list.destinationCount, stored);
    std::vector<uint8_t> packed(size_t(limits.memberListLen));
    PackMemberList(text, packed);
    EXPECT_EQ(UnpackMemberList(packed, true), text);
}

struct DuplicateCase {
    bool strict;
    const char* list;
    TokenKind kind;
    int number;
    int refusal; // 0: may be added
};

// With the strict rule an entry may occur once in the whole list, whatever chain it stands behind.
// Without it the chain counts as part of the entry: the chain in front of the listed one is
// compared with the chain waiting at the end. So E805E307E805 refuses dial 7, as both would be
// behind chain 5, and E805E307E809 allows it. The kind is always compared, so E207 does not block
// dial 7.
TEST(DestinationRowsTest, DuplicateEntriesByChainAndDeviceRule) {
    const DuplicateCase cases[] = {
        {true, "E307", TokenKind::Dial, 7, 29},
        {true, "E805E307", TokenKind::Dial, 7, 29},
        {true, "E307E805", TokenKind::Dial, 7, 29},
        {true, "E307", TokenKind::Dial, 8, 0},
        {true, "E207", TokenKind::Dial, 7, 0},
        {true, "E207", TokenKind::Abbr, 7, 29},
        {false, "E307", TokenKind::Dial, 7, 29},
        {false, "E805E307", TokenKind::Dial, 7, 0}, // behind a chain, the new one is not
        {false, "E307E805", TokenKind::Dial, 7, 0}, // the new one goes behind chain 5
        {false, "E805E307E805", TokenKind::Dial, 7, 29},
        {false, "E805E307E809", TokenKind::Dial, 7, 0},
        {false, "E4777E307", TokenKind::Dial, 7, 29},
        {true, "EA12-345EB99E301", TokenKind::Dial, 2, 0}, // typed numbers are passed over
        // A token the device does not know: nothing can be said of the list.
        {true, "E7XXE301", TokenKind::Dial, 2, 4},
        {false, "E301E7XX", TokenKind::Abbr, 1, 4},
        // A reference beyond the device's entries is no fault (the profile has 200 abbreviated).
        {true, "E2FFE301", TokenKind::Dial, 1, 29},
        {true, "E2FF", TokenKind::Abbr, 7, 0},
    };
    for (const auto& c : cases) {
        ListCapacity cap = CapacityOf(DeviceLimits{});
        cap.strictDuplicates = c.strict;
        DestinationList list = ListOf(c.list);
        // The looser rule compares against the waiting chain, so pendingChain is brought into line
        // with the end of the parsed text before the check.
        SyncPendingChain(list, cap.numbering);
        const std::optional<MessageCode> refusal = CheckAddEntry(list, cap, c.kind, c.number);
        EXPECT_EQ(refusal ? int(*refusal) : 0, c.refusal)
            << c.list << " " << c.number << (c.strict ? " strict" : "");
    }
}

// A typed number is a duplicate only if number and subaddress both agree, so EA1-123 blocks 123
// with subaddress 1 but not 123 alone. The number is compared whole: 1234 in the list does not
// block 123, nor the other way round.
TEST(DestinationRowsTest, DuplicateTypedNumbers) {
    const struct {
        bool strict;
        const char* list;
        const char* fax;
        const char* sub;
        bool allowed;
    } cases[] = {
        {true, "E4123", "123", "", false},
        {true, "E41234", "123", "", true},
        {true, "EA1-123EB", "123", "", true},
        {true, "EA1-123EB", "123", "1", false},
        {true, "E4123", "123", "1", true},
        {false, "E805E4123", "123", "", true},
        {false, "E4123E805", "123", "", true},
        {false, "E4123", "123", "", false},
        // A list read from a file may spell the prefixes in small letters.
        {true, "e4123", "123", "", false},
        {true, "ea1-123eb", "123", "1", false},
        {true, "e4123", "1234", "", true},
    };
    for (const auto& c : cases) {
        ListCapacity cap = CapacityOf(DeviceLimits{});
        cap.strictDuplicates = c.strict;
        DestinationList list = ListOf(c.list);
        SyncPendingChain(list, cap.numbering);
        EXPECT_EQ(MayAddTypedNumber(list, cap, c.fax, c.sub), c.allowed) << c.list;
    }
}

TEST(DestinationRowsTest, DeleteRemovesWholeRows) {
    const ListCapacity cap = CapacityOf(DeviceLimits{});
    DestinationList list = ListOf("E301EA12-345EB99E808E302E809");
    ASSERT_EQ(list.tokenCount(), 6);
    // Six tokens but five destinations: the EA and EB pair counts once, while the chains E808 and
    // E809 count one each.
    ASSERT_EQ(list.destinationCount, 5);

    EXPECT_EQ(CheckDeleteRows({}), CommandCheck::Refuse(MessageCode::DialNotSelected));
    EXPECT_EQ(CheckDeleteRows({1}), CommandCheck::Ask(MessageCode::ConfirmDelete));
    EXPECT_EQ(list.tokenCount(), 6);

    EXPECT_TRUE(DeleteSelectedRows(list, cap, {1}));
    EXPECT_EQ(JoinMemberList(list), "E301E808E302E809");
    EXPECT_EQ(list.tokenCount(), 4);
    EXPECT_EQ(list.destinationCount, 4);

    SyncPendingChain(list, cap.numbering);
    EXPECT_EQ(list.pendingChain, "0009");
    // Row numbers refer to the list as it was before the call, and their order does not matter.
    // Rows 1 and 2 are E808E302 and the waiting E809, so both go together and only E301 is left.
    EXPECT_TRUE(DeleteSelectedRows(list, cap, {2, 1}));
    EXPECT_EQ(JoinMemberList(list), "E301");
    EXPECT_EQ(list.pendingChain, "");
}

// A waiting chain takes its whole row with it, so that row is not reported in rowsWithoutChain; a
// removable chain leaves its destination behind, and the row is reported. A shared destination
// keeps its chain and adds one notice 31 for each such row, after the question 65. A selection
// that names a row outside the list does nothing and says nothing, even if another selected row
// would qualify.
TEST(DestinationRowsTest, ChainDeletionInEachState) {
    const struct {
        const char* what;
        const char* list;
        std::vector<int> rows;
        std::vector<int> messages;
        const char* after;
        std::vector<int> rowsWithoutChain;
    } cases[] = {
        {"waiting", "E30AE805", {1}, {65}, "E30A", {}},
        {"removable", "E805E30AE301", {0}, {65}, "E30AE301", {0}},
        {"removable and waiting", "E805E30AE809", {0, 1}, {65}, "E30A", {0}},
        {"shared", "E805E30AE30A", {0}, {65, 31}, "E805E30AE30A", {}},
        // Each row whose chain stays says so.
        {"two shared, other removed",
         "E805E30AE809E30AE808E301",
         {0, 1, 2},
         {65, 31, 31},
         "E805E30AE809E30AE301",
         {2}},
        {"no chain", "E30A", {0}, {32}, "E30A", {}},
        {"no row", "E805E30A", {0, 5}, {}, "E805E30A", {}},
        {"none selected", "E805E30A", {}, {14}, "E805E30A", {}},
    };
    for (const auto& c : cases) {
        const ListCapacity cap = CapacityOf(DeviceLimits{});
        DestinationList list = ListOf(c.list);
        SyncPendingChain(list, cap.numbering);
        // As the list runs it: the check's message, and on Yes the deletion's notice.
        std::vector<int> said;
        const CommandCheck check = CheckDeleteChains(list, c.rows);
        if (check.message)
            said.push_back(int(*check.message));
        ChainDeletionResult result;
        // Deletion runs only after the check allowed it, as the user's Yes would. When it is
        // skipped, result keeps its defaults, and these must read as unchanged with no rows.
        if (check.allowed) {
            result = DeleteSelectedChains(list, cap, c.rows);
            for (const MessageCode notice : result.notices)
                said.push_back(int(notice));
        }
        EXPECT_EQ(said, c.messages) << c.what;
        EXPECT_EQ(JoinMemberList(list), c.after) << c.what;
        EXPECT_EQ(result.changed, std::string(c.after) != c.list) << c.what;
        EXPECT_EQ(result.rowsWithoutChain, c.rowsWithoutChain) << c.what;
        // The invariant for each outcome: pendingChain is filled exactly when the last token is a
        // chain, whether the deletion ran or was refused.
        EXPECT_EQ(list.pendingChain.empty(),
                  list.tokens.empty() || !IsChainToken(list.tokens.back()))
            << c.what;
    }
}

// Whether a chain is deleted is asked before anything changes.
TEST(DestinationRowsTest, ChainDeletionAsksBeforeItChangesAnything) {
    DestinationList list = ListOf("E805E30A");
    EXPECT_EQ(CheckDeleteChains(list, {0}), CommandCheck::Ask(MessageCode::ConfirmDelete));
    EXPECT_EQ(JoinMemberList(list), "E805E30A");
}

} // namespace
