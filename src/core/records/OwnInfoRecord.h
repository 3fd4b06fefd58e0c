#pragma once

#include <string>
#include <vector>

namespace dialmap {

class DeviceImage;
struct DeviceLimits;

// The working copy of the own-information screen: every field as text (interface code-page
// bytes). The permitted numbers and IDs and the remote-switch dial are not offered for editing;
// they travel through the record so that they are written back as they were read.
struct OwnInfoRecord {
    std::string name;         // single-byte own name (the half-width name of the Japanese layout)
    std::string name2;        // double-byte own name (Japanese layout only)
    std::string number1;      // own telephone number, port 1
    std::string number2;      // own telephone number, port 2 (Japanese layout only)
    std::string ownId;        // empty or four digits
    std::string remoteSwitch; // decimal, at least two digits
    std::vector<std::string> permitNumbers;
    std::vector<std::string> permitIds;
    std::vector<std::string> permitNumbers2;
    bool listsAllocated = false;
};

// The fields of the record that the screen can show.
enum class OwnInfoField { Name, Name2, Number1, Number2, OwnId };

// Longest input of each field with the given limits: names in bytes, the others in characters.
struct OwnInfoLimits {
    int nameBytes = 0;
    int numberChars = 0;
    int idChars = 4;
};
OwnInfoLimits OwnInfoInputLimits(const DeviceLimits& limits);

// Creates the three lists with the record counts of the image's storage (empty strings).
void PrepareOwnInfo(const DeviceImage& image, OwnInfoRecord& record);
// Releases the lists.
void ReleaseOwnInfo(OwnInfoRecord& record);

// Image to record. Replaces every field; an image without storage gives empty fields.
void ShowOwnInfo(const DeviceImage& image, OwnInfoRecord& record);

// The field that refuses the record, if any: an own ID that is neither empty nor four characters.
bool CheckOwnInfo(const OwnInfoRecord& record, OwnInfoField* bad = nullptr);

// Record to image. The record must pass CheckOwnInfo. Normalises the remote-switch text.
void StoreOwnInfo(OwnInfoRecord& record, DeviceImage& image);

} // namespace dialmap
