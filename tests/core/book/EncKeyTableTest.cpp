/*
 * Carries encryption keys from a device image into an EncKeyTable and back, comparing the image's
 * raw bytes as well as the table's texts. LoadEncKeys has to run before a key is assigned, because
 * the tests index the records it provides. An empty text stands for a free record, stored with a
 * registered value of 0 and key bytes of 0xFF. The later tests check which texts count as a
 * complete key and how key numbers map to record indexes, counting from 1 or from 0 as the image
 * was set up.
 */
#include "core/book/EncKeyTable.h"

#include "core/image/ItemIds.h"
#include "core/rules/FieldEncoding.h"

#include "support/BoxTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::PutKey;
using dialmap::testing::SwitchedImage;

namespace {

// Copies the whole item, so a snapshot taken before a write stays as it was and a comparison also
// covers the records a test did not touch.
std::vector<uint8_t> KeyItem(const DeviceImage& image) {
    const auto item = image.item(IMG_ENC_KEY);
    return {item.begin(), item.end()};
}

std::vector<uint8_t> KeyBytes(const DeviceImage& image, size_t i) {
    const auto key = image.encKey(i).key();
    return {key.begin(), key.end()};
}

// A registered key of sixteen F digits has the same nibbles in its digit bytes, so the free-record
// tests look at registered() as well as at these bytes.
const std::vector<uint8_t> kFreeKey(kEncKeyBytes, 0xFF);

TEST(EncKeyTableTest, FreeRecordReadsEmptyAndStaysFree) {
    SwitchedImage f;
    ASSERT_EQ(f.image.encKeyCount(), 20u);
    ASSERT_EQ(f.image.encKey(0).registered(), 0u);
    ASSERT_EQ(KeyBytes(f.image, 0), kFreeKey);
    EncKeyTable table;
    LoadEncKeys(f.image, table);
    ASSERT_EQ(table.count(), 20u);
    EXPECT_EQ(table.keys[0], "");
    EXPECT_FALSE(table.registered(0));

    // A free record written back after another key changed is still free.
    table.keys[1] = "0123456789ABCDEF";
    WriteEncKeys(table, f.image);
    EXPECT_EQ(f.image.encKey(0).registered(), 0u);
    EXPECT_EQ(KeyBytes(f.image, 0), kFreeKey);
}

// Every nibble of a key counts: an F anywhere is a digit of the key, not its end.
TEST(EncKeyTableTest, KeysWithFSurviveLoadAndWriteByteForByte) {
    const char* const keys[] = {
        "F123456789ABCDE0", // leading
        "0123456789ABCDEF", // trailing
        "0123456F89ABCDE1", // inside
        "FFFFFFFFFFFFFFFF", // all F, registered
        "FF00000000000000",
    };
    SwitchedImage f;
    for (size_t i = 0; i < std::size(keys); ++i)
        PutKey(f.image, i, keys[i]);
    const auto before = KeyItem(f.image);

    EncKeyTable table;
    LoadEncKeys(f.image, table);
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(table.keys[i], keys[i]);
        EXPECT_TRUE(table.registered(i));
        // One star for each of the sixteen digits, F included. A mask that ended at the first F
        // would give only seven stars for "0123456F89ABCDE1".
        EXPECT_EQ(MaskedKey(table.keys[i]), std::string(16, '*'));
    }
    WriteEncKeys(table, f.image);
    EXPECT_EQ(KeyItem(f.image), before);

    // Typed into free records, the same keys read back exactly.
    ResetImage(f.image);
    EncKeyTable typed;
    LoadEncKeys(f.image, typed);
    for (size_t i = 0; i < std::size(keys); ++i)
        typed.keys[i] = keys[i];
    WriteEncKeys(typed, f.image);
    // The whole item is compared, so typed keys must pack to the same bytes PutKey produced, and
    // the records without a key must match too.
    EXPECT_EQ(KeyItem(f.image), before);
    EncKeyTable again;
    LoadEncKeys(f.image, again);
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(again.keys[i], keys[i]);
}

