#pragma once

#include "core/image/DeviceImage.h"
#include "core/image/DeviceLimits.h"
#include "core/image/DeviceProfile.h"

#include <cstdint>

namespace dialmap {

// An image with what belongs to it: the limits and profile state set from its capability block
// and the search-character style. Every part that reads or replaces an image is handed one.
struct ImageContext {
    DeviceImage& image;
    DeviceLimits& limits;
    ProfileState& profile;
    int32_t& tagMode;
};

// The storage of a whole image with its limits, profile state and search-character style: the
// editor's image, a data file read before it replaces the document's data, a device's data
// received for a compare, the files of the command-line tool and the emulated device.
struct SeparateImage {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState profile;
    int32_t tagMode = 0;
    ImageContext Context() { return {image, limits, profile, tagMode}; }
};

} // namespace dialmap
