#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Overwrites secrets (keys, passwords) before their memory is given back, through a volatile
// pointer so that the stores are not dropped as dead.
namespace dialmap {

inline void WipeSecret(std::span<uint8_t> bytes) {
    volatile uint8_t* p = bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        p[i] = 0;
}

inline void WipeSecret(std::string& text) {
    volatile char* p = text.data();
    for (size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

} // namespace dialmap
