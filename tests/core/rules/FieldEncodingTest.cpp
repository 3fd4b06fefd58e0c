/*
 * Tests the conversions between texts and packed field bytes. Numbers and codes take one nibble
 * per character, names are zero-padded bytes in which the codes 1 to 16 stand for national
 * characters of a chosen row, and keys are shown as hexadecimal text. Packing a number or name
 * fills the whole destination and cuts what does not fit. Unpacking reports a missing end through
 * its return value or an empty text, depending on the mode. Most tests run tables of cases, and
 * several convert in both directions.
 */
#include "core/rules/FieldEncoding.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dialmap;

namespace {

using Bytes = std::vector<uint8_t>;

// Packs into the first n bytes of a larger buffer and returns those n bytes. Because the buffer is
// prefilled with 0xAA, a field byte that PackNumber left unwritten shows up in the caller's
// comparison.
Bytes Packed(std::string_view text, size_t n, int emptyFill = 1) {
    Bytes bytes(n + 2, 0xAA); // guard bytes after the field must survive
    PackNumber(text, std::span(bytes).first(n), emptyFill);
    EXPECT_EQ(bytes[n], 0xAA);
    EXPECT_EQ(bytes[n + 1], 0xAA);
    bytes.resize(n);
    return bytes;
}

} // namespace

