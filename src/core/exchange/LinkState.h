#pragma once

#include <cstdint>

namespace dialmap {

// What dataState tells the exchange: nothing yet, receiving (or creating) data, sending data.
inline constexpr int32_t kDataStateNone = 0;
inline constexpr int32_t kDataStateReceive = 1;
inline constexpr int32_t kDataStateSend = 2;

// Connection state of the program beside the connection fields of the image.
struct LinkState {
    // The image on hand was received from a device; the status bar shows its address.
    int32_t connected = 0;
    // The device was changed with "Change connection" since the last receive: sends warn first.
    int32_t connectionChanged = 0;
    // The next exchange asks for the administrator password.
    int32_t askPassword = 0;
    int32_t dataState = kDataStateNone;
};

} // namespace dialmap
