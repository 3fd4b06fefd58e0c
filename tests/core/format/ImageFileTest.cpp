/*
 * Checks that an image written by WriteImage comes back through ReadImage, that the written bytes
 * have the expected layout, and that damaged input is refused with a known state left behind. A
 * typical test builds a source image, turns it into bytes with ImageBytes and reads them into a
 * separate Target, whose contents afterwards come from the bytes or from its initial values. The
 * failure and edge cases compose their bytes by hand with Header, WithSections, ItemSection and
 * Item. Two slot fields link the sides: toSend selects an item for writing, and received shows
 * that the reader took it.
 */
#include "support/ImageFileFixtures.h"

#include "core/format/DataFile.h"
#include "core/format/ImageFile.h"
#include "core/image/Bytes.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// The span borrows the array's memory, so the QByteArray must outlive it and must not be changed
// while it is in use. A temporary passed straight to Target::read lives until that call is over.
std::span<const uint8_t> Span(const QByteArray& b) {
    return {reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())};
}

// The reading side: an image with the initial limits and no storage.
struct Target {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    int32_t tagMode = 0;
    // The context ties the reader to this object's members: after a read the tests look for the
    // new limits, state and tag mode here, not in a returned value.
    ImageContext context() { return {image, limits, state, tagMode}; }
    bool read(const QByteArray& bytes) { return ReadImage(Span(bytes), context()); }
};

// Items that a write followed by a read brings back.
constexpr int kReadBack[] = {3,  4,  33, 34, 35, 37, 38, 39, 40, 41,
                             42, 43, 65, 66, 68, 69, 70, 71, 72, 133};

TEST(ImageFile, RoundTripKeepsEveryRecord) {
    // The target starts with initial limits for each profile, so matching limits and device class
    // after the read show that they were carried by the file.
    for (int profile : {0, 3, 4}) {
        SCOPED_TRACE(profile);
        ProfileImage source(profile);
        Populate(source.image, uint32_t(profile) + 1);
        // Each header field gets its own fill value, so a field stored at another one's place
        // would show up as a mismatch.
        source.image.headerField1.fill(0x11);
        source.image.headerField20.fill(0x20);
        source.image.headerField10.fill(0x10);
        std::strcpy(source.image.headerText.data(), "text");
        source.image.modelCode = 0x1234;

        Target target;
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        WriteImage(buffer, source.image, false, 1000);
        // Writing leaves the buffer positioned at its end; without going back to 0 the reader
        // would find no bytes.
        buffer.seek(0);
        ASSERT_TRUE(ReadImage(buffer, target.context()));

        const DeviceImage& read = target.image;
        EXPECT_EQ(target.limits.dialCount, source.limits.dialCount);
        EXPECT_EQ(target.state.deviceClass, source.state.deviceClass);
        // tagMode starts at 0 in Target, so the 1 was set by the read.
        EXPECT_EQ(target.tagMode, 1);
        EXPECT_EQ(read.ability.bytes, source.image.ability.bytes);
        EXPECT_EQ(read.headerField1, source.image.headerField1);
        EXPECT_EQ(read.headerField20, source.image.headerField20);
        EXPECT_EQ(read.headerField10, source.image.headerField10);
        EXPECT_STREQ(read.headerText.data(), "text");
        EXPECT_EQ(read.modelCode, 0x1234);
        for (int id : kReadBack) {
            EXPECT_TRUE(std::ranges::equal(read.item(id), source.image.item(id))) << "item " << id;
            EXPECT_EQ(read.items[size_t(id)].received, 1u) << "item " << id;
        }
        // Written but not taken back.
        EXPECT_EQ(read.items[IMG_ITEM5].received, 0u);
        // An empty item (no second permit list on profiles 3 and 4) counts as received.
        EXPECT_EQ(read.items[IMG_PERMIT_NUMBER_2].received, profile == 0 ? 0u : 1u);
        EXPECT_TRUE(std::ranges::all_of(read.item(IMG_ITEM5), [](uint8_t b) { return b == 0; }));
    }
}