TEST(PackNumberTest, PacksCharactersAndEndsOnAWholeByte) {
    struct Case {
        std::string_view text;
        size_t n;
        int fill;
        Bytes expected;
    };
    // Nibble 0xF ends a number and pads the rest: "123" gives 12 3F, while the even "1234" has its
    // end mark in the next byte. Space, *, -, # and + take the nibbles A to E, and the letters in
    // "E30A" and "ab" are packed as hexadecimal digits. For an empty text, fill 0 gives zero bytes
    // and fill 1 gives 0xFF.
    const Case cases[] = {
        {"123", 4, 1, {0x12, 0x3F, 0xFF, 0xFF}},
        {"1234", 4, 1, {0x12, 0x34, 0xFF, 0xFF}},
        {"", 4, 0, {0x00, 0x00, 0x00, 0x00}},
        {"", 4, 1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"0 *-#+", 4, 1, {0x0A, 0xBC, 0xDE, 0xFF}},
        {"E30A", 3, 1, {0xE3, 0x0A, 0xFF}},
        {"ab", 2, 1, {0xAB, 0xFF}},
        // Longer than 2n − 1 characters: cut so that the end nibble still fits.
        {"12345", 2, 1, {0x12, 0x3F}},
        {"123456789", 2, 1, {0x12, 0x3F}},
        {"1", 1, 1, {0x1F}},
        {"12", 1, 1, {0x1F}},
        // Characters outside the nibble table are skipped.
        {"1x2", 2, 1, {0x12, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Packed(c.text, c.n, c.fill), c.expected) << c.text;
}

TEST(PackNumberTest, EmptyDestinationIsLeftAlone) {
    Bytes guard = {0xAA};
    // The span is empty, so there is no room even for the end nibble and the byte it starts at
    // must not be touched.
    PackNumber("123", std::span(guard).first(0), 1);
    EXPECT_EQ(guard[0], 0xAA);
}

TEST(UnpackNumberTest, PlainAndHexadecimal) {
    struct Case {
        Bytes packed;
        int mode;
        std::string_view expected;
    };
    // F1 23 begins with the end nibble, so the text is empty and the call still succeeds. For 0A
    // BC DE the plain mode shows the nibbles A to E as a space and signs, the hexadecimal mode
    // shows them as letters, and mode 3 gives the same text as plain.
    const Case cases[] = {
        {{0x12, 0x3F}, kUnpackPlain, "123"},     {{0x12, 0x34, 0xFF}, kUnpackPlain, "1234"},
        {{0xF1, 0x23}, kUnpackPlain, ""},        {{0x0A, 0xBC, 0xDE, 0xFF}, kUnpackPlain, "0 *-#+"},
        {{0x0A, 0xBC, 0xDE, 0xFF}, 3, "0 *-#+"}, {{0x0A, 0xBC, 0xDE, 0xFF}, kUnpackHex, "0ABCDE"},
        // Member-list modes read as plain numbers while hexTokenIndex is clear (below).
    };
    for (const Case& c : cases) {
        // A non-empty start value tells an untouched text from one that was set to empty.
        std::string text = "old";
        EXPECT_TRUE(UnpackNumber(c.packed, c.mode, text, true));
        EXPECT_EQ(text, c.expected);
    }
}

TEST(UnpackNumberTest, NoEndNibbleLeavesTheTextUntouched) {
    // All four nibbles are digits, so the number has no end mark. That is a failure, and the
    // caller's text must be kept.
    const Bytes packed = {0x12, 0x34};
    for (int mode : {kUnpackPlain, kUnpackHex}) {
        std::string text = "old";
        EXPECT_FALSE(UnpackNumber(packed, mode, text, true));
        EXPECT_EQ(text, "old");
    }
    std::string text = "old";
    EXPECT_FALSE(UnpackNumber(std::span<const uint8_t>(), kUnpackPlain, text, true));
    EXPECT_EQ(text, "old");
}

TEST(UnpackNumberTest, MemberListReferences) {
    struct Case {
        Bytes packed;
        std::string_view expected;
    };
    // 0xE followed by a type nibble such as 0, 2, 3, 5 or C starts a reference of four nibbles,
    // copied as hexadecimal characters. It may begin in the middle of a byte: 1E 0D A1 AF reads as
    // 1, the reference E0DA, 1, a space for nibble A, and the end. In E3 FF both F nibbles belong
    // to the reference, so no end is left.
    const Case cases[] = {
        {{0xE3, 0x0A, 0xFF}, "E30A"},
        {{0x1A, 0xFF}, "1 "},
        // A reference is taken whole: its 0xF nibbles do not end the list.
        {{0xE2, 0xFF, 0x12, 0xFF}, "E2FF12"},
        {{0xEC, 0xAB, 0xFF}, "ECAB"},
        // 0xE followed by a nibble that is no type: a plain 'E'.
        {{0xE4, 0x1F}, "E41"},
        // Letters only right after E or after E and a type character.
        {{0x1E, 0x0D, 0xA1, 0xAF}, "1E0DA1 "},
        {{0xE3, 0x0A, 0xE5, 0xBC, 0xFF}, "E30AE5BC"},
        // No end: empty text.
        {{0x12, 0x34}, ""},
        {{0xE3, 0xFF}, ""},
    };
    for (const Case& c : cases) {
        for (int mode : {kUnpackMemberList, kUnpackMemberList2}) {
            std::string text = "old";
            // Unlike the plain mode, a list without an end returns true and replaces the old text
            // with an empty one.
            EXPECT_TRUE(UnpackNumber(c.packed, mode, text, true));
            EXPECT_EQ(text, c.expected);
        }
    }
}

TEST(UnpackNumberTest, MemberListWithoutHexTokenIndexIsPlain) {
    std::string text;
    // With the last argument false the same bytes are read nibble by nibble: E is +, then 3 and 0,
    // and A is a space. A missing end is then a failure again.
    EXPECT_TRUE(UnpackNumber(Bytes{0xE3, 0x0A, 0xFF}, kUnpackMemberList, text, false));
    EXPECT_EQ(text, "+30 ");
    text = "old";
    EXPECT_FALSE(UnpackNumber(Bytes{0x12, 0x34}, kUnpackMemberList, text, false));
    EXPECT_EQ(text, "old");
}

TEST(UnpackNumberTest, RoundTripsThroughPackNumber) {
    for (std::string_view text : {"0", "0312345678", "*#- +", "12345678901234567890123456789012"}) {
        // The longest text has 32 characters and fills 16 bytes, so its end nibble needs the 17th.
        Bytes bytes(17);
        PackNumber(text, bytes, 1);
        std::string back;
        ASSERT_TRUE(UnpackNumber(bytes, kUnpackPlain, back, true));
        EXPECT_EQ(back, text);
    }
}

TEST(CodeTest, SixteenBitCodes) {
    // A code needs exactly four characters from the nibble table. For other texts the second
    // argument chooses the result, 0xFFFF for 1 and 0 for 0. The two do not read back alike:
    // 0xFFFF gives an empty text but 0 gives "0000".
    EXPECT_EQ(PackCode("0012", 1), 0x0012);
    EXPECT_EQ(PackCode("9 *#", 0), 0x9ABD);
    EXPECT_EQ(PackCode("12", 1), 0xFFFF);
    EXPECT_EQ(PackCode("12", 0), 0);
    EXPECT_EQ(PackCode("", 1), 0xFFFF);
    EXPECT_EQ(PackCode("", 0), 0);
    EXPECT_EQ(PackCode("12345", 1), 0xFFFF);
    EXPECT_EQ(PackCode("12x4", 1), 0xFFFF);
    EXPECT_EQ(UnpackCode(0xFFFF), "");
    EXPECT_EQ(UnpackCode(0x0012), "0012");
    EXPECT_EQ(UnpackCode(0x9ABD), "9 *#");
    EXPECT_EQ(UnpackCode(0), "0000");
    // Nibbles that valid codes never hold still round-trip.
    EXPECT_EQ(PackCode(UnpackCode(0x12EF), 1), 0x12EF);
}

TEST(CodeTest, MiddleOfThirtyTwoBits) {
    // The four characters take bits 8 to 23, so "1234" becomes 0x00123400. Unpacking ignores the
    // outer bytes, as 0xAB1234CD shows, while 0xFFFFFFFF reads as empty.
    EXPECT_EQ(PackCodeMid("1234", 1), 0x00123400u);
    EXPECT_EQ(PackCodeMid("123", 1), 0xFFFFFFFFu);
    EXPECT_EQ(PackCodeMid("", 0), 0u);
    EXPECT_EQ(UnpackCodeMid(0xFFFFFFFFu), "");
    EXPECT_EQ(UnpackCodeMid(0), "0000");
    EXPECT_EQ(UnpackCodeMid(0x00123400u), "1234");
    EXPECT_EQ(UnpackCodeMid(0xAB1234CDu), "1234");
}

TEST(HexTest, NibblesAndPairs) {
    const Bytes key = {0x01, 0x23, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(NibblesToHex(key, 0), "");
    // The count is in nibbles, not bytes: 3 takes 01 and the upper half of 23. A count of 99 stops
    // at the ten nibbles the key has.
    EXPECT_EQ(NibblesToHex(key, 3), "012");
    EXPECT_EQ(NibblesToHex(key, 10), "0123ABCDEF");
    EXPECT_EQ(NibblesToHex(key, 99), "0123ABCDEF");

    EXPECT_EQ(HexPairToByte("FF"), 0xFF);
    EXPECT_EQ(HexPairToByte("0a"), 0x0A);
    // A third character is ignored, whereas a missing or non-hexadecimal one among the first two
    // gives no value.
    EXPECT_EQ(HexPairToByte("7F9"), 0x7F);
    EXPECT_EQ(HexPairToByte("G0"), std::nullopt);
    EXPECT_EQ(HexPairToByte("1"), std::nullopt);
    for (int value = 0; value < 256; ++value)
        EXPECT_EQ(HexPairToByte(ByteToHexPair(static_cast<uint8_t>(value))), value);
    EXPECT_EQ(ByteToHexPair(0xA5), "A5");
}

TEST(NameTest, NationalCharactersOfRows) {
    struct Case {
        int charSet;
        std::string_view text; // host bytes
        Bytes packed;          // field bytes, before the zero padding
    };
    // A national character is stored as its position in the row, counted from 1, so ';' becomes 1
    // in row 0. A character the row lacks is stored as itself, such as ';' in row 7 or 0xC4 in row
    // 0.
    const Case cases[] = {
        {0, "A;B", {'A', 1, 'B'}},
        {0, "?[]%!@=", {3, 5, 7, 9, 11, 13, 15}},
        // Row 7: upper case in the first half, lower case in the second; sharp s only once.
        {7, "\xC4\xE4\xDF", {1, 2, 7}},
        {7, "%;", {9, ';'}},
        // Row 5: the first match in row order decides.
        {5, "\xAA\xD1\xF1=", {1, 13, 14, 15}},
        {17, "\xC7\xE7\xC1", {15, 16, 1}},
        {13, "?", {11}},
        // Out-of-range indexes use row 0.
        {23, "\xC4;", {0xC4, 1}},
        {-1, "@", {13}},
    };
    for (const Case& c : cases) {
        // The field is two bytes longer than the packed text and starts as 0x55, so the padding
        // zeros must come from PackName.
        Bytes field(c.packed.size() + 2, 0x55);
        PackName(c.text, field, c.charSet, false);
        Bytes expected = c.packed;
        expected.resize(field.size(), 0);
        EXPECT_EQ(field, expected) << "row " << c.charSet;
        EXPECT_EQ(UnpackName(field, c.charSet), c.text) << "row " << c.charSet;
    }
}

TEST(NameTest, JapaneseInterfaceKeepsBytes) {
    Bytes field(4, 0x55);
    // With the last argument true, ';' stays as it is instead of becoming code 1 of row 0.
    PackName(";\x82\xA0", field, 0, true);
    EXPECT_EQ(field, (Bytes{';', 0x82, 0xA0, 0}));
    // Unpacking converts in every interface.
    EXPECT_EQ(UnpackName(Bytes{1, 2, 0}, 7), "\xC4\xE4");
}

TEST(NameTest, LengthLimits) {
    Bytes field(3, 0x55);
    PackName("abc", field, 0, false);
    // A text that fills the field exactly gets no terminating zero, so UnpackName has to stop at
    // the end of the field as well.
    EXPECT_EQ(field, (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(UnpackName(field, 0), "abc");
    // A longer text keeps what fits, never half of a double-byte character.
    const struct {
        std::string text;
        bool japanese;
        Bytes packed;
    } longer[] = {
        {"abcd", false, {'a', 'b', 'c'}},
        {"\xC4\xE4\xDCx", false, {0xC4, 0xE4, 0xDC}}, // row 0 has no codes for these
        {"a\x82\xA0\x82\xA2", true, {'a', 0x82, 0xA0}},
        {"ab\x82\xA0", true, {'a', 'b', 0}},
        {"ab\x82\xA0", false, {'a', 'b', 0x82}}, // single-byte interface: bytes are characters
    };
    // The last two rows share one text. In the Japanese interface 0x82 0xA0 does not fit whole
    // after "ab" and the third byte becomes zero; in the other, 0x82 is kept as a character of its
    // own.
    for (const auto& c : longer) {
        field.assign(3, 0x55);
        PackName(c.text, field, 0, c.japanese);
        EXPECT_EQ(field, c.packed) << c.text;
    }
    field.assign(3, 0x55);
    field.assign(3, 0x55);
    PackName("", field, 0, false);
    EXPECT_EQ(field, (Bytes{0, 0, 0}));
    EXPECT_EQ(UnpackName(Bytes{'a', 0, 'b'}, 0), "a");
}

TEST(NameTest, NationalCharTable) {
    // Codes count from 1 to 16, so 0 and 17 lie outside the row and give 0.
    EXPECT_EQ(NationalChar(7, 1), 0xC4);
    EXPECT_EQ(NationalChar(7, 2), 0xE4);
    EXPECT_EQ(NationalChar(7, 16), '=');
    EXPECT_EQ(NationalChar(7, 0), 0);
    EXPECT_EQ(NationalChar(7, 17), 0);
    for (char c : std::string_view(";?[]%!@="))
        EXPECT_TRUE(IsNationalChar(static_cast<uint8_t>(c)));
    EXPECT_FALSE(IsNationalChar('$'));
}
