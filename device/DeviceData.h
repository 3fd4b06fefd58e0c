#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// What the emulated device holds: one device image of one model, kept in its data file.
class DeviceData {
public:
    virtual ~DeviceData() = default;
    // Loads the data file, or creates new data for the model profile and stores it.
    virtual bool Open(const QString& path, int profile, QString* error) = 0;
    virtual quint16 deviceClass() const = 0;
    virtual quint16 profile() const = 0;
    // An image in the data-file format holding the requested items the device has.
    // Answers a link result (1 on success).
    virtual int ImageFor(const std::vector<quint8>& itemIds, QByteArray* image, QString* why) = 0;
    // Takes the items of a sent image, after checking that it describes this model; the data
    // file is replaced atomically, and on any refusal the data stays as it was.
    virtual int Store(const QByteArray& image, QString* why) = 0;
};
