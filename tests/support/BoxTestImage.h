/*
 * Builds a profile 3 image with chosen capability switches and writes single key and box records
 * into it. SwitchedImage comes first, since the Put functions write into items it has allocated;
 * they check no index and overwrite what a record held.
 */
#pragma once

#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/rules/FieldEncoding.h"

#include <string>

namespace dialmap::testing {

// Profile 3 with the encryption and box switches of the capability block set as asked.
struct SwitchedImage {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    explicit SwitchedImage(bool encryptionSupported = true, bool boxNetfaxRx = true) {
        ApplyProfile(3, image, limits, state);
        image.ability.setBit(89, 1, encryptionSupported);
        image.ability.setBit(46, 2, boxNetfaxRx);
        // Runs again after the bits are set so that limits and state follow the changed block.
        // Allocation comes last because it takes its sizes from those limits.
        ApplyProfile(kProfileFromBlock, image, limits, state);
        AllocateItems(image, limits);
    }
};

// Key record I registered with the packed TEXT.
inline void PutKey(DeviceImage& image, size_t i, const std::string& text) {
    image.encKey(i).setRegistered(1);
    PackNumber(text, image.encKey(i).key(), 1);
}

// The password is the same for each box and includes # and *, which a box code may hold besides
// digits.
inline void PutConfBox(DeviceImage& image, size_t i, const std::string& sub, uint16_t pages,
                       uint8_t flags) {
    ConfBoxRef r = image.confBox(i);
    r.setRegistered(1);
    r.setSubAddress(PackCode(sub, 1));
    r.setPassword(PackCode("12#*", 1));
    r.setSetting(pages);
    r.setFlags(flags);
}

// The key number is stored as given; no key record is registered here, so a test that needs one
// also calls PutKey.
inline void PutEncBox(DeviceImage& image, size_t i, const std::string& number, uint8_t key,
                      uint32_t printOnRx, uint16_t pages, uint8_t flags) {
    EncBoxRef r = image.encBox(i);
    r.setRegistered(1);
    r.setBoxNumber(PackCode(number, 1));
    r.setBoxId(PackCode("4321", 1));
    r.setKeyNo(key);
    r.setSetting32(printOnRx);
    r.setSetting16(pages);
    r.setFlags(flags);
}

} // namespace dialmap::testing
