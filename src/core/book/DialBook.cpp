/*
 * Moves the entries of a device image into working records and back, and keeps member lists and
 * destination classes in step when entries are deleted. LoadDialBook fills the records and
 * classes, edits work on them, and WriteDialBook packs them into the image, leaving alone what was
 * free on both sides or could not be interpreted. Deleting runs RepairBook over the member lists
 * and then frees the chosen records. The classes form one array for both sorts of entry,
 * abbreviated ones first and dials behind them.
 */
#include "core/book/DialBook.h"

#include "core/book/EncKeyTable.h"
#include "core/image/DeviceImage.h"
#include "core/image/ItemIds.h"
#include "core/image/ItemLayout.h"
#include "core/rules/FieldEncoding.h"
#include "core/rules/SortCompare.h"

#include <algorithm>
#include <cstdio>

namespace dialmap {

namespace {

// Stored marks for no encryption key and no code. They are written before any real value, so a
// field that is not filled afterwards reads as empty.
constexpr uint16_t kNoKey = 0xFF;
constexpr uint16_t kNoCode = 0xFFFF;
constexpr int kLastProgramType = kWorkProgramLast - kWorkProgramFirst;

// A limit longer than the field is cut to the field, and a negative one gives an empty span: 20 on
// a field of 16 bytes yields 16.
template <typename Span> Span First(Span s, int32_t n) {
    return s.first(std::min(s.size(), n < 0 ? size_t(0) : size_t(n)));
}

std::string PlainNumber(std::span<const uint8_t> packed) {
    std::string text;
    UnpackNumber(packed, kUnpackPlain, text, false);
    return text;
}

// Pads to two digits: key 5 becomes "05", while a longer number keeps all its digits.
std::string TwoDigitKey(uint16_t key) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", int(key));
    return buf;
}

// The fields that an abbreviated entry and a one-touch entry share.
template <typename Record>
void FillTransmission(ConstDialEntryRef e, const DialBook& b, Record& r) {
    // The dial mode decides which pair of texts is read: key and box in mode 1, subaddress and
    // password in mode 2. The other pair stays as the caller's fresh record has it, as do both
    // when the field holds its empty mark.
    r.name = UnpackName(First(e.name(), b.limits.dialNameLen), b.charSet);
    r.searchChar = e.searchChar();
    r.speed = int32_t(e.speed());
    // Not interpreted here, only kept so that WriteTransmission can put it back.
    r.deviceValue = int32_t(e.reserved1());
    r.dialMode = int32_t(e.dialMode());
    if (r.dialMode == 1 && e.encKeyNo() != kNoKey) {
        r.encKeyNo = TwoDigitKey(e.encKeyNo());
        r.encBoxNo = UnpackCode(e.encBoxNo());
    } else if (r.dialMode == 2 && e.subAddress()[0] != 0xFF) {
        r.subAddress = PlainNumber(e.subAddress());
        r.subPassword = PlainNumber(e.subPassword());
    }
}

// A name whose text is what the field already reads keeps its bytes: two codes may stand for
// one character, and a name the user did not edit goes back as the device stored it.
void WriteName(const std::string& name, std::span<uint8_t> field, const DialBook& b) {
    if (UnpackName(field, b.charSet) != name)
        PackName(name, field, b.charSet, b.japaneseInterface);
}

template <typename Record>
void WriteTransmission(const Record& r, const std::string& faxNumber, const DialBook& b,
                       DialEntryRef e) {
    PackNumber(faxNumber, First(e.number(), b.limits.faxNumberBytes), 1);
    WriteName(r.name, First(e.name(), b.limits.dialNameLen), b);
    e.setSearchChar(uint16_t(r.searchChar & 0xFF));
    e.setSpeed(uint32_t(r.speed));
    e.setReserved1(uint32_t(r.deviceValue));
    e.setDialMode(uint32_t(r.dialMode));
    // Both pairs are reset first because the buffer may still hold the bytes of the entry as
    // stored: after a change from mode 1 to mode 2 the old key would otherwise remain beside the
    // new subaddress.
    e.setEncKeyNo(kNoKey);
    e.setEncBoxNo(kNoCode);
    std::ranges::fill(e.subAddress(), uint8_t(0xFF));
    std::ranges::fill(e.subPassword(), uint8_t(0xFF));
    if (r.dialMode == 1 && !r.encKeyNo.empty()) {
        // A key text that is not a decimal number is stored as no key.
        e.setEncKeyNo(uint16_t(DecimalNumber(r.encKeyNo).value_or(kNoKey)));
        e.setEncBoxNo(PackCode(r.encBoxNo, 1));
    } else if (r.dialMode == 2 && !r.subAddress.empty()) {
        PackNumber(r.subAddress, e.subAddress(), 1);
        PackNumber(r.subPassword, e.subPassword(), 1);
    }
}

// The free values of an entry, over NUMBER_BYTES bytes of the number buffer.
void WriteFree(DialEntryRef e, int32_t numberBytes) {
    // The number buffer is cleared only as far as the caller asks, and the bytes behind that stay.
    // The first byte then becomes 0xFF, unless the span is empty.
    auto number = First(e.number(), numberBytes);
    std::ranges::fill(number, uint8_t(0));
    if (!number.empty())
        number[0] = 0xFF;
    std::ranges::fill(e.name(), uint8_t(0));
    e.setSearchChar(0);
    e.setSpeed(0);
    e.setReserved1(1);
    e.setDialMode(0);
    e.setEncKeyNo(kNoKey);
    e.setEncBoxNo(kNoCode);
    std::ranges::fill(e.subAddress(), uint8_t(0xFF));
    std::ranges::fill(e.subPassword(), uint8_t(0xFF));
}

AbbrWorkRecord LoadAbbr(ConstDialEntryRef e, size_t i, const DialBook& b) {
    // Any state other than 1 loads as a free record. WriteAbbrRecords leaves such an image record
    // alone until a new entry is put in its place.
    AbbrWorkRecord r = FreeAbbrRecord(int32_t(i));
    if (e.registered() != 1)
        return r;
    r.registered = 1;
    r.faxNumber = PlainNumber(First(e.number(), b.limits.faxNumberBytes));
    FillTransmission(e, b, r);
    return r;
}

DialWorkRecord LoadDial(ConstDialEntryRef e, size_t i, const DialBook& b) {
    // Ends in one of three ways: a free record, a decoded one, or a carried one, which counts as
    // registered but is skipped by WriteDialRecords.
    DialWorkRecord r = FreeDialRecord(int32_t(i));
    if (e.registered() != 1) {
        // A state this program does not know: the number stays taken and the record is kept
        // as the device stored it, as an entry of an unknown kind is.
        if (e.registered() != 0) {
            r.registered = 1;
            r.carried = true;
        }
        return r;
    }
    r.registered = 1;
    // WriteDial starts from this copy, so bytes that no working field stands for survive, even
    // when the record ends up in another slot.
    r.stored.assign(e.bytes().begin(), e.bytes().end());
    // The number buffer holds a fax number, a member list or a text, depending on the kind, and
    // each has its own length.
    const auto faxBytes = First(e.number(), b.limits.faxNumberBytes);
    const auto listBytes = First(e.number(), b.limits.memberListLen);
    switch (e.kind()) {
    // Returns from inside the switch because FillTransmission has already read the name; the kinds
    // that break out get it after the switch.
    case kKindOneTouch:
        r.kind = kWorkOneTouch;
        r.number = PlainNumber(faxBytes);
        FillTransmission(e, b, r);
        return r;
    case kKindChain:
        r.kind = kWorkChain;
        r.number = PlainNumber(faxBytes);
        // WriteDial tests the same setting before it stores the search character of a chain, so a
        // value that was not read is not written either.
        if (b.limits.dialKind2Tag == 1)
            r.searchChar = e.searchChar();
        break;
    case kKindGroup:
        r.kind = kWorkGroup;
        r.number = UnpackMemberList(listBytes, b.limits.hexTokenIndex != 0);
        r.searchChar = e.searchChar();
        break;
    case kKindProgram:
        // In a program the speed field holds its type: type 2 becomes kWorkProgramFirst + 2. A
        // higher type than the last known one would land outside the program kinds, so that record
        // is carried.
        if (e.speed() > uint32_t(kLastProgramType)) {
            r.carried = true;
            return r;
        }
        r.kind = kWorkProgramFirst + int32_t(e.speed());
        r.number = UnpackMemberList(listBytes, b.limits.hexTokenIndex != 0);
        r.searchChar = e.searchChar();
        // Programs reuse fields of a transmission entry: reserved1, the dial mode and the
        // reserved2 halves hold four codes, and the key number holds a value. WriteDial must put
        // them back in the same places.
        r.program = {UnpackCodeMid(e.reserved1()), UnpackCodeMid(e.dialMode()),
                     UnpackCode(e.reserved2First()), UnpackCode(e.reserved2Second())};
        r.programValue = e.encKeyNo();
        break;
    case kKindText: {
        r.kind = kWorkText;
        // A text may fill the field without an end mark; the search for zero then runs to the end
        // and the whole field is taken.
        const auto text = First(e.number(), b.limits.faxNumberDigits);
        const auto end = std::ranges::find(text, uint8_t(0));
        r.number.assign(text.begin(), end);
        r.searchChar = e.searchChar();
        break;
    }
    default:
        // With an unknown kind nothing more can be decoded, but the entry stays taken.
        r.carried = true;
        return r;
    }
    r.name = UnpackName(First(e.name(), b.limits.dialNameLen), b.charSet);
    return r;
}

RelayBoxWorkRecord LoadRelayBox(ConstRelayBoxRef box, size_t i, const DialBook& b) {
    RelayBoxWorkRecord r = FreeRelayBoxRecord(int32_t(i));
    if (box.registered() != 1)
        return r;
    const bool hex = b.limits.hexTokenIndex != 0;
    r.registered = 1;
    r.subAddress = UnpackCode(box.subAddress());
    r.password = UnpackCode(box.password());
    r.printHere = int32_t(box.setting1());
    r.reportSetting = int32_t(box.setting2());
    r.reportList = UnpackMemberList(box.reportAddress(), hex);
    r.destinations = UnpackMemberList(box.destinations(), hex);
    return r;
}

void WriteDial(const DialWorkRecord& r, const DialBook& b, DialEntryRef e) {
    // A record that is free here and was not registered in the image stays as it is.
    if (r.registered != 1 && e.registered() != 1)
        return;
    // The slot may hold another entry's fields: start from this entry's own record, or from the
    // free values (a freed group or program leaves no member list behind in the buffer).
    const auto record = e.bytes();
    // A new entry has no stored copy, and a copy of another size does not match the record of this
    // image; both begin from the free values.
    if (r.registered == 1 && r.stored.size() == record.size())
        std::ranges::copy(r.stored, record.begin());
    else
        WriteFree(e, std::max(b.limits.faxNumberBytes, b.limits.memberListLen));
    e.setRegistered(uint32_t(r.registered));
    e.setIndex(uint16_t(r.index));
    // Cleared for every kind. The program branch writes its codes to the reserved2 halves further
    // down, so this has to come first.
    e.setReserved2(0);
    // The free values are in place already, since only a registered record starts from its stored
    // bytes. What is left is the kind.
    if (r.registered != 1) {
        e.setKind(kKindOneTouch);
        return;
    }
    auto name = First(e.name(), b.limits.dialNameLen);
    if (r.kind == kWorkOneTouch) {
        e.setKind(kKindOneTouch);
        WriteTransmission(r, r.number, b, e);
        return;
    }
    // Written here for the kinds that follow; for a one-touch entry WriteTransmission has done it.
    WriteName(r.name, name, b);
    if (r.kind == kWorkChain) {
        e.setKind(kKindChain);
        PackNumber(r.number, First(e.number(), b.limits.faxNumberBytes), 1);
        if (b.limits.dialKind2Tag == 1)
            e.setSearchChar(uint16_t(r.searchChar & 0xFF));
        return;
    }
    e.setSearchChar(uint16_t(r.searchChar & 0xFF));
    if (r.kind == kWorkText) {
        e.setKind(kKindText);
        auto text = First(e.number(), b.limits.faxNumberDigits);
        // Zeros first, so that a shorter text ends itself and nothing of the old one shows behind
        // it. A longer text is cut to the field and then has no end mark, which LoadDial accepts.
        std::ranges::fill(text, uint8_t(0));
        std::copy_n(r.number.begin(), std::min(r.number.size(), text.size()), text.begin());
        return;
    }
    PackMemberList(r.number, First(e.number(), b.limits.memberListLen));
    if (r.kind == kWorkGroup) {
        e.setKind(kKindGroup);
        return;
    }
    e.setKind(kKindProgram);
    // The type goes back as the distance from the first program kind, the reverse of the sum in
    // LoadDial.
    e.setSpeed(uint32_t(r.kind - kWorkProgramFirst));
    e.setReserved1(PackCodeMid(r.program[0], 1));
    e.setDialMode(PackCodeMid(r.program[1], 1));
    e.setReserved2First(PackCode(r.program[2], 1));
    e.setReserved2Second(PackCode(r.program[3], 1));
    e.setEncKeyNo(uint16_t(r.programValue));
}

// The entries being deleted: one flag per abbreviated entry or per dial entry.
struct Targets {
    // The sort of entry that the flags belong to. Chains are matched under Dial, because they name
    // dial entries too.
    TokenKind kind;
    std::span<const uint8_t> deleted;
    // An index past the flags counts as not deleted, so a token that refers to no entry is kept.
    bool has(uint32_t index) const { return index < deleted.size() && deleted[index]; }
};

// Whether TOKEN stands in KEPT or in REST.
bool StandsElsewhere(std::string_view token, const std::vector<std::string_view>& kept,
                     std::span<const std::string_view> rest) {
    // Letter case is ignored. KEPT has the tokens already passed and REST those still to come, so
    // the token itself is not compared with itself.
    auto equal = [token](std::string_view t) { return EqualNoCase(t, token); };
    return std::ranges::any_of(kept, equal) || std::ranges::any_of(rest, equal);
}

// Copies the tokens of IN to OUT without the references to the targets, the chain standing just
// before such a reference, and (deleting dial entries) every chain through a target together
// with the destination behind it when that destination stands elsewhere in the list. An "EA"
// destination goes with its "EB" token. Answers whether a token was left out.
bool FilterReferences(std::span<const std::string_view> in, const Targets& targets,
                      const TokenNumbering& numbering, std::vector<std::string_view>& out) {
    out.clear();
    bool removed = false;
    for (size_t i = 0; i < in.size(); ++i) {
        const TokenReference r = ReferenceOf(in[i], numbering);
        // With chain 5 and dial 7 in the list and dial 7 deleted, the chain is already in OUT when
        // its destination is reached. It is taken back, or it would attach itself to the next
        // destination.
        if (r.kind == targets.kind && targets.has(r.index)) {
            if (!out.empty() && IsChainToken(out.back()))
                out.pop_back();
            removed = true;
            continue;
        }
        // The chain goes, and the destination behind it normally stays. With chain 3, dial 8, dial
        // 9, dial 8 and dial 3 deleted, the first dial 8 goes too, because without its chain it
        // would repeat the last one.
        if (targets.kind == TokenKind::Dial && r.kind == TokenKind::Chain && targets.has(r.index)) {
            removed = true;
            const size_t next = i + 1;
            if (next < in.size() && !IsChainToken(in[next]) &&
                StandsElsewhere(in[next], out, in.subspan(next + 1))) {
                // The increment of the loop then steps past the last token dropped.
                i = next;
                if (IsTypedSubToken(in[next]) && next + 1 < in.size() &&
                    IsPasswordToken(in[next + 1]))
                    ++i;
            }
            continue;
        }
        out.push_back(in[i]);
    }
    return removed;
}

// Repairs one member-list text; answers whether it lost a token.
bool RepairList(std::string& text, const Targets& targets, const TokenNumbering& numbering) {
    if (text.empty())
        return false;
    // The vectors keep their memory from call to call on a thread. Their views point into TEXT, so
    // it is replaced only once the repaired list is complete.
    thread_local std::vector<std::string_view> tokens, kept;
    SplitTokenViews(text, tokens);
    if (!FilterReferences(tokens, targets, numbering, kept))
        return false;
    std::string repaired;
    repaired.reserve(text.size());
    for (const auto& t : kept)
        repaired += t;
    text = std::move(repaired);
    return true;
}

// Adds to RESULT without resetting it, so several deletions can share one. The records of the
// targets are left to the callers, which free them afterwards.
void RepairBook(DialBook& book, const Targets& targets, RepairResult& result) {
    const TokenNumbering numbering = book.numbering();
    for (size_t j = 0; j < book.dials.size(); ++j) {
        DialWorkRecord& dial = book.dials[j];
        // An entry that is about to be deleted needs no repair, and it must not be reported as
        // freed by one.
        if (!dial.holdsMemberList() ||
            (targets.kind == TokenKind::Dial && targets.has(uint32_t(j))))
            continue;
        if (!RepairList(dial.number, targets, numbering))
            continue;
        result.dialsChanged = true;
        // A dial whose last member is gone becomes free itself. Its index is reported, as the
        // caller did not ask for this deletion.
        if (dial.number.empty()) {
            dial = FreeDialRecord(int32_t(j));
            book.setDialClass(j, kClassNone);
            result.freedDials.push_back(j);
        } else if (dial.kind == kWorkGroup) {
            // Losing a member can change the class of a group: once the only member without a key
            // is gone, the rest may all be encryption destinations. The class of a program does
            // not depend on its members.
            book.setDialClass(j, GroupClass(dial.number, book.classes, numbering));
        }
    }
    for (size_t j = 0; j < book.relayBoxes.size(); ++j) {
        RelayBoxWorkRecord& box = book.relayBoxes[j];
        if (box.registered != 1)
            continue;
        if (RepairList(box.destinations, targets, numbering)) {
            result.relayBoxesChanged = true;
            // A box without destinations is freed whole, so its report list is not looked at any
            // more.
            if (box.destinations.empty()) {
                box = FreeRelayBoxRecord(int32_t(j));
                continue;
            }
        }
        if (RepairList(box.reportList, targets, numbering)) {
            result.relayBoxesChanged = true;
            // With no report address left the setting is put to 0, while the box stays registered.
            if (box.reportList.empty())
                box.reportSetting = 0;
        }
    }
}

} // namespace