// A key kept unchanged keeps bytes the packer would not write (nibbles after the digits).
TEST(EncKeyTableTest, UnchangedKeyKeepsItsBytes) {
    SwitchedImage f;
    PutKey(f.image, 0, "0123456789ABCDEF");
    // Sixteen digits at two to a byte fill bytes 0 to 7, so byte 8 is the first one the text
    // cannot show. Packing the text again could not bring 0x5A back.
    f.image.encKey(0).key()[8] = 0x5A; // nibbles beyond the 16 digits
    const auto before = KeyItem(f.image);
    EncKeyTable table;
    LoadEncKeys(f.image, table);
    EXPECT_EQ(table.keys[0], "0123456789ABCDEF");
    WriteEncKeys(table, f.image);
    EXPECT_EQ(KeyItem(f.image), before);
}

TEST(EncKeyTableTest, DeleteWritesAFreeRecord) {
    SwitchedImage f;
    PutKey(f.image, 2, "1111222233334444");
    EncKeyTable table;
    LoadEncKeys(f.image, table);
    ASSERT_TRUE(table.registered(2));
    table.keys[2].clear();
    WriteEncKeys(table, f.image);
    EXPECT_EQ(f.image.encKey(2).registered(), 0u);
    EXPECT_EQ(KeyBytes(f.image, 2), kFreeKey);
}

// The text must have exactly the given number of digits, each 0 to 9 or upper-case A to F: 15 or
// 17 characters fail for 16, and so does lower case. An empty text is incomplete even when 0
// digits are asked for.
TEST(EncKeyTableTest, CompleteKeyNeedsEveryDigit) {
    struct Case {
        const char* text;
        int digits;
        bool complete;
    } const cases[] = {
        {"0123456789ABCDE", 16, false},
        {"0123456789ABCDEF", 16, true},
        {"0123456789ABCDEF0", 16, false},
        {"0123456789abcdef", 16, false},
        {"0123456789ABCDEG", 16, false},
        {"", 16, false},
        {"", 0, false},
        {"ABCD", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsCompleteKey(c.text, c.digits), c.complete);
    }
}

// Key numbers outside the table never reach item 71.
TEST(EncKeyTableTest, KeyNumbersOutsideTheTableAreNotRegistered) {
    struct Case {
        bool encryptionSupported;
        const char* number;
        bool registered;
        int record; // -1: none
    } const cases[] = {
        {true, "00", false, -1}, {true, "01", true, 0},    {true, "20", true, 19},
        {true, "21", false, -1}, {true, "99", false, -1},  {true, "", false, -1},
        {true, "0x", false, -1}, {true, "-1", false, -1},  {false, "00", true, 0},
        {false, "19", true, 19}, {false, "20", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + (c.encryptionSupported ? " first 1" : " first 0"));
        SwitchedImage f(c.encryptionSupported);
        // With every record filled, a false result can only come from the key number, not from a
        // free record.
        for (size_t i = 0; i < f.image.encKeyCount(); ++i)
            PutKey(f.image, i, "0123456789ABCDEF");
        EXPECT_EQ(IsKeyRegistered(f.image, std::string_view(c.number)), c.registered);
        EncKeyTable table;
        LoadEncKeys(f.image, table);
        const auto record = table.recordOf(c.number);
        EXPECT_EQ(record ? int(*record) : -1, c.record);
    }
    SwitchedImage f;
    PutKey(f.image, 0, "0123456789ABCDEF");
    EXPECT_TRUE(IsKeyRegistered(f.image, int64_t(1)));
    EXPECT_FALSE(IsKeyRegistered(f.image, int64_t(2)));
    EXPECT_FALSE(IsKeyRegistered(f.image, int64_t(0)));
    EXPECT_FALSE(IsKeyRegistered(f.image, int64_t(-5)));
    EXPECT_FALSE(IsKeyRegistered(f.image, int64_t(0xFF)));
    // A default-constructed image must give a plain false for a number that is valid elsewhere.
    EXPECT_FALSE(IsKeyRegistered(DeviceImage(), int64_t(1)));
}

TEST(EncKeyTableTest, NumberTextsFollowTheFirstKeyNumber) {
    for (const bool supported : {true, false}) {
        SwitchedImage f(supported);
        EncKeyTable table;
        LoadEncKeys(f.image, table);
        EXPECT_EQ(table.firstNumber, supported ? 1 : 0);
        // The text is the record index plus the first number, padded to two digits: index 19 gives
        // "20" or "19".
        EXPECT_EQ(table.numberText(0), supported ? "01" : "00");
        EXPECT_EQ(table.numberText(19), supported ? "20" : "19");
    }
}

} // namespace
