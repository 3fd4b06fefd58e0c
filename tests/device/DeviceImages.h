#pragma once

#include <QByteArray>
#include <set>
#include <vector>

class DeviceProcess;

// Item ids of a full receive.
std::vector<unsigned char> ReceiveIds();
// The device's data with abbreviated dial `variant` registered under a name of its own, as an
// image holding only the abbreviated dials.
QByteArray ChangedImage(DeviceProcess& device, int variant);
// The device's data with abbreviated dial `index` free, as an image holding only the
// abbreviated dials.
QByteArray FreedImage(DeviceProcess& device, int index);
// Whether abbreviated dial `index` is registered in an image.
bool AbbrRegistered(const QByteArray& image, int index);
// New data of a built-in profile, with the items a new device holds.
QByteArray NewDataImage(int profile);
// Bytes near the frame limit (not an image: the device never gets to read them).
QByteArray LargeImage(DeviceProcess& device);
// The items an image holds.
std::set<int> ItemsOf(const QByteArray& image);
// The name of abbreviated dial `index` in an image.
QByteArray AbbrName(const QByteArray& image, int index);
// Every item that `expected` holds is in `actual` with the same contents.
void ExpectSameItems(const QByteArray& actual, const QByteArray& expected);
