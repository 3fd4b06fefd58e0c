/*
 * Reads a data file by handing its whole contents to ReadImage, and saves an image through
 * WriteImage. Reading reports its outcome as a status, while saving reports failure by throwing. A
 * save is written to a temporary file that replaces the target only on commit, so a failed save
 * leaves the previous file in place.
 */
#include "file/DataFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace dialmap {

namespace {

bool HasSignature(const QByteArray& bytes) {
    return size_t(bytes.size()) >= kImageHeaderSize &&
           std::memcmp(bytes.constData(), kImageSignature, sizeof kImageSignature) == 0;
}

// A used-up disk quota counts as a full disk.
FileWriteError::Kind KindOfErrno(int error) {
    return error == ENOSPC || error == EDQUOT ? FileWriteError::DiskFull : FileWriteError::Other;
}

} // namespace

DataFileStatus ReadDataFile(const QString& path, const ImageContext& context) {
    QFile file(path);
    if (!file.exists())
        return DataFileStatus::NotFound;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return DataFileStatus::CannotOpen;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return DataFileStatus::CannotOpen;
    // The signature doesn't decide whether the file is read; it only tells a damaged data file
    // from a foreign one once ReadImage has refused it.
    const bool ours = HasSignature(bytes);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (ReadImage(std::span<const uint8_t>(data, size_t(bytes.size())), context))
        return DataFileStatus::Ok;
    return ours ? DataFileStatus::Damaged : DataFileStatus::NotDataFile;
}

QString DataFileStatusText(const QString& path, DataFileStatus status) {
    switch (status) {
    case DataFileStatus::Ok: return path + QStringLiteral(": read");
    case DataFileStatus::NotFound: return path + QStringLiteral(": no such file");
    case DataFileStatus::CannotOpen: return path + QStringLiteral(": cannot be opened for reading");
    case DataFileStatus::NotDataFile: return path + QStringLiteral(": not a data file");
    case DataFileStatus::Damaged: return path + QStringLiteral(": damaged data file");
    }
    return path;
}

void SaveDataFile(const QString& path, const DeviceImage& image, std::time_t now) {
    QSaveFile file(path);
    // Cleared first so that a value left by an earlier call isn't taken for the cause of this
    // failure.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        // Copied at once, since building the error text could change errno.
        const int error = errno;
        throw FileWriteError(KindOfErrno(error), file.errorString().toStdString());
    }
    try {
        WriteImage(file, image, false, now);
    } catch (...) {
        // Discards the temporary file, then lets the caller see the original exception.
        file.cancelWriting();
        throw;
    }
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        throw FileWriteError(KindOfErrno(error), file.errorString().toStdString());
    }
}

// The mark is overwritten in both directions: a slot that was not received loses a toSend it had
// before.
void MarkReceivedToSend(DeviceImage& image) {
    for (ItemSlot& slot : image.items)
        slot.toSend = slot.received;
}

} // namespace dialmap
