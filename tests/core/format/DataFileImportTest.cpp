/*
 * Builds data files in memory from device images and imports their dial lists into other images,
 * checking the status, the counts and what becomes of the target. Data serves both sides: File()
 * gives the bytes to import, and Context() hands over the image that receives them. A Snapshot
 * taken before a refused import must equal one taken after it, which is how the tests see that a
 * refusal changes nothing. The last two tests go through paths on disk and through pairs of device
 * profiles.
 */
#include "core/format/DataFileImport.h"

#include "support/ImageFileFixtures.h"

#include "core/image/Bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

struct Data : ProfileImage {
    explicit Data(int profile) : ProfileImage(profile) {}
    // The context refers to this object's own members, so an import writes straight into them and
    // the Data must outlive the call.
    ImageContext Context() { return {image, limits, state, tagMode}; }
    // The image as a data file holding every item.
    QByteArray File() {
        // Sets the toSend flags of the image itself, so File() changes the object, and flags
        // cleared by hand beforehand are lost.
        MarkAllToSend(image);
        return ImageBytes(image, false, 0);
    }
};

// Makes an entry that counts as registered, with the number "123": digits are packed two to a byte
// and the nibble F ends them, hence 0x12 0x3F. The name must fit the entry's name field, since its
// whole length is copied.
void Register(DialEntryRef e, const char* name, uint32_t kind) {
    e.setRegistered(1);
    e.setKind(kind);
    // Clears the whole field first, so that no byte of a longer earlier name stays behind the new
    // one.
    std::fill(e.name().begin(), e.name().end(), uint8_t(0));
    std::memcpy(e.name().data(), name, std::strlen(name));
    e.number()[0] = 0x12;
    e.number()[1] = 0x3F;
}

// Everything of the image that an import could touch.
struct Snapshot {
    QByteArray bytes;
    std::array<uint32_t, kItemSlotCount> received{};
    // The fixed time 0 keeps the bytes of two snapshots equal when the image has not changed. The
    // received flags are gathered beside the bytes and compared with them.
    explicit Snapshot(const DeviceImage& image) : bytes(ImageBytes(image, false, 0)) {
        for (int id = 0; id < kItemSlotCount; ++id)
            received[size_t(id)] = image.items[size_t(id)].received;
    }
    bool operator==(const Snapshot&) const = default;
};

// Only a view: the array must stay alive and unchanged while the span is in use.
std::span<const uint8_t> Span(const QByteArray& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

} // namespace

TEST(DataFileImportTest, ReplacesBothListsWithTheFilesEntries) {
    Data target(3);
    // The old entries sit at other indices than the source's, so a merge would leave both sets
    // registered and the checks below would notice.
    Register(target.image.abbr(0), "OLD ABBR", 0);
    Register(target.image.dial(0), "OLD DIAL", kKindOneTouch);
    Data source(3);
    Register(source.image.abbr(7), "NEW ABBR", 0);
    Register(source.image.dial(3), "GROUP", kKindGroup);
    source.image.dial(3).number()[5] = 0x77; // a member list byte past the fax-number size
    const QByteArray file = source.File();
    const auto result = ImportDialsFromDataBytes(Span(file), target.Context());
    ASSERT_EQ(result.status, DialsImportStatus::Ok);
    EXPECT_EQ(result.abbrRegistered, 1u);
    EXPECT_EQ(result.dialRegistered, 1u);
    EXPECT_EQ(result.dropped, 0u);
    // A replace, not a merge: the old entries are free now.
    EXPECT_EQ(target.image.abbr(0).registered(), 0u);
    EXPECT_EQ(target.image.dial(0).registered(), 0u);
    EXPECT_EQ(target.image.abbr(7).registered(), 1u);
    EXPECT_EQ(target.image.dial(3).kind(), kKindGroup);
    EXPECT_EQ(target.image.dial(3).number()[5], 0x77);
    // Compares whole items, so the free entries and the fields not checked one by one must match
    // as well.
    const auto same = [&](int id) {
        return std::equal(target.image.item(id).begin(), target.image.item(id).end(),
                          source.image.item(id).begin(), source.image.item(id).end());
    };
    EXPECT_TRUE(same(IMG_ABBR));
    EXPECT_TRUE(same(IMG_DIAL));
}