TokenNumbering DialBook::numbering() const {
    // The counts from the limits are replaced by the sizes of the loaded vectors, since decoded
    // indexes are used on those.
    TokenNumbering n = NumberingOf(limits);
    n.abbrCount = abbr.size();
    n.dialCount = dials.size();
    return n;
}

size_t DialBook::registeredAbbrCount() const {
    return size_t(std::ranges::count_if(abbr, [](const auto& r) { return r.registered == 1; }));
}

size_t DialBook::registeredDialCount() const {
    // Carried records have registered set to 1 but are left out, as their content was not decoded.
    return size_t(std::ranges::count_if(
        dials, [](const auto& r) { return r.registered == 1 && !r.carried; }));
}

void DialBook::release() {
    abbr.clear();
    dials.clear();
    relayBoxes.clear();
    classes.clear();
    // WriteDialBook does nothing while this is false, so an emptied book does not overwrite an
    // image.
    loaded_ = false;
}

void LoadDialBook(const DeviceImage& image, DialBook& book, bool japaneseInterface) {
    // Emptied before the test for items: an image without them leaves an empty book that is not
    // loaded, instead of the previous contents.
    book.release();
    book.japaneseInterface = japaneseInterface;
    if (!image.hasItems())
        return;
    // Limits and character set have to be in the book before the loaders run, since they take
    // field lengths and decoding from it.
    book.limits = image.layout();
    book.charSet = int(image.charSetRow());
    const size_t abbrCount = image.abbrCount();
    const size_t dialCount = image.dialCount();
    const size_t relayCount = image.relayBoxCount();
    book.abbr.reserve(abbrCount);
    for (size_t i = 0; i < abbrCount; ++i)
        book.abbr.push_back(LoadAbbr(image.abbr(i), i, book));
    book.dials.reserve(dialCount);
    for (size_t i = 0; i < dialCount; ++i)
        book.dials.push_back(LoadDial(image.dial(i), i, book));
    book.relayBoxes.reserve(relayCount);
    for (size_t i = 0; i < relayCount; ++i)
        book.relayBoxes.push_back(LoadRelayBox(image.relayBox(i), i, book));
    book.classes = ComputeDestinationClasses(image);
    // Holds the array to one class per entry, the size that positions of the form abbrCount + dial
    // index count on.
    book.classes.resize(abbrCount + dialCount, kClassNone);
    book.loaded_ = true;
}

