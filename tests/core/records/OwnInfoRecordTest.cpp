/*
 * Tests how the station's own numbers, names, ID, remote switch and permit lists travel from a
 * device image into an editable record and back. PrepareOwnInfo sizes the lists, ShowOwnInfo fills
 * the texts, CheckOwnInfo judges the record, StoreOwnInfo writes it to the image and
 * ReleaseOwnInfo drops the lists. Several tests compare raw item bytes before and after, since a
 * field the user left alone must go back byte for byte while a changed one is packed afresh.
 */
#include "core/records/OwnInfoRecord.h"

#include "core/rules/FieldEncoding.h"

#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// The order matters: UnchangedFieldsKeepTheirBytes picks its snapshots by position, 0 for the
// number, 1 for the name and 2 for the ID.
constexpr int kOwnItems[] = {IMG_OWN_NUMBER,    IMG_OWN_NAME,  IMG_OWN_ID,         IMG_REMOTE_SW,
                             IMG_PERMIT_NUMBER, IMG_PERMIT_ID, IMG_PERMIT_NUMBER_2};

class OwnInfoRecordTest : public ::testing::Test {
protected:
    // Profile 0 has the second list of permitted numbers.
    LocalImage f{0};
    OwnInfoRecord record;

    // PrepareOwnInfo comes first so that the lists already have the image's entry counts when
    // ShowOwnInfo fills them.
    void Show() {
        PrepareOwnInfo(f.image, record);
        ShowOwnInfo(f.image, record);
    }
    // Writes both names straight into the image without going through StoreOwnInfo, and sets the
    // flag that marks them as present. The names are packed with national character row 0 and the
    // single-byte interface.
    void SetName(const char* first, const char* second) {
        auto own = f.image.ownName(0);
        own.setSet(1);
        PackName(first, own.name().first(size_t(f.limits.ownNameLen)), 0, false);
        PackName(second, own.name2().first(size_t(f.limits.ownNameLen)), 0, false);
    }
};

TEST_F(OwnInfoRecordTest, OwnIdMustBeEmptyOrFourCharacters) {
    struct Case {
        const char* id;
        bool accepted;
        uint16_t code;
        const char* shownAgain;
    } cases[] = {
        {"12", false, 0, nullptr},
        {"123", false, 0, nullptr},
        {"0012", true, PackCode("0012", 0), "0012"},
        {"", true, 0, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh image holding 9999 is used for each row, so the code found after the store must
        // have been written by it and not by an earlier row.
        LocalImage image(0);
        image.image.ownId(0).setSet(1);
        image.image.ownId(0).setCode(PackCode("9999", 0));
        OwnInfoRecord r;
        PrepareOwnInfo(image.image, r);
        ShowOwnInfo(image.image, r);
        r.ownId = c.id;
        OwnInfoField bad = OwnInfoField::Name;
        EXPECT_EQ(CheckOwnInfo(r, &bad), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(bad, OwnInfoField::OwnId);
            continue;
        }
        StoreOwnInfo(r, image.image);
        // Even an empty ID leaves the set flag at 1 with code 0, which is why it is shown again as
        // "0000" and not as an empty text.
        EXPECT_EQ(image.image.ownId(0).set(), 1u);
        EXPECT_EQ(image.image.ownId(0).code(), c.code);
        ShowOwnInfo(image.image, r);
        EXPECT_EQ(r.ownId, c.shownAgain);
    }
}

TEST_F(OwnInfoRecordTest, NamesDecideTheSetFlag) {
    SetName("OLD", "OLD2");
    Show();
    EXPECT_EQ(record.name, "OLD");
    EXPECT_EQ(record.name2, "OLD2");

    // With both names empty the store clears the set flag and zeroes the name bytes. The second
    // store below shows that one non-empty name is enough to set the flag again.
    record.name.clear();
    record.name2.clear();
    StoreOwnInfo(record, f.image);
    // This is a view into the image, not a copy, so it also shows the result of the later store.
    auto own = f.image.ownName(0);
    EXPECT_EQ(own.set(), 0u);
    for (uint8_t b : own.name())
        EXPECT_EQ(b, 0);
    for (uint8_t b : own.name2().first(size_t(f.limits.ownNameLen)))
        EXPECT_EQ(b, 0);

    record.name2 = "ZENKAKU";
    StoreOwnInfo(record, f.image);
    EXPECT_EQ(own.set(), 1u);
    EXPECT_EQ(own.name()[0], 0);
    Show();
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.name2, "ZENKAKU");
}