TEST(DataFileImportTest, EntriesBeyondTheCapacityAreCountedAsDropped) {
    Data source(4); // 600 dial entries; 700 is still the same class
    // The order matters: the storage for 600 entries is released first, the new limit is written
    // back so that the file states 700, and then storage for 700 is allocated. Without that
    // storage there would be no entry 650 to register.
    FreeItems(source.image);
    source.limits.dialCount = 700;
    WriteBackProfile(source.image, source.limits, source.state);
    AllocateItems(source.image, source.limits);
    Register(source.image.dial(5), "KEPT", kKindOneTouch);
    Register(source.image.dial(650), "BEYOND", kKindOneTouch);
    const QByteArray file = source.File();
    Data target(4);
    // Two entries are registered in the file. Index 5 lies below the target's 600 and is kept, 650
    // lies beyond it: one registered, one dropped.
    const auto result = ImportDialsFromDataBytes(Span(file), target.Context());
    ASSERT_EQ(result.status, DialsImportStatus::Ok);
    EXPECT_EQ(result.dialRegistered, 1u);
    EXPECT_EQ(result.dropped, 1u);
    EXPECT_EQ(target.image.dial(5).registered(), 1u);
    // A device without abbreviated dials gets no abbreviated item from the file.
    EXPECT_EQ(target.image.items[IMG_ABBR].received, 0u);
}

TEST(DataFileImportTest, RefusedFilesLeaveTheImageAsItWas) {
    struct Case {
        const char* what;
        std::function<QByteArray()> file;
        DialsImportStatus status;
    };
    Data good(3);
    Register(good.image.abbr(1), "FILE", 0);
    const QByteArray valid = good.File();
    const Case cases[] = {
        {"wrong signature",
         [&] {
             QByteArray b = valid;
             b[0] = 'X';
             return b;
         },
         DialsImportStatus::NotDataFile},
        {"too short", [&] { return valid.left(100); }, DialsImportStatus::NotDataFile},
        {"other class",
         [&] {
             Data other(4);
             Register(other.image.dial(0), "OTHER", kKindOneTouch);
             return other.File();
         },
         DialsImportStatus::OtherDevice},
        {"other name length",
         [&] {
             Data other(3);
             FreeItems(other.image);
             // The profile is the same as the target's; the different name length alone is enough
             // for OtherDevice.
             other.limits.dialNameLen = 17;
             WriteBackProfile(other.image, other.limits, other.state);
             AllocateItems(other.image, other.limits);
             other.image.items[IMG_ABBR].received = 1;
             return other.File();
         },
         DialsImportStatus::OtherDevice},
        {"no capability section",
         [&] {
             // The header, then the item list alone.
             QByteArray b = valid.left(int(kImageHeaderSize));
             // The count is 1 to match the single section that follows, so the absent capability
             // block is what the import stumbles over.
             AppendLE32(b, 1);
             // Skips the section count (4 bytes), the id and length of the capability section (6)
             // and its 160 bytes: the items section starts 170 bytes after the header.
             const qsizetype items = int(kImageHeaderSize) + 4 + 6 + int(AbilityBlock::kSize);
             b.append(valid.mid(items));
             return b;
         },
         DialsImportStatus::Damaged},
        {"capability section after the items",
         [&] {
             const qsizetype ability = int(kImageHeaderSize) + 4;
             const qsizetype items = ability + 6 + int(AbilityBlock::kSize);
             // Keeps the header and the section count of 2. Both sections are then appended whole,
             // so just their order differs from a valid file.
             QByteArray b = valid.left(ability);
             b.append(valid.mid(items));
             b.append(valid.mid(ability, 6 + int(AbilityBlock::kSize)));
             return b;
         },
         DialsImportStatus::Damaged},
        {"truncated items", [&] { return valid.left(valid.size() - 50); },
         DialsImportStatus::Damaged},
        {"header only", [&] { return valid.left(int(kImageHeaderSize)); },
         DialsImportStatus::Damaged},
        {"no dial items",
         [&] {
             Data other(3);
             MarkAllToSend(other.image);
             other.image.items[IMG_ABBR].toSend = 0;
             other.image.items[IMG_DIAL].toSend = 0;
             // Calls ImageBytes directly, because File() would flag the two dial items again.
             return ImageBytes(other.image, false, 0);
         },
         DialsImportStatus::NoDials},
    };
    for (const Case& c : cases) {
        // A new target for each case, holding entries that a partial import would overwrite or
        // free.
        Data target(3);
        Register(target.image.abbr(3), "KEEP", 0);
        Register(target.image.dial(2), "KEEP", kKindOneTouch);
        const Snapshot before(target.image);
        const QByteArray file = c.file();
        EXPECT_EQ(ImportDialsFromDataBytes(Span(file), target.Context()).status, c.status)
            << c.what;
        EXPECT_TRUE(Snapshot(target.image) == before) << c.what;
    }
}

