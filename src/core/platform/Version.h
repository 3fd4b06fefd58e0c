#pragma once

namespace dialmap {

// Version shown in About and reported by the command-line tools.
const char* VersionText();

} // namespace dialmap