TEST_F(OwnInfoRecordTest, EmptyNumbersAreClearedAndTypedOnesPacked) {
    Show();
    record.number1 = "+81 3";
    record.number2 = "";
    StoreOwnInfo(record, f.image);
    auto numbers = f.image.ownNumber();
    EXPECT_EQ(numbers.set1(), 1u);
    EXPECT_EQ(numbers.set2(), 0u);
    // An empty number is filled with 0xFF, so its very first nibble is already the end mark.
    for (uint8_t b : numbers.number2().first(size_t(f.limits.ownNumberBytes)))
        EXPECT_EQ(b, 0xFF);
    Show();
    EXPECT_EQ(record.number1, "+81 3");
}

TEST_F(OwnInfoRecordTest, RemoteSwitchIsCarriedAndNormalised) {
    // The switch byte is shown as decimal text, so 0xFF becomes "255" and returns as the same
    // byte. A typed "7" is stored as 7 and padded to "07" in the record; an empty text counts as 0
    // and becomes "00".
    f.image.item(IMG_REMOTE_SW)[0] = 0xFF;
    Show();
    EXPECT_EQ(record.remoteSwitch, "255");
    StoreOwnInfo(record, f.image);
    EXPECT_EQ(f.image.item(IMG_REMOTE_SW)[0], 0xFF);

    record.remoteSwitch = "7";
    StoreOwnInfo(record, f.image);
    EXPECT_EQ(f.image.item(IMG_REMOTE_SW)[0], 7);
    EXPECT_EQ(record.remoteSwitch, "07");
    record.remoteSwitch = "";
    StoreOwnInfo(record, f.image);
    EXPECT_EQ(f.image.item(IMG_REMOTE_SW)[0], 0);
    EXPECT_EQ(record.remoteSwitch, "00");
}

// What the screen does not offer goes back exactly as it came.
TEST_F(OwnInfoRecordTest, ShowThenStoreLeavesTheItemsAsTheyWere) {
    SetName("NAME", "NAME2");
    auto numbers = f.image.ownNumber();
    numbers.setSet1(1);
    // Eleven bytes hold 22 nibbles, which is room for 21 characters and the end nibble.
    PackNumber("0312345678", numbers.number1().first(11), 1);
    numbers.setSet2(1);
    PackNumber("*#-12", numbers.number2().first(11), 1);
    f.image.ownId(0).setCode(PackCode("4321", 0));
    f.image.item(IMG_REMOTE_SW)[0] = 0x42;
    ASSERT_GE(f.image.permitNumber2Count(), 2u);
    // The filled entries sit at positions 1, 0 and 2 of their lists, so a store that shifted or
    // mixed up entries would alter the bytes.
    f.image.permitNumber(1).setSet(1);
    PackNumber("5551234", f.image.permitNumber(1).number(), 1);
    f.image.permitNumber2(0).setSet(1);
    PackNumber("77", f.image.permitNumber2(0).number(), 1);
    f.image.permitId(2).setSet(1);
    f.image.permitId(2).setCode(PackCode("0099", 1));

    // The snapshot is taken before Show, so the comparison at the end covers the effects of both
    // showing and storing.
    std::vector<std::vector<uint8_t>> before;
    for (int id : kOwnItems)
        before.push_back(f.Item(id));
    Show();
    EXPECT_EQ(record.permitNumbers[1], "5551234");
    EXPECT_EQ(record.permitNumbers2[0], "77");
    EXPECT_EQ(record.permitIds[2], "0099");
    EXPECT_EQ(record.number2, "*#-12");
    StoreOwnInfo(record, f.image);
    for (size_t i = 0; i < std::size(kOwnItems); ++i)
        EXPECT_EQ(f.Item(kOwnItems[i]), before[i]) << "item " << kOwnItems[i];
}

