#include "ImageDeviceData.h"

#include "protocol/Protocol.h"

#include <QFile>
#include <QSaveFile>

using namespace dialmap::link;

// Interim: holds the image bytes as sent, until the image reader and writer are available.
namespace {
quint16 ClassOfProfile(int profile) { return profile == 3 ? 2 : profile == 4 ? 1 : 3; }
} // namespace

bool ImageDeviceData::Open(const QString& path, int profile, QString* error) {
    path_ = path;
    profile_ = profile;
    deviceClass_ = ClassOfProfile(profile);
    QFile file(path);
    if (!file.exists())
        return Commit(QByteArray(), error);
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(kMaxPayload)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    committed_ = file.readAll();
    return true;
}

int ImageDeviceData::ImageFor(const std::vector<quint8>&, QByteArray* image, QString* why) {
    if (committed_.isEmpty()) {
        *why = QStringLiteral("no data");
        return kDataRefused;
    }
    *image = committed_;
    return kSuccess;
}

int ImageDeviceData::Store(const QByteArray& image, QString* why) {
    if (!image.startsWith(QByteArray("Dovo Fax Remote Diagnostics System", 35))) {
        *why = QStringLiteral("not an image");
        return kDataRefused;
    }
    return Commit(image, why) ? kSuccess : kDataRefused;
}

bool ImageDeviceData::Commit(const QByteArray& bytes, QString* error) {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path_, file.errorString());
        return false;
    }
    committed_ = bytes;
    return true;
}
