#pragma once

#include "DeviceData.h"

#include "core/format/ImageFile.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceLimits.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/CheckedFile.h"

#include <memory>

// The device's data: one device image with its own limits and profile state, kept in a data
// file that is replaced atomically.
class ImageDeviceData : public DeviceData {
public:
    ImageDeviceData();
    ~ImageDeviceData() override;

    bool Open(const QString& path, int profile, QString* error) override;
    // A data file created by Open starts with the demo address book instead of empty lists.
    void SetDemoData(bool on) { demoData_ = on; }
    quint16 deviceClass() const override { return quint16(held_->profile.deviceClass); }
    quint16 profile() const override { return quint16(profile_); }
    int ImageFor(const std::vector<quint8>& itemIds, QByteArray* image, QString* why) override;
    int Store(const QByteArray& image, QString* why) override;

    using Held = dialmap::SeparateImage;

private:
    dialmap::FileWriteResult Commit(Held& held);

    QString path_;
    int profile_ = 0;
    bool demoData_ = false;
    std::unique_ptr<Held> held_;
};