void WriteAbbrRecords(const DialBook& book, DeviceImage& image) {
    // Book and image may differ in size; entries beyond the smaller count are not written.
    const size_t n = std::min(book.abbr.size(), image.abbrCount());
    for (size_t i = 0; i < n; ++i) {
        const AbbrWorkRecord& r = book.abbr[i];
        DialEntryRef e = image.abbr(i);
        // Free here and not registered in the image (free, or a state this program does not
        // know): the record stays as the device stored it.
        if (r.registered != 1 && e.registered() != 1)
            continue;
        e.setRegistered(uint32_t(r.registered));
        e.setKind(0);
        e.setIndex(uint16_t(i));
        e.setReserved2(0);
        // An entry that the image has as registered and the book as free gets this far too, and
        // its old fields are overwritten with the free values.
        if (r.registered == 1)
            WriteTransmission(r, r.faxNumber, book, e);
        else
            WriteFree(e, book.limits.faxNumberBytes);
    }
}

void WriteDialRecords(const DialBook& book, DeviceImage& image) {
    const size_t n = std::min(book.dials.size(), image.dialCount());
    for (size_t i = 0; i < n; ++i) {
        // The image still holds the bytes of such a record, so passing over it is what preserves
        // them.
        if (book.dials[i].carried)
            continue;
        WriteDial(book.dials[i], book, image.dial(i));
    }
}

