/*
 * Checks the tokens that member lists are made of: an E, a character for the kind or block, then a
 * number or typed text. Entry numbers are turned into tokens and back into zero-based indexes
 * under two numberings, hexadecimal and decimal. Lists are split into tokens and joined again
 * without changing the text, and packed into nibbles and unpacked. A password token is a token of
 * its own but not a destination, so the two counts of a list can differ.
 */
#include "core/book/MemberTokens.h"

#include "core/rules/FieldEncoding.h"

#include <gtest/gtest.h>

#include <array>

using namespace dialmap;

namespace {

enum class Entry { Abbr, Dial, Chain };

// Lets one table cover the three token makers. An empty result means the number has no token in
// that numbering.
std::optional<std::string> TokenFor(Entry e, int number, bool hex) {
    switch (e) {
    case Entry::Abbr:
        return AbbrToken(number, hex);
    case Entry::Dial:
        return DialToken(number, hex);
    case Entry::Chain:
        return ChainToken(number, hex);
    }
    return std::nullopt;
}

// Dial and chain numbers run through four blocks, each with its own prefix, of 250 numbers in
// hexadecimal and 100 in decimal. Dial 749 is 500 + 249, so it takes the third prefix, EC, and F9.
// The last hexadecimal block goes one further, to FA, to reach 1000. Abbreviated numbers have a
// single block and start at 0.
TEST(MemberTokensTest, EntriesAreNumberedByBlockInBothNumberings) {
    struct Case {
        Entry entry;
        int number;
        bool hex;
        const char* token; // nullptr: no token for this number
    } cases[] = {
        {Entry::Dial, 1, true, "E301"},
        {Entry::Dial, 249, true, "E3F9"},
        {Entry::Dial, 250, true, "E900"},
        {Entry::Dial, 749, true, "ECF9"},
        {Entry::Dial, 750, true, "ED00"},
        {Entry::Dial, 1000, true, "EDFA"},
        {Entry::Abbr, 199, true, "E2C7"},
        {Entry::Abbr, 0, true, "E200"},
        {Entry::Abbr, 255, true, "E2FF"},
        {Entry::Chain, 5, true, "E805"},
        {Entry::Chain, 250, true, "E000"},
        {Entry::Chain, 1000, true, "E5FA"},
        {Entry::Dial, 5, false, "E305"},
        {Entry::Dial, 100, false, "E900"},
        {Entry::Dial, 123, false, "E923"},
        {Entry::Dial, 399, false, "ED99"},
        {Entry::Abbr, 7, false, "E207"},
        {Entry::Chain, 250, false, "E150"},
        // No token outside the numbering.
        {Entry::Dial, 0, true, nullptr},
        {Entry::Dial, 1001, true, nullptr},
        {Entry::Abbr, 256, true, nullptr},
        {Entry::Abbr, -1, true, nullptr},
        {Entry::Dial, 400, false, nullptr},
        {Entry::Abbr, 100, false, nullptr},
        {Entry::Chain, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + (c.hex ? " hex" : " decimal"));
        const auto token = TokenFor(c.entry, c.number, c.hex);
        if (!c.token) {
            EXPECT_FALSE(token.has_value());
            continue;
        }
        // Stops the test here, because the next line reads the token's value.
        ASSERT_TRUE(token.has_value());
        EXPECT_EQ(*token, c.token);
    }
}

TEST(MemberTokensTest, EveryNumberDecodesToItsOwnEntry) {
    for (const bool hex : {true, false}) {
        // The counts are as large as the numbering allows, so no valid token is turned down for
        // lack of an entry.
        const TokenNumbering numbering{hex, 1000, 1000};
        const int lastDial = hex ? 1000 : 399;
        for (int n = 1; n <= lastDial; ++n) {
            const DecodedToken dial = DecodeToken(*DialToken(n, hex), numbering);
            const DecodedToken chain = DecodeToken(*ChainToken(n, hex), numbering);
            ASSERT_EQ(dial.kind, TokenKind::Dial) << n;
            // Dial and chain numbers start at 1, so the index is one less; for abbreviated numbers
            // below, index and number are equal.
            ASSERT_EQ(dial.index, uint32_t(n - 1)) << n;
            ASSERT_EQ(chain.kind, TokenKind::Chain) << n;
            ASSERT_EQ(chain.index, uint32_t(n - 1)) << n;
        }
        for (int n = 0; n <= (hex ? 255 : 99); ++n) {
            const DecodedToken abbr = DecodeToken(*AbbrToken(n, hex), numbering);
            ASSERT_EQ(abbr.kind, TokenKind::Abbr) << n;
            ASSERT_EQ(abbr.index, uint32_t(n)) << n;
        }
    }
}

TEST(MemberTokensTest, DecodeGivesKindIndexAndTexts) {
    struct Case {
        const char* token;
        bool hex;
        // A token can be well formed and still refer to nothing. With 200 abbreviated numbers E2C7
        // is 199, the last one, and E2C8 is refused; with 32 dial entries E321, which is 33, is
        // refused.
        size_t abbrCount, dialCount;
        TokenKind kind;
        uint32_t index;
        // The text carried by typed tokens. E4 keeps its hyphen and gives "123-45", while EA gives
        // only the part before the hyphen, "12".
        const char* second;
    } cases[] = {
        {"E2C7", true, 200, 32, TokenKind::Abbr, 199, ""},
        {"E805", true, 200, 32, TokenKind::Chain, 4, ""},
        {"E30A", true, 200, 32, TokenKind::Dial, 9, ""},
        {"E923", false, 200, 1000, TokenKind::Dial, 122, ""},
        {"E4123-45", true, 200, 32, TokenKind::Typed, kNoEntry, "123-45"},
        {"EA12-345", true, 200, 32, TokenKind::TypedSub, kNoEntry, "12"},
        {"EB0099", true, 200, 32, TokenKind::SubPassword, kNoEntry, "0099"},
        {"E712", true, 200, 32, TokenKind::None, kNoEntry, ""},
        // References that point past the entries, or that are no number, are unknown.
        {"E2C8", true, 200, 32, TokenKind::None, kNoEntry, ""},
        {"E321", true, 200, 32, TokenKind::None, kNoEntry, ""},
        {"E300", true, 200, 32, TokenKind::None, kNoEntry, ""},
        {"E800", false, 200, 32, TokenKind::None, kNoEntry, ""},
        {"E3G1", true, 200, 32, TokenKind::None, kNoEntry, ""},
        {"E2A1", false, 200, 32, TokenKind::None, kNoEntry, ""},
        {"EDFA", true, 200, 32, TokenKind::None, kNoEntry, ""},
        {"E20", true, 200, 32, TokenKind::None, kNoEntry, ""},
        {"E2", true, 200, 32, TokenKind::None, kNoEntry, ""},
        {"X205", true, 200, 32, TokenKind::None, kNoEntry, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        const DecodedToken d = DecodeToken(c.token, {c.hex, c.abbrCount, c.dialCount});
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.index, c.index);
        EXPECT_EQ(d.first, "");
        EXPECT_EQ(d.second, c.second);
    }
}

TEST(MemberTokensTest, SplitCutsTokensAndJoinGivesTheTextBack) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
        // Passwords are left out: "EA12-345EB99E305" has three tokens and two destinations.
        int destinations;
    } cases[] = {
        {"", {}, 0},
        {"E805E30A", {"E805", "E30A"}, 2},
        {"E4123E2C7", {"E4123", "E2C7"}, 2},
        {"EA12-345EB99E305", {"EA12-345", "EB99", "E305"}, 2},
        {"E2C7E4", {"E2C7", "E4"}, 2},
        // A list cut short keeps its last piece as it stands: no end mark is added to it.
        {"E2C7E30", {"E2C7", "E30"}, 2},
        {"E305E", {"E305", "E"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DestinationList list;
        EXPECT_TRUE(SplitMemberList(c.text, list));
        EXPECT_EQ(list.tokens, c.tokens);
        EXPECT_EQ(list.destinationCount, c.destinations);
        EXPECT_EQ(JoinMemberList(list), c.text);
    }
}

TEST(MemberTokensTest, AnOverlongListIsReportedAndKeptWhole) {
    std::string text;
    // Makes 301 tokens of three characters each. The split answers false for so many but drops
    // none, so the joined text is still complete.
    for (int i = 0; i < 301; ++i)
        text += "E4" + std::to_string(i % 10);
    DestinationList list;
    EXPECT_FALSE(SplitMemberList(text, list));
    EXPECT_EQ(list.tokenCount(), 301);
    EXPECT_EQ(JoinMemberList(list), text);
}

TEST(MemberTokensTest, PackedListsReadTheSameInBothNumberings) {
    // Decimal devices pack the same nibbles; their lists must give token letters, not "+".
    const char* lists[] = {"E305E923ED99", "E207EA12-345EB7E4123#*", "E150E4 9", "EC12E099"};
    for (const char* text : lists) {
        SCOPED_TRACE(text);
        // Both arrays start at zero, so the comparison of the repacked list covers all 465 bytes,
        // including those after the list.
        std::array<uint8_t, 465> packed{};
        PackMemberList(text, packed);
        EXPECT_EQ(UnpackMemberList(packed, false), text);
        EXPECT_EQ(UnpackMemberList(packed, true), text);
        std::array<uint8_t, 465> again{};
        PackMemberList(UnpackMemberList(packed, false), again);
        EXPECT_EQ(again, packed);
    }
    // The nibbles spell two whole tokens, E305 and E201, but no end mark follows. Unpacking then
    // gives an empty text, not the tokens found so far.
    std::array<uint8_t, 4> noEnd{0xE3, 0x05, 0xE2, 0x01};
    EXPECT_EQ(UnpackMemberList(noEnd, false), "");
    EXPECT_EQ(UnpackMemberList(noEnd, true), "");
}

TEST(MemberTokensTest, RemovingATokenKeepsTheDestinationCount) {
    DestinationList list;
    SplitMemberList("EA12-345EB99E305", list);
    // Token 1 is the password, so two destinations remain. Removing token 0 then lowers the count
    // to 1, and an index past the end changes nothing.
    list.erase(1);
    EXPECT_EQ(list.destinationCount, 2);
    list.erase(0);
    EXPECT_EQ(list.destinationCount, 1);
    list.erase(7);
    EXPECT_EQ(list.tokenCount(), 1);
}

} // namespace