// Fields the user did not change keep the bytes their text cannot hold: national codes in the
// single-byte name, CP932 second bytes 0x40, 0x5B, 0x5D in the double-byte name (which would read
// as national characters), an own ID that is not set. Changing one field writes that field only.
TEST_F(OwnInfoRecordTest, UnchangedFieldsKeepTheirBytes) {
    // Repeated for three values of settings word 0, since the bytes must survive whichever row of
    // national characters is in force.
    for (const uint32_t row : {0u, 5u, 7u}) {
        SCOPED_TRACE(row);
        LocalImage image(0);
        image.image.setSettingsWord(0, row);
        const size_t nameLen = size_t(image.limits.ownNameLen);
        auto own = image.image.ownName(0);
        own.setSet(1);
        // Packing the shown text again could not restore this name: 0x5B is '[', which PackName
        // would write as code 5 in row 0.
        const uint8_t first[] = {'M', 2, 'l', 'l', 'e', 'r', ' ', 0xDC, 0x5B};
        std::copy(std::begin(first), std::end(first), own.name().begin());
        // "　ーァ" and a trailing byte after the terminator.
        const uint8_t second[] = {0x81, 0x40, 0x81, 0x5B, 0x83, 0x40, 0, 0x5D};
        std::copy(std::begin(second), std::end(second), own.name2().begin());
        // The ID is not set but still holds a code. A store must neither clear the code nor raise
        // the flag.
        image.image.ownId(0).setSet(0);
        image.image.ownId(0).setCode(0x1234);
        std::vector<std::vector<uint8_t>> before;
        for (int id : kOwnItems)
            before.push_back(image.Item(id));

        OwnInfoRecord r;
        PrepareOwnInfo(image.image, r);
        ShowOwnInfo(image.image, r);
        StoreOwnInfo(r, image.image);
        for (size_t i = 0; i < std::size(kOwnItems); ++i)
            EXPECT_EQ(image.Item(kOwnItems[i]), before[i]) << "item " << kOwnItems[i];

        // Once one field differs, the others must still be compared one by one and not be
        // rewritten along with it.
        r.number1 = "0312";
        StoreOwnInfo(r, image.image);
        EXPECT_EQ(image.Item(IMG_OWN_NAME), before[1]);
        EXPECT_EQ(image.Item(IMG_OWN_ID), before[2]);
        EXPECT_NE(image.Item(IMG_OWN_NUMBER), before[0]);

        // A changed double-byte name is written as its bytes, without national codes.
        r.name2 = "\x81\x40\x81\x5B";
        StoreOwnInfo(r, image.image);
        const auto stored = own.name2().first(nameLen);
        // The old name went on with 0x83 here, so the zero in fifth place shows that the shorter
        // text was terminated.
        EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 5),
                  (std::vector<uint8_t>{0x81, 0x40, 0x81, 0x5B, 0}));
        EXPECT_EQ(own.name()[1], 2) << "the single-byte name was not changed";
    }
}

TEST_F(OwnInfoRecordTest, ListsFollowTheStorageAndAreReleased) {
    PrepareOwnInfo(f.image, record);
    EXPECT_EQ(record.permitNumbers.size(), f.image.permitNumberCount());
    EXPECT_EQ(record.permitIds.size(), f.image.permitIdCount());
    EXPECT_EQ(record.permitNumbers2.size(), f.image.permitNumber2Count());
    ReleaseOwnInfo(record);
    EXPECT_FALSE(record.listsAllocated);
    EXPECT_TRUE(record.permitNumbers.empty());

    // A record whose lists were released writes none back.
    f.image.permitId(0).setSet(1);
    f.image.permitId(0).setCode(PackCode("1234", 1));
    // The empty lists must not be taken as an order to clear the entries: the flag set in the
    // image is still 1 afterwards.
    StoreOwnInfo(record, f.image);
    EXPECT_EQ(f.image.permitId(0).set(), 1u);
}

TEST(OwnInfoLimitsTest, LimitsAreOneBelowTheFieldSizes) {
    DeviceLimits limits;
    limits.ownNameLen = 33;
    limits.ownNumberDigits = 21;
    // A name field of 33 bytes allows 32 and a number field of 21 digits allows 20, while the ID
    // stays at the four characters that a 16-bit code holds.
    const OwnInfoLimits l = OwnInfoInputLimits(limits);
    EXPECT_EQ(l.nameBytes, 32);
    EXPECT_EQ(l.numberChars, 20);
    EXPECT_EQ(l.idChars, 4);
}

} // namespace