void WriteRelayBoxRecords(const DialBook& book, DeviceImage& image) {
    const size_t n = std::min(book.relayBoxes.size(), image.relayBoxCount());
    for (size_t i = 0; i < n; ++i) {
        const RelayBoxWorkRecord& r = book.relayBoxes[i];
        RelayBoxRef box = image.relayBox(i);
        // A box freed in the book is cleared field by field, but only when the image still has it
        // as registered.
        if (r.registered != 1) {
            if (box.registered() != 1)
                continue; // as the device stored it
            box.setRegistered(0);
            box.setSubAddress(kNoCode);
            box.setPassword(kNoCode);
            box.setSetting1(0);
            box.setSetting2(0);
            std::ranges::fill(box.reportAddress(), uint8_t(0xFF));
            std::ranges::fill(box.destinations(), uint8_t(0xFF));
            continue;
        }
        box.setRegistered(1);
        box.setSubAddress(PackCode(r.subAddress, 1));
        box.setPassword(PackCode(r.password, 1));
        box.setSetting1(uint32_t(r.printHere));
        box.setSetting2(uint32_t(r.reportSetting));
        PackMemberList(r.reportList, box.reportAddress());
        PackMemberList(r.destinations, box.destinations());
    }
}

void WriteDialBook(const DialBook& book, DeviceImage& image) {
    if (!image.hasItems() || !book.loaded())
        return;
    WriteAbbrRecords(book, image);
    WriteDialRecords(book, image);
    WriteRelayBoxRecords(book, image);
    // Copies as many classes as both sides have room for; entryValues keeps its size.
    const size_t n = std::min(book.classes.size(), image.entryValues.size());
    std::copy_n(book.classes.begin(), n, image.entryValues.begin());
}