// Whatever item set an image holds, its file reads back: no items at all (a file cut after its
// header or its capability block reads as such an image), each item alone, every item.
TEST(ImageFile, EveryWrittenItemSetReadsBack) {
    ProfileImage source(3);
    Populate(source.image, 7);
    // With the 20 ids of kReadBack this gives 22 sets: none, all together, and one for each id.
    std::vector<std::vector<int>> sets = {
        {}, std::vector<int>(std::begin(kReadBack), std::end(kReadBack))};
    for (int id : kReadBack)
        sets.push_back({id});
    for (const std::vector<int>& set : sets) {
        SCOPED_TRACE(set.size() == 1 ? "item " + std::to_string(set.front())
                                     : std::to_string(set.size()) + " items");
        // The source is shared by all the sets, so the marks of the previous one have to be
        // cleared before the new ones are set.
        for (ItemSlot& slot : source.image.items)
            slot.toSend = 0;
        for (int id : set)
            source.image.items[size_t(id)].toSend = 1;
        Target target;
        ASSERT_TRUE(target.read(ImageBytes(source.image, false, 1000)));
        for (int id : set)
            EXPECT_EQ(target.image.items[size_t(id)].received, 1u) << "item " << id;
    }
    // Cut after the header and after the capability block: read as holding no items, and
    // written again as a file that reads.
    for (ItemSlot& slot : source.image.items)
        slot.toSend = 1;
    const QByteArray whole = ImageBytes(source.image, false, 1000);
    // The second cut lies 4 + 6 + AbilityBlock::kSize bytes after the header: the section count,
    // the id and length of the capability section, and its body. The count kept in that file still
    // announces two sections, and the reader has to accept that the second is absent. After the
    // first cut not even the count is left.
    for (const qsizetype cut :
         {qsizetype(kImageHeaderSize), qsizetype(kImageHeaderSize + 4 + 6 + AbilityBlock::kSize)}) {
        Target cutShort;
        ASSERT_TRUE(cutShort.read(whole.left(cut))) << cut;
        MarkReceivedToSend(cutShort.image);
        Target again;
        EXPECT_TRUE(again.read(ImageBytes(cutShort.image, false, 1000))) << cut;
    }
}

// Pins the file format byte by byte, since a round trip alone would not notice a change made to
// writer and reader alike. The same image is written with the flag off and on: off, the 16 bytes
// at 107 are zero; on, they begin with the administrator password.
TEST(ImageFile, WriterLayout) {
    ProfileImage source(3);
    Populate(source.image, 9);
    std::strcpy(source.image.adminPassword.data(), "pw");
    std::strcpy(source.image.deviceAddress.data(), "fax.local");
    const QByteArray file = ImageBytes(source.image, false, 77);
    const QByteArray work = ImageBytes(source.image, true, 77);
    const uint8_t* p = Span(file).data();

    EXPECT_EQ(std::memcmp(p, kImageSignature, 35), 0);
    EXPECT_STREQ(file.constData() + 74, "fax.local");
    EXPECT_TRUE(std::all_of(p + 107, p + 123, [](uint8_t b) { return b == 0; }));
    EXPECT_STREQ(work.constData() + 107, "pw");
    // Same second, same values; they sit at 400 and 434.
    EXPECT_EQ(bytes::LoadLE16(p + 400), bytes::LoadLE16(p + 434));
    // A second write with the same arguments must give identical bytes, so nothing in the output
    // may depend on the moment of the call.
    EXPECT_EQ(ImageBytes(source.image, false, 77), file);

    // After the header come a 32-bit section count and then the sections, each with a 16-bit id
    // and a 32-bit length, all little-endian. Section 9 holds the 160 capability bytes, so section
    // 3 with the items starts 170 bytes after the header.
    size_t at = kImageHeaderSize;
    EXPECT_EQ(bytes::LoadLE32(p + at), 2u);
    EXPECT_EQ(bytes::LoadLE16(p + at + 4), 9);
    EXPECT_EQ(bytes::LoadLE32(p + at + 6), 160u);
    at += 4 + 6 + 160;
    EXPECT_EQ(bytes::LoadLE16(p + at), 3);
    // The expected section length is the sum of itemSize plus a 6-byte item header over the slots
    // marked to send. It is computed from the slots and not from the bytes that follow, which is
    // why the walk below is bounded by the file size instead.
    uint32_t stated = 0;
    for (const auto& slot : source.image.items)
        stated += slot.toSend ? slot.itemSize + 6 : 0;
    EXPECT_EQ(bytes::LoadLE32(p + at + 2), stated);
    EXPECT_EQ(bytes::LoadLE32(p + at + 6), 23u);
    // Skips the 6-byte section header and the 4-byte item count, which brings the position to the
    // first item header.
    at += 10;

    std::vector<int> order;
    std::map<int, uint32_t> lengths;
    // Walks the items by their headers, a 16-bit id and a 32-bit length. The condition asks for a
    // whole header, so fewer than 6 trailing bytes end the loop and are then caught by the
    // comparison of the position with the file size.
    while (at + 6 <= size_t(file.size())) {
        const int id = bytes::LoadLE16(p + at);
        const uint32_t length = bytes::LoadLE32(p + at + 2);
        order.push_back(id);
        lengths[id] = length;
        // The network fax item is stepped over by the layout's storedSize, not by its length
        // field; a wrong step here would make the following bytes be taken for an item header.
        at += 6 + (id == IMG_NETFAX ? layout::MakeNetfaxLayout(source.limits).storedSize : length);
    }
    EXPECT_EQ(at, size_t(file.size()));
    // The writer's order is fixed and is not the order of the ids: the member lists (81) come
    // right after the dials (66), for example.
    EXPECT_EQ(order, (std::vector<int>{3,  33, 34, 35, 38, 39, 40, 41, 42,  68, 69, 70,
                                       72, 65, 66, 81, 37, 71, 4,  43, 133, 5,  44}));
    // Dial items hold registered entries only, 96 bytes apiece. The expression is 200 / 3 rounded
    // up, 67 entries, so the abbreviated dial item has 67 * 96 = 6432 bytes, and the 16 registered
    // dials take 1536.
    const size_t abbrRegistered = (200 + 2) / 3, dialRegistered = 16;
    EXPECT_EQ(lengths[IMG_ABBR], 96 * abbrRegistered);
    EXPECT_EQ(lengths[IMG_DIAL], 96 * dialRegistered);
    // A member list record has 472 bytes: a 4-byte index, 465 list bytes and 3 bytes of padding.
    // Six of them make 2832.
    EXPECT_EQ(lengths[IMG_DIAL_MEMBERS], (465 + 7) * 6u); // kinds 3 and 4 among the 16
    EXPECT_EQ(lengths[IMG_NETFAX], 242u);
    EXPECT_EQ(lengths[IMG_ITEM133], 730u);
}

