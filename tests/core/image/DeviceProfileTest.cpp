/*
 * Checks how a device profile turns into limits, state and bytes of the ability block, and how
 * that block reads back as the same device. Each profile test passes a DeviceImage, a DeviceLimits
 * and a ProfileState to ApplyProfile or WriteBackProfile and then inspects what the call left in
 * them. For kProfileFromBlock, byte 3 of the block decides the path: with 21 the block's own
 * values are read, otherwise defaults replace them. The last tests cover the model lists that
 * supply profile numbers.
 */
#include "core/image/DeviceProfile.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

using namespace dialmap;

namespace {

// Rows are filled by position, so a new field needs its value at the same place in every row. The
// row for profile 3 reads as abbrCount 200, dialCount 32, memberListLen 465, netfaxFileNameLen 19,
// secondPort 0, deviceClass 2 and byte74 101.
struct ProfileCase {
    int profile;
    int32_t abbrCount, dialCount, memberListLen, netfaxFileNameLen, secondPort, deviceClass;
    uint8_t byte74;
};

TEST(DeviceProfile, BuiltInProfilesSetLimitsAndWriteBack) {
    const ProfileCase cases[] = {
        {0, 0, 1000, 601, 6, 0, 3, 232}, {1, 0, 1000, 601, 6, 0, 3, 232},
        {2, 0, 1000, 601, 6, 0, 3, 232}, {3, 200, 32, 465, 19, 0, 2, 101},
        {4, 0, 600, 601, 19, 1, 1, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        DeviceImage image;
        DeviceLimits limits;
        ProfileState state;
        ApplyProfile(c.profile, image, limits, state);
        EXPECT_EQ(limits.abbrCount, c.abbrCount);
        EXPECT_EQ(limits.dialCount, c.dialCount);
        EXPECT_EQ(limits.memberListLen, c.memberListLen);
        EXPECT_EQ(limits.netfaxFileNameLen, c.netfaxFileNameLen);
        EXPECT_EQ(limits.secondPort, c.secondPort);
        EXPECT_EQ(state.deviceClass, c.deviceClass);
        // This limit is 0 for all five profiles while byte 74 ends up as 232 or 101, so after
        // ApplyProfile the byte is not a copy of the limit.
        EXPECT_EQ(limits.item36Count, 0);
        EXPECT_EQ(limits.ownNumberBytes, 11);
        EXPECT_EQ(limits.faxNumberBytes, 17);

        const auto& b = image.ability;
        EXPECT_EQ(b.u8(3), 21);
        EXPECT_EQ(b.u16(7), c.memberListLen);
        EXPECT_EQ(b.u16(101), c.dialCount);
        EXPECT_EQ(b.u8(74), c.byte74);
        // The mask picks bits 1 and 2. The code's low bit is kept in bit 2 and its high bit in bit
        // 1, so code 2 is stored as 0x02 and code 1 as 0x04.
        EXPECT_EQ(b.u8(20) & 0x06, 0x02); // paper code 2
        // Switch n sits at bit n - 5 of this byte: switch 5 gives 0x01 and switch 9 gives 0x10.
        EXPECT_EQ(b.u8(124), 0x11);       // switches 5 and 9
        EXPECT_TRUE(b.bit(103, 0));
        EXPECT_TRUE(b.bit(108, 0));
        EXPECT_FALSE(b.bit(123, 0));
        EXPECT_TRUE(b.bit(111, 0));

        // The written block reads back as the same device.
        DeviceLimits again;
        ProfileState againState;
        // The image filled by the first call is the input here. Its byte 3 is 21, so the block is
        // accepted and the class must follow from the block alone, for example 2 for profile 3.
        ApplyProfile(kProfileFromBlock, image, again, againState);
        EXPECT_EQ(again.abbrCount, limits.abbrCount);
        EXPECT_EQ(again.dialCount, limits.dialCount);
        EXPECT_EQ(again.netfaxFileNameLen, limits.netfaxFileNameLen);
        EXPECT_EQ(again.searchCharMode, limits.searchCharMode);
        EXPECT_EQ(again.deviceFlag108_3, limits.deviceFlag108_3);
        EXPECT_EQ(againState.deviceClass, state.deviceClass);
        EXPECT_EQ(againState.featureSwitches, state.featureSwitches);
    }
}

TEST(DeviceProfile, EmptyBlockGetsDefaults) {
    DeviceImage image;
    // Byte 3 of a new image is 0, so the block does not count as valid. This 9 and the 5 in
    // item36Count are leftovers that the call must replace, with 50 and 0.
    image.ability.setU8(74, 9);
    DeviceLimits limits;
    limits.item36Count = 5;
    ProfileState state;
    ApplyProfile(kProfileFromBlock, image, limits, state);
    EXPECT_EQ(limits.dialCount, 600);
    EXPECT_EQ(limits.abbrCount, 0);
    EXPECT_EQ(limits.abbrSupported, 0);
    EXPECT_EQ(limits.memberListLen, 601);
    EXPECT_EQ(limits.maxMembers, 300);
    EXPECT_EQ(limits.paperCode, 2);
    EXPECT_EQ(limits.item36Count, 0);
    EXPECT_EQ(state.deviceClass, 1);
    // Index 0 holds switch 1, so switches 1, 2, 4, 5 and 9 are on.
    EXPECT_EQ(state.featureSwitches, (std::array<int32_t, 12>{1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(image.ability.u8(3), 21);
    EXPECT_EQ(image.ability.u8(74), 50);
    EXPECT_EQ(image.ability.u16(158), 730);
    EXPECT_EQ(image.ability.u8(46) & 0x1F, 0x1F);
}

// A block that is not valid (byte 3 not 21) gets every default; bits outside the defaults and
// bytes the profile does not own keep what the block held.
TEST(DeviceProfile, InvalidBlockDefaultsByteForByte) {
    DeviceImage image;
    // 0x55 is 85, not 21, so the defaults are applied. Its alternating bits can show a bit being
    // cleared as well as one being set, which a block of zeros could not.
    image.ability.bytes.fill(0x55);
    std::array<uint8_t, AbilityBlock::kSize> expected;
    expected.fill(0x55);
    const std::pair<size_t, uint8_t> bytes8[] = {
        {3, 21},  {4, 33},  {5, 33},   {6, 21},   {9, 41},   {12, 19},   {13, 33},  {14, 65},
        {15, 65}, {16, 32}, {19, 1},   {48, 15},  {49, 1},   {50, 15},   {51, 0},   {52, 15},
        {53, 1},  {71, 1},  {74, 50},  {76, 5},   {78, 5},   {82, 15},   {84, 100}, {86, 15},
        {88, 20}, {93, 0},  {138, 50}, {141, 50}, {144, 50}, {124, 0x11}};
    for (auto [at, v] : bytes8)
        expected[at] = v;
    // Two-byte values are stored low byte first: 601 is 0x0259, so byte 7 becomes 0x59 and byte 8
    // becomes 0x02. The three lists share no position, so the order of their loops does not
    // matter.
    const std::pair<size_t, uint16_t> bytes16[] = {{7, 601},   {10, 300},  {96, 0},
                                                   {101, 600}, {106, 600}, {109, 50},
                                                   {113, 50},  {121, 600}, {158, 730}};
    for (auto [at, v] : bytes16) {
        expected[at] = uint8_t(v);
        expected[at + 1] = uint8_t(v >> 8);
    }
    // Flag bytes from 0x55: bits set or cleared one by one.
    const std::pair<size_t, uint8_t> flags[] = {{20, 0x53},  {36, 0x55},  {46, 0x5F},  {54, 0x55},
                                                {59, 0x75},  {89, 0x57},  {92, 0x55},  {98, 0x54},
                                                {103, 0x55}, {108, 0x5D}, {111, 0x55}, {123, 0x54}};
    for (auto [at, v] : flags)
        expected[at] = v;

    DeviceLimits limits;
    ProfileState state;
    ApplyProfile(kProfileFromBlock, image, limits, state);
    for (size_t at = 0; at < AbilityBlock::kSize; ++at)
        EXPECT_EQ(image.ability.bytes[at], expected[at]) << "byte " << at;
    EXPECT_EQ(limits.ownNumberBytes, 11);
    EXPECT_EQ(limits.faxNumberBytes, 17);
    EXPECT_EQ(limits.encKeyDigits, 16);
    EXPECT_EQ(limits.netfaxFileNameLen, 19);
    EXPECT_EQ(limits.compositeCount, 50);
    EXPECT_EQ(limits.permitNumber2Count, 0);
    EXPECT_EQ(limits.settingLimit4, 0);
    EXPECT_EQ(limits.secondPort, 1);
    EXPECT_EQ(limits.netfaxExtended, 1);
    EXPECT_EQ(state.deviceClass, 1);
}

// Support for abbreviated dials gives class 2 whatever the dial count. Without it, 1000 dials give
// class 3, and the row with 999 pins the last count that still gives class 1.
TEST(DeviceProfile, DeviceClassFromBlock) {
    struct Case {
        bool abbrSupported;
        uint16_t dialCount;
        int32_t deviceClass;
    };
    const Case cases[] = {
        {true, 1000, 2}, {true, 32, 2}, {false, 1000, 3}, {false, 999, 1}, {false, 600, 1}};
    for (const auto& c : cases) {
        DeviceImage image;
        // Without 21 here the defaults would replace the two values set below, and every row would
        // end in class 1.
        image.ability.setU8(3, 21);
        image.ability.setBit(98, 0, c.abbrSupported);
        image.ability.setU16(101, c.dialCount);
        DeviceLimits limits;
        ProfileState state;
        ApplyProfile(kProfileFromBlock, image, limits, state);
        EXPECT_EQ(state.deviceClass, c.deviceClass) << c.abbrSupported << " " << c.dialCount;
    }
}

TEST(DeviceProfile, OtherProfileNumbersOnlyClearItem36) {
    DeviceImage image;
    DeviceLimits limits;
    limits.dialCount = 77;
    limits.item36Count = 9;
    ProfileState state;
    state.deviceClass = 3;
    // Number 5 selects no built-in profile. The dial count and class stay as they were, and byte 3
    // staying 0 shows that no defaults were written to the block.
    ApplyProfile(5, image, limits, state);
    EXPECT_EQ(limits.dialCount, 77);
    EXPECT_EQ(limits.item36Count, 0);
    EXPECT_EQ(state.deviceClass, 3);
    EXPECT_EQ(image.ability.u8(3), 0);
}

TEST(DeviceProfile, WriteBackPaperCodeAndSwitchBits) {
    const uint8_t expected[] = {0x00, 0x04, 0x02, 0x06};
    for (int code = 0; code < 4; ++code) {
        DeviceImage image;
        image.ability.setU8(20, 0xF9); // other bits stay
        image.ability.setU8(124, 0xFF);
        DeviceLimits limits;
        limits.paperCode = code;
        // 0x1E5 needs nine bits, so byte 74 receives just the low eight, 0xE5.
        limits.item36Count = 0x1E5;
        ProfileState state;
        state.setFeatureSwitch(6, 1);
        state.setFeatureSwitch(12, 1);
        WriteBackProfile(image, limits, state);
        EXPECT_EQ(image.ability.u8(20), 0xF9 | expected[code]);
        EXPECT_EQ(image.ability.u8(74), 0xE5);
        EXPECT_EQ(image.ability.u8(124), 0x82); // rebuilt whole: switch 6 bit 1, switch 12 bit 7

        DeviceLimits read;
        ProfileState readState;
        // Marks the block as valid before it is read. Otherwise the default paper code 2 would
        // come back for every code, and the other three rounds would fail.
        image.ability.setU8(3, 21);
        ApplyProfile(kProfileFromBlock, image, read, readState);
        EXPECT_EQ(read.paperCode, code);
        EXPECT_EQ(readState.featureSwitch(6), 0); // never read back
        EXPECT_EQ(readState.featureSwitch(12), 1);
    }
}

TEST(DeviceProfile, ModelListPositions) {
    const int english[] = {3, 3, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ProfileForModelPosition(i, Language::English), english[i]) << i;
    const int japanese[] = {3, 0, 1, 2, 3, 4, 4};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ProfileForModelPosition(i, Language::Japanese), japanese[i]) << i;
    // Position -1 leads to profile 4 in both languages.
    EXPECT_EQ(ProfileForModelPosition(-1, Language::English), 4);
    EXPECT_EQ(ProfileForModelPosition(-1, Language::Japanese), 4);
}

// The Japanese list is the English one without the CS models: same names, same profiles.
TEST(DeviceProfile, JapaneseModelListIsTheEnglishOneWithoutCsModels) {
    // Holding text ids instead of texts keeps translation out of the comparison, and comparing
    // vectors makes order and length count as well as content.
    std::vector<std::pair<StrId, int>> english;
    for (const ModelChoice& model : ModelChoices(Language::English))
        if (Str(model.name, Language::English).find(" CS") == std::string::npos)
            english.emplace_back(model.name, model.profile);
    std::vector<std::pair<StrId, int>> japanese;
    for (const ModelChoice& model : ModelChoices(Language::Japanese))
        japanese.emplace_back(model.name, model.profile);
    EXPECT_EQ(japanese, english);
}

} // namespace
