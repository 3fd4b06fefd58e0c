/*
 * Loads a data file into an image, names the outcome in a status and a text, and saves an image to
 * disk. ReadDataFile turns a failed read into a status before the image is touched and passes good
 * bytes to ReadImage. SaveDataFile writes what ImageBytes makes of the items marked toSend, so
 * MarkReceivedToSend has to run before a save that is to hold the received items.
 */
#include "core/format/DataFile.h"

#include "core/platform/CheckedFile.h"

#include <QFileInfo>

#include <cstring>

namespace dialmap {

namespace {

bool HasSignature(const QByteArray& bytes) {
    return size_t(bytes.size()) >= kImageHeaderSize &&
           std::memcmp(bytes.constData(), kImageSignature, sizeof kImageSignature) == 0;
}

} // namespace

DataFileStatus ReadDataFile(const QString& path, const ImageContext& context) {
    const FileReadResult read = ReadFileCapped(path, kMaxImageFileSize);
    switch (read.status) {
    case FileReadStatus::Ok:
        break;
    case FileReadStatus::NotFound:
        return DataFileStatus::NotFound;
    case FileReadStatus::NotRegular:
        // A folder is not a regular file either, but is reported as one that cannot be opened.
        return QFileInfo(path).isDir() ? DataFileStatus::CannotOpen : DataFileStatus::NotRegular;
    case FileReadStatus::TooLarge:
        return DataFileStatus::TooLarge;
    case FileReadStatus::CannotRead:
        return DataFileStatus::CannotOpen;
    }
    const QByteArray& bytes = read.bytes;
    // ReadImage answers only true or false; the signature tells a broken file of ours from a
    // foreign one.
    const bool ours = HasSignature(bytes);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (ReadImage(std::span<const uint8_t>(data, size_t(bytes.size())), context))
        return DataFileStatus::Ok;
    return ours ? DataFileStatus::Damaged : DataFileStatus::NotDataFile;
}

QString DataFileStatusText(const QString& path, DataFileStatus status) {
    switch (status) {
    case DataFileStatus::Ok:
        return path + QStringLiteral(": read");
    case DataFileStatus::NotFound:
        return path + QStringLiteral(": no such file");
    case DataFileStatus::CannotOpen:
        return path + QStringLiteral(": cannot be opened for reading");
    case DataFileStatus::NotDataFile:
        return path + QStringLiteral(": not a data file");
    case DataFileStatus::Damaged:
        return path + QStringLiteral(": damaged data file");
    case DataFileStatus::NotRegular:
        return path + QStringLiteral(": not a regular file (a device or a pipe)");
    case DataFileStatus::TooLarge:
        return path + QStringLiteral(": too large for a data file (more than %1 bytes)")
                          .arg(kMaxImageFileSize);
    }
    return path;
}

void SaveDataFile(const QString& path, const DeviceImage& image, std::time_t now) {
    const FileWriteResult written =
        WriteFileChecked(path, ImageBytes(image, false, now), {kPrivateFileMode, false});
    if (!written)
        throw FileWriteError(written.diskFull() ? FileWriteError::DiskFull : FileWriteError::Other,
                             written.message.toStdString());
}

void MarkReceivedToSend(DeviceImage& image) {
    // Works both ways: an item that was not received loses a mark set earlier.
    for (ItemSlot& slot : image.items)
        slot.toSend = slot.received;
}

} // namespace dialmap
