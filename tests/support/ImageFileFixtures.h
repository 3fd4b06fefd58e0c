#pragma once

#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"

#include <QByteArray>

#include <cstdint>
#include <string>

namespace dialmap::testing {

// An image of a built-in profile with its own limits and profile state.
struct ProfileImage {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    int32_t tagMode = 0;
    explicit ProfileImage(int profile);
};

// Fills records of every kind and marks every written item toSend.
void Populate(DeviceImage& image, uint32_t seed);
// Every dial entry registered: the first 50 group dials of full member lists, the rest
// one-touch dials.
void PopulateLargest(DeviceImage& image);
void MarkAllToSend(DeviceImage& image);

// Little helpers to build image files by hand.
QByteArray Header();
void AppendLE16(QByteArray& out, uint16_t v);
void AppendLE32(QByteArray& out, uint32_t v);
void AppendSection(QByteArray& out, uint16_t type, const QByteArray& body);
void AppendItem(QByteArray& out, uint16_t id, const QByteArray& body);
QByteArray AbilitySection(const DeviceImage& image);

} // namespace dialmap::testing
