#pragma once

#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/image/ImageContext.h"
#include "core/platform/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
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

// An image set from a built-in profile for the life of the object, with the interface code page
// (widget tests): an image of its own, or the one of an editor under test.
class TestImage {
public:
    // ADJUST may change the limits before the storage is created.
    using Adjust = std::function<void(DeviceLimits&)>;

    explicit TestImage(int profile, int codePage = 1252, const Adjust& adjust = {})
        : own_(std::make_unique<SeparateImage>()), context_(own_->Context()),
          savedCodePage_(InterfaceCodePage()) {
        Set(profile, codePage, adjust);
    }
    // The image of TARGET, which outlives the object or dies with its owner.
    TestImage(const ImageContext& target, int profile, int codePage = 1252,
              const Adjust& adjust = {})
        : context_(target), savedCodePage_(InterfaceCodePage()) {
        Set(profile, codePage, adjust);
    }
    ~TestImage() { SetInterfaceCodePage(savedCodePage_); }
    TestImage(const TestImage&) = delete;
    TestImage& operator=(const TestImage&) = delete;

    const ImageContext& Context() const { return context_; }
    DeviceImage& image() const { return context_.image; }
    DeviceLimits& limits() const { return context_.limits; }
    ProfileState& profile() const { return context_.profile; }
    int32_t& tagMode() const { return context_.tagMode; }
    std::vector<uint8_t> Item(int id) const {
        auto s = context_.image.item(id);
        return {s.begin(), s.end()};
    }

private:
    void Set(int profile, int codePage, const Adjust& adjust) {
        SetInterfaceCodePage(codePage);
        FreeItems(context_.image);
        ApplyProfile(profile, context_.image, context_.limits, context_.profile);
        if (adjust)
            adjust(context_.limits);
        AllocateItems(context_.image, context_.limits);
    }

    std::unique_ptr<SeparateImage> own_;
    ImageContext context_;
    int savedCodePage_;
};

} // namespace dialmap::testing
