#pragma once

#include "core/image/DeviceImage.h"
#include "core/image/ImageContext.h"

#include <QByteArray>
#include <QIODevice>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <stdexcept>

// The data image file format: data files (".kvb") and the work files of the device exchange.
namespace dialmap {

inline constexpr size_t kImageHeaderSize = 436;
inline constexpr char kImageSignature[] = "Dovo Fax Remote Diagnostics System";
// The largest image file any reader takes: a full image of the largest model is below 1 MiB,
// so twice that leaves room for sections the reader skips. Larger files are refused before
// anything is read.
inline constexpr qint64 kMaxImageFileSize = 2 * 1024 * 1024;

// Reads a whole image. The capability block is applied as the device profile as soon as it is
// read; the item storage is created with the limits then in force (storage that exists stays).
// Returns false on a short or foreign header, an oversize or short capability block, an empty or
// broken item list, an item that does not fit its storage, or a section or item that runs past
// the end. After a failure inside the item list the storage is released (image.hasItems() is
// false; the caller clears the views' working records). Any failure after the header sets the
// model code to 0 and clears the 10-byte header field.
bool ReadImage(std::span<const uint8_t> bytes, const ImageContext& context);
// Reads from the device's current position to its end.
bool ReadImage(QIODevice& file, const ImageContext& context);

// A failed write of an image file.
struct FileWriteError : std::runtime_error {
    enum Kind { DiskFull, Other };
    FileWriteError(Kind k, const std::string& what) : std::runtime_error(what), kind(k) {}
    Kind kind;
};

// The bytes of an image: the items marked toSend, in device order. The administrator password
// goes into the header only when WORKFILEFORSEND asks for it; the editor's exchange never does
// (the device reads the password from the request block). `now` (seconds) seeds
// the two header values, so images written within one second carry the same ones.
QByteArray ImageBytes(const DeviceImage& image, bool workFileForSend, std::time_t now);

// Writes ImageBytes to `file` and flushes it; throws FileWriteError (kind DiskFull when the disk
// or quota is full) when not every byte reached the device.
void WriteImage(QIODevice& file, const DeviceImage& image, bool workFileForSend,
                std::time_t now = std::time(nullptr));

} // namespace dialmap
