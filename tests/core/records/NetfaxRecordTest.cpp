/*
 * Exercises the way of the network fax settings from a device image into an editable record of
 * texts and back. ShowNetfax fills the record, CheckNetfax judges it and names the offending
 * field, and StoreNetfax writes it to the image. The fixture starts from a valid record, which the
 * tests copy or alter before checking and storing. The boolean given to the check and the store
 * says whether the second port's folders take part, and an optional earlier record lets unchanged
 * host and mail texts pass.
 */
#include "core/records/NetfaxRecord.h"

#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// Profile 4: class 1, with a second port.
class NetfaxRecordTest : public ::testing::Test {
protected:
    LocalImage f{4};
    NetfaxRecord record;

    // Fills the four folders and both file names, because an empty name or a folder outside 1 to
    // 100 would be refused and would hide the result for the field under test.
    void SetUp() override {
        auto netfax = f.image.netfax();
        netfax.setRxFolder1(5);
        netfax.setTxFolder1(6);
        netfax.setRxFolder2(7);
        netfax.setTxFolder2(8);
        netfax.setText(layout::NetfaxRxName, "rx");
        netfax.setText(layout::NetfaxTxName, "tx");
        ShowNetfax(f.image, record);
    }
};

TEST_F(NetfaxRecordTest, FoldersMustLieFromOneToAHundred) {
    // The last two members matter for accepted rows alone. Typing "1" stores the number 1 and
    // turns the record's text into "001"; "042" is read as decimal 42 and keeps its three digits.
    struct Case {
        const char* typed;
        bool accepted;
        const char* shownAgain;
        uint16_t stored;
    } cases[] = {
        {"0", false, nullptr, 0}, {"101", false, nullptr, 0}, {"", false, nullptr, 0},
        {"1", true, "001", 1},    {"100", true, "100", 100},  {"042", true, "042", 42},
    };
    for (const Case& c : cases) {
        // Pointers to members run the same rows through a port-1 folder and a port-2 folder, so
        // both checks and both places in the image are covered.
        for (std::string NetfaxRecord::*field :
             {&NetfaxRecord::rxFolder1, &NetfaxRecord::txFolder2}) {
            SCOPED_TRACE(c.typed);
            NetfaxRecord r = record;
            r.*field = c.typed;
            // Starts on a field this test does not break, so the comparison below proves that
            // CheckNetfax has set it.
            NetfaxField bad = NetfaxField::Host;
            EXPECT_EQ(CheckNetfax(r, true, &bad), c.accepted);
            if (!c.accepted) {
                EXPECT_EQ(bad, field == &NetfaxRecord::rxFolder1 ? NetfaxField::RxFolder1
                                                                 : NetfaxField::TxFolder2);
                continue;
            }
            // The store also writes to the record it is given: the typed folder is replaced there
            // by its three-digit form.
            StoreNetfax(r, f.image, true);
            EXPECT_EQ(r.*field, c.shownAgain);
            const auto netfax = f.image.netfax();
            EXPECT_EQ(field == &NetfaxRecord::rxFolder1 ? netfax.rxFolder1() : netfax.txFolder2(),
                      c.stored);
        }
    }
}

TEST_F(NetfaxRecordTest, EmptyFileNamesAreRefused) {
    NetfaxRecord r = record;
    r.txFileName.clear();
    NetfaxField bad = NetfaxField::Host;
    EXPECT_FALSE(CheckNetfax(r, true, &bad));
    EXPECT_EQ(bad, NetfaxField::TxFileName);
}

