#include "ImageDeviceData.h"

#include "core/book/DemoBook.h"
#include "core/format/ImageFile.h"
#include "core/platform/CodePage.h"
#include "protocol/Protocol.h"

#include "core/platform/CheckedFile.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace dialmap;
using namespace dialmap::link;

namespace {

// Items a new device holds (the same set as new data made in the editor).
constexpr int kNewDataItems[] = {IMG_NETWORK,  IMG_OWN_NUMBER, IMG_OWN_NAME,     IMG_OWN_ID,
                                 IMG_NETFAX,   IMG_DIAL,       IMG_DIAL_MEMBERS, IMG_ENC_BOX,
                                 IMG_CONF_BOX, IMG_RELAY_BOX,  IMG_ENC_KEY};

bool Read(const QByteArray& bytes, ImageDeviceData::Held& held) {
    return ReadImage(
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
        held.Context());
}

bool SameLimits(const DeviceLimits& a, const DeviceLimits& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An image lists only the registered entries of the abbreviated dials and the dials, and the
// list it carries replaces the device's whole list: an entry it leaves out is free afterwards
// (read on top of the held data, a deleted entry would otherwise stay registered).
void FreeEntriesTheImageLeftOut(const DeviceImage& sent, DeviceImage& merged) {
    const auto freeLeftOut = [](size_t count, auto sentEntry, auto mergedEntry) {
        for (size_t i = 0; i < count; ++i) {
            const ConstDialEntryRef from = sentEntry(i);
            if (from.registered() != 0)
                continue;
            const auto bytes = from.bytes();
            DialEntryRef to = mergedEntry(i);
            if (to.bytes().size() == bytes.size())
                std::copy(bytes.begin(), bytes.end(), to.bytes().begin());
        }
    };
    if (sent.items[IMG_ABBR].received && merged.hasItems())
        freeLeftOut(
            std::min(sent.abbrCount(), merged.abbrCount()), [&](size_t i) { return sent.abbr(i); },
            [&](size_t i) { return merged.abbr(i); });
    if (sent.items[IMG_DIAL].received && merged.hasItems())
        freeLeftOut(
            std::min(sent.dialCount(), merged.dialCount()), [&](size_t i) { return sent.dial(i); },
            [&](size_t i) { return merged.dial(i); });
}

} // namespace

ImageDeviceData::ImageDeviceData() : held_(std::make_unique<Held>()) {}
ImageDeviceData::~ImageDeviceData() = default;

bool ImageDeviceData::Open(const QString& path, int profile, QString* error) {
    path_ = path;
    profile_ = profile;
    auto fresh = std::make_unique<Held>();
    ApplyProfile(profile, fresh->image, fresh->limits, fresh->profile);
    const FileReadResult read = ReadFileCapped(path, kMaxImageFileSize);
    if (read.status == FileReadStatus::NotFound) {
        if (!AllocateItems(fresh->image, fresh->limits)) {
            *error = QStringLiteral("cannot create the data of profile %1").arg(profile);
            return false;
        }
        for (int id : kNewDataItems)
            fresh->image.items[size_t(id)].received = 1;
        if (profile == 3)
            fresh->image.items[IMG_ABBR].received = 1;
        // The demo book speaks the language of whoever starts the device on this computer.
        if (demoData_) {
            const bool japanese = ChooseCodePage(CurrentLocaleName()).language == kLanguageJapanese;
            SeedDemoStation(fresh->image, fresh->limits, japanese);
            SeedDemoBook(fresh->image, japanese);
        }
        if (const FileWriteResult written = Commit(*fresh); !written) {
            *error = written.message;
            return false;
        }
        held_ = std::move(fresh);
        return true;
    }
    const int32_t profileClass = fresh->profile.deviceClass;
    switch (read.status) {
    case FileReadStatus::Ok:
    case FileReadStatus::NotFound:
        break;
    case FileReadStatus::NotRegular:
        *error =
            QStringLiteral("%1 is not a regular file (a folder, a device or a pipe)").arg(path);
        return false;
    case FileReadStatus::TooLarge:
        *error = QStringLiteral("%1 is too large for a data file").arg(path);
        return false;
    case FileReadStatus::CannotRead:
        *error = QStringLiteral("cannot read %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(read.error)));
        return false;
    }
    auto loaded = std::make_unique<Held>();
    if (!Read(read.bytes, *loaded)) {
        *error = QStringLiteral("%1 is not a readable data file").arg(path);
        return false;
    }
    if (loaded->profile.deviceClass != profileClass) {
        *error = QStringLiteral("%1 holds data of device class %2, not of profile %3")
                     .arg(path)
                     .arg(loaded->profile.deviceClass)
                     .arg(profile);
        return false;
    }
    held_ = std::move(loaded);
    return true;
}

int ImageDeviceData::ImageFor(const std::vector<quint8>& itemIds, QByteArray* image, QString*) {
    for (ItemSlot& slot : held_->image.items)
        slot.toSend = 0;
    for (quint8 id : itemIds)
        if (id < held_->image.items.size() && held_->image.items[id].received)
            held_->image.items[id].toSend = 1;
    *image = ImageBytes(held_->image, false, std::time(nullptr));
    return kSuccess;
}

int ImageDeviceData::Store(const QByteArray& bytes, QString* why) {
    // Read into a scratch image first: only an image of this model reaches the data.
    Held sent;
    if (!Read(bytes, sent)) {
        *why = QStringLiteral("the image cannot be read");
        return kDataRefused;
    }
    if (sent.profile.deviceClass != held_->profile.deviceClass) {
        *why = QStringLiteral("the image is of device class %1").arg(sent.profile.deviceClass);
        return kWrongModel;
    }
    if (!SameLimits(sent.limits, held_->limits)) {
        *why = QStringLiteral("the image describes another model");
        return kDataRefused;
    }
    // Read again on top of a copy of what the device holds: the items the image carries
    // replace the device's, the others stay.
    auto merged = std::make_unique<Held>(*held_);
    if (!Read(bytes, *merged) || !SameLimits(merged->limits, held_->limits)) {
        *why = QStringLiteral("the image cannot be read");
        return kDataRefused;
    }
    FreeEntriesTheImageLeftOut(sent.image, merged->image);
    if (const FileWriteResult written = Commit(*merged); !written) {
        // The reply names no path of the device; the device's log has the whole message.
        *why = written.diskFull()
                   ? QStringLiteral("the device cannot store the data: its disk is full")
                   : QStringLiteral("the device cannot store the data");
        std::fprintf(stderr, "dialmap-device: %s\n", qPrintable(written.message));
        return kDataRefused;
    }
    held_ = std::move(merged);
    return kSuccess;
}

FileWriteResult ImageDeviceData::Commit(Held& held) {
    for (ItemSlot& slot : held.image.items)
        slot.toSend = slot.received;
    // The device's data holds box passwords and keys: its owner's only.
    return WriteFileChecked(path_, ImageBytes(held.image, false, std::time(nullptr)),
                            {kPrivateFileMode, false});
}
