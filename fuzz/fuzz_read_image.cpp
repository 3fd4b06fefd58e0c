// Reads arbitrary bytes as a data image, then writes the result and reads it back.
#include "core/format/ImageFile.h"

#include <cstddef>
#include <cstdint>

using namespace dialmap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState profile;
    int32_t tagMode = 0;
    if (!ReadImage({data, size}, {image, limits, profile, tagMode}) || !image.hasItems())
        return 0;
    for (auto& slot : image.items)
        slot.toSend = slot.received;
    const QByteArray again = ImageBytes(image, false, 0);
    DeviceImage second;
    DeviceLimits secondLimits;
    ReadImage({reinterpret_cast<const uint8_t*>(again.constData()), size_t(again.size())},
              {second, secondLimits, profile, tagMode});
    return 0;
}
