#include "core/format/ImageFile.h"

#include "core/image/Bytes.h"
#include "core/image/ItemLayout.h"
#include "core/rules/FieldEncoding.h"

#include <QFileDevice>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace dialmap {

using namespace layout;

namespace {

// Header offsets.
constexpr size_t kSignatureSize = sizeof kImageSignature; // with its terminator
constexpr size_t kField1At = 50, kField2At = 62, kAddressAt = 74, kPasswordAt = 107;
constexpr size_t kTextAt = 140, kRandom1At = 400, kField20At = 402, kModelAt = 422;
// From kRandom1At on the fields lie end to end: 2 bytes at 400, 20 at 402, 2 at 422, 10 at 424 and
// 2 at 434.
constexpr size_t kField10At = 424, kRandom2At = 434;

constexpr uint16_t kSectionItems = 3, kSectionAbility = 9, kSectionText = 12;

// Items read as plain blocks of the stated length, and items read past.
bool IsBlockItem(int id) {
    switch (id) {
    case IMG_SETTINGS:
    case IMG_NETWORK:
    case IMG_OWN_ID:
    case IMG_ITEM37:
    case IMG_ITEM38:
    case IMG_REMOTE_SW:
    case IMG_ITEM40:
    case IMG_PERMIT_NUMBER:
    case IMG_PERMIT_ID:
    case IMG_ENC_BOX:
    case IMG_CONF_BOX:
    case IMG_ENC_KEY:
    case IMG_ITEM133:
        return true;
    default:
        return false;
    }
}
bool IsIgnoredItem(int id) {
    switch (id) {
    case 1:
    case 2:
    case 5:
    case 36:
    case 44:
    case 67:
    case 97:
    case 98:
    case 99:
    case 129:
    case 130:
    case 132:
    case 134:
        return true;
    default:
        return false;
    }
}
// Items whose stored layout is read field by field; the stated length is not used.
bool IsFieldItem(int id) {
    return id == IMG_OWN_NUMBER || id == IMG_OWN_NAME || id == IMG_NETFAX || id == IMG_RELAY_BOX ||
           id == IMG_ITEM72;
}

// Decoding and encoding again leaves 0xFF after the number's end, whatever the device left there.
// A number without an end decodes to nothing and is stored as the empty number, as it is shown.
void ReencodeOwnNumber(std::span<uint8_t> packed) {
    std::string text;
    UnpackNumber(packed, kUnpackPlain, text, false);
    PackNumber(text, packed, 1);
}

class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t remaining() const { return bytes_.size() - pos_; }
    // Copies up to n bytes; false when fewer were there.
    bool read(uint8_t* to, size_t n) {
        // A short read still copies and consumes what is there, whereas a failing take leaves the
        // position alone.
        const size_t got = std::min(n, remaining());
        std::copy_n(bytes_.data() + pos_, got, to);
        pos_ += got;
        return got == n;
    }
    // A view of the next n bytes, or an empty optional when the rest is shorter.
    bool take(size_t n, std::span<const uint8_t>& out) {
        if (n > remaining())
            return false;
        out = bytes_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    bool readLE16(uint16_t& v) {
        std::span<const uint8_t> s;
        if (!take(2, s))
            return false;
        v = bytes::LoadLE16(s.data());
        return true;
    }
    bool readLE32(uint32_t& v) {
        std::span<const uint8_t> s;
        if (!take(4, s))
            return false;
        v = bytes::LoadLE32(s.data());
        return true;
    }
    // Skips n bytes; a skip past the end stops at the end.
    void skip(size_t n) { pos_ += std::min(n, remaining()); }
    // Skips n bytes when the rest holds them.
    bool skipWithin(size_t n) {
        if (n > remaining())
            return false;
        pos_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    // Never passes the end of the bytes: each method checks or clamps first, so remaining() cannot
    // wrap.
    size_t pos_ = 0;
};

class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const ImageContext& context)
        : in_(bytes), c_(context), image_(context.image) {}