uint32_t TransmissionClass(const DeviceImage& image, uint32_t base, uint32_t dialMode,
                           uint32_t encKeyNo, bool hasSubAddress) {
    // In mode 1 with a key number the image decides whether that key is registered. Mode 1 without
    // a key and mode 2 without a subaddress both fall through to BASE, the class of a plain entry.
    if (dialMode == 1 && encKeyNo != kNoKey) {
        return IsKeyRegistered(image, int64_t(encKeyNo)) ? kClassEncryptionKey
                                                         : kClassEncryptionNoKey;
    }
    if (dialMode == 2 && hasSubAddress)
        return kClassSubaddress;
    return base;
}

uint32_t TransmissionClass(const DeviceImage& image, uint32_t base, int32_t dialMode,
                           const std::string& encKeyNo, const std::string& subAddress) {
    // Brings the working text to the stored form: an empty or non-decimal key becomes kNoKey,
    // which in mode 1 leads to BASE.
    const uint32_t key =
        encKeyNo.empty() ? kNoKey : uint32_t(DecimalNumber(encKeyNo).value_or(kNoKey));
    return TransmissionClass(image, base, uint32_t(dialMode), key, !subAddress.empty());
}

uint32_t GroupClass(std::string_view memberList, std::span<const uint32_t> classes,
                    const TokenNumbering& numbering) {
    thread_local std::vector<std::string_view> tokens;
    SplitTokenViews(memberList, tokens);
    // The two special classes need all members to agree. Three members of class
    // kClassEncryptionKey give kClassGroupKey; add one plain one-touch member and the answer is
    // kClassGroup. Chains and passwords take no part.
    bool any = false, allNoKey = true, allKey = true;
    for (const auto& token : tokens) {
        if (IsPasswordToken(token))
            continue;
        const TokenReference d = ReferenceOf(token, numbering);
        if (d.kind == TokenKind::Chain)
            continue;
        // Starts out of range, so a typed number, which has no entry, counts as kClassNone and
        // rules out both special classes. Dial positions lie behind the abbreviated ones: with 100
        // of those, dial index 4 is at 104.
        size_t at = classes.size();
        if (d.kind == TokenKind::Abbr)
            at = d.index;
        else if (d.kind == TokenKind::Dial)
            at = numbering.abbrCount + d.index;
        const uint32_t c = at < classes.size() ? classes[at] : kClassNone;
        any = true;
        allNoKey = allNoKey && c == kClassEncryptionNoKey;
        allKey = allKey && c == kClassEncryptionKey;
    }
    // Asked first because both flags are still true when the list has no destination at all.
    if (!any)
        return kClassGroup;
    return allNoKey ? kClassGroupNoKey : allKey ? kClassGroupKey : kClassGroup;
}

