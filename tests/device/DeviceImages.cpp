/*
 * Builds device images for the link tests and reads facts back out of them. Bytes are parsed by
 * Read into a fresh Scratch; the editing helpers change one abbreviated dial in that copy, mark
 * IMG_ABBR as the sole item to send and serialise it with ImageBytes, so the running device is
 * untouched until a test sends the result. A failed parse records a test failure and yields null,
 * which the callers turn into an empty or false result or an assertion.
 */
#include "DeviceImages.h"

#include "DeviceProcess.h"
#include "core/format/ImageFile.h"
#include "core/image/DeviceProfile.h"

#include <gtest/gtest.h>
#include <memory>

using namespace dialmap;

namespace {

// ReadImage fills image through the context, so a Scratch has to outlive the context made from it.
struct Scratch {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState profile;
    int32_t tagMode = 0;
    ImageContext context() { return {image, limits, profile, tagMode}; }
};

std::unique_ptr<Scratch> Read(const QByteArray& bytes) {
    auto scratch = std::make_unique<Scratch>();
    const bool ok = ReadImage(
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
        scratch->context());
    EXPECT_TRUE(ok) << "image of " << bytes.size() << " bytes cannot be read";
    return ok ? std::move(scratch) : nullptr;
}

} // namespace

std::vector<unsigned char> ReceiveIds() {
    return {3, 4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71};
}

QByteArray ChangedImage(DeviceProcess& device, int variant) {
    auto scratch = Read(device.data());
    // The cast also rejects a negative variant, which becomes a huge size_t.
    if (!scratch || scratch->image.abbrCount() <= size_t(variant))
        return {};
    DialEntryRef entry = scratch->image.abbr(size_t(variant));
    entry.setRegistered(1);
    entry.setKind(1);
    entry.setIndex(uint16_t(variant));
    const QByteArray name = "Variant " + QByteArray::number(variant);
    // Zeroing the whole field first keeps the tail of a longer old name from showing behind the
    // new one.
    std::fill(entry.name().begin(), entry.name().end(), 0);
    std::copy(name.begin(), name.end(), entry.name().begin());
    for (ItemSlot& slot : scratch->image.items)
        slot.toSend = 0;
    scratch->image.items[IMG_ABBR].toSend = 1;
    return ImageBytes(scratch->image, true, 0);
}

QByteArray FreedImage(DeviceProcess& device, int index) {
    auto scratch = Read(device.data());
    if (!scratch || scratch->image.abbrCount() <= size_t(index))
        return {};
    scratch->image.abbr(size_t(index)).setRegistered(0);
    // Clears marks on the other items, so the image carries the dial list alone.
    for (ItemSlot& slot : scratch->image.items)
        slot.toSend = 0;
    scratch->image.items[IMG_ABBR].toSend = 1;
    return ImageBytes(scratch->image, true, 0);
}

bool AbbrRegistered(const QByteArray& image, int index) {
    auto scratch = Read(image);
    return scratch && scratch->image.abbrCount() > size_t(index) &&
           std::as_const(scratch->image).abbr(size_t(index)).registered() != 0;
}

QByteArray NewDataImage(int profile) {
    auto scratch = std::make_unique<Scratch>();
    // The profile comes first because the allocation takes the limits it was given.
    ApplyProfile(profile, scratch->image, scratch->limits, scratch->profile);
    AllocateItems(scratch->image, scratch->limits);
    for (int id : {IMG_NETWORK, IMG_OWN_NUMBER, IMG_OWN_NAME, IMG_OWN_ID, IMG_NETFAX})
        scratch->image.items[size_t(id)].toSend = 1;
    return ImageBytes(scratch->image, true, 0);
}

QByteArray LargeImage(DeviceProcess&) {
    return QByteArray(kImageSignature, sizeof kImageSignature) + QByteArray(1900000, 'L');
}

std::set<int> ItemsOf(const QByteArray& image) {
    std::set<int> items;
    if (auto scratch = Read(image))
        for (size_t id = 0; id < scratch->image.items.size(); ++id)
            if (scratch->image.items[id].received)
                items.insert(int(id));
    return items;
}

QByteArray AbbrName(const QByteArray& image, int index) {
    auto scratch = Read(image);
    if (!scratch || scratch->image.abbrCount() <= size_t(index))
        return {};
    const auto name = std::as_const(scratch->image).abbr(size_t(index)).name();
    // The length is bounded by the field, so a name that fills it without a terminating zero is
    // still read correctly.
    return QByteArray(reinterpret_cast<const char*>(name.data()),
                      qsizetype(strnlen(reinterpret_cast<const char*>(name.data()), name.size())));
}

void ExpectSameItems(const QByteArray& actual, const QByteArray& expected) {
    auto a = Read(actual);
    auto e = Read(expected);
    ASSERT_TRUE(a && e);
    // The comparison runs one way: items found in actual alone are ignored.
    for (size_t id = 0; id < e->image.items.size(); ++id) {
        if (!e->image.items[id].received)
            continue;
        EXPECT_TRUE(a->image.items[id].received) << "item " << id;
        EXPECT_EQ(a->image.items[id].storage, e->image.items[id].storage) << "item " << id;
    }
}