    bool run() {
        image_.headerText.fill(0);
        image_.headerField10.fill(0);
        std::span<const uint8_t> header;
        if (!in_.take(kImageHeaderSize, header) ||
            !std::equal(header.begin(), header.begin() + kSignatureSize,
                        reinterpret_cast<const uint8_t*>(kImageSignature)))
            return false;
        copyHeader(header);
        const bool read = readSections();
        resetUnsetEntries();
        if (!read) {
            image_.modelCode = 0;
            image_.headerField10.fill(0);
            return false;
        }
        ConvertByteOrder(image_, pending_, ByteOrder::ToHost);
        if (image_.hasItems())
            c_.tagMode = int32_t(image_.tagModeWord());
        return true;
    }

private:
    void copyHeader(std::span<const uint8_t> h) {
        // The device address and the password in the header are passed over; the image keeps its
        // own.
        std::copy_n(h.data() + kField1At, 12, image_.headerField1.begin());
        std::copy_n(h.data() + kField2At, 12, image_.headerField2.begin());
        // One byte less than the buffer, so that a text filling the whole range still ends in a
        // zero.
        const auto text = h.subspan(kTextAt, image_.headerText.size() - 1);
        const auto end = std::find(text.begin(), text.end(), 0);
        std::copy(text.begin(), end, image_.headerText.begin());
        std::copy_n(h.data() + kField20At, 20, image_.headerField20.begin());
        image_.modelCode = bytes::LoadLE16(h.data() + kModelAt);
        std::copy_n(h.data() + kField10At, 10, image_.headerField10.begin());
    }