std::vector<uint32_t> ComputeDestinationClasses(const DeviceImage& image) {
    const size_t abbrCount = image.abbrCount();
    const size_t dialCount = image.dialCount();
    std::vector<uint32_t> classes(abbrCount + dialCount, kClassNone);
    for (size_t i = 0; i < abbrCount; ++i) {
        const ConstDialEntryRef e = image.abbr(i);
        if (e.registered() == 1)
            classes[i] = TransmissionClass(image, kClassAbbrNormal, e.dialMode(), e.encKeyNo(),
                                           e.subAddress()[0] != 0xFF);
    }
    for (size_t i = 0; i < dialCount; ++i) {
        const ConstDialEntryRef e = image.dial(i);
        if (e.registered() != 1)
            continue;
        uint32_t& c = classes[abbrCount + i];
        switch (e.kind()) {
        case kKindOneTouch:
            c = TransmissionClass(image, kClassOneTouch, e.dialMode(), e.encKeyNo(),
                                  e.subAddress()[0] != 0xFF);
            break;
        case kKindChain:
            c = kClassChain;
            break;
        case kKindProgram:
            c = kClassProgram;
            break;
        case kKindText:
            c = kClassText;
            break;
        // Groups wait for the second loop, and unknown kinds stay at kClassNone.
        default:
            break;
        }
    }
    // Groups last, so that they see the classes of their members.
    const DeviceLimits& l = image.layout();
    // Set up here as DialBook::numbering() does it, because this function has only the image to
    // work from.
    TokenNumbering numbering = NumberingOf(l);
    numbering.abbrCount = abbrCount;
    numbering.dialCount = dialCount;
    for (size_t i = 0; i < dialCount; ++i) {
        const ConstDialEntryRef e = image.dial(i);
        if (e.registered() != 1 || e.kind() != kKindGroup)
            continue;
        const std::string list =
            UnpackMemberList(First(e.number(), l.memberListLen), l.hexTokenIndex != 0);
        classes[abbrCount + i] = GroupClass(list, classes, numbering);
    }
    return classes;
}

