#pragma once

#include "core/format/ImageFile.h"

#include <QString>

#include <cstddef>
#include <span>

// Replacing the abbreviated dials and dial entries of an image by those of another data file.
namespace dialmap {

enum class DialsImportStatus {
    Ok,
    CannotOpen,  // missing, a folder, or unreadable
    NotDataFile, // too short for a header, or a foreign signature
    Damaged,     // no capability section before the items, or a section or item is broken
    OtherDevice, // another device class, or other name, fax-number or member-list sizes
    NoDials,     // the file holds neither abbreviated dials nor dial entries
    NoTarget,    // the current image has no item storage
};

struct DialsImportResult {
    DialsImportStatus status = DialsImportStatus::CannotOpen;
    size_t abbrRegistered = 0; // registered entries now in the image
    size_t dialRegistered = 0;
    size_t dropped = 0; // registered entries of the file beyond the image's capacity
};

// Reads BYTES into a scratch image with the file's own limits and, only when it is a whole data
// file of the same device class with the same record sizes, replaces the image's IMG_ABBR and
// IMG_DIAL (with their member lists) by the file's: entries the file does not register become
// free. Any other outcome leaves the target image exactly as it was.
DialsImportResult ImportDialsFromDataBytes(std::span<const uint8_t> bytes,
                                           const ImageContext& target);
DialsImportResult ImportDialsFromDataFile(const QString& path, const ImageContext& target);

// One line for a person.
QString DialsImportStatusText(const QString& path, DialsImportStatus status);

} // namespace dialmap
