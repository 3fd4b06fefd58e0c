#pragma once

#include <cstdint>

namespace dialmap {

// Record counts, field sizes and device switches of a device. A device profile sets them
// (ApplyProfile) before item storage is created from them.
struct DeviceLimits {
    int32_t ownNumberDigits = 21;
    int32_t ownNameLen = 33;
    int32_t faxNumberDigits = 33;
    int32_t dialNameLen = 21;
    int32_t reportAddressLen = 41;
    int32_t encKeyDigits = 16;
    int32_t ownNumberBytes = 11;
    int32_t faxNumberBytes = 17;
    int32_t netfaxFileNameLen = 19;
    int32_t netfaxHostLen = 33;
    int32_t netfaxMailLen = 65;
    int32_t netfaxAccountLen = 65;
    int32_t netfaxPasswordLen = 32;
    int32_t ownCount = 1;
    int32_t permitNumberCount = 5;
    int32_t permitIdCount = 5;
    int32_t permitNumber2Count = 5;
    int32_t encBoxCount = 15;
    int32_t confBoxCount = 100;
    int32_t relayBoxCount = 15;
    int32_t encKeyCount = 20;
    int32_t abbrCount = 200;
    int32_t dialCount = 32;
    int32_t memberListLen = 465;
    int32_t maxMembers = 232;
    int32_t compositeCount = 32;
    int32_t item133Size = 730;
    int32_t hexTokenIndex = 1;
    int32_t secondPort = 1;
    int32_t boxNetfaxRx = 1;
    int32_t encryptionSupported = 1;
    int32_t searchCharMode = 1;
    int32_t abbrSupported = 1;
    int32_t dialKind2Tag = 1;
    int32_t autoGroupName = 1;
    int32_t netfaxExtended = 1;
    int32_t deviceFlag108_3 = 1;
    int32_t deviceFlag46_4 = 1;

    // Used only by the device-settings screens, or carried back into the ability block.
    int32_t settingLimit1 = 1;
    int32_t settingLimit2 = 1;
    int32_t settingLimit3 = 15;
    int32_t settingLimit4 = 0;
    int32_t settingLimit5 = 15;
    int32_t settingLimit6 = 1;
    int32_t settingLimit7 = 15;
    int32_t settingFlag1 = 1;
    int32_t settingFlag2 = 1;
    int32_t settingFlag3 = 1;
    int32_t settingFlag4 = 1;
    int32_t settingCount1 = 32;
    int32_t settingCount3 = 32;
    int32_t settingCount4 = 32;
    int32_t logCount1 = 50;
    int32_t logCount2 = 50;
    int32_t logCount3 = 50;
    int32_t paperCode = 2;
    // Record count of item 36; always forced to 0 by a profile, written back to byte 74.
    int32_t item36Count = 0;
};

} // namespace dialmap
