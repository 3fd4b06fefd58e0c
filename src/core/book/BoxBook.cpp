/*
 * Keeps the confidential, encryption and relay boxes as work records and moves them between the
 * image, the edit fields and the list rows. LoadBoxBook fills the records, CheckConfBox or
 * CheckEncBox judges entered fields, StoreConfBox or StoreEncBox takes them over, and WriteBoxBook
 * packs the records back into the image. The store functions do not check, so the check has to
 * come first. Relay boxes live in the dial book and the other two kinds in vectors of their own,
 * but numberTaken treats their numbers as one common range.
 */
#include "core/book/BoxBook.h"

#include "core/book/EncKeyTable.h"
#include "core/image/DeviceImage.h"
#include "core/rules/FieldEncoding.h"
#include "core/rules/InputCheck.h"
#include "core/strings/StringLibrary.h"

#include <algorithm>
#include <cstdio>

namespace dialmap {

namespace {

// Marks an encryption box without a key, in freed records too. It takes up the top value of the
// byte, so 254 is the highest key number that can be stored.
constexpr uint8_t kNoKey = 0xFF;
constexpr uint16_t kNoCode = 0xFFFF;

// The buffer takes 15 characters and the terminator, ample for the two- and four-digit formats
// used here; snprintf would cut anything longer.
std::string Format(const char* format, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Any non-zero value shows as on, so a stored 2 reads like a 1.
const std::string& OnOff(int32_t value) {
    return TableRow(TableId::OffOn, value != 0 ? 1 : 0);
}

ConfBoxWorkRecord LoadConf(ConstConfBoxRef r, size_t i) {
    ConfBoxWorkRecord box;
    box.index = int32_t(i);
    // Any state but 1 loads as a default record with only its index set; the other fields of the
    // stored record are not read.
    if (r.registered() != 1)
        return box;
    box.registered = 1;
    box.subAddress = UnpackCode(r.subAddress());
    box.password = UnpackCode(r.password());
    box.storedPages = r.setting();
    box.netfaxRx = r.flags();
    return box;
}

EncBoxWorkRecord LoadEnc(ConstEncBoxRef r, size_t i) {
    EncBoxWorkRecord box;
    box.index = int32_t(i);
    if (r.registered() != 1)
        return box;
    box.registered = 1;
    box.boxNumber = UnpackCode(r.boxNumber());
    box.boxId = UnpackCode(r.boxId());
    // Key 5 becomes "05", the two-character form CheckEncBox asks for. Without a key the text
    // keeps the record's default.
    if (r.keyNo() != kNoKey)
        box.keyNumber = Format("%02d", r.keyNo());
    box.printOnRx = int32_t(r.setting32());
    box.storedPages = r.setting16();
    box.netfaxRx = r.flags();
    return box;
}

void WriteConf(const ConfBoxWorkRecord& box, ConfBoxRef r) {
    if (box.registered != 1) {
        if (r.registered() != 1)
            return; // free, or a state this program does not know: as the device stored it
        // Reached only when the image still has the box registered and the record no longer does,
        // so the fields LoadConf reads are all reset.
        r.setRegistered(0);
        r.setSubAddress(kNoCode);
        r.setPassword(kNoCode);
        r.setSetting(0);
        r.setFlags(0);
        return;
    }
    r.setRegistered(1);
    r.setSubAddress(PackCode(box.subAddress, 1));
    r.setPassword(PackCode(box.password, 1));
    // A box that was only loaded gets its own page count back; one that went through StoreConfBox
    // gets 0.
    r.setSetting(uint16_t(box.storedPages));
    r.setFlags(uint8_t(box.netfaxRx));
}

void WriteEnc(const EncBoxWorkRecord& box, EncBoxRef r) {
    if (box.registered != 1) {
        if (r.registered() != 1)
            return; // free, or a state this program does not know: as the device stored it
        r.setRegistered(0);
        r.setBoxNumber(kNoCode);
        r.setBoxId(kNoCode);
        r.setKeyNo(kNoKey);
        r.setSetting32(0);
        r.setSetting16(0);
        r.setFlags(0);
        return;
    }
    r.setRegistered(1);
    r.setBoxNumber(PackCode(box.boxNumber, 1));
    r.setBoxId(PackCode(box.boxId, 1));
    // Text that yields no number, or a number from 255 up, is stored as the no-key mark. Comparing
    // before the cast matters: 256 would otherwise wrap to key 0.
    const auto key = DecimalNumber(box.keyNumber);
    r.setKeyNo(key && *key < kNoKey ? uint8_t(*key) : kNoKey);
    r.setSetting32(uint32_t(box.printOnRx));
    r.setSetting16(uint16_t(box.storedPages));
    r.setFlags(uint8_t(box.netfaxRx));
}

} // namespace

size_t BoxBook::count(BoxKind kind) const {
    switch (kind) {
    case BoxKind::Confidential:
        return conf.size();
    case BoxKind::Encryption:
        return enc.size();
    case BoxKind::Relay:
        return book.relayBoxes.size();
    }
    return 0;
}

// An index outside the list reads as not registered. holdsPages and dialledNumber rely on this and
// need no range test before they index the lists.
bool BoxBook::registered(BoxKind kind, size_t i) const {
    if (i >= count(kind))
        return false;
    switch (kind) {
    case BoxKind::Confidential:
        return conf[i].registered == 1;
    case BoxKind::Encryption:
        return enc[i].registered == 1;
    case BoxKind::Relay:
        return book.relayBoxes[i].registered == 1;
    }
    return false;
}

bool BoxBook::holdsPages(BoxKind kind, size_t i) const {
    if (!registered(kind, i))
        return false;
    if (kind == BoxKind::Confidential)
        return conf[i].storedPages != 0;
    if (kind == BoxKind::Encryption)
        return enc[i].storedPages != 0;
    // Relay boxes have no page count here, so DeleteBoxes never holds one back.
    return false;
}

std::string BoxBook::dialledNumber(BoxKind kind, size_t i) const {
    if (!registered(kind, i))
        return {};
    switch (kind) {
    case BoxKind::Confidential:
        return conf[i].subAddress;
    case BoxKind::Encryption:
        return enc[i].boxNumber;
    case BoxKind::Relay:
        return book.relayBoxes[i].subAddress;
    }
    return {};
}

// Looks through the three kinds, since a number may belong to one box only. The box being edited
// is left out by kind and index together, so box 3 of another kind still counts. Numbers are
// compared as text, and an empty one is never taken.
bool BoxBook::numberTaken(std::string_view number, BoxKind selfKind, size_t self) const {
    if (number.empty())
        return false;
    for (const BoxKind kind : {BoxKind::Confidential, BoxKind::Encryption, BoxKind::Relay})
        for (size_t i = 0; i < count(kind); ++i)
            if (!(kind == selfKind && i == self) && registered(kind, i) &&
                dialledNumber(kind, i) == number)
                return true;
    return false;
}

// The vectors are emptied before the storage test, so an image without storage leaves no boxes
// from an earlier load behind.
void LoadBoxBook(const DeviceImage& image, BoxBook& boxes, bool japaneseInterface) {
    boxes.conf.clear();
    boxes.enc.clear();
    LoadDialBook(image, boxes.book, japaneseInterface);
    if (!image.hasItems())
        return;
    for (size_t i = 0; i < image.confBoxCount(); ++i)
        boxes.conf.push_back(LoadConf(image.confBox(i), i));
    for (size_t i = 0; i < image.encBoxCount(); ++i)
        boxes.enc.push_back(LoadEnc(image.encBox(i), i));
}

void WriteBoxBook(const BoxBook& boxes, DeviceImage& image) {
    if (!image.hasItems())
        return;
    // The smaller count bounds the loop in case the book and the image differ in size; image boxes
    // beyond it stay as they are.
    for (size_t i = 0; i < std::min(boxes.conf.size(), image.confBoxCount()); ++i)
        WriteConf(boxes.conf[i], image.confBox(i));
    for (size_t i = 0; i < std::min(boxes.enc.size(), image.encBoxCount()); ++i)
        WriteEnc(boxes.enc[i], image.encBox(i));
    WriteRelayBoxRecords(boxes.book, image);
}

// A check box knows only on and off, while the stored value may be another non-zero number. A
// value that already agrees is kept: 3 stays 3 when checked and becomes 0 when unchecked, and 0
// becomes 1 when checked. Confirming unchanged fields therefore does not alter what the device
// stored.
int32_t CheckedValue(int32_t stored, bool checked) {
    if ((stored != 0) == checked)
        return stored;
    return checked ? 1 : 0;
}

ConfBoxFields FieldsOf(const ConfBoxWorkRecord& box) {
    if (box.registered != 1)
        return {};
    return {box.subAddress, box.password, box.netfaxRx != 0};
}

EncBoxFields FieldsOf(const EncBoxWorkRecord& box) {
    if (box.registered != 1)
        return {};
    return {box.boxNumber, box.boxId, box.keyNumber, box.printOnRx != 0, box.netfaxRx != 0};
}

void StoreConfBox(BoxBook& boxes, size_t i, const ConfBoxFields& fields) {
    if (i >= boxes.conf.size())
        return;
    auto& box = boxes.conf[i];
    // Read before registered is set, as afterwards a free box could not be told from a used one.
    // The old value of a free box counts as 0.
    const int32_t netfax = box.registered == 1 ? box.netfaxRx : 0;
    box.registered = 1;
    box.index = int32_t(i);
    box.subAddress = fields.subAddress;
    box.password = fields.password;
    box.storedPages = 0;
    box.netfaxRx = CheckedValue(netfax, fields.netfaxRx);
}

void StoreEncBox(BoxBook& boxes, size_t i, const EncBoxFields& fields) {
    if (i >= boxes.enc.size())
        return;
    auto& box = boxes.enc[i];
    // Remembered before the next line overwrites it; both CheckedValue calls below depend on it.
    const bool was = box.registered == 1;
    box.registered = 1;
    box.index = int32_t(i);
    box.boxNumber = fields.boxNumber;
    box.boxId = fields.boxId;
    box.keyNumber = fields.keyNumber;
    box.printOnRx = CheckedValue(was ? box.printOnRx : 0, fields.printOnRx);
    box.storedPages = 0;
    box.netfaxRx = CheckedValue(was ? box.netfaxRx : 0, fields.netfaxRx);
}

BoxDeleteResult DeleteBoxes(BoxBook& boxes, BoxKind kind, std::span<const size_t> indices) {
    BoxDeleteResult result;
    for (const size_t i : indices) {
        if (i >= boxes.count(kind))
            continue;
        // A box with pages is kept and the loop goes on. Of three registered boxes with one
        // holding pages, two are freed and keptWithPages is set.
        if (boxes.holdsPages(kind, i)) {
            result.keptWithPages = true;
            continue;
        }
        switch (kind) {
        case BoxKind::Confidential:
            // A fresh record clears the fields but loses the index as well, so that is put back on
            // the next line.
            boxes.conf[i] = ConfBoxWorkRecord{};
            boxes.conf[i].index = int32_t(i);
            break;
        case BoxKind::Encryption:
            boxes.enc[i] = EncBoxWorkRecord{};
            boxes.enc[i].index = int32_t(i);
            break;
        case BoxKind::Relay:
            boxes.book.relayBoxes[i] = FreeRelayBoxRecord(int32_t(i));
            break;
        }
        // A box that was already free is counted too, since only its range and pages were tested.
        ++result.freed;
    }
    return result;
}

// The columns must stay in the order in which BoxRowTexts adds its cells; in both, the optional
// column comes just before the pages.
std::vector<BoxColumn> BoxColumns(BoxKind kind, bool netfaxRxColumn) {
    const auto c = [](StrId id, int width) { return BoxColumn{Str(id), width}; };
    switch (kind) {
    case BoxKind::Confidential:
        if (netfaxRxColumn)
            return {c(StrId::stNo, 5), c(StrId::stSubAdrs, 7), c(StrId::stPcFax, 8),
                    c(StrId::stPage, 6)};
        return {c(StrId::stNo, 5), c(StrId::stSubAdrs, 7), c(StrId::stPage, 7)};
    case BoxKind::Encryption:
        if (netfaxRxColumn)
            return {c(StrId::stNo, 5),    c(StrId::stBoxno, 7), c(StrId::stEncryID, 8),
                    c(StrId::stPrtRx, 6), c(StrId::stPcFax, 8), c(StrId::stPage, 9)};
        return {c(StrId::stNo, 5), c(StrId::stBoxno, 7), c(StrId::stEncryID, 7),
                c(StrId::stPrtRx, 7), c(StrId::stPage, 7)};
    case BoxKind::Relay:
        return {c(StrId::stNo, 5), c(StrId::stSubAdrs, 13)};
    }
    return {};
}

std::vector<std::string> BoxRowTexts(const BoxBook& boxes, BoxKind kind, size_t i) {
    // Index 0 shows as 0001. A free box has this one cell only, so a row can be shorter than the
    // columns.
    std::vector<std::string> cells{Format("%04d", int(i) + 1)};
    if (!boxes.registered(kind, i))
        return cells;
    const bool netfax = boxes.netfaxRxColumn();
    switch (kind) {
    case BoxKind::Confidential: {
        const auto& box = boxes.conf[i];
        cells.push_back(box.subAddress);
        if (netfax)
            cells.push_back(OnOff(box.netfaxRx));
        cells.push_back(Format("%04d", box.storedPages));
        break;
    }
    case BoxKind::Encryption: {
        const auto& box = boxes.enc[i];
        cells.push_back(box.boxNumber);
        cells.push_back(box.keyNumber);
        cells.push_back(OnOff(box.printOnRx));
        if (netfax)
            cells.push_back(OnOff(box.netfaxRx));
        // Pages printed on reception are not kept in the box.
        cells.push_back(box.printOnRx != 0 ? std::string() : Format("%04d", box.storedPages));
        break;
    }
    case BoxKind::Relay:
        cells.push_back(boxes.book.relayBoxes[i].subAddress);
        break;
    }
    return cells;
}

ConfBoxFault CheckConfBox(const BoxBook& boxes, size_t i, const ConfBoxFields& fields) {
    if (fields.subAddress.size() != 4)
        return ConfBoxFault::SubAddress;
    if (fields.password.size() != 4)
        return ConfBoxFault::Password;
    if (boxes.numberTaken(fields.subAddress, BoxKind::Confidential, i))
        return ConfBoxFault::SubAddressTaken;
    return ConfBoxFault::None;
}

EncBoxFault CheckEncBox(const BoxBook& boxes, size_t i, const EncBoxFields& fields) {
    if (fields.boxNumber.size() != 4)
        return EncBoxFault::BoxNumber;
    if (fields.boxId.size() != 4)
        return EncBoxFault::BoxId;
    // The key number must have two characters: "5" is refused, while "05" goes on to the range
    // test against the device's first key number and key count. Whether that key is registered is
    // not asked here.
    const auto& limits = boxes.book.limits;
    if (fields.keyNumber.size() != 2 ||
        !IsEncKeyNoInRange(fields.keyNumber, FirstKeyNumber(limits), limits.encKeyCount))
        return EncBoxFault::KeyNumber;
    if (boxes.numberTaken(fields.boxNumber, BoxKind::Encryption, i))
        return EncBoxFault::BoxNumberTaken;
    return EncBoxFault::None;
}

} // namespace dialmap
