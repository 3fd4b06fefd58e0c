/*
 * Hands out the program's version text, fixed at compile time.
 */
#include "platform/Version.h"

#include "platform/VersionNumber.h"

namespace dialmap {

const char* VersionText() {
    return DIALMAP_VERSION_TEXT;
}

} // namespace dialmap