    bool readSections() {
        uint32_t count = 0;
        // A file that ends after its header is a valid image without sections.
        if (!in_.readLE32(count))
            return true;
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t type = 0;
            uint32_t length = 0;
            // A list that breaks off between sections is accepted: with a count of 2, one section
            // and 5 stray bytes read as one section.
            if (in_.remaining() < 6)
                return true;
            in_.readLE16(type);
            in_.readLE32(length);
            if (!readSection(type, length))
                return false;
        }
        return true;
    }

    bool readSection(uint16_t type, uint32_t length) {
        switch (type) {
        case kSectionAbility:
            return readAbility(length);
        case kSectionItems:
            // The stated length is not passed on: the list ends where its own item count says, and
            // the next section is read from there.
            if (readItems())
                return true;
            // A list that failed midway leaves some items in device order, so the storage is freed
            // along with the set that refers to it.
            FreeItems(image_);
            pending_.clear();
            return false;
        case 10:
        case 11:
        case 13:
            // These types may state more than the file holds, as the skip stops at the end; a type
            // without a case of its own must fit.
            in_.skip(length);
            return true;
        case kSectionText: {
            uint8_t text[16];
            // The length is tested first, so the read cannot overrun the 16 bytes. The text itself
            // is dropped.
            return length <= sizeof text && in_.read(text, length);
        }
        default:
            return in_.skipWithin(length);
        }
    }

    bool readAbility(uint32_t length) {
        if (length > AbilityBlock::kSize)
            return false;
        // Storage laid out for one device must not be reinterpreted with another's limits.
        if (itemsCreated_) {
            FreeItems(image_);
            pending_.clear();
            return false;
        }
        // A block may be shorter than kSize: 10 stated bytes replace the first 10, and the rest of
        // the block stays as it was.
        const bool complete = in_.read(image_.ability.bytes.data(), length);
        // Sets the limits that readItems allocates by, so it has to run before any item list.
        ApplyProfile(kProfileFromBlock, image_, c_.limits, c_.profile);
        return complete;
    }

    bool readItems() {
        if (!image_.hasItems() && AllocateItems(image_, c_.limits, EntryReset::ByCaller)) {
            // Fresh entry records stay zero until the image fills them or the read ends: an
            // entry the image holds is written whole, so it needs no empty value first.
            unset_[0].assign(image_.abbrCount(), 1);
            unset_[1].assign(image_.dialCount(), 1);
        }
        if (!image_.hasItems())
            return false; // limits beyond any real device
        itemsCreated_ = true;
        const DeviceLimits& l = image_.layout();
        uint32_t count = 0;
        if (!in_.readLE32(count) || count == 0)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t id = 0;
            uint32_t length = 0;
            if (!in_.readLE16(id) || !in_.readLE32(length))
                return false;
            if (!readItem(id, length, l))
                return false;
        }
        return true;
    }

    // Brings an item into device order before the first bytes of the image land in it, so that
    // the final conversion to host order leaves the parts the image does not cover as they were.
    void beginItem(int id) {
        // The insertion succeeds only the first time, so an item that occurs again is not
        // converted twice.
        if (pending_.insert(id).second)
            ConvertItem(id, image_.item(id), image_.layout(), ByteOrder::ToDevice);
    }
    void dropItem(int id) {
        // Once out of the set the item is not reached by the final conversion, so it goes back to
        // host order here.
        if (pending_.erase(id))
            ConvertItem(id, image_.item(id), image_.layout(), ByteOrder::ToHost);
    }

    bool readItem(int id, uint32_t length, const DeviceLimits& l) {
        if (id >= kItemSlotCount)
            return in_.skipWithin(length);
        auto& slot = image_.items[size_t(id)];
        slot.received = 1;
        if (length == 0) {
            dropItem(id);
            if (id == IMG_ITEM99)
                slot.received = 0;
            return true;
        }
        if (IsIgnoredItem(id)) {
            dropItem(id);
            slot.received = 0;
            in_.skip(length);
            return true;
        }
        if (IsBlockItem(id)) {
            std::span<const uint8_t> body;
            if (length > slot.storage.size() || !in_.take(length, body))
                return false;
            // An item the image covers whole needs no conversion first: every byte is replaced.
            if (length == slot.storage.size())
                pending_.insert(id);
            else
                beginItem(id);
            std::copy(body.begin(), body.end(), slot.storage.begin());
            return true;
        }
        if (IsFieldItem(id)) {
            // As a block item: an item the image covers whole replaces every byte of it.
            if (id != IMG_NETFAX && in_.remaining() >= slot.storage.size())
                pending_.insert(id);
            else
                beginItem(id);
            return id == IMG_NETFAX
                       ? readNetfax(l)
                       : in_.read(slot.storage.data(), slot.storage.size()) && afterFields(id);
        }
        if (id == IMG_ABBR || id == IMG_DIAL)
            return readEntries(id, length, l);
        if (id == IMG_DIAL_MEMBERS)
            return readMembers(length, l);
        return in_.skipWithin(length);
    }

    bool afterFields(int id) {
        if (id == IMG_OWN_NUMBER)
            ReencodeOwnNumber(
                image_.ownNumber().number1().first(Count(image_.layout().ownNumberBytes)));
        return true;
    }

    bool readNetfax(const DeviceLimits& l) {
        // The file holds 4 bytes, the texts one after another in their stored sizes, and 4 more
        // bytes; in memory each part has its own offset.
        const NetfaxLayout n = MakeNetfaxLayout(l);
        uint8_t* p = image_.item(IMG_NETFAX).data();
        if (!in_.read(p, 4))
            return false;
        for (int t = 0; t < kNetfaxTextCount; ++t) {
            if (n.stored[size_t(t)] == 0 && t >= NetfaxAccount)
                continue; // not in the short layout
            uint8_t* text = p + n.offset[size_t(t)];
            // The whole buffer is cleared, so nothing of an earlier text stands behind the stored
            // bytes.
            std::fill_n(text, n.buffer[size_t(t)], uint8_t(0));
            if (!in_.read(text, n.stored[size_t(t)]))
                return false;
        }
        return in_.read(p + n.port2Offset, 4);
    }

    // Entries are converted to host order one by one as they are copied, so the entries the
    // image does not hold are left untouched.
    bool readEntries(int id, uint32_t length, const DeviceLimits& l) {
        std::span<const uint8_t> body;
        if (!in_.take(length, body))
            return false;
        const bool isDial = id == IMG_DIAL;
        const size_t r = FileDialRecordSize(l);
        const size_t nameLen = Count(l.dialNameLen);
        const size_t fileNumber = AbbrNumberSize(l);
        const std::span<uint8_t> storage = image_.item(id);
        const size_t numberSize = isDial ? DialNumberSize(l) : fileNumber;
        const size_t stride = kDialHeaderSize + nameLen + numberSize + kDialTailSize;
        const size_t count = storage.size() / stride; // dialCount() or abbrCount()
        const size_t tail = stride - kDialTailSize;
        std::vector<uint8_t>& unset = unset_[isDial ? 1 : 0];
        // Header, name and number lie one after the other in both.
        const size_t headCopied = kDialHeaderSize + nameLen + std::min(fileNumber, numberSize);
        for (size_t at = 0; at + r <= body.size(); at += r) {
            const uint8_t* rec = body.data() + at;
            const size_t index = bytes::LoadBE16(rec + 8);
            if (index >= count) // the file's index: checked before it is used
                continue;
            uint8_t* to = storage.data() + index * stride;
            if (!unset.empty())
                unset[index] = 0;
            bytes::CopyPart(to, rec, headCopied);
            std::memcpy(to + tail, rec + r - kDialTailSize, kDialTailSize);
            ConvertDialFields(to, tail, rec, r - kDialTailSize, isDial, ByteOrder::ToHost);
        }
        return true;
    }

    bool readMembers(uint32_t length, const DeviceLimits& l) {
        std::span<const uint8_t> body;
        if (!in_.take(length, body))
            return false;
        const size_t r = MemberRecordSize(l);
        const size_t listLen = Count(l.memberListLen);
        for (size_t at = 0; at + r <= body.size(); at += r) {
            const uint32_t index = bytes::LoadBE32(body.data() + at);
            if (index >= image_.dialCount())
                continue;
            if (!unset_[1].empty() && unset_[1][index]) {
                ResetEntry(image_, IMG_DIAL, index);
                unset_[1][index] = 0;
            }
            std::copy_n(body.data() + at + 4, listLen, image_.dial(index).number().data());
        }
        return true;
    }

    // Gives the entry records the image did not fill their empty value.
    void resetUnsetEntries() {
        const int ids[] = {IMG_ABBR, IMG_DIAL};
        for (size_t k = 0; k < 2; ++k) {
            if (image_.hasItems())
                for (size_t i = 0; i < unset_[k].size(); ++i)
                    if (unset_[k][i])
                        ResetEntry(image_, ids[k], i);
            unset_[k].clear();
        }
    }

    Cursor in_;
    const ImageContext& c_;
    DeviceImage& image_;
    ItemSet pending_;
    bool itemsCreated_ = false;
    // Per record of IMG_ABBR and IMG_DIAL: 1 while a record created by this read is still zero.
    std::vector<uint8_t> unset_[2];
};

