/*
 * Hands out, by reference, one shared limits table and tag mode.
 */
#include "core/image/DeviceLimits.h"

namespace dialmap {

DeviceLimits& Limits() {
    static DeviceLimits limits;
    return limits;
}

int32_t& TagMode() {
    static int32_t tagMode = 0;
    return tagMode;
}

} // namespace dialmap
