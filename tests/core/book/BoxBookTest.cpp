/*
 * Checks how confidential, encryption and relay boxes pass between the device image and the
 * working records of a BoxBook, and the rules for editing those records. The usual path is to put
 * boxes into an image, load them, check or change the records and write them back; an edit reaches
 * the image with that last write. Relay boxes sit in the dial book inside the BoxBook, while the
 * other two kinds have lists of their own. Box numbers must be unique across the three kinds.
 * Stored values that the records cannot show in full, such as odd flags or unknown states, have to
 * survive the round trip.
 */
#include "core/book/BoxBook.h"

#include "core/book/DemoBook.h"
#include "core/book/EncKeyTable.h"
#include "core/image/DeviceProfile.h"
#include "core/image/ItemIds.h"
#include "core/platform/CodePage.h"
#include "support/ViewTestImage.h"

#include "support/BoxTestImage.h"
#include "support/DialBookFixtures.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::PutConfBox;
using dialmap::testing::PutEncBox;
using dialmap::testing::SwitchedImage;

namespace {

// Returns a copy, so bytes taken before a reset or a write stay as they were.
std::vector<uint8_t> Item(const DeviceImage& image, int id) {
    const auto item = image.item(id);
    return {item.begin(), item.end()};
}

// A free record keeps its own index and has defaults elsewhere. Comparing a whole record with it
// shows that nothing of an earlier box is left.
ConfBoxWorkRecord FreeConf(int32_t i) {
    ConfBoxWorkRecord box;
    box.index = i;
    return box;
}

// Boxes of every sort: pages, odd flags and settings, a box without key, key 0.
void FillBoxes(DeviceImage& image) {
    // The last two arguments are the stored pages and the reception flag. Box 3 holds 3 pages, and
    // box 99 has a flag of 0x85, which is neither 0 nor 1.
    PutConfBox(image, 0, "0012", 0, 1);
    PutConfBox(image, 3, "0100", 3, 0);
    PutConfBox(image, 99, "9999", 0xFFFF, 0x85);
    // After the box number come the key, the print setting, the pages and the flag. Key 0xFF means
    // no key, while the 0 of box 14 is a key number that must stay apart from it.
    PutEncBox(image, 0, "0200", 0xFF, 1, 0, 1);
    PutEncBox(image, 1, "0201", 5, 0, 7, 0x42);
    PutEncBox(image, 14, "0202", 0, 2, 0, 0);
}

TEST(BoxBookTest, ImageToRecordsToImageIsByteIdentical) {
    SwitchedImage f;
    // FillBook supplies the relay boxes, and FillBoxes adds the other two kinds.
    dialmap::testing::FillBook(f.image);
    FillBoxes(f.image);
    const int items[] = {IMG_CONF_BOX, IMG_ENC_BOX, IMG_RELAY_BOX};
    // The expected bytes have to be copied before the image is reset below.
    std::vector<std::vector<uint8_t>> before;
    for (const int id : items)
        before.push_back(Item(f.image, id));

    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    // Into emptied storage: every byte of a box comes from its working record.
    ResetImage(f.image);
    WriteBoxBook(boxes, f.image);
    for (size_t i = 0; i < std::size(items); ++i)
        EXPECT_EQ(Item(f.image, items[i]), before[i]) << "item " << items[i];
}

TEST(BoxBookTest, LoadReadsTheFieldsAsTheyAre) {
    SwitchedImage f;
    FillBoxes(f.image);
    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    // The sizes are asserted first because the checks below index up to conf[99] and enc[14].
    ASSERT_EQ(boxes.conf.size(), 100u);
    ASSERT_EQ(boxes.enc.size(), 15u);
    ASSERT_EQ(boxes.book.relayBoxes.size(), 15u);
    EXPECT_EQ(boxes.conf[0].subAddress, "0012");
    // The password comes from PutConfBox itself and shows that # and * are unpacked along with the
    // digits.
    EXPECT_EQ(boxes.conf[0].password, "12#*");
    EXPECT_EQ(boxes.conf[3].storedPages, 3);
    EXPECT_EQ(boxes.conf[99].netfaxRx, 0x85);
    // FillBoxes leaves box 1 alone, so it loads as a free record with index 1.
    EXPECT_EQ(boxes.conf[1], FreeConf(1));
    EXPECT_EQ(boxes.enc[0].keyNumber, ""); // 0xFF: no key
    // Key numbers are shown as two digits, so a stored 5 reads "05" and a stored 0 reads "00".
    EXPECT_EQ(boxes.enc[1].keyNumber, "05");
    EXPECT_EQ(boxes.enc[14].keyNumber, "00");
    EXPECT_EQ(boxes.enc[1].storedPages, 7);
    EXPECT_EQ(boxes.enc[14].printOnRx, 2);
}

TEST(BoxBookTest, EmptyKeyNumberIsWrittenAsNoKey) {
    SwitchedImage f;
    PutEncBox(f.image, 0, "0200", 3, 1, 0, 1);
    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    // An empty text has to become 0xFF. Turning it into the number 0 would give the box key 0,
    // which the second write below stores for "00".
    boxes.enc[0].keyNumber.clear();
    WriteBoxBook(boxes, f.image);
    EXPECT_EQ(f.image.encBox(0).keyNo(), 0xFF);
    boxes.enc[0].keyNumber = "00";
    WriteBoxBook(boxes, f.image);
    EXPECT_EQ(f.image.encBox(0).keyNo(), 0);
}

// A flag or setting shown as a check box keeps its stored value unless the check box changed.
TEST(BoxBookTest, CheckBoxesKeepStoredValuesUnlessChanged) {
    // A stored 0x85 stays 0x85 while the box is checked and becomes 0 when it is unchecked. A
    // stored 0 that gets checked becomes 1, not some earlier odd value.
    struct Case {
        int32_t stored;
        bool checked;
        int32_t result;
    } const cases[] = {
        {0, false, 0},      {0, true, 1},     {1, true, 1}, {1, false, 0},
        {0x85, true, 0x85}, {0x85, false, 0}, {2, true, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckedValue(c.stored, c.checked), c.result) << c.stored << " " << c.checked;

    SwitchedImage f;
    FillBoxes(f.image);
    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    // The check box agrees with the stored 0x85, so the flag is kept although the number and the
    // password change.
    StoreConfBox(boxes, 99, {"9998", "0000", true});
    // Box 14 starts with print setting 2 and flag 0. Both boxes are checked here, so the setting
    // stays 2 and the flag becomes 1, while the key text "01" is stored as 1.
    StoreEncBox(boxes, 14, {"0203", "4321", "01", true, true});
    WriteBoxBook(boxes, f.image);
    EXPECT_EQ(f.image.confBox(99).flags(), 0x85);
    EXPECT_EQ(f.image.confBox(99).setting(), 0); // stored from the dialog: no pages
    EXPECT_EQ(f.image.encBox(14).setting32(), 2u);
    EXPECT_EQ(f.image.encBox(14).flags(), 1);
    EXPECT_EQ(f.image.encBox(14).keyNo(), 1);
    EXPECT_EQ(UnpackCode(f.image.encBox(14).boxNumber()), "0203");
}

TEST(BoxBookTest, NumbersAreUniqueAcrossTheThreeKinds) {
    SwitchedImage f;
    dialmap::testing::FillBook(f.image); // relay boxes
    FillBoxes(f.image);
    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    // The relay cases below need a registered box with a four-digit number; without one they would
    // compare an empty text.
    ASSERT_EQ(boxes.book.relayBoxes[1].registered, 1);
    const std::string relay = boxes.book.relayBoxes[1].subAddress;
    ASSERT_EQ(relay.size(), 4u);
    // Box 2 is made free, so the table can ask for box 1's number on behalf of a relay box that
    // has none of its own.
    boxes.book.relayBoxes[2] = FreeRelayBoxRecord(2);

    // Kind and index together name the box being edited, which does not clash with itself. The
    // index alone is not enough: "0012" is allowed for confidential box 0 but taken for encryption
    // box 0.
    struct Case {
        std::string number;
        BoxKind kind;
        size_t self;
        bool taken;
    } const cases[] = {
        {"0012", BoxKind::Confidential, 0, false}, // the box itself
        {"0012", BoxKind::Confidential, 1, true},
        {"0012", BoxKind::Encryption, 0, true},
        {"0012", BoxKind::Relay, 0, true},
        {"0200", BoxKind::Encryption, 0, false},
        {"0200", BoxKind::Confidential, 0, true},
        {"0200", BoxKind::Relay, 5, true},
        {relay, BoxKind::Relay, 1, false},
        {relay, BoxKind::Relay, 2, true},
        {relay, BoxKind::Confidential, 1, true},
        {relay, BoxKind::Encryption, 1, true},
        {"5555", BoxKind::Confidential, 0, false},
        {"", BoxKind::Confidential, 1, false}, // free boxes have no number to clash with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + " kind " + std::to_string(int(c.kind)) + " box " +
                     std::to_string(c.self));
        EXPECT_EQ(boxes.numberTaken(c.number, c.kind, c.self), c.taken);
    }

    // The password is valid, so the fault can come from nothing but the clash with encryption box
    // 0.
    EXPECT_EQ(CheckConfBox(boxes, 1, {"0200", "1234", true}), ConfBoxFault::SubAddressTaken);
    EXPECT_EQ(CheckEncBox(boxes, 2, {"0012", "1234", "01", true, true}),
              EncBoxFault::BoxNumberTaken);
    EXPECT_EQ(CheckEncBox(boxes, 2, {relay, "1234", "01", true, true}),
              EncBoxFault::BoxNumberTaken);
}

TEST(BoxBookTest, DialogChecksComeInTheirOrder) {
    SwitchedImage f;
    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    // The first case has a short sub-address and an empty password, and the sub-address is
    // reported. In the last one the space counts as the fourth character of the password, so "12#
    // " passes where "12" is too short.
    struct ConfCase {
        ConfBoxFields fields;
        ConfBoxFault fault;
    } const confCases[] = {
        {{"001", "", true}, ConfBoxFault::SubAddress},
        {{"0012", "12", true}, ConfBoxFault::Password},
        {{"0012", "12# ", true}, ConfBoxFault::None},
    };
    for (const auto& c : confCases)
        EXPECT_EQ(CheckConfBox(boxes, 0, c.fields), c.fault) << c.fields.subAddress;

    // The refused cases have one bad field each. A key must have two digits and lie in the range
    // of the device, which here accepts 20 and refuses 00 and 21.
    struct EncCase {
        EncBoxFields fields;
        EncBoxFault fault;
    } const encCases[] = {
        {{"12", "1234", "01"}, EncBoxFault::BoxNumber},
        {{"0012", "", "01"}, EncBoxFault::BoxId},
        {{"0012", "1234", ""}, EncBoxFault::KeyNumber},
        {{"0012", "1234", "1"}, EncBoxFault::KeyNumber},
        {{"0012", "1234", "00"}, EncBoxFault::KeyNumber}, // the first key is 01
        {{"0012", "1234", "21"}, EncBoxFault::KeyNumber},
        {{"0012", "1234", "20"}, EncBoxFault::None},
    };
    for (const auto& c : encCases)
        EXPECT_EQ(CheckEncBox(boxes, 0, c.fields), c.fault)
            << c.fields.boxNumber << "/" << c.fields.boxId << "/" << c.fields.keyNumber;

    // The key range follows the loaded image. Without encryption "00" is accepted and "20"
    // refused, the reverse of the cases above. The same BoxBook is loaded again, so the load must
    // replace what it held.
    SwitchedImage noEncryption(false);
    LoadBoxBook(noEncryption.image, boxes, false);
    EXPECT_EQ(CheckEncBox(boxes, 0, {"0012", "1234", "00"}), EncBoxFault::None);
    EXPECT_EQ(CheckEncBox(boxes, 0, {"0012", "1234", "20"}), EncBoxFault::KeyNumber);
}

TEST(BoxBookTest, BoxesThatHoldPagesAreKept) {
    SwitchedImage f;
    FillBoxes(f.image);
    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    EXPECT_TRUE(boxes.holdsPages(BoxKind::Confidential, 3));
    EXPECT_FALSE(boxes.holdsPages(BoxKind::Confidential, 0));
    EXPECT_TRUE(boxes.holdsPages(BoxKind::Encryption, 1));

    // Box 3 is kept because it holds pages. The 2 freed boxes are box 0 and box 5, so a box that
    // was already free counts as well.
    const size_t conf[] = {0, 3, 5};
    const auto r = DeleteBoxes(boxes, BoxKind::Confidential, conf);
    EXPECT_TRUE(r.keptWithPages);
    EXPECT_EQ(r.freed, 2u);
    EXPECT_EQ(boxes.conf[0], FreeConf(0));
    EXPECT_EQ(boxes.conf[3].registered, 1);
    EXPECT_EQ(boxes.conf[3].subAddress, "0100");

    // Boxes 0 and 14 hold no pages. Index 200 lies beyond the 15 boxes and is passed over without
    // being counted.
    const size_t enc[] = {0, 14, 200};
    const auto e = DeleteBoxes(boxes, BoxKind::Encryption, enc);
    EXPECT_FALSE(e.keptWithPages);
    EXPECT_EQ(e.freed, 2u);

    // Freed boxes are written with the free values of the storage.
    WriteBoxBook(boxes, f.image);
    // An untouched image supplies the expected free bytes, so they need not be spelled out here.
    SwitchedImage fresh;
    for (const size_t i : {size_t(0), size_t(14)})
        EXPECT_TRUE(std::ranges::equal(f.image.encBox(i).bytes(), fresh.image.encBox(i).bytes()));
    EXPECT_TRUE(std::ranges::equal(f.image.confBox(0).bytes(), fresh.image.confBox(0).bytes()));
}

TEST(BoxBookTest, FreedRelayBoxFillsItsListsWithFF) {
    SwitchedImage f;
    dialmap::testing::FillBook(f.image);
    BoxBook boxes;
    LoadBoxBook(f.image, boxes, false);
    // Freeing a box that is already free also counts as freed, so the test first makes sure that
    // there is something to clear.
    ASSERT_TRUE(boxes.registered(BoxKind::Relay, 1));
    const size_t one[] = {1};
    EXPECT_EQ(DeleteBoxes(boxes, BoxKind::Relay, one).freed, 1u);
    WriteBoxBook(boxes, f.image);
    const auto box = f.image.relayBox(1);
    // A freed relay box is not simply zeroed: its registered field is 0, but its address lists are
    // filled with 0xFF.
    EXPECT_EQ(box.registered(), 0u);
    EXPECT_TRUE(std::ranges::all_of(box.reportAddress(), [](uint8_t b) { return b == 0xFF; }));
    EXPECT_TRUE(std::ranges::all_of(box.destinations(), [](uint8_t b) { return b == 0xFF; }));
}

TEST(BoxBookTest, RowsAndColumnsFollowTheNetfaxSwitch) {
    for (const bool netfax : {true, false}) {
        SCOPED_TRACE(netfax);
        // Encryption stays on in both rounds and the netfax switch alone varies.
        SwitchedImage f(true, netfax);
        FillBoxes(f.image);
        BoxBook boxes;
        LoadBoxBook(f.image, boxes, false);
        ASSERT_EQ(boxes.netfaxRxColumn(), netfax);
        // The switch adds one column to confidential and encryption boxes and none to relay boxes.
        EXPECT_EQ(BoxColumns(BoxKind::Confidential, netfax).size(), netfax ? 4u : 3u);
        EXPECT_EQ(BoxColumns(BoxKind::Encryption, netfax).size(), netfax ? 6u : 5u);
        EXPECT_EQ(BoxColumns(BoxKind::Relay, netfax).size(), 2u);

        using Row = std::vector<std::string>;
        // A free box has a row with just its number, which counts from 1: index 1 gives "0002".
        EXPECT_EQ(BoxRowTexts(boxes, BoxKind::Confidential, 1), Row{"0002"});
        EXPECT_EQ(BoxRowTexts(boxes, BoxKind::Confidential, 3),
                  (netfax ? Row{"0004", "0100", "OFF", "0003"} : Row{"0004", "0100", "0003"}));
        // Printed on reception: no pages cell.
        EXPECT_EQ(
            BoxRowTexts(boxes, BoxKind::Encryption, 0),
            (netfax ? Row{"0001", "0200", "", "ON", "ON", ""} : Row{"0001", "0200", "", "ON", ""}));
        // The stored flag 0x42 shows as ON. Without netfax that cell is left out, and the pages
        // follow the print setting directly.
        EXPECT_EQ(BoxRowTexts(boxes, BoxKind::Encryption, 1),
                  (netfax ? Row{"0002", "0201", "05", "OFF", "ON", "0007"}
                          : Row{"0002", "0201", "05", "OFF", "0007"}));
    }
}

// The demo device's boxes answer to numbers of their own and its keys read back exactly.
TEST(BoxBookTest, DemoBoxesHaveDistinctNumbersAndExactKeys) {
    // The built-in profiles differ in their box and key counts, so the checks take their bounds
    // from the loaded book.
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
        SCOPED_TRACE(profile);
        dialmap::testing::LocalImage f(profile);
        SeedDemoBook(f.image);
        BoxBook boxes;
        LoadBoxBook(f.image, boxes, true);
        size_t registered = 0;
        for (const BoxKind kind : {BoxKind::Confidential, BoxKind::Encryption, BoxKind::Relay})
            for (size_t i = 0; i < boxes.count(kind); ++i)
                if (boxes.registered(kind, i)) {
                    ++registered;
                    EXPECT_EQ(boxes.dialledNumber(kind, i).size(), 4u);
                    // The box passes itself as the one to leave out, so a true result would mean
                    // that a second box answers to the same number.
                    EXPECT_FALSE(boxes.numberTaken(boxes.dialledNumber(kind, i), kind, i))
                        << boxes.dialledNumber(kind, i);
                }
        // Keeps the loop above from passing on a demo book with hardly any boxes.
        EXPECT_GE(registered, 3u);
        EncKeyTable keys;
        LoadEncKeys(f.image, keys);
        // A profile may have fewer than three keys, and index 2 must not be read there.
        if (keys.count() >= 3) {
            EXPECT_EQ(keys.keys[2], "F00DCAFE0000FFFF");
        }
    }
}

} // namespace