// ---- writing ----

constexpr int kWriteOrder[] = {3,  33, 34, 35, 38, 39, 40, 41, 42,  68, 69,
                               70, 72, 65, 66, 37, 71, 4,  43, 133, 5,  44};

class Writer {
public:
    Writer(const DeviceImage& image, QByteArray& out) : image_(image), out_(out) {}

    void header(bool workFileForSend, std::time_t now) {
        // Zeroed, so the gaps between the fields and the ends of the texts need no code of their
        // own.
        uint8_t h[kImageHeaderSize] = {};
        std::memcpy(h, kImageSignature, kSignatureSize);
        std::copy(image_.headerField1.begin(), image_.headerField1.end(), h + kField1At);
        std::copy(image_.headerField2.begin(), image_.headerField2.end(), h + kField2At);
        std::copy(image_.deviceAddress.begin(), image_.deviceAddress.end(), h + kAddressAt);
        // Without the flag these bytes stay zero. The last byte of the password array is not
        // copied.
        if (workFileForSend)
            std::copy(image_.adminPassword.begin(), image_.adminPassword.end() - 1,
                      h + kPasswordAt);
        const auto& text = image_.headerText;
        // The search stops one byte short, so a text without a terminator is still bounded.
        std::copy(text.begin(), std::find(text.begin(), text.end() - 1, 0), h + kTextAt);
        bytes::StoreLE16(h + kRandom1At, HeaderValue(now));
        std::copy(image_.headerField20.begin(), image_.headerField20.end(), h + kField20At);
        bytes::StoreLE16(h + kModelAt, image_.modelCode);
        std::copy(image_.headerField10.begin(), image_.headerField10.end(), h + kField10At);
        bytes::StoreLE16(h + kRandom2At, HeaderValue(now));
        append(h, sizeof h);
        // Wipe the copy of the password.
        volatile uint8_t* wipe = h + kPasswordAt;
        for (size_t i = 0; i < 16; ++i)
            wipe[i] = 0;
    }

