#pragma once

#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace dialmap::testing {

// Fills RECORD with filler bytes and gives it the `registered` value REGISTERED (a 32-bit word
// at its start): a record in a state the device may hold but this program never writes.
inline void PlantRecordState(std::span<uint8_t> record, uint8_t registered) {
    std::fill(record.begin(), record.end(), uint8_t(0x5A));
    record[0] = registered;
    std::fill(record.begin() + 1, record.begin() + 4, uint8_t(0));
}

// A built-in profile applied to an image of its own (core tests).
struct LocalImage {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    explicit LocalImage(int profile) {
        ApplyProfile(profile, image, limits, state);
        AllocateItems(image, limits);
    }
    std::vector<uint8_t> Item(int id) const {
        auto s = image.item(id);
        return {s.begin(), s.end()};
    }
};

// The process-wide image, limits and profile set from a built-in profile for the life of the
// object (widget tests: the views read the process-wide state), with the interface code page.
class GlobalImage {
public:
    // ADJUST may change the limits before the storage is created.
    explicit GlobalImage(int profile, int codePage = 1252,
                         const std::function<void(DeviceLimits&)>& adjust = {})
        : savedCodePage_(InterfaceCodePage()) {
        SetInterfaceCodePage(codePage);
        FreeItems();
        ApplyProfile(profile);
        if (adjust)
            adjust(Limits());
        AllocateItems();
    }
    ~GlobalImage() {
        FreeItems();
        Limits() = DeviceLimits();
        Profile() = ProfileState();
        SetInterfaceCodePage(savedCodePage_);
    }
    GlobalImage(const GlobalImage&) = delete;
    GlobalImage& operator=(const GlobalImage&) = delete;

    DeviceImage& image() { return Image(); }
    std::vector<uint8_t> Item(int id) const {
        auto s = Image().item(id);
        return {s.begin(), s.end()};
    }

private:
    int savedCodePage_;
};

} // namespace dialmap::testing
