#pragma once

#include "DeviceData.h"

// The device's data kept as a data-file image.
class ImageDeviceData : public DeviceData {
public:
    bool Open(const QString& path, int profile, QString* error) override;
    quint16 deviceClass() const override { return deviceClass_; }
    quint16 profile() const override { return quint16(profile_); }
    int ImageFor(const std::vector<quint8>& itemIds, QByteArray* image, QString* why) override;
    int Store(const QByteArray& image, QString* why) override;

private:
    bool Commit(const QByteArray& bytes, QString* error);

    QString path_;
    int profile_ = 0;
    quint16 deviceClass_ = 0;
    QByteArray committed_; // the bytes of the data file as last written
};