    void sections() {
        // STATED sums the sizes in memory plus 6 for each item header, though dial items are
        // written with their registered records only. Readers go by COUNT.
        uint32_t stated = 0, count = 0;
        for (const auto& slot : image_.items)
            if (slot.toSend)
                stated += slot.itemSize + 6;
        // Must equal the number of item headers written below, or readItems fails. The dials count
        // twice because their member lists follow as an item of their own.
        for (int id : kWriteOrder)
            if (sends(id))
                count += id == IMG_DIAL ? 2 : 1;
        // An image without items ends after its capability block, as a reader takes it: an
        // item list of no items is not a valid section.
        le32(count == 0 ? 1 : 2);
        le16(kSectionAbility);
        le32(AbilityBlock::kSize);
        append(image_.ability.bytes.data(), AbilityBlock::kSize);
        if (count == 0)
            return;

        le16(kSectionItems);
        le32(stated);
        le32(count);
        for (int id : kWriteOrder) {
            if (!sends(id))
                continue;
            if (id == IMG_ABBR || id == IMG_DIAL) {
                entries(id);
                if (id == IMG_DIAL)
                    members();
            } else if (id == IMG_NETFAX) {
                netfax();
            } else {
                block(id);
            }
        }
    }

private:
    static uint16_t HeaderValue(std::time_t now) {
        // Seeded anew on each call, so both header values agree and the same time gives the same
        // bytes again.
        std::minstd_rand generator(static_cast<uint32_t>(now));
        return uint16_t(generator());
    }

    // Asks for storage first, so marks on an image without items send nothing.
    bool sends(int id) const { return image_.hasItems() && image_.items[size_t(id)].toSend; }

    void append(const void* p, size_t n) { out_.append(static_cast<const char*>(p), qsizetype(n)); }
    void le16(uint16_t v) {
        uint8_t b[2];
        bytes::StoreLE16(b, v);
        append(b, 2);
    }
    void le32(uint32_t v) {
        uint8_t b[4];
        bytes::StoreLE32(b, v);
        append(b, 4);
    }
    void itemHeader(int id, size_t length) {
        le16(uint16_t(id));
        le32(uint32_t(length));
    }
    // Space for n more bytes at the end of the output.
    uint8_t* grow(size_t n) {
        // The pointer holds only until the output grows again, which may move the buffer, so each
        // item is filled before anything is appended.
        const qsizetype at = out_.size();
        out_.resize(at + qsizetype(n), '\0');
        return reinterpret_cast<uint8_t*>(out_.data()) + at;
    }

