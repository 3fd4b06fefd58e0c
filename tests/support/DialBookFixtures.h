#pragma once

#include "core/image/DeviceImage.h"

#include <string>

namespace dialmap::testing {

// Fills an image (host order) with registered entries of every kind in the form the device
// keeps them: abbreviated entries in the three dial modes, one-touch, chain, group, program and
// text dials, an entry of a kind the program does not know, and relay boxes, all member lists
// made of real tokens in the image's numbering.
void FillBook(DeviceImage& image);

// The largest book: every abbreviated entry and dial entry registered; the first 50 dial entries
// are groups of `maxMembers` real tokens (abbreviated entries, dial entries, chains and typed
// numbers); every relay box lists destinations and a report address.
void FillLargestBook(DeviceImage& image);

// Writes a group (kind 3) member list into dial entry `index`.
void PutGroup(DeviceImage& image, size_t index, const std::string& members);

} // namespace dialmap::testing
