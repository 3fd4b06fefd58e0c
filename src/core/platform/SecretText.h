#pragma once

#include <cstddef>
#include <string>

// Overwrites secrets (keys, passwords) before their memory is given back, through a volatile
// pointer so that the stores are not dropped as dead.
namespace dialmap {

inline void WipeBytes(void* bytes, size_t size) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

// Overwrites the bytes of a text that held a secret and empties it.
inline void WipeText(std::string& text) {
    WipeBytes(text.data(), text.size());
    text.clear();
}

} // namespace dialmap