    void block(int id) {
        const auto item = image_.item(id);
        itemHeader(id, image_.items[size_t(id)].itemSize);
        uint8_t* to = grow(item.size());
        std::copy(item.begin(), item.end(), to);
        // Converts the copy in the output; the image is const and stays in host order.
        ConvertItem(id, {to, item.size()}, image_.layout(), ByteOrder::ToDevice);
    }

    void netfax() {
        const NetfaxLayout n = MakeNetfaxLayout(image_.layout());
        const uint8_t* p = image_.item(IMG_NETFAX).data();
        itemHeader(IMG_NETFAX, n.itemSize);
        uint8_t* to = grow(n.storedSize);
        bytes::StoreBE16(to, bytes::Load16(p));
        bytes::StoreBE16(to + 2, bytes::Load16(p + 2));
        to += 4;
        for (int t = 0; t < kNetfaxTextCount; ++t) {
            const size_t stored = n.stored[size_t(t)];
            // The text up to its terminator, zero-filled to the stored size.
            const uint8_t* text = p + n.offset[size_t(t)];
            const size_t len =
                std::find(text, text + std::min(stored, n.buffer[size_t(t)]), 0) - text;
            std::copy_n(text, len, to);
            // Advances by the stored size, whatever the text's length; grow() has zeroed the gap.
            // A text with a stored size of 0 takes no room, as readNetfax expects for the short
            // layout.
            to += stored;
        }
        bytes::StoreBE16(to, bytes::Load16(p + n.port2Offset));
        bytes::StoreBE16(to + 2, bytes::Load16(p + n.port2Offset + 2));
    }

    // The registered entries, in one pass over the storage: the item length is filled in once
    // the records are written, and the dial pass notes the member lists for members().
    void entries(int id) {
        const DeviceLimits& l = image_.layout();
        const bool isDial = id == IMG_DIAL;
        const size_t count = isDial ? image_.dialCount() : image_.abbrCount();
        const size_t r = FileDialRecordSize(l);
        const size_t nameLen = Count(l.dialNameLen);
        const size_t fileNumber = AbbrNumberSize(l);
        const qsizetype headerAt = out_.size();
        itemHeader(id, 0);
        uint8_t* const start = grow(r * count);
        uint8_t* to = start;
        if (isDial)
            lists_.clear();
        // The records are walked straight through the storage: the loop stays inside it by its
        // own count, so no record needs a lookup of its own.
        const uint8_t* const storage = image_.item(id).data();
        const size_t numberSize = isDial ? DialNumberSize(l) : fileNumber;
        const size_t stride = kDialHeaderSize + nameLen + numberSize + kDialTailSize;
        const size_t tail = stride - kDialTailSize;
        const size_t numberCopied = std::min(fileNumber, numberSize);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* from = storage + i * stride;
            const ConstDialEntryRef e(from, nameLen, numberSize);
            if (e.registered() == 0)
                continue;
            uint8_t* number = to + kDialHeaderSize + nameLen;
            if (isDial && IsList(e)) {
                bytes::CopyPart(to, from, kDialHeaderSize + nameLen);
                lists_.push_back(uint32_t(i));
                if (fileNumber >= 4)
                    bytes::StoreBE32(number, uint32_t(i));
            } else {
                // Header, name and number lie one after the other in both.
                bytes::CopyPart(to, from, kDialHeaderSize + nameLen + numberCopied);
            }
            std::memcpy(to + r - kDialTailSize, from + tail, kDialTailSize);
            ConvertDialFields(to, r - kDialTailSize, from, tail, isDial, ByteOrder::ToDevice);
            // The file record carries its position, whatever the record says.
            bytes::StoreBE16(to + layout::DialHeaderFields::index.offset, uint16_t(i));
            to += r;
        }
        const size_t written = size_t(to - start);
        out_.resize(headerAt + 6 + qsizetype(written));
        bytes::StoreLE32(reinterpret_cast<uint8_t*>(out_.data()) + headerAt + 2, uint32_t(written));
    }

    // The member lists of the group and program dials that entries() wrote.
    void members() {
        const DeviceLimits& l = image_.layout();
        const size_t r = MemberRecordSize(l);
        const size_t listLen = Count(l.memberListLen);
        itemHeader(IMG_DIAL_MEMBERS, r * lists_.size());
        uint8_t* to = grow(r * lists_.size());
        for (const uint32_t i : lists_) {
            bytes::StoreBE32(to, i);
            std::copy_n(image_.dial(i).number().data(), listLen, to + 4);
            to += r;
        }
    }

    static bool IsList(const ConstDialEntryRef& e) {
        return e.kind() == kKindGroup || e.kind() == kKindProgram;
    }

    ConstDialEntryRef entry(bool isDial, size_t i) const {
        return isDial ? image_.dial(i) : image_.abbr(i);
    }

    const DeviceImage& image_;
    QByteArray& out_;
    std::vector<uint32_t> lists_; // dial entries with a member list
};

