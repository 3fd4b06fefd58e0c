#pragma once

#include "core/format/ImageFile.h"

#include <QString>
#include <ctime>

// Data files on disk: reading one into an image and saving an image atomically.
namespace dialmap {

enum class DataFileStatus {
    Ok,
    NotFound,    // the file does not exist
    CannotOpen,  // it exists but cannot be opened or read (permissions, a folder, an I/O error)
    NotRegular,  // a device node, a FIFO or a socket: never read as a data file
    TooLarge,    // larger than any data file (kMaxImageFileSize); refused before reading
    NotDataFile, // too short for a header, or a foreign signature
    Damaged,     // the header is ours but the sections cannot be read
};

// Reads the data file at PATH into the context's image. On any status but Ok after the file was
// opened the image is as ReadImage leaves it after a failure.
DataFileStatus ReadDataFile(const QString& path, const ImageContext& context);

// One line for a person: "PATH: what is wrong".
QString DataFileStatusText(const QString& path, DataFileStatus status);

// Saves the items marked toSend as a data file at PATH (no administrator password in the
// header), readable by its owner only. The file is written beside its target and renamed over
// it only when every byte reached the disk, so a failure leaves any previous file as it was; a
// target that is not a regular file is refused. Throws FileWriteError.
void SaveDataFile(const QString& path, const DeviceImage& image,
                  std::time_t now = std::time(nullptr));

// Marks exactly the received items toSend, as every save of a data file does.
void MarkReceivedToSend(DeviceImage& image);

} // namespace dialmap
