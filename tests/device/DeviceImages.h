#pragma once

#include <QByteArray>
#include <vector>

class DeviceProcess;

// Item ids of a full receive.
std::vector<unsigned char> ReceiveIds();
// An image the device accepts, holding some items that differ by variant from what it holds.
QByteArray ChangedImage(DeviceProcess& device, int variant);
// An image near the frame limit.
QByteArray LargeImage(DeviceProcess& device);
// Both images hold the same items with the same contents.
void ExpectSameItems(const QByteArray& actual, const QByteArray& expected);
