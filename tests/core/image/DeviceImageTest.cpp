/*
 * Checks the device image: how a profile's limits size its items, what a reset puts in them, how
 * records are bounds-checked and how their bytes are turned between host and device order.
 * ApplyProfile fills the limits, AllocateItems creates the storage from them, and the record
 * accessors then work directly on the item bytes. Conversion depends on data as well as layout,
 * since the kind of a dial entry decides which of its last fields are swapped. An image has to be
 * freed before it can be allocated with other limits.
 */
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <stdexcept>

using namespace dialmap;

namespace {

// An allocated image of one profile. ApplyProfile has to come first because AllocateItems takes
// its counts and lengths from the limits it fills in.
struct Fixture {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    explicit Fixture(int profile) {
        ApplyProfile(profile, image, limits, state);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(AllocateItems(image, limits));
    }
};

// Record indexes come from files and devices: an index past the records is refused in every
// build (release builds included) instead of reaching past the storage.
TEST(DeviceImage, RecordAccessPastTheRecordsIsRefused) {
    Fixture f(3); // a profile with abbreviated dials
    DeviceImage& image = f.image;
    // Selects the const overload of abbr, which needs a bounds check of its own.
    const DeviceImage& constImage = f.image;
    // Each index is the first one past its records. For the two word accesses it follows from the
    // item size: 164 bytes of settings are 41 four-byte words, 0 to 40, and 240 bytes of network
    // data are 60. The lambdas delay the access until EXPECT_THROW runs it.
    const struct {
        const char* name;
        std::function<void()> access;
    } cases[] = {
        {"abbr", [&] { image.abbr(image.abbrCount()); }},
        {"const abbr", [&] { constImage.abbr(constImage.abbrCount()); }},
        {"dial", [&] { image.dial(image.dialCount()); }},
        {"ownName", [&] { image.ownName(image.ownCount()); }},
        {"permitNumber", [&] { image.permitNumber(image.permitNumberCount()); }},
        {"permitId", [&] { image.permitId(image.permitIdCount()); }},
        {"encBox", [&] { image.encBox(image.encBoxCount()); }},
        {"confBox", [&] { image.confBox(image.confBoxCount()); }},
        {"relayBox", [&] { image.relayBox(image.relayBoxCount()); }},
        {"encKey", [&] { image.encKey(image.encKeyCount()); }},
        {"settingsWord", [&] { image.settingsWord(41); }},
        {"networkWord", [&] { image.setNetworkWord(60, 1); }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.access(), std::out_of_range) << c.name;
    // With a count of zero, the subtraction below would wrap to a huge index and fail for the
    // wrong reason.
    ASSERT_GT(image.abbrCount(), 0u);
    EXPECT_NO_THROW(image.abbr(image.abbrCount() - 1));

    // Nothing is allocated here, so even a record reached without an index has to be refused.
    DeviceImage empty;
    EXPECT_THROW(empty.ownNumber(), std::out_of_range);
}

// The item sizes that differ between profiles, given in bytes by item id; they are joined with the
// common ones for each case.
struct SizeCase {
    int profile;
    std::map<int, uint32_t> sizes;
};

TEST(DeviceImage, ItemSizesFollowTheProfile) {
    const std::map<int, uint32_t> common = {
        {IMG_ITEM1, 32},         {IMG_ITEM2, 52},      {IMG_SETTINGS, 164}, {IMG_NETWORK, 240},
        {IMG_ITEM5, 4},          {IMG_OWN_NUMBER, 32}, {IMG_OWN_NAME, 72},  {IMG_OWN_ID, 8},
        {IMG_ITEM37, 8},         {IMG_ITEM38, 8},      {IMG_REMOTE_SW, 1},  {IMG_ITEM40, 8},
        {IMG_PERMIT_NUMBER, 80}, {IMG_PERMIT_ID, 40},  {IMG_ENC_BOX, 240},  {IMG_CONF_BOX, 1200},
        {IMG_ENC_KEY, 320},      {IMG_ITEM72, 84},     {IMG_ITEM133, 730},  {IMG_ITEM36, 0},
    };
    // A size is count times record length, so 0 means the profile has no such records. Profile 3
    // has 200 abbreviated entries in 19200 bytes, 96 bytes each.
    const SizeCase cases[] = {
        {0,
         {{IMG_NETFAX, 216},
          {IMG_PERMIT_NUMBER_2, 80},
          {IMG_ABBR, 0},
          {IMG_DIAL, 680000},
          {IMG_RELAY_BOX, 9900}}},
        {2,
         {{IMG_NETFAX, 216},
          {IMG_PERMIT_NUMBER_2, 80},
          {IMG_ABBR, 0},
          {IMG_DIAL, 680000},
          {IMG_RELAY_BOX, 9900}}},
        {3,
         {{IMG_NETFAX, 242},
          {IMG_PERMIT_NUMBER_2, 0},
          {IMG_ABBR, 19200},
          {IMG_DIAL, 17408},
          {IMG_RELAY_BOX, 7860}}},
        {4,
         {{IMG_NETFAX, 242},
          {IMG_PERMIT_NUMBER_2, 0},
          {IMG_ABBR, 0},
          {IMG_DIAL, 408000},
          {IMG_RELAY_BOX, 9900}}},
        // An empty block read as a device's gets the defaults.
        {kProfileFromBlock,
         {{IMG_NETFAX, 242},
          {IMG_PERMIT_NUMBER_2, 0},
          {IMG_ABBR, 0},
          {IMG_DIAL, 408000},
          {IMG_RELAY_BOX, 9900}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        Fixture f(c.profile);
        auto sizes = common;
        // insert keeps a key that is already there, so an id listed in both maps would be checked
        // against its common size. The two sets of ids have to stay apart.
        sizes.insert(c.sizes.begin(), c.sizes.end());
        for (auto [id, size] : sizes) {
            EXPECT_EQ(f.image.items[id].itemSize, size) << "item " << id;
            // For IMG_NETFAX only the recorded itemSize is compared, not the length of its
            // storage.
            if (id != IMG_NETFAX) {
                EXPECT_EQ(f.image.item(id).size(), size) << "item " << id;
            }
        }
        // One value per entry of both lists together.
        EXPECT_EQ(f.image.entryValues.size(), size_t(f.limits.abbrCount + f.limits.dialCount));
    }
}

TEST(DeviceImage, AllocateTwiceChangesNothing) {
    Fixture f(3);
    f.image.abbr(5).setRegistered(1);
    // Limits that would give another layout. The refused call must leave both the count of 200 and
    // the flag set in entry 5 as they were.
    DeviceLimits other = f.limits;
    other.abbrCount = 7;
    EXPECT_FALSE(AllocateItems(f.image, other));
    EXPECT_EQ(f.image.abbrCount(), 200u);
    EXPECT_EQ(f.image.abbr(5).registered(), 1u);
    // Freeing drops the storage and makes the next allocation possible, which then takes the new
    // count of 7.
    FreeItems(f.image);
    EXPECT_FALSE(f.image.hasItems());
    EXPECT_TRUE(f.image.item(IMG_DIAL).empty());
    EXPECT_TRUE(AllocateItems(f.image, other));
    EXPECT_EQ(f.image.abbrCount(), 7u);
}

TEST(DeviceImage, ResetGivesEmptyValues) {
    Fixture f(3);
    auto& img = f.image;
    // Changes a few values first, so that the checks below see the reset at work and not just the
    // state after allocation.
    img.items[IMG_DIAL].received = 1;
    img.items[IMG_DIAL].toSend = 1;
    img.dial(3).setRegistered(1);
    img.netfax().setText(layout::NetfaxHost, "host");
    ResetImage(img);

    EXPECT_EQ(img.items[IMG_DIAL].received, 0u);
    EXPECT_EQ(img.items[IMG_DIAL].toSend, 0u);
    EXPECT_EQ(img.charSetRow(), 3u);
    EXPECT_EQ(img.settingsWord(17), 0u);
    EXPECT_EQ(img.ownNumber().set1(), 0u);
    // Number fields are cleared with 0xFF and not with zero, so a zero byte here would not mean
    // empty.
    EXPECT_EQ(img.ownNumber().number2()[10], 0xFF);
    EXPECT_EQ(img.ownId(0).set(), 1u);
    EXPECT_EQ(img.ownId(0).code(), 0u);
    EXPECT_EQ(bytes::Load16(img.item(IMG_ITEM37).data() + 4), 0x6482);
    EXPECT_EQ(img.item(IMG_REMOTE_SW)[0], 0xFF);
    EXPECT_EQ(bytes::Load32(img.item(IMG_ITEM40).data()), 1u);
    EXPECT_EQ(img.permitNumber(4).number()[0], 0xFF);
    EXPECT_EQ(img.permitId(4).code(), 0xFFFF);

    auto netfax = img.netfax();
    EXPECT_EQ(netfax.rxFolder2(), 1);
    EXPECT_EQ(netfax.text(layout::NetfaxHost), "");
    EXPECT_EQ(netfax.text(layout::NetfaxTxName), "tx");
    EXPECT_EQ(netfax.text(layout::NetfaxRxName), "rx");

    EXPECT_EQ(img.encBox(14).keyNo(), 0xFF);
    EXPECT_EQ(img.encBox(14).boxId(), 0xFFFF);
    EXPECT_EQ(img.confBox(99).password(), 0xFFFF);
    EXPECT_EQ(img.relayBox(14).destinationBuffer().back(), 0xFF);
    EXPECT_EQ(img.encKey(19).key()[8], 0xFF);
    EXPECT_EQ(img.encKey(19).registered(), 0u);

    auto item72 = img.item(IMG_ITEM72);
    EXPECT_EQ(bytes::Load32(item72.data() + 12), 0xFFFFFFFFu);
    EXPECT_EQ(bytes::Load32(item72.data() + 24), 1u);
    EXPECT_EQ(item72[61], 0xFF);
    EXPECT_EQ(item72[64], 0xFF);
    EXPECT_EQ(item72[65], 0);

    // The first and last of the 200 entries, which shows that the reset covers the whole list and
    // numbers each entry by position.
    for (size_t i : {size_t(0), size_t(199)}) {
        auto e = img.abbr(i);
        EXPECT_EQ(e.kind(), 0u);
        EXPECT_EQ(e.index(), i);
        EXPECT_EQ(e.number().size(), 19u);
        EXPECT_EQ(e.number()[0], 0xFF);
        EXPECT_EQ(e.reserved1(), 1u);
        EXPECT_EQ(e.encKeyNo(), 0xFF);
        EXPECT_EQ(e.encBoxNo(), 0xFFFF);
        EXPECT_EQ(e.subPassword()[10], 0xFF);
    }
    auto d = img.dial(31);
    EXPECT_EQ(d.registered(), 0u);
    EXPECT_EQ(d.kind(), 1u);
    EXPECT_EQ(d.index(), 31);
    EXPECT_GE(d.number().size(), 465u);
    EXPECT_EQ(d.number()[0], 0xFF);
    // Only the first byte is 0xFF here; the byte after it is zero.
    EXPECT_EQ(d.number()[1], 0);
}

// Every byte of every item random, IMG_DIAL entries of each kind.
TEST(DeviceImage, ByteOrderRoundTripsEveryItem) {
    Fixture f(3);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int id : kStoredItems)
        for (auto& b : f.image.item(id))
            b = uint8_t(rng());
    // The kind decides which fields are converted. A random 32-bit value would hardly ever be one
    // of 0 to 5, so the kinds are set in turn after the fill.
    for (size_t i = 0; i < f.image.dialCount(); ++i)
        f.image.dial(i).setKind(uint32_t(i % 6));
    DeviceImage before = f.image;

    ItemSet all(std::begin(kStoredItems), std::end(kStoredItems));
    ConvertByteOrder(f.image, all, ByteOrder::ToDevice);
    // The conversion takes the ids out of the set it is given, so the set has to be filled again
    // before the way back.
    EXPECT_TRUE(all.empty());
    // The kind is four bytes at offset 4 of the entry. It is swapped too, so on the way back it
    // must be read in device order before it can select the fields.
    for (size_t i = 0; i < f.image.dialCount(); ++i)
        EXPECT_EQ(bytes::LoadBE32(f.image.dial(i).bytes().data() + 4), uint32_t(i % 6));

    all = ItemSet(std::begin(kStoredItems), std::end(kStoredItems));
    ConvertByteOrder(f.image, all, ByteOrder::ToHost);
    for (int id : kStoredItems)
        EXPECT_TRUE(std::ranges::equal(f.image.item(id), before.item(id))) << "item " << id;
}

// The conversion swaps exactly the fields of the record tables: a pattern-filled image of two
// layouts (the standard one and one of odd sizes and counts) converted in each direction gives
// the bytes recorded from the conversion the table replaced (an FNV-1a digest of every item).
TEST(DeviceImage, ConversionGivesTheRecordedBytes) {
    // Lengths such as 13, 7, 9 and 5 move the fields that follow them, so an offset that is right
    // only for the standard layout changes the digest.
    DeviceLimits odd;
    odd.ownCount = 3;
    odd.ownNumberBytes = 13;
    odd.ownNameLen = 7;
    odd.dialNameLen = 9;
    odd.faxNumberBytes = 5;
    odd.memberListLen = 31;
    odd.reportAddressLen = 3;
    odd.relayBoxCount = 4;
    odd.netfaxExtended = 0;
    odd.netfaxFileNameLen = 5;
    odd.abbrCount = 7;
    odd.dialCount = 13;
    odd.item36Count = 2;
    const struct {
        const char* name;
        DeviceLimits limits;
        unsigned seed;
        ByteOrder order;
        // Stands for all item bytes after the conversion. It depends on the seed, the order of
        // kStoredItems and one generator call per byte, so changing any of these changes it even
        // when the conversion is unchanged.
        uint64_t digest;
    } cases[] = {
        {"standard to device", DeviceLimits{}, 7, ByteOrder::ToDevice, 0xc4e71cf4a137804aull},
        {"odd to device", odd, 11, ByteOrder::ToDevice, 0x222ff77fb0df123cull},
        {"standard to host", DeviceLimits{}, 7, ByteOrder::ToHost, 0x3a04b93b5393b3dcull},
        {"odd to host", odd, 11, ByteOrder::ToHost, 0x7ccd5a5059ba0332ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceImage image;
        ASSERT_TRUE(AllocateItems(image, c.limits));
        std::mt19937 rng(c.seed);
        for (int id : kStoredItems)
            for (auto& b : image.item(id))
                b = uint8_t(rng());
        for (size_t i = 0; i < image.dialCount(); ++i)
            image.dial(i).setKind(uint32_t(i % 6));
        ItemSet all(std::begin(kStoredItems), std::end(kStoredItems));
        // The cases to host start from an image that was never converted to device order, so they
        // record that direction alone and not a round trip.
        ConvertByteOrder(image, all, c.order);
        uint64_t digest = 1469598103934665603ull;
        for (int id : kStoredItems)
            for (uint8_t b : image.item(id)) {
                // Mixing in the byte before multiplying, with 64-bit wraparound, makes the result
                // depend on the position of each byte as well as its value.
                digest ^= b;
                digest *= 1099511628211ull;
            }
        EXPECT_EQ(digest, c.digest);
    }
}

// Which tail fields of an IMG_DIAL entry are swapped, per kind.
TEST(DeviceImage, DialConversionFollowsKind) {
    // How the four bytes of reserved2 are converted: left alone, swapped as one 32-bit value, or
    // as two 16-bit ones. On a little-endian host the halves 0x0A0B and 0x0C0D lie as 0B 0A 0D 0C;
    // Halves gives 0A 0B 0C 0D, while Whole gives 0C 0D 0A 0B.
    enum Reserved2 { Unchanged, Whole, Halves };
    struct Case {
        uint32_t kind;
        bool speed;
        Reserved2 reserved2;
        bool encBox;
    };
    const Case cases[] = {{1, true, Whole, true},
                          {2, false, Unchanged, false},
                          {3, false, Unchanged, false},
                          {4, true, Halves, false},
                          {5, false, Unchanged, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Fixture f(3);
        // Refers to the bytes in the image, so the same object shows the entry before and after
        // each conversion.
        auto e = f.image.dial(0);
        e.setKind(c.kind);
        // The bytes of these test values all differ, so a swapped field cannot read the same as an
        // unswapped one.
        e.setSpeed(0x01020304);
        e.setReserved2First(0x0A0B);
        e.setReserved2Second(0x0C0D);
        e.setEncBoxNo(0x1122);
        const uint32_t reserved2 = e.reserved2();
        // Measured from the end, because the name and number before the last 44 bytes vary in
        // length with the limits. Speed is at 0 of this tail, reserved2 at 12 and the box number
        // at 18.
        const uint8_t* tail = e.bytes().data() + e.bytes().size() - 44;
        const uint32_t rawReserved2 = bytes::Load32(tail + 12);

        ItemSet ids{IMG_DIAL};
        ConvertByteOrder(f.image, ids, ByteOrder::ToDevice);
        EXPECT_EQ(bytes::LoadBE32(e.bytes().data() + 4), c.kind);
        // Compares the outcome with the flag, so a kind with false fails if the field is swapped
        // after all.
        EXPECT_EQ(bytes::LoadBE32(tail) == 0x01020304, c.speed);
        switch (c.reserved2) {
        case Unchanged:
            EXPECT_EQ(bytes::Load32(tail + 12), rawReserved2);
            break;
        case Whole:
            EXPECT_EQ(bytes::LoadBE32(tail + 12), reserved2);
            break;
        case Halves:
            EXPECT_EQ(bytes::LoadBE16(tail + 12), 0x0A0B);
            EXPECT_EQ(bytes::LoadBE16(tail + 14), 0x0C0D);
            break;
        }
        EXPECT_EQ(bytes::LoadBE16(tail + 18) == 0x1122, c.encBox);

        // The first conversion emptied the set. The way back must restore every field, including
        // those this kind leaves unswapped.
        ids = {IMG_DIAL};
        ConvertByteOrder(f.image, ids, ByteOrder::ToHost);
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.speed(), 0x01020304u);
        EXPECT_EQ(e.reserved2(), reserved2);
        EXPECT_EQ(e.encBoxNo(), 0x1122);
    }
}

TEST(DeviceImage, OwnIdConvertsOnlyTheFirstRecord) {
    DeviceImage image;
    DeviceLimits limits;
    limits.ownCount = 3;
    ASSERT_TRUE(AllocateItems(image, limits));
    for (size_t i = 0; i < 3; ++i) {
        image.ownId(i).setSet(0x01020304);
        image.ownId(i).setCode(0x0506);
    }
    ItemSet ids{IMG_OWN_ID};
    ConvertByteOrder(image, ids, ByteOrder::ToDevice);
    EXPECT_EQ(bytes::LoadBE32(image.ownId(0).bytes().data()), 0x01020304u);
    EXPECT_EQ(bytes::LoadBE16(image.ownId(0).bytes().data() + 4), 0x0506);
    // Records 1 and 2 still read as host values, although the whole item was named in the set.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(image.ownId(i).set(), 0x01020304u);
        EXPECT_EQ(image.ownId(i).code(), 0x0506);
    }
}

TEST(DeviceImage, NetfaxTextsKeepTheirFieldSizes) {
    Fixture f(0);
    auto n = f.image.netfax();
    n.setText(layout::NetfaxTxName, "abcdefghij");
    // Ten characters are cut to the six that the field holds.
    EXPECT_EQ(n.text(layout::NetfaxTxName), "abcdef");
    n.setText(layout::NetfaxPassword, std::string(40, 'p'));
    EXPECT_EQ(n.text(layout::NetfaxPassword).size(), n.capacity(layout::NetfaxPassword));
    // Another text of the block is still empty after two writes that were too long for their
    // fields.
    EXPECT_EQ(n.text(layout::NetfaxMail), "");
}

// Counts come from 8- and 16-bit fields; the largest sizes that a device could state must not
// take the program down.
TEST(DeviceImage, AbsurdBlocksAllocateOrAreRefused) {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    // Makes every count and length in the block as large as its field allows: 255 for 8 bits and
    // 65535 for 16. The two calls below then lower single fields, so that this first allocation
    // can succeed.
    image.ability.bytes.fill(0xFF);
    image.ability.setU8(3, 21);
    image.ability.setU16(7, 601);
    ApplyProfile(kProfileFromBlock, image, limits, state);
    EXPECT_EQ(limits.dialCount, 65535);
    EXPECT_EQ(limits.abbrCount, 65535);
    // The reads below need the storage, so a refusal has to end the test here.
    ASSERT_TRUE(AllocateItems(image, limits));
    EXPECT_EQ(image.dialCount(), 65535u);
    EXPECT_EQ(image.abbrCount(), 65535u);
    EXPECT_EQ(image.relayBoxCount(), 255u);
    // The last entry still gets its own position, 65534, which just fits in 16 bits.
    EXPECT_EQ(image.dial(65534).index(), 65534);
    EXPECT_EQ(image.netfax().text(layout::NetfaxRxName), "rx");
    // Needed for the last check: AllocateItems also returns false for an image that has items, so
    // without this the refusal below would prove nothing about the size.
    FreeItems(image);

    image.ability.setU16(7, 0xFFFF);
    ApplyProfile(kProfileFromBlock, image, limits, state);
    EXPECT_FALSE(AllocateItems(image, limits));
    // A refused allocation leaves no items behind, not even some of them.
    EXPECT_FALSE(image.hasItems());
}

} // namespace