namespace {

// Records whose `registered` value this program does not know (neither 0 nor 1) have no row,
// are never offered for a new dial entry, and go back exactly as the device stored them when the
// lists around them are written.
TEST(UnknownRecordStateTest, RecordsInAnUnknownStateAreKeptByteForByte) {
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
        SCOPED_TRACE(profile);
        dialmap::testing::LocalImage f(profile);
        DeviceImage& image = f.image;
        SeedDemoBook(image, false);
        const auto plant = dialmap::testing::PlantRecordState;
        // The size checks skip a list that is too short on the current profile to have the chosen
        // record.
        if (image.abbrCount() > 3)
            plant(image.abbr(3).bytes(), 2);
        if (image.dialCount() > 30)
            plant(image.dial(30).bytes(), 2);
        // Relay records vary in size with the layout. An offset of one record size and a length of
        // one record size select record 1.
        if (image.relayBoxCount() > 1)
            plant(image.item(IMG_RELAY_BOX)
                      .subspan(layout::RelayRecordSize(image.layout()),
                               layout::RelayRecordSize(image.layout())),
                  2);
        // Confidential records take 12 bytes, so record 2 covers bytes 24 to 35. It gets 5 instead
        // of 2, so that more than one unknown value is tried.
        if (image.confBoxCount() > 2)
            plant(image.item(IMG_CONF_BOX).subspan(2 * 12, 12), 5);
        // Encryption records take 16 bytes, so record 2 covers bytes 32 to 47.
        if (image.encBoxCount() > 2)
            plant(image.item(IMG_ENC_BOX).subspan(2 * 16, 16), 2);
        // Taken after the planting, so the unknown states are part of the bytes that must come
        // back.
        std::vector<std::vector<uint8_t>> before;
        const int items[] = {IMG_ABBR, IMG_DIAL, IMG_RELAY_BOX, IMG_CONF_BOX, IMG_ENC_BOX};
        for (int id : items)
            before.push_back(Item(image, id));

        BoxBook boxes;
        LoadBoxBook(image, boxes, false);
        if (boxes.book.dials.size() > 30) {
            // The image holds 2 for this dial, yet its working record reads as registered and is
            // marked as carried.
            EXPECT_TRUE(boxes.book.dials[30].carried);
            EXPECT_EQ(boxes.book.dials[30].registered, 1); // its number is not free
        }
        if (boxes.book.abbr.size() > 3) {
            // An abbreviated entry in an unknown state is handled differently from a dial: its
            // record does not read as registered.
            EXPECT_NE(boxes.book.abbr[3].registered, 1);
        }
        // Both writers run before the comparison, since the items compared include the dial lists
        // as well as the boxes.
        WriteDialBook(boxes.book, image);
        WriteBoxBook(boxes, image);
        for (size_t i = 0; i < std::size(items); ++i)
            EXPECT_EQ(Item(image, items[i]), before[i]) << "item " << items[i];
    }
}

} // namespace
