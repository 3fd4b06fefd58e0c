#pragma once

#include "core/format/ImageFile.h"

// New, empty data for a built-in device profile, as the start page, the command-line tool and
// the emulated device create it.
namespace dialmap {

// The items a new image holds: 4, 33, 34, 35, 43, 66, 81, 68, 69, 70, 71, and 65 only for
// profile 3.
bool NewDataHasItem(int profile, int item);

// Applies built-in profile PROFILE (0 to 4), creates the item storage with its limits (storage
// of the same layout is emptied instead; storage of another layout is created again), and marks
// received exactly the items of new data. False when no storage could be created.
bool CreateNewData(int profile, const ImageContext& context);

} // namespace dialmap
