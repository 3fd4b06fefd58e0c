/*
 * Moves device sizes, counts and switches between the capability block and the limits table. One
 * set of offset tables drives both directions: ReadBlock copies block to limits, WriteBackProfile
 * copies limits to block. ApplyProfile picks the direction: for the block profile it fills in
 * defaults if needed and then reads, while a built-in profile is computed first and then written
 * into the block, so that a later block profile finds the same limits there. The model lists at
 * the end turn a position in a language's list into a profile number.
 */
#include "core/image/DeviceProfile.h"

namespace dialmap {

namespace {

// 8-bit fields of the AbilityBlock and the limit each one sets.
struct ByteField {
    size_t offset;
    // The member pointer lets one row serve both ReadBlock and WriteBackProfile; FillBlockDefaults
    // keeps its own list, so a new row needs its default added there.
    int32_t DeviceLimits::*limit;
};
constexpr ByteField kByteFields[] = {
    {3, &DeviceLimits::ownNumberDigits},     {4, &DeviceLimits::ownNameLen},
    {5, &DeviceLimits::faxNumberDigits},     {6, &DeviceLimits::dialNameLen},
    {9, &DeviceLimits::reportAddressLen},    {12, &DeviceLimits::netfaxFileNameLen},
    {13, &DeviceLimits::netfaxHostLen},      {14, &DeviceLimits::netfaxMailLen},
    {15, &DeviceLimits::netfaxAccountLen},   {16, &DeviceLimits::netfaxPasswordLen},
    {19, &DeviceLimits::settingLimit1},      {48, &DeviceLimits::settingLimit3},
    {49, &DeviceLimits::settingLimit2},      {50, &DeviceLimits::settingLimit5},
    {51, &DeviceLimits::settingLimit4},      {52, &DeviceLimits::settingLimit7},
    {53, &DeviceLimits::settingLimit6},      {71, &DeviceLimits::ownCount},
    {76, &DeviceLimits::permitNumberCount},  {78, &DeviceLimits::permitIdCount},
    {82, &DeviceLimits::encBoxCount},        {84, &DeviceLimits::confBoxCount},
    {86, &DeviceLimits::relayBoxCount},      {88, &DeviceLimits::encKeyCount},
    {93, &DeviceLimits::permitNumber2Count}, {138, &DeviceLimits::logCount1},
    {141, &DeviceLimits::logCount2},         {144, &DeviceLimits::logCount3},
};

// Each row also occupies the byte after its offset, which no other table may use: 158 covers bytes
// 158 and 159, the last two of the block. A dialCount of 1000 is stored as 0xE8 at 101 and 0x03 at
// 102.
constexpr ByteField kWordFields[] = {
    {7, &DeviceLimits::memberListLen},   {10, &DeviceLimits::maxMembers},
    {96, &DeviceLimits::abbrCount},      {101, &DeviceLimits::dialCount},
    {106, &DeviceLimits::settingCount1}, {109, &DeviceLimits::compositeCount},
    {113, &DeviceLimits::settingCount3}, {121, &DeviceLimits::settingCount4},
    {158, &DeviceLimits::item133Size},
};

struct BitField {
    size_t offset;
    int bit;
    int32_t DeviceLimits::*limit;
};
// Reading yields 0 or 1, and writing treats any nonzero limit as 1. paperCode is missing here
// because it spans two bits of byte 20.
constexpr BitField kBitFields[] = {
    {36, 0, &DeviceLimits::settingFlag1},        {46, 0, &DeviceLimits::hexTokenIndex},
    {46, 1, &DeviceLimits::secondPort},          {46, 2, &DeviceLimits::boxNetfaxRx},
    {46, 3, &DeviceLimits::settingFlag2},        {46, 4, &DeviceLimits::deviceFlag46_4},
    {54, 2, &DeviceLimits::settingFlag3},        {54, 4, &DeviceLimits::settingFlag4},
    {59, 4, &DeviceLimits::searchCharMode},      {59, 5, &DeviceLimits::autoGroupName},
    {89, 1, &DeviceLimits::encryptionSupported}, {92, 0, &DeviceLimits::netfaxExtended},
    {98, 0, &DeviceLimits::abbrSupported},       {108, 2, &DeviceLimits::dialKind2Tag},
    {108, 3, &DeviceLimits::deviceFlag108_3},
};

// Feature switches 1 to 5 by their bit; switches 6 to 12 are bits 1 to 7 of byte 124.
struct SwitchBit {
    size_t offset;
    int bit;
};
// The row index is the index into featureSwitches. Rows 4 to 11 must stay the eight bits of byte
// 124 in rising order, because WriteBackProfile builds that byte from the index alone.
constexpr SwitchBit kSwitchBits[12] = {{103, 0}, {108, 0}, {123, 0}, {111, 0}, {124, 0}, {124, 1},
                                       {124, 2}, {124, 3}, {124, 4}, {124, 5}, {124, 6}, {124, 7}};

// Overwrites only the listed fields; other bytes, and other bits of the shared bytes, keep their
// contents. Byte 3 becomes 21, the value ApplyProfile tests, so a filled block is not filled
// again. The 0x11 in byte 124 turns on featureSwitches 4 and 8.
void FillBlockDefaults(AbilityBlock& b) {
    const std::pair<size_t, uint8_t> bytes[] = {
        {3, 21},  {4, 33},  {5, 33},   {6, 21},   {9, 41},   {12, 19},    {13, 33},  {14, 65},
        {15, 65}, {16, 32}, {19, 1},   {48, 15},  {49, 1},   {50, 15},    {51, 0},   {52, 15},
        {53, 1},  {71, 1},  {74, 50},  {76, 5},   {78, 5},   {82, 15},    {84, 100}, {86, 15},
        {88, 20}, {93, 0},  {138, 50}, {141, 50}, {144, 50}, {124, 0x11},
    };
    for (auto [at, v] : bytes)
        b.setU8(at, v);
    const std::pair<size_t, uint16_t> words[] = {{7, 601},   {10, 300},  {96, 0},
                                                 {101, 600}, {106, 600}, {109, 50},
                                                 {113, 50},  {121, 600}, {158, 730}};
    for (auto [at, v] : words)
        b.setU16(at, v);
    b.setBit(20, 1, true);
    b.setBit(20, 2, false);
    b.setBit(36, 0, true);
    for (int bit = 0; bit <= 4; ++bit)
        b.setBit(46, bit, true);
    b.setBit(92, 0, true);
    b.setBit(98, 0, false);
    b.setBit(89, 1, true);
    b.setBit(59, 4, true);
    b.setBit(59, 5, true);
    b.setBit(54, 2, true);
    b.setBit(54, 4, true);
    b.setBit(103, 0, true);
    b.setBit(108, 0, true);
    b.setBit(108, 2, true);
    b.setBit(108, 3, true);
    b.setBit(123, 0, false);
    b.setBit(111, 0, true);
}

// Must run after the digit counts are set. The division rounds down: 21 digits give 21 / 2 + 1 =
// 11 bytes, and 33 give 17. The key length has no field in the block, so it is fixed here.
void DeriveSizes(DeviceLimits& l) {
    l.ownNumberBytes = l.ownNumberDigits / 2 + 1;
    l.faxNumberBytes = l.faxNumberDigits / 2 + 1;
    l.encKeyDigits = 16;
}

void ReadBlock(const AbilityBlock& b, DeviceLimits& l, ProfileState& state) {
    for (const auto& f : kByteFields)
        l.*f.limit = b.u8(f.offset);
    for (const auto& f : kWordFields)
        l.*f.limit = b.u16(f.offset);
    for (const auto& f : kBitFields)
        l.*f.limit = b.bit(f.offset, f.bit);
    // Bit 1 of byte 20 is the high bit: the defaults set bit 1 and clear bit 2, which gives 0 + 2
    // * 1 = 2.
    l.paperCode = b.bit(20, 2) + 2 * b.bit(20, 1);
    DeriveSizes(l);
    // Index 5 reads as 0 whatever bit 1 of byte 124 holds.
    for (int i = 0; i < 12; ++i)
        state.featureSwitches[size_t(i)] =
            i == 5 ? 0 : b.bit(kSwitchBits[i].offset, kSwitchBits[i].bit);
    // Same classes as ApplyProfile assigns to built-in profiles: abbreviated dials decide first,
    // then a dial count of exactly 1000.
    if (l.abbrSupported == 1)
        state.deviceClass = 2;
    else
        state.deviceClass = l.dialCount == 1000 ? 3 : 1;
}

DeviceLimits BuiltInLimits(int profile) {
    DeviceLimits l;
    l.ownNumberDigits = 21;
    l.ownNameLen = 33;
    l.faxNumberDigits = 33;
    l.dialNameLen = 21;
    l.reportAddressLen = 41;
    l.netfaxHostLen = 33;
    l.netfaxMailLen = 65;
    l.netfaxAccountLen = 65;
    l.netfaxPasswordLen = 32;
    l.ownCount = 1;
    l.permitNumberCount = 5;
    l.permitIdCount = 5;
    l.encBoxCount = 15;
    l.confBoxCount = 100;
    l.relayBoxCount = 15;
    l.encKeyCount = 20;
    l.item133Size = 730;
    l.hexTokenIndex = 1;
    l.boxNetfaxRx = 1;
    l.settingFlag2 = 1;
    l.deviceFlag46_4 = 1;
    l.encryptionSupported = 1;
    l.settingFlag1 = 1;
    l.dialKind2Tag = 1;
    l.autoGroupName = 1;
    l.settingFlag3 = 1;
    l.settingFlag4 = 1;
    l.netfaxExtended = 1;
    l.paperCode = 2;
    l.settingLimit1 = 1;
    l.settingLimit2 = 1;
    l.settingLimit3 = 15;
    l.settingLimit4 = 0;
    l.settingLimit5 = 15;
    l.settingLimit6 = 1;
    l.settingLimit7 = 15;
    l.logCount2 = 50;
    l.logCount3 = 50;
    DeriveSizes(l);

    const bool large = profile <= 2; // profiles 0, 1 and 2 are identical
    const bool withAbbr = profile == 3;
    l.abbrCount = withAbbr ? 200 : 0;
    // Profiles 0 to 2 get 1000 entries, profile 3 gets 32 and the remaining one 600. The two
    // setting counts below copy this value, so it has to be set first.
    l.dialCount = large ? 1000 : withAbbr ? 32 : 600;
    l.settingCount1 = l.dialCount;
    l.settingCount4 = l.dialCount;
    l.compositeCount = withAbbr ? 32 : 50;
    l.settingCount3 = l.compositeCount;
    // Either way the list length is twice the member maximum plus one: 2 * 232 + 1 = 465 and 2 *
    // 300 + 1 = 601.
    l.memberListLen = withAbbr ? 465 : 601;
    l.maxMembers = withAbbr ? 232 : 300;
    l.netfaxFileNameLen = large ? 6 : 19;
    l.permitNumber2Count = large ? 5 : 0;
    l.logCount1 = large ? 100 : 50;
    l.secondPort = profile == 4 ? 1 : 0;
    l.searchCharMode = withAbbr ? 0 : 1;
    l.abbrSupported = withAbbr ? 1 : 0;
    l.deviceFlag108_3 = withAbbr ? 0 : 1;
    // Reaches only byte 74 of the block, since ApplyProfile zeroes the limit after writing back.
    l.item36Count = profile <= 2 ? 232 : 101;
    return l;
}

} // namespace

// An unknown profile number leaves the block, the state and all limits but item36Count as they
// were.
void ApplyProfile(int profile, DeviceImage& image, DeviceLimits& limits, ProfileState& state) {
    if (profile == kProfileFromBlock) {
        // Byte 3 doubles as the mark of a filled block; a new, zeroed block fails the test and
        // gets the defaults before it is read.
        if (image.ability.u8(3) != 21)
            FillBlockDefaults(image.ability);
        ReadBlock(image.ability, limits, state);
    } else if (profile >= 0 && profile < kBuiltInProfileCount) {
        limits = BuiltInLimits(profile);
        state.featureSwitches = {1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0};
        state.deviceClass = profile <= 2 ? 3 : profile == 3 ? 2 : 1;
        WriteBackProfile(image, limits, state);
    }
    // Has to follow WriteBackProfile, or byte 74 would receive 0 instead of the profile's count.
    limits.item36Count = 0;
}

// Byte fields keep just the low 8 bits of a limit and word fields the low 16. Bytes outside the
// tables, apart from 20, 74 and 124, are left alone.
void WriteBackProfile(DeviceImage& image, const DeviceLimits& l, const ProfileState& state) {
    AbilityBlock& b = image.ability;
    for (const auto& f : kByteFields)
        b.setU8(f.offset, uint8_t(l.*f.limit));
    for (const auto& f : kWordFields)
        b.setU16(f.offset, uint16_t(l.*f.limit));
    for (const auto& f : kBitFields)
        b.setBit(f.offset, f.bit, l.*f.limit != 0);
    b.setBit(20, 1, (l.paperCode & 2) != 0);
    b.setBit(20, 2, (l.paperCode & 1) != 0);
    b.setU8(74, uint8_t(l.item36Count));
    // Set bit by bit because byte 108 also carries dialKind2Tag and deviceFlag108_3.
    for (int i = 0; i < 4; ++i)
        b.setBit(kSwitchBits[i].offset, kSwitchBits[i].bit, state.featureSwitches[size_t(i)] != 0);
    uint8_t byte124 = 0;
    // Index 4 lands in bit 0 and index 11 in bit 7; the built-in switches, with 4 and 8 on, give
    // 0x11.
    for (int i = 4; i < 12; ++i)
        byte124 |= uint8_t((state.featureSwitches[size_t(i)] != 0) << (i - 4));
    b.setU8(124, byte124);
}

std::span<const ModelChoice> ModelChoices(Language language) {
    // Static storage keeps the returned span valid after the call.
    static constexpr ModelChoice kEnglish[] = {
        {StrId::strPelk, 3},          {StrId::strPelk_CS, 3},
        {StrId::strTundel1_5High, 0}, {StrId::strTundel1_5_CSHigh, 0},
        {StrId::strTundel1_5Low, 1},  {StrId::strTundel1_5_CSLow, 1},
        {StrId::strTundel, 2},        {StrId::strTundel_CS, 2},
        {StrId::strBrisca, 3},        {StrId::strBrisca_CS, 3},
        {StrId::strMarrow2, 4}};
    static constexpr ModelChoice kJapanese[] = {
        {StrId::strPelk, 3},   {StrId::strTundel1_5High, 0}, {StrId::strTundel1_5Low, 1},
        {StrId::strTundel, 2}, {StrId::strBrisca, 3},        {StrId::strMarrow2, 4}};
    if (language == Language::Japanese)
        return kJapanese;
    return kEnglish;
}

// The position counts within one language's list, so the same number can mean different models: 2
// is profile 0 in English but 1 in Japanese. Positions outside the list give 4, the profile of the
// last row in both.
int ProfileForModelPosition(int position, Language language) {
    const std::span<const ModelChoice> choices = ModelChoices(language);
    if (position < 0 || position >= int(choices.size()))
        return 4;
    return choices[size_t(position)].profile;
}

} // namespace dialmap
