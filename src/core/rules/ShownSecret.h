#pragma once

#include <string>
#include <string_view>

namespace dialmap {

// How a secret (a subaddress password) stands in a list: a fixed mask when one is set, so
// neither its value nor its length shows; nothing when there is none.
inline std::string ShownSecret(std::string_view secret) {
    return secret.empty() ? std::string() : std::string(8, '*');
}

} // namespace dialmap