// The body of the first item `id` in an image written by ImageBytes (empty when absent).
QByteArray WrittenItem(const QByteArray& file, const DeviceLimits& limits, int id) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(file.constData());
    // Jumps over the header, the section count, the capability section and the head of the item
    // section. This holds for the section order that ImageBytes produces, not for files composed
    // with the sections in another order.
    size_t at = kImageHeaderSize + 4 + 6 + AbilityBlock::kSize + 10;
    while (at + 6 <= size_t(file.size())) {
        const int itemId = bytes::LoadLE16(p + at);
        // The limits are needed for this case alone: the space the network fax item takes depends
        // on its layout, and the search must step over it to reach later items.
        const size_t length = itemId == IMG_NETFAX ? layout::MakeNetfaxLayout(limits).storedSize
                                                   : bytes::LoadLE32(p + at + 2);
        if (itemId == id)
            return file.mid(qsizetype(at + 6), qsizetype(length));
        at += 6 + length;
    }
    // Callers assert the size of the result before they read through its pointer, so an absent
    // item ends the test instead of leading to reads past an empty array.
    return {};
}

// Records as the device reads them: big-endian fields, the index of group and program dials in
// their number field, member lists in their own item, free entries left out.
TEST(ImageFile, WrittenDialRecordBytes) {
    // Three entries cover the three record forms: an abbreviated dial, a group whose number area
    // holds a member list, and a chain dial. Only the abbreviated and dial items are marked to
    // send; the member list item is expected as a consequence of the group.
    ProfileImage source(3);
    DeviceImage& img = source.image;
    auto abbr = img.abbr(7);
    abbr.setRegistered(1);
    abbr.setSearchChar(0x41);
    abbr.setSpeed(0x01020304);
    abbr.number()[0] = 0x12;
    auto group = img.dial(5);
    group.setRegistered(1);
    group.setKind(kKindGroup);
    // For a group, number() spans the whole member list, so this fills all 465 bytes; they should
    // turn up in the member list item and not in the dial record.
    std::fill(group.number().begin(), group.number().end(), uint8_t(0x33));
    auto chain = img.dial(9);
    chain.setRegistered(1);
    chain.setKind(kKindChain);
    chain.setSpeed(0x01020304);
    chain.number()[0] = 0x98;
    img.items[IMG_ABBR].toSend = 1;
    img.items[IMG_DIAL].toSend = 1;
    const QByteArray file = ImageBytes(img, false, 0);

    const QByteArray a = WrittenItem(file, source.limits, IMG_ABBR);
    ASSERT_EQ(a.size(), 96);
    const auto* r = reinterpret_cast<const uint8_t*>(a.constData());
    // The record starts with the registered flag, the kind, the 16-bit index and the search
    // character, all big-endian, although the section and item headers around it are
    // little-endian.
    EXPECT_EQ(bytes::LoadBE32(r), 1u);
    EXPECT_EQ(bytes::LoadBE32(r + 4), 0u);
    EXPECT_EQ(bytes::LoadBE16(r + 8), 7);
    EXPECT_EQ(bytes::LoadBE16(r + 10), 0x41);
    // The number field starts at 33: 12 bytes of leading fields and 21 bytes after them.
    EXPECT_EQ(r[12 + 21], 0x12);
    EXPECT_EQ(bytes::LoadBE32(r + 52), 0x01020304u); // speed, R - 44
    EXPECT_EQ(bytes::LoadBE32(r + 56), 1u);
    EXPECT_EQ(bytes::LoadBE16(r + 68), 0xFF);   // encKeyNo
    EXPECT_EQ(bytes::LoadBE16(r + 70), 0xFFFF); // encBoxNo

    const QByteArray d = WrittenItem(file, source.limits, IMG_DIAL);
    // Two registered dials give two records in index order, so the group (5) is at 0 and the chain
    // dial (9) at 96.
    ASSERT_EQ(d.size(), 2 * 96);
    const auto* g = reinterpret_cast<const uint8_t*>(d.constData());
    EXPECT_EQ(bytes::LoadBE32(g + 4), kKindGroup);
    EXPECT_EQ(bytes::LoadBE16(g + 8), 5);
    EXPECT_EQ(bytes::LoadBE32(g + 33), 5u); // the index instead of the member list
    EXPECT_TRUE(std::all_of(g + 37, g + 52, [](uint8_t b) { return b == 0; }));
    const uint8_t* c = g + 96;
    EXPECT_EQ(bytes::LoadBE32(c + 4), kKindChain);
    EXPECT_EQ(bytes::LoadBE16(c + 8), 9);
    EXPECT_EQ(c[33], 0x98);
    // The value is the same 0x01020304 that the abbreviated dial had, but it is loaded with Load32
    // and not LoadBE32, because this part of a chain record is not converted to big-endian.
    EXPECT_EQ(bytes::Load32(c + 52), 0x01020304u); // a chain dial's tail stays as it is

    const QByteArray m = WrittenItem(file, source.limits, IMG_DIAL_MEMBERS);
    // A single list is expected, for the group; the chain dial adds none and keeps its number
    // inside its own record.
    ASSERT_EQ(m.size(), 465 + 7);
    const auto* list = reinterpret_cast<const uint8_t*>(m.constData());
    EXPECT_EQ(bytes::LoadBE32(list), 5u);
    EXPECT_TRUE(std::all_of(list + 4, list + 4 + 465, [](uint8_t b) { return b == 0x33; }));
    EXPECT_TRUE(std::all_of(list + 469, list + 472, [](uint8_t b) { return b == 0; }));
}

