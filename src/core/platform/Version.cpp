/*
 * Hands the DIALMAP_VERSION_TEXT constant to callers as a C string.
 */
#include "core/platform/Version.h"

#include "core/platform/VersionNumber.h"

namespace dialmap {

const char* VersionText() {
    return DIALMAP_VERSION_TEXT;
}

} // namespace dialmap