bool RemoveReferences(DestinationList& list, TokenKind kind, size_t index,
                      const TokenNumbering& numbering) {
    // Flags up to INDEX are enough, as Targets answers false beyond them: index 7 needs eight.
    std::vector<uint8_t> deleted(index + 1, 0);
    deleted[index] = 1;
    // These views point into the tokens of LIST, so it is replaced only after the new list has
    // copied them.
    const std::vector<std::string_view> in(list.tokens.begin(), list.tokens.end());
    std::vector<std::string_view> kept;
    if (!FilterReferences(in, {kind, deleted}, numbering, kept))
        return false;
    DestinationList repaired;
    for (const auto& t : kept) {
        repaired.tokens.emplace_back(t);
        // The count is rebuilt by the rule that additions follow: chains count, password tokens do
        // not.
        if (!IsPasswordToken(t))
            ++repaired.destinationCount;
    }
    repaired.pendingChain = list.pendingChain;
    list = std::move(repaired);
    return true;
}

void DeleteAbbrEntries(DialBook& book, std::span<const int> numbers, RepairResult& result) {
    // With flags, an entry named twice does no harm. Numbers that are negative, too large or not
    // registered are passed over, and if none remains the book is not touched.
    std::vector<uint8_t> deleted(book.abbr.size(), 0);
    bool any = false;
    for (const int k : numbers) {
        if (k < 0 || size_t(k) >= book.abbr.size() || book.abbr[size_t(k)].registered != 1)
            continue;
        deleted[size_t(k)] = 1;
        any = true;
    }
    if (!any)
        return;
    // Removing the references to all of them in one walk of each list leaves the lists as
    // deleting them one after another would.
    RepairBook(book, {TokenKind::Abbr, deleted}, result);
    for (size_t k = 0; k < deleted.size(); ++k) {
        if (!deleted[k])
            continue;
        book.abbr[k] = FreeAbbrRecord(int32_t(k));
        book.setAbbrClass(k, kClassNone);
    }
}

