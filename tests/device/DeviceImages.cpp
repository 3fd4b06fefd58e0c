#include "DeviceImages.h"

#include "DeviceProcess.h"

#include <gtest/gtest.h>

std::vector<unsigned char> ReceiveIds() { return {3, 4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71}; }

namespace {
QByteArray Signature() { return QByteArray("Dovo Fax Remote Diagnostics System", 35); }
} // namespace

QByteArray ChangedImage(DeviceProcess&, int variant) {
    return Signature() + QByteArray(500, char('a' + variant));
}

QByteArray LargeImage(DeviceProcess&) { return Signature() + QByteArray(1900000, 'L'); }

void ExpectSameItems(const QByteArray& actual, const QByteArray& expected) {
    EXPECT_EQ(actual, expected);
}