TEST_F(NetfaxRecordTest, HostAndMailAddressByTheirForm) {
    struct Case {
        const char* host;
        const char* mail;
        bool accepted;
        NetfaxField bad;
    } cases[] = {
        {"", "", true, {}},
        {"192.168.1.10", "admin@example.com", true, {}},
        {"0.0.0.0", "a.b@[10.0.0.1]", true, {}},
        {"255.255.255.255", "x@localhost", true, {}},
        {"mail-1.office.example", "first.last+fax@mail-1.example.", true, {}},
        {"smtp", "a!#$%&'*+-/=?^_`{|}~z@host", true, {}},
        {"999.999.1.1", "", false, NetfaxField::Host},
        {"192.168.1", "", false, NetfaxField::Host},
        {"192.168.1.1.", "", false, NetfaxField::Host},
        {"1.2.3.4.5", "", false, NetfaxField::Host},
        {"0001.2.3.4", "", false, NetfaxField::Host},
        {"-mail.example", "", false, NetfaxField::Host},
        {"mail..example", "", false, NetfaxField::Host},
        {"mail\t", "", false, NetfaxField::Host},
        {".", "", false, NetfaxField::Host},
        {"", "notanemail", false, NetfaxField::Mail},
        {"", "@example.com", false, NetfaxField::Mail},
        {"", "admin@", false, NetfaxField::Mail},
        {"", "a@b@c", false, NetfaxField::Mail},
        {"", ".admin@example.com", false, NetfaxField::Mail},
        {"", "ad..min@example.com", false, NetfaxField::Mail},
        {"", "admin@[999.1.1.1]", false, NetfaxField::Mail},
        {"", "admin@exa_mple.com", false, NetfaxField::Mail},
        {"bad..host", "notanemail", false, NetfaxField::Host},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " / " + c.mail);
        NetfaxRecord r = record;
        r.host = c.host;
        r.mail = c.mail;
        // No refused row expects RxFileName, so a refusal that left this variable unset would
        // show.
        NetfaxField bad = NetfaxField::RxFileName;
        EXPECT_EQ(CheckNetfax(r, true, &bad), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(bad, c.bad);
        }
    }
}

TEST_F(NetfaxRecordTest, HostAndMailTheDeviceHoldsAreKept) {
    // Received data may hold a value the checks would refuse; unchanged, it is written back.
    NetfaxRecord stored = record;
    // An underscore in the host and a mail address without @ fail the form check, yet they pass
    // here because they equal the record given as the last argument.
    stored.host = "smtp_relay";
    stored.mail = "postmaster";
    NetfaxRecord r = stored;
    EXPECT_TRUE(CheckNetfax(r, true, nullptr, &stored));
    // One added character makes the host a changed value, which brings its form check back.
    r.host = "smtp_relay2";
    NetfaxField bad = NetfaxField::RxFileName;
    EXPECT_FALSE(CheckNetfax(r, true, &bad, &stored));
    EXPECT_EQ(bad, NetfaxField::Host);
}

TEST_F(NetfaxRecordTest, WordsOutsideTheButtonsAreKeptWhenNothingWasChosen) {
    // Words 1 and 3 hold values that have a button, words 2 and 4 hold 7 and 5, which have none.
    // Those two show as -1, and StoreNetfax takes -1 as an order to leave the word alone.
    f.image.setNetworkWord(1, 1);
    f.image.setNetworkWord(2, 7);
    f.image.setNetworkWord(3, 0);
    f.image.setNetworkWord(4, 5);
    ShowNetfax(f.image, record);
    EXPECT_EQ(record.orvexRx, 1);
    EXPECT_EQ(record.printHere, -1);
    EXPECT_EQ(record.saveTxOriginal, 0);
    EXPECT_EQ(record.fileType, -1);
    StoreNetfax(record, f.image, true);
    EXPECT_EQ(f.image.networkWord(1), 1u);
    EXPECT_EQ(f.image.networkWord(2), 7u);
    EXPECT_EQ(f.image.networkWord(3), 0u);
    EXPECT_EQ(f.image.networkWord(4), 5u);
    // A button chosen afterwards writes its value.
    record.printHere = 0;
    StoreNetfax(record, f.image, true);
    EXPECT_EQ(f.image.networkWord(2), 0u);
    EXPECT_EQ(f.image.networkWord(4), 5u);
}

