#include "platform/Version.h"

namespace dialmap {

const char* VersionText() {
    return "1.40";
}

} // namespace dialmap