TEST(DataFileImportTest, ReadsFromAFileOnDisk) {
    QTemporaryDir dir;
    Data source(3);
    Register(source.image.abbr(4), "DISK", 0);
    const QString path = dir.filePath("other.kvb");
    {
        // The inner block closes the file before the import below opens it, so all its bytes are
        // written by then.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source.File());
    }
    Data target(3);
    EXPECT_EQ(ImportDialsFromDataFile(dir.filePath("missing.kvb"), target.Context()).status,
              DialsImportStatus::CannotOpen);
    EXPECT_EQ(ImportDialsFromDataFile(dir.path(), target.Context()).status,
              DialsImportStatus::CannotOpen);
    // Never opened or read whole: a FIFO would wait for a writer, a device would never end.
    const QString fifo = dir.filePath("fifo.kvb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ImportDialsFromDataFile(fifo, target.Context()).status,
              DialsImportStatus::NotDataFile);
    EXPECT_EQ(ImportDialsFromDataFile("/dev/zero", target.Context()).status,
              DialsImportStatus::NotDataFile);
    // The same target has been through four refused imports by now, and a valid file must still go
    // in.
    EXPECT_EQ(ImportDialsFromDataFile(path, target.Context()).status, DialsImportStatus::Ok);
    EXPECT_EQ(target.image.abbr(4).registered(), 1u);
}

// Data of a device with abbreviated dials is refused by one without, and the reverse; two
// models of the same record sizes but another class are refused as well.
TEST(DataFileImportTest, OnlyTheSameDeviceClassIsAccepted) {
    // The pair 1 into 0 shows that the class decides and not the profile number: the profiles
    // differ, yet the file is accepted.
    struct Case {
        int file, target;
        DialsImportStatus status;
    } cases[] = {
        {3, 4, DialsImportStatus::OtherDevice}, {4, 3, DialsImportStatus::OtherDevice},
        {4, 0, DialsImportStatus::OtherDevice}, // class 1 into class 3, same sizes
        {0, 4, DialsImportStatus::OtherDevice}, {1, 0, DialsImportStatus::Ok},
        {4, 4, DialsImportStatus::Ok},
    };
    for (const Case& c : cases) {
        Data source(c.file);
        // A one-touch dial is used because profile 4 has no abbreviated entries to register.
        Register(source.image.dial(0), "FILE", kKindOneTouch);
        const QByteArray file = source.File();
        Data target(c.target);
        const Snapshot before(target.image);
        const DialsImportStatus status =
            ImportDialsFromDataBytes(Span(file), target.Context()).status;
        EXPECT_EQ(status, c.status) << c.file << " into " << c.target;
        if (status != DialsImportStatus::Ok)
            EXPECT_TRUE(Snapshot(target.image) == before) << c.file << " into " << c.target;
        else
            EXPECT_EQ(target.image.dial(0).registered(), 1u);
    }
}