// The limit of 5 is a marker: with no capability block in the input, the read must leave the
// caller's limits as they were and create no item storage.
TEST(ImageFile, HeaderOnlyChangesOnlyTheHeader) {
    Target t;
    t.limits.dialCount = 5;
    ASSERT_TRUE(t.read(Header()));
    EXPECT_STREQ(t.image.headerText.data(), "carried text");
    EXPECT_EQ(t.image.modelCode, 7);
    EXPECT_EQ(t.image.headerField10[0], 'X');
    EXPECT_FALSE(t.image.hasItems());
    EXPECT_EQ(t.limits.dialCount, 5);
}

// One damaged input and the state expected after its refusal. The two flags tell how far the
// reader got: neither set means it stopped at the header, the first alone means a section before
// the items failed, and both mean the items had been reached.
struct FailureCase {
    const char* name;
    QByteArray bytes;
    bool afterHeader;  // model code and 10-byte field cleared
    bool storageFreed; // failed inside the item list
};

// A count of 0 stands for the real number of sections, so a file that states zero sections cannot
// be built with this helper.
QByteArray WithSections(std::initializer_list<QByteArray> sections, uint32_t count = 0) {
    QByteArray out = Header();
    AppendLE32(out, count ? count : uint32_t(sections.size()));
    for (const auto& s : sections)
        out.append(s);
    return out;
}

// The count is taken as given and not compared with the items, so a test can state more or fewer
// than are there.
QByteArray ItemSection(uint32_t count, const QByteArray& items) {
    QByteArray body;
    AppendLE32(body, count);
    body.append(items);
    QByteArray out;
    AppendSection(out, 3, body);
    return out;
}

QByteArray Item(uint16_t id, const QByteArray& body) {
    QByteArray out;
    AppendItem(out, id, body);
    return out;
}