// Port-2 folders the operator cannot reach are neither checked nor written.
TEST_F(NetfaxRecordTest, UnreachablePort2FoldersAreCarried) {
    // 0 and 500 both lie outside 1 to 100, so the record is refused while port 2 is reachable and
    // accepted when it is not.
    f.image.netfax().setRxFolder2(0);
    f.image.netfax().setTxFolder2(500);
    ShowNetfax(f.image, record);
    EXPECT_EQ(record.rxFolder2, "000");
    EXPECT_FALSE(CheckNetfax(record, true));
    ASSERT_TRUE(CheckNetfax(record, false));
    record.rxFolder1 = "9";
    // With false, the new port-1 folder is written but the port-2 texts in the record are passed
    // over, so 0 and 500 survive in the image.
    StoreNetfax(record, f.image, false);
    EXPECT_EQ(f.image.netfax().rxFolder1(), 9);
    EXPECT_EQ(f.image.netfax().rxFolder2(), 0);
    EXPECT_EQ(f.image.netfax().txFolder2(), 500);
}

TEST_F(NetfaxRecordTest, TextsAreCopiedBackZeroFilled) {
    record.host = "mail.example.test";
    record.mail = "admin@example.test";
    record.account = "user";
    record.password = "secret";
    record.rxFileName = "r";
    StoreNetfax(record, f.image, true);
    const auto netfax = f.image.netfax();
    EXPECT_EQ(netfax.text(layout::NetfaxHost), "mail.example.test");
    EXPECT_EQ(netfax.text(layout::NetfaxMail), "admin@example.test");
    EXPECT_EQ(netfax.text(layout::NetfaxAccount), "user");
    EXPECT_EQ(netfax.text(layout::NetfaxPassword), "secret");
    EXPECT_EQ(netfax.text(layout::NetfaxRxName), "r");
    // The field held "rx" from SetUp, so the shorter name must clear the leftover x as well as the
    // rest of the buffer.
    for (uint8_t b : netfax.buffer(layout::NetfaxRxName).subspan(1))
        EXPECT_EQ(b, 0);
}

TEST(NetfaxLimitsTest, FileNameLengthFollowsTheDeviceClass) {
    DeviceLimits limits;
    limits.netfaxFileNameLen = 19;
    // The same field length of 19 gives 13 characters for classes 1 and 2 but 5 for class 3, so
    // the limit cannot be taken from the length alone.
    EXPECT_EQ(NetfaxInputLimits(limits, 1).fileNameChars, 13);
    EXPECT_EQ(NetfaxInputLimits(limits, 2).fileNameChars, 13);
    EXPECT_EQ(NetfaxInputLimits(limits, 3).fileNameChars, 5);
    const NetfaxLimits l = NetfaxInputLimits(limits, 1);
    // These limits stay one byte below the field sizes, so the longest text still leaves a zero
    // byte at its end.
    EXPECT_EQ(l.hostBytes, limits.netfaxHostLen - 1);
    EXPECT_EQ(l.mailBytes, limits.netfaxMailLen - 1);
    EXPECT_EQ(l.accountBytes, limits.netfaxAccountLen - 1);
    EXPECT_EQ(l.passwordBytes, limits.netfaxPasswordLen - 1);
    EXPECT_EQ(l.folderChars, 3);
}

TEST(NetfaxLimitsTest, Port2IsEditableOnlyInTheJapaneseLayoutWithASecondPort) {
    DeviceLimits limits;
    limits.secondPort = 1;
    // Both conditions are needed: neither the layout flag nor the second port opens the fields by
    // itself.
    EXPECT_TRUE(NetfaxPort2Editable(limits, true));
    EXPECT_FALSE(NetfaxPort2Editable(limits, false));
    limits.secondPort = 0;
    EXPECT_FALSE(NetfaxPort2Editable(limits, true));
}

} // namespace
