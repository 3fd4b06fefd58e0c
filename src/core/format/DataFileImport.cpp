/*
 * Replaces the abbreviated dials and dial entries of a target image by those of a data file, all
 * or nothing. The bytes are checked for signature and section order, read into a scratch image,
 * and compared with the target by device class and record sizes. New storage is then built aside
 * and moved into the target as the last step, so an earlier return leaves the target alone. The
 * status is set ahead of some checks, so a bare return carries it.
 */
#include "core/format/DataFileImport.h"

#include "core/image/Bytes.h"
#include "core/image/ItemLayout.h"
#include "core/platform/CheckedFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>

namespace dialmap {

namespace {

constexpr uint16_t kSectionItems = 3, kSectionAbility = 9;

bool HasSignature(std::span<const uint8_t> bytes) {
    return bytes.size() >= kImageHeaderSize &&
           std::memcmp(bytes.data(), kImageSignature, sizeof kImageSignature) == 0;
}

// Whether a capability section stands before the first item list. The item list's stated
// length is not reliable, so the walk stops there.
bool AbilityBeforeItems(std::span<const uint8_t> bytes) {
    // After the header come a 4-byte section count and the sections, each a 2-byte type and a
    // 4-byte length before its body.
    size_t at = kImageHeaderSize;
    if (bytes.size() < at + 4)
        return false;
    const uint32_t count = bytes::LoadLE32(bytes.data() + at);
    at += 4;
    bool ability = false;
    // The position never passes the end, because the length is checked before each advance, so the
    // unsigned subtraction cannot wrap.
    for (uint32_t i = 0; i < count && bytes.size() - at >= 6; ++i) {
        const uint16_t type = bytes::LoadLE16(bytes.data() + at);
        const uint32_t length = bytes::LoadLE32(bytes.data() + at + 2);
        at += 6;
        if (type == kSectionItems)
            return ability;
        if (type == kSectionAbility)
            ability = true;
        // Compared with the rest instead of adding to the position, so a huge length cannot
        // overflow the sum.
        if (length > bytes.size() - at)
            return false;
        at += length;
    }
    return false;
}

// Records are copied byte for byte between the images, so these sizes must agree. The numbers of
// entries may differ; ReplacedEntries deals with that.
bool SameRecordSizes(const DeviceLimits& a, const DeviceLimits& b) {
    return a.dialNameLen == b.dialNameLen && a.faxNumberDigits == b.faxNumberDigits &&
           a.faxNumberBytes == b.faxNumberBytes && a.memberListLen == b.memberListLen;
}

// The new storage of item ID: the file's records where the image has room for them, free
// records (taken from FREE, an empty image of the target's layout) everywhere else.
std::vector<uint8_t> ReplacedEntries(int id, const DeviceImage& file, const DeviceImage& free,
                                     size_t recordSize, size_t& registered, size_t& dropped) {
    // Starting from free records clears the positions the file does not reach: with 200 records
    // here and 150 in the file, the last 50 become free.
    std::vector<uint8_t> storage(free.item(id).begin(), free.item(id).end());
    const auto from = file.item(id);
    // A record size of 0 gives no records instead of a division by zero.
    const size_t targetCount = recordSize ? storage.size() / recordSize : 0;
    const size_t fileCount = recordSize ? from.size() / recordSize : 0;
    for (size_t i = 0; i < fileCount; ++i) {
        const uint8_t* record = from.data() + i * recordSize;
        // ReadImage leaves the entries in host byte order, so the flag is compared without
        // conversion.
        const bool isRegistered = bytes::Load32(record) == 1;
        if (i >= targetCount) {
            // Past the target's capacity the walk goes on only to count the registered entries
            // that are lost.
            dropped += isRegistered ? 1 : 0;
            continue;
        }
        // Free records are copied too, so an entry keeps its position and a free one in the file
        // frees the one here.
        std::copy_n(record, recordSize, storage.data() + i * recordSize);
        registered += isRegistered ? 1 : 0;
    }
    return storage;
}

} // namespace

DialsImportResult ImportDialsFromDataBytes(std::span<const uint8_t> bytes,
                                           const ImageContext& target) {
    DialsImportResult result;
    if (!target.image.hasItems()) {
        result.status = DialsImportStatus::NoTarget;
        return result;
    }
    if (!HasSignature(bytes)) {
        result.status = DialsImportStatus::NotDataFile;
        return result;
    }
    result.status = DialsImportStatus::Damaged;
    // The capability section sets the limits by which the scratch image lays out its items;
    // without it the records would be cut by sizes the file did not state.
    if (!AbilityBeforeItems(bytes))
        return result;
    auto scratch = std::make_unique<SeparateImage>();
    if (!ReadImage(bytes, scratch->Context()) || !scratch->image.hasItems())
        return result;

    const DeviceImage& file = scratch->image;
    const DeviceImage& image = target.image;
    if (scratch->profile.deviceClass != target.profile.deviceClass ||
        file.layout().abbrSupported != image.layout().abbrSupported ||
        !SameRecordSizes(file.layout(), image.layout())) {
        result.status = DialsImportStatus::OtherDevice;
        return result;
    }
    // An item of a device without such entries arrives empty; it is not imported.
    const bool abbr = file.items[IMG_ABBR].received == 1 && !file.item(IMG_ABBR).empty();
    const bool dial = file.items[IMG_DIAL].received == 1 && !file.item(IMG_DIAL).empty();
    if (!abbr && !dial) {
        result.status = DialsImportStatus::NoDials;
        return result;
    }

    auto free = std::make_unique<DeviceImage>();
    if (!AllocateItems(*free, image.layout())) {
        result.status = DialsImportStatus::NoTarget;
        return result;
    }
    const DeviceLimits& layout = image.layout();
    std::vector<uint8_t> abbrStorage, dialStorage;
    if (abbr)
        abbrStorage = ReplacedEntries(IMG_ABBR, file, *free, layout::AbbrRecordSize(layout),
                                      result.abbrRegistered, result.dropped);
    if (dial)
        dialStorage = ReplacedEntries(IMG_DIAL, file, *free, layout::DialRecordSize(layout),
                                      result.dialRegistered, result.dropped);

    // Nothing has failed: only now does the image change.
    DeviceImage& out = target.image;
    // An item the file does not bring keeps its storage: a file with abbreviated dials only leaves
    // the dial entries as they are.
    if (abbr) {
        out.items[IMG_ABBR].storage = std::move(abbrStorage);
        out.items[IMG_ABBR].received = 1;
    }
    if (dial) {
        out.items[IMG_DIAL].storage = std::move(dialStorage);
        out.items[IMG_DIAL].received = 1;
        // Member lists live in the number area of the dial records and came along with the
        // storage, so this item needs only its flag.
        out.items[IMG_DIAL_MEMBERS].received = 1;
    }
    result.status = DialsImportStatus::Ok;
    return result;
}

DialsImportResult ImportDialsFromDataFile(const QString& path, const ImageContext& target) {
    // The default status, CannotOpen, stands for a missing or unreadable file; the other read
    // failures are told apart below.
    DialsImportResult result;
    // Devices and FIFOs are never read, nor files larger than any data file.
    const FileReadResult read = ReadFileCapped(path, kMaxImageFileSize);
    if (read.status == FileReadStatus::TooLarge || read.status == FileReadStatus::NotRegular)
        result.status = QFileInfo(path).isDir() ? DialsImportStatus::CannotOpen
                                                : DialsImportStatus::NotDataFile;
    if (read.status != FileReadStatus::Ok)
        return result;
    return ImportDialsFromDataBytes(
        {reinterpret_cast<const uint8_t*>(read.bytes.constData()), size_t(read.bytes.size())},
        target);
}

QString DialsImportStatusText(const QString& path, DialsImportStatus status) {
    switch (status) {
    case DialsImportStatus::Ok:
        return path + QStringLiteral(": dials imported");
    case DialsImportStatus::CannotOpen:
        return path + QStringLiteral(": cannot be opened for reading");
    case DialsImportStatus::NotDataFile:
        return path + QStringLiteral(": not a data file");
    case DialsImportStatus::Damaged:
        return path + QStringLiteral(": damaged data file");
    case DialsImportStatus::OtherDevice:
        return path + QStringLiteral(": data of another device model (other class or sizes)");
    case DialsImportStatus::NoDials:
        return path + QStringLiteral(": holds no abbreviated dials or dial entries");
    case DialsImportStatus::NoTarget:
        return path + QStringLiteral(": there is no data to import into");
    }
    return path;
}

} // namespace dialmap