TEST(ImageFile, ReadFailures) {
    ProfileImage profile(3);
    const QByteArray ability = AbilitySection(profile.image);
    QByteArray wrongSignature = Header();
    // Index 34 is the last of the 35 signature bytes, so a comparison that stopped one byte early
    // would accept this header.
    wrongSignature[34] = 'x';
    QByteArray longAbility;
    // One byte more than the 160 the capability block can hold. The short variants below write id
    // and length by hand, because they must state a length greater than the bytes that follow.
    AppendSection(longAbility, 9, QByteArray(161, '\0'));
    QByteArray shortAbility;
    AppendLE16(shortAbility, 9);
    AppendLE32(shortAbility, 160);
    shortAbility.append(QByteArray(100, '\0'));
    QByteArray longText;
    AppendSection(longText, 12, QByteArray(17, 'a'));
    QByteArray shortText;
    AppendLE16(shortText, 12);
    AppendLE32(shortText, 10);
    shortText.append("abc");
    // Section 20 states 100 bytes and has 99. An unknown section may be skipped, but its stated
    // length still has to lie within the file.
    QByteArray unknownPastEnd;
    AppendLE16(unknownPastEnd, 20);
    AppendLE32(unknownPastEnd, 100);
    unknownPastEnd.append(QByteArray(99, '\0'));
    QByteArray itemsNoCount;
    // The item count needs 4 bytes and the section has 2.
    AppendSection(itemsNoCount, 3, QByteArray(2, '\0'));
    // Two items are announced. The first is whole, with the 164 bytes that fit its storage; of the
    // second there are 3 of the 6 header bytes.
    QByteArray shortItemHeader =
        ItemSection(2, Item(3, QByteArray(164, '\0')) + QByteArray(3, '\0'));

    // Cuts made with left() count the 6-byte item header too: the abbreviated dial cut to 50 keeps
    // 44 of its 96 body bytes, the unknown item cut to 16 keeps 10 of 20. The last case is made of
    // well-formed sections; it fails because a capability block may not follow the items whose
    // storage was laid out by an earlier one.
    const FailureCase cases[] = {
        {"short header", Header().left(435), false, false},
        {"wrong signature", wrongSignature, false, false},
        {"ability over 160", WithSections({longAbility}), true, false},
        {"short ability", WithSections({shortAbility}), true, false},
        {"text over 16", WithSections({longText}), true, false},
        {"short text", WithSections({shortText}), true, false},
        {"unknown section past the end", WithSections({unknownPastEnd}), true, false},
        {"item count 0", WithSections({ability, ItemSection(0, {})}), true, true},
        {"item count missing", WithSections({ability, itemsNoCount}), true, true},
        {"short item header", WithSections({ability, shortItemHeader}), true, true},
        {"block longer than its storage",
         WithSections({ability, ItemSection(1, Item(3, QByteArray(165, '\0')))}), true, true},
        {"block past the end",
         WithSections({ability, ItemSection(1, Item(3, QByteArray(164, '\0')).left(100))}), true,
         true},
        {"own number short",
         WithSections({ability, ItemSection(1, Item(33, QByteArray(10, '\0')))}), true, true},
        {"netfax short", WithSections({ability, ItemSection(1, Item(43, QByteArray(100, '\0')))}),
         true, true},
        {"abbr past the end",
         WithSections({ability, ItemSection(1, Item(65, QByteArray(96, '\0')).left(50))}), true,
         true},
        {"unknown item past the end",
         WithSections({ability, ItemSection(1, Item(150, QByteArray(20, '\0')).left(16))}), true,
         true},
        {"ability after items", WithSections({ability, ItemSection(1, Item(39, "\x01")), ability}),
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Target t;
        // Values other than zero and existing storage are put in place before the read, so that
        // clearing, freeing and leaving alone can be told apart afterwards.
        t.image.modelCode = 5;
        t.image.headerField10.fill(1);
        AllocateItems(t.image, t.limits);
        EXPECT_FALSE(t.read(c.bytes));
        if (c.afterHeader) {
            EXPECT_EQ(t.image.modelCode, 0);
            EXPECT_EQ(t.image.headerField10, (std::array<uint8_t, 10>{}));
        } else {
            // A refused header must not touch the image: the earlier model code is still there.
            EXPECT_EQ(t.image.modelCode, 5);
        }
        // A failure before the item section keeps the storage allocated above; one from the item
        // section on releases it.
        EXPECT_EQ(t.image.hasItems(), !c.storageFreed);
        if (c.storageFreed) {
            // Nothing of the failed image is offered as received.
            EXPECT_TRUE(std::ranges::none_of(
                t.image.items, [](const ItemSlot& s) { return s.received != 0 || s.toSend != 0; }));
        }
    }
}

TEST(ImageFile, ItemEdgeCases) {
    ProfileImage profile(3);
    const QByteArray ability = AbilitySection(profile.image);

    // An abbreviated dial of index 200 is beyond the 200 entries and is ignored.
    QByteArray entries(96 * 2, '\0');
    // Each hand-made entry needs the registered flag at 0 and its index at 8, both big-endian.
    // Index 199 is the last valid one.
    bytes::StoreBE32(reinterpret_cast<uint8_t*>(entries.data()), 1);
    bytes::StoreBE16(reinterpret_cast<uint8_t*>(entries.data()) + 8, 199);
    bytes::StoreBE32(reinterpret_cast<uint8_t*>(entries.data()) + 96, 1);
    bytes::StoreBE16(reinterpret_cast<uint8_t*>(entries.data()) + 96 + 8, 200);
    // Group members for an entry that exists and one that does not.
    QByteArray members((465 + 7) * 2, '\x07');
    bytes::StoreBE32(reinterpret_cast<uint8_t*>(members.data()), 2);
    // The second list starts at 472, the size of one record, and names dial 32, which must be
    // skipped without failing the read.
    bytes::StoreBE32(reinterpret_cast<uint8_t*>(members.data()) + 472, 32);

    // Seven items that the reader treats differently: empty ones, entries, member lists, an
    // unknown id (150), and known ids that are read past without being taken. None of them may
    // make the read fail.
    const QByteArray items = Item(99, {}) + Item(41, {}) + Item(65, entries) + Item(81, members) +
                             Item(150, "abc") + Item(44, QByteArray(80, '\x01')) + Item(5, "abcd");
    Target t;
    ASSERT_TRUE(t.read(WithSections({ability, ItemSection(7, items)})));
    const DeviceImage& img = t.image;
    EXPECT_EQ(img.items[IMG_ITEM99].received, 0u);
    // An item without a body counts as received but brings no data, hence the storage keeps its
    // 0xFF below.
    EXPECT_EQ(img.items[IMG_PERMIT_NUMBER].received, 1u);
    EXPECT_EQ(img.permitNumber(0).number()[0], 0xFF); // kept its empty value
    EXPECT_EQ(img.items[IMG_PERMIT_NUMBER_2].received, 0u);
    EXPECT_EQ(img.items[IMG_ITEM5].received, 0u);
    EXPECT_EQ(img.abbr(199).registered(), 1u);
    EXPECT_EQ(img.abbr(199).index(), 199);
    // Entries the file did not hold keep their empty values in host order.
    EXPECT_EQ(img.abbr(0).registered(), 0u);
    EXPECT_EQ(img.abbr(5).index(), 5);
    EXPECT_EQ(img.abbr(5).reserved1(), 1u);
    // The list goes into the dial's number area although the file has no dial item at all; the
    // kind stays at its empty value 1, so applying a list does not depend on a group entry being
    // there.
    EXPECT_EQ(img.dial(2).number()[0], 0x07);
    EXPECT_EQ(img.dial(2).number()[464], 0x07);
    EXPECT_EQ(img.dial(2).kind(), 1u);
    // The neighbouring dial keeps its 0xFF, so the 465 bytes did not run over into it.
    EXPECT_EQ(img.dial(3).number()[0], 0xFF);
}

// A read that creates the storage leaves its entry records zero until the file fills them; the
// result must be the one of a read into storage that already holds its empty values, whatever
// order the file gives its entries and member lists, and when the read fails after its items.
TEST(ImageFile, FreshStorageReadsAsEmptyStorage) {
    ProfileImage profile(3);
    const QByteArray ability = AbilitySection(profile.image);
    // The fill covers every byte that is not set explicitly, so a field handled differently by the
    // two kinds of storage makes the comparison fail.
    auto entry = [](uint16_t index, uint32_t kind, char fill) {
        QByteArray e(96, fill);
        auto* p = reinterpret_cast<uint8_t*>(e.data());
        bytes::StoreBE32(p, 1);
        bytes::StoreBE32(p + 4, kind);
        bytes::StoreBE16(p + 8, index);
        return e;
    };
    auto members = [](uint32_t index, char fill) {
        QByteArray m(465 + 7, fill);
        bytes::StoreBE32(reinterpret_cast<uint8_t*>(m.data()), index);
        return m;
    };
    // Dial 4 comes twice, with kinds 3 and 4 and different fills, and dial 9 lies between. Of the
    // lists, one belongs to dial 4 and the other to dial 7, which has no entry. Thus repeated
    // entries, a list without an entry and untouched dials are all compared.
    const QByteArray dials = entry(4, 3, '\x21') + entry(9, 1, '\x22') + entry(4, 4, '\x23');
    const QByteArray lists = members(4, '\x31') + members(7, '\x32');
    // A text section that states 10 bytes and has none; placed after the items, it makes the read
    // fail once they are already stored.
    QByteArray shortText;
    AppendLE16(shortText, 12);
    AppendLE32(shortText, 10);
    const struct {
        const char* name;
        QByteArray bytes;
        bool reads;
    } cases[] = {
        {"entries, then member lists",
         WithSections({ability, ItemSection(2, Item(66, dials) + Item(81, lists))}), true},
        {"member lists, then entries",
         WithSections({ability, ItemSection(2, Item(81, lists) + Item(66, dials))}), true},
        {"abbreviated entries",
         WithSections({ability, ItemSection(1, Item(65, entry(3, 0, '\x41') + entry(0, 0, 'B')))}),
         true},
        {"failure after the items",
         WithSections({ability, ItemSection(2, Item(81, lists) + Item(66, dials)), shortText}),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Target fresh;
        EXPECT_EQ(fresh.read(c.bytes), c.reads);
        Target allocated;
        // The storage is sized with the limits of the same profile that supplied the capability
        // block; with other sizes the ranges compared below would differ in length.
        AllocateItems(allocated.image, profile.limits);
        EXPECT_EQ(allocated.read(c.bytes), c.reads);
        // This also holds for the failing case: an error in a text section after the items leaves
        // the storage in place, unlike an error in the items themselves.
        ASSERT_TRUE(fresh.image.hasItems());
        for (int id : {IMG_ABBR, IMG_DIAL})
            EXPECT_TRUE(std::ranges::equal(fresh.image.item(id), allocated.image.item(id)))
                << "item " << id;
    }
}

TEST(ImageFile, OwnNumberIsEncodedAgain) {
    ProfileImage source(3);
    auto number = source.image.ownNumber().number1();
    // Zeros after the end nibble are what makes the new encoding visible: a plain copy would bring
    // them back, while decoding and packing again turns them into 0xFF.
    std::fill(number.begin(), number.end(), uint8_t(0x00));
    number[0] = 0x12;
    number[1] = 0x3F; // "123" and its end
    // A marker in the second number, which must come back unchanged.
    source.image.ownNumber().number2()[5] = 0x00;
    MarkAllToSend(source.image);
    Target t;
    ASSERT_TRUE(t.read(ImageBytes(source.image, false, 0)));
    const auto read = t.image.ownNumber().number1();
    EXPECT_EQ(read[0], 0x12);
    EXPECT_EQ(read[1], 0x3F);
    EXPECT_TRUE(
        std::all_of(read.begin() + 2, read.begin() + 11, [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(read[11], 0x00);                         // pad byte after the 11 number bytes
    EXPECT_EQ(t.image.ownNumber().number2()[5], 0x00); // only number 1
}

// Own number 1 as stored by the device, and as read back: decoded and packed again.
TEST(ImageFile, OwnNumberReadBackForms) {
    // Each digit is one nibble, high one first, and F ends the number. 12 34 F0 decodes to 1234
    // and is packed as 12 34 followed by 0xFF. F0 in front means no digits, so all bytes become
    // 0xFF, and so does a field of 22 digits with no end nibble.
    struct Case {
        const char* name;
        std::array<uint8_t, 11> stored;
        std::array<uint8_t, 11> read;
    };
    constexpr uint8_t F = 0xFF;
    const Case cases[] = {
        {"even length",
         {0x12, 0x34, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0x12, 0x34, F, F, F, F, F, F, F, F, F}},
        {"empty", {0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {F, F, F, F, F, F, F, F, F, F, F}},
        {"no end nibble",
         {0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12},
         {F, F, F, F, F, F, F, F, F, F, F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileImage source(3);
        std::ranges::copy(c.stored, source.image.ownNumber().number1().begin());
        MarkAllToSend(source.image);
        Target t;
        ASSERT_TRUE(t.read(ImageBytes(source.image, false, 0)));
        // Only the 11 number bytes are compared; the byte after them is padding and is not encoded
        // again.
        EXPECT_TRUE(std::ranges::equal(t.image.ownNumber().number1().first(11), c.read));
    }
}

TEST(ImageFile, ShortNetfaxLayout) {
    DeviceImage source;
    DeviceLimits limits;
    limits.netfaxExtended = 0;
    ProfileState state;
    ApplyProfile(3, source, limits, state);
    // Set again after ApplyProfile, which receives the limits and may replace them, and before
    // WriteBackProfile and AllocateItems, so that the capability block and the storage are both
    // made for the short layout.
    limits.netfaxExtended = 0;
    WriteBackProfile(source, limits, state);
    ASSERT_TRUE(AllocateItems(source, limits));
    Populate(source, 4);
    source.netfax().setText(layout::NetfaxRxName, "received");

    const QByteArray bytes = ImageBytes(source, false, 1);
    Target t;
    ASSERT_TRUE(t.read(bytes));
    EXPECT_EQ(t.limits.netfaxExtended, 0);
    // Items after the network fax settings were found where they follow its fields.
    for (int id : {IMG_NETFAX, IMG_ITEM133}) {
        // Item 133 is written right after the network fax item (43), so it is found only if the
        // reader steps over the short layout by the right number of bytes.
        EXPECT_EQ(t.image.items[size_t(id)].received, 1u);
        EXPECT_TRUE(std::ranges::equal(t.image.item(id), source.item(id))) << id;
    }
    EXPECT_EQ(t.image.netfax().text(layout::NetfaxRxName), "received");
    EXPECT_EQ(t.image.netfax().text(layout::NetfaxAccount), "");
    EXPECT_EQ(t.image.netfax().rxFolder2(), 0x0102);
}

TEST(ImageFile, AbsurdCapabilityBlockIsRejected) {
    DeviceImage source;
    // The block has its regular size and the item after it is small, so the refusal has to come
    // from the values in the block. It must happen without leaving any storage behind.
    source.ability.bytes.fill(0xFF);
    source.ability.setU8(3, 21);
    Target t;
    EXPECT_FALSE(t.read(WithSections({AbilitySection(source), ItemSection(1, Item(39, "\x01"))})));
    EXPECT_FALSE(t.image.hasItems());
}

TEST(ImageFile, WriteErrors) {
    ProfileImage source(4);
    MarkAllToSend(source.image);
    // On Linux, writing to /dev/full fails with "no space left". Where the device cannot be
    // opened, this half is skipped. QFile buffers its output, so the error may surface only on a
    // flush; the test needs it thrown before WriteImage returns.
    QFile full("/dev/full");
    if (full.open(QIODevice::WriteOnly)) {
        try {
            WriteImage(full, source.image, false);
            ADD_FAILURE() << "no error on a full device";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.kind, FileWriteError::DiskFull);
        }
    }
    // The buffer is open but refuses writes, which must be reported as a different kind of error
    // than a full disk.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    try {
        WriteImage(readOnly, source.image, false);
        ADD_FAILURE() << "no error on a read-only device";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.kind, FileWriteError::Other);
    }
}

// Readers refuse files above kMaxImageFileSize before reading them: every image a model can
// hold must fit with room to spare.
TEST(ImageFile, LargestImageOfEveryModelFitsTheReadLimit) {
    for (int profile = 0; profile <= 4; ++profile) {
        SCOPED_TRACE(profile);
        ProfileImage source(profile);
        PopulateLargest(source.image);
        MarkAllToSend(source.image);
        // The factor of 2 is the margin: the largest image of each profile, written with the
        // password included, may take less than half of the limit.
        EXPECT_LT(2 * qint64(ImageBytes(source.image, true, 0).size()), kMaxImageFileSize);
    }
}

// Writes the seed corpus of the image reader's fuzz target:
// dialmap_core_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzCorpus'
TEST(ImageFile, DISABLED_WriteFuzzCorpus) {
    // The default path is relative to the working directory, and the directory has to exist, since
    // opening a QFile does not create it.
    const QString dir = qEnvironmentVariable("DIALMAP_CORPUS_DIR", "fuzz/corpus/read_image");
    auto save = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir + "/" + name);
        // A failed assertion leaves only the lambda, so the remaining seeds are still attempted.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    for (int profile : {3, 4}) {
        ProfileImage p(profile);
        Populate(p.image, 1);
        // Keep the seeds small: a few entries only.
        for (size_t i = 4; i < p.image.dialCount(); ++i)
            p.image.dial(i).setRegistered(0);
        // Unregistered entries are left out by the writer, so at most 4 * 96 = 384 bytes remain in
        // each of the two dial items.
        for (size_t i = 4; i < p.image.abbrCount(); ++i)
            p.image.abbr(i).setRegistered(0);
        save(QString("profile%1.kvb").arg(profile), ImageBytes(p.image, false, 0));
    }
    save("header-only.kvb", Header());
}

} // namespace