FileWriteError::Kind WriteErrorKind(int error, const QString& message) {
    // A used-up quota counts as a full disk.
    if (error == ENOSPC || error == EDQUOT)
        return FileWriteError::DiskFull;
    // errno may not survive the device's own error handling; its text does.
    if (message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        return FileWriteError::DiskFull;
    return FileWriteError::Other;
}

} // namespace

bool ReadImage(std::span<const uint8_t> bytes, const ImageContext& context) {
    return Reader(bytes, context).run();
}

bool ReadImage(QIODevice& file, const ImageContext& context) {
    // Reads from the current position on. A read error shows only as missing bytes, which fail the
    // header or a section.
    const QByteArray all = file.readAll();
    return ReadImage({reinterpret_cast<const uint8_t*>(all.constData()), size_t(all.size())},
                     context);
}

QByteArray ImageBytes(const DeviceImage& image, bool workFileForSend, std::time_t now) {
    QByteArray out;
    // Enough for every item; entries take at most a file record each, member lists one record
    // per dial entry.
    const DeviceLimits& l = image.layout();
    // The header, 4 bytes for the section count, 6 before the ability block, 10 for the item
    // list's header and count, and 6 for the header of the member lists.
    size_t expected = kImageHeaderSize + 4 + 6 + AbilityBlock::kSize + 10 + 6;
    for (int id : kWriteOrder)
        expected += 6 + image.items[size_t(id)].storage.size();
    if (image.hasItems()) {
        // The dial items count with their file sizes, not their sizes in memory. This is only a
        // reservation: a low estimate would cost a reallocation, not data.
        expected -= image.item(IMG_ABBR).size() + image.item(IMG_DIAL).size();
        expected += FileDialRecordSize(l) * (image.abbrCount() + image.dialCount()) +
                    MemberRecordSize(l) * image.dialCount();
    }
    out.reserve(qsizetype(expected));
    Writer writer(image, out);
    writer.header(workFileForSend, now);
    writer.sections();
    return out;
}

void WriteImage(QIODevice& file, const DeviceImage& image, bool workFileForSend, std::time_t now) {
    QByteArray bytes = ImageBytes(image, workFileForSend, now);
    // Cleared so that a value left by an earlier call is not taken for the cause of this failure.
    errno = 0;
    bool ok = file.write(bytes) == bytes.size();
    if (ok) {
        // The write may only have filled a buffer, so a full disk can first show in the flush.
        if (auto* fileDevice = qobject_cast<QFileDevice*>(&file))
            ok = fileDevice->flush();
    }
    // Saved at once, before a later call can change it.
    const int error = errno;
    if (workFileForSend)
        bytes.fill('\0'); // the header held the administrator password
    if (!ok)
        throw FileWriteError(WriteErrorKind(error, file.errorString()),
                             file.errorString().toStdString());
}

} // namespace dialmap
