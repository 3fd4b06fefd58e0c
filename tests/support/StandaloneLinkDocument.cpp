/*
 * Resets the link's flags and frees the item storage, or builds new data for a profile: old
 * storage goes first, then the profile sets the limits, storage is created from them, and the
 * items that new data holds are marked received.
 */
#include "support/StandaloneLinkDocument.h"

#include "core/image/DeviceProfile.h"

namespace dialmap {

void StandaloneLinkDocument::ResetData() {
    if (image_.image.hasItems())
        FreeItems(image_.image);
    modified = false;
    untitled = true;
    dataLoaded = 0;
    state_.connected = 0;
}

bool NewDataItem(int profile, int item) {
    switch (item) {
    case IMG_NETWORK:
    case IMG_OWN_NUMBER:
    case IMG_OWN_NAME:
    case IMG_OWN_ID:
    case IMG_NETFAX:
    case IMG_DIAL:
    case IMG_DIAL_MEMBERS:
    case IMG_ENC_BOX:
    case IMG_CONF_BOX:
    case IMG_RELAY_BOX:
    case IMG_ENC_KEY:
        return true;
    // Profile 3 marks abbreviated dials as received; for profile 4 the slot gets 0.
    case IMG_ABBR:
        return profile == 3;
    default:
        return false;
    }
}

bool StandaloneLinkDocument::CreateNewData(int profile) {
    DeviceImage& image = image_.image;
    // Storage takes its sizes when it is created: another profile needs new storage.
    if (image.hasItems())
        FreeItems(image);
    ApplyProfile(profile, image, image_.limits, image_.profile);
    // A failure returns before the received marks are rewritten.
    if (!AllocateItems(image, image_.limits))
        return false;
    for (int id = 0; id < kItemSlotCount; ++id)
        image.items[size_t(id)].received = NewDataItem(profile, id) ? 1 : 0;
    return true;
}

} // namespace dialmap