void DeleteAbbrEntry(DialBook& book, size_t number, RepairResult& result) {
    if (number >= book.abbr.size())
        return;
    const int k = int(number);
    // Unlike DeleteAbbrEntries this does not ask whether the entry is registered, so references to
    // a free number are cleaned out as well.
    std::vector<uint8_t> deleted(book.abbr.size(), 0);
    deleted[number] = 1;
    RepairBook(book, {TokenKind::Abbr, deleted}, result);
    book.abbr[number] = FreeAbbrRecord(k);
    book.setAbbrClass(number, kClassNone);
}

void DeleteDialEntrySet(DialBook& book, std::span<const int> indexes, RepairResult& result) {
    // Deleting dials reaches further than deleting abbreviated entries: FilterReferences also
    // drops the chains that run through them.
    std::vector<uint8_t> deleted(book.dials.size(), 0);
    bool any = false;
    for (const int d : indexes) {
        if (d < 0 || size_t(d) >= book.dials.size() || book.dials[size_t(d)].registered != 1)
            continue;
        deleted[size_t(d)] = 1;
        any = true;
    }
    if (!any)
        return;
    // One walk of each list for all of them, as for abbreviated entries.
    RepairBook(book, {TokenKind::Dial, deleted}, result);
    for (size_t d = 0; d < deleted.size(); ++d) {
        if (!deleted[d])
            continue;
        // These entries are not added to freedDials, which names only dials that the repair left
        // without members.
        book.dials[d] = FreeDialRecord(int32_t(d));
        book.setDialClass(d, kClassNone);
    }
}

void DeleteDialEntry(DialBook& book, size_t index, RepairResult& result) {
    if (index >= book.dials.size())
        return;
    // As with a single abbreviated entry, the lists are repaired whether or not the dial is
    // registered.
    std::vector<uint8_t> deleted(book.dials.size(), 0);
    deleted[index] = 1;
    RepairBook(book, {TokenKind::Dial, deleted}, result);
    book.dials[index] = FreeDialRecord(int32_t(index));
    book.setDialClass(index, kClassNone);
}

} // namespace dialmap
