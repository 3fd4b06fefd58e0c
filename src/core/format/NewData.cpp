#include "core/format/NewData.h"

#include <algorithm>
#include <cstring>

namespace dialmap {

namespace {

constexpr int kNewDataItems[] = {IMG_NETWORK,  IMG_OWN_NUMBER, IMG_OWN_NAME,     IMG_OWN_ID,
                                 IMG_NETFAX,   IMG_DIAL,       IMG_DIAL_MEMBERS, IMG_ENC_BOX,
                                 IMG_CONF_BOX, IMG_RELAY_BOX,  IMG_ENC_KEY};

// The limits table holds only 32-bit values, so comparing its bytes compares its fields.
bool SameLayout(const DeviceLimits& a, const DeviceLimits& b) {
    return std::memcmp(&a, &b, sizeof(DeviceLimits)) == 0;
}

} // namespace

bool NewDataHasItem(int profile, int item) {
    if (item == IMG_ABBR)
        return profile == 3;
    return std::find(std::begin(kNewDataItems), std::end(kNewDataItems), item) !=
           std::end(kNewDataItems);
}

bool CreateNewData(int profile, const ImageContext& context) {
    DeviceImage& image = context.image;
    ApplyProfile(profile, image, context.limits, context.profile);
    // Storage made for another model would keep that model's record sizes.
    if (image.hasItems() && !SameLayout(image.layout(), context.limits))
        FreeItems(image);
    if (image.hasItems())
        ResetImage(image);
    else if (!AllocateItems(image, context.limits))
        return false;
    for (int id = 0; id < kItemSlotCount; ++id)
        image.items[size_t(id)].received = NewDataHasItem(profile, id) ? 1 : 0;
    return true;
}

} // namespace dialmap
