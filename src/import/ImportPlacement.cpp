/*
 * Decides which device entries imported rows go to, and writes them there. The check functions
 * judge the rows as a whole, FreeEntries(), PairedEntryPositions() and PlanOverwrite() work out
 * target positions, and EntryFromRow() turns a row into an ImportedEntry that WriteImportedEntry()
 * stores in the image. Nothing is kept between calls; the image is the one thing changed, and only
 * by WriteImportedEntry(). Positions count from 0 throughout, except for the numbers shown to the
 * user.
 */
#include "import/ImportPlacement.h"

#include "data/DeviceImage.h"
#include "platform/CodePage.h"
#include "rules/FieldEncoding.h"
#include "rules/InputCheck.h"
#include "rules/SearchChar.h"
#include "strings/StringLibrary.h"

#include <algorithm>

namespace dialmap {

namespace {

// TEXT with its first two "%d" replaced by A and B.
std::string FormatTwoNumbers(std::string_view text, int a, int b) {
    std::string out;
    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // With 3 and 5, "%d of %d" becomes "3 of 5"; a third "%d" would be copied as it stands.
        if (used < 2 && text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            out += std::to_string(used++ == 0 ? a : b);
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

uint32_t SpeedIndex(std::string_view speed, const ImportRules& rules) {
    const InputCheck check(rules.japanese);
    for (size_t i = 0; i < rules.speedNames.size(); ++i)
        if (check.IsSpeedName(speed, std::span<const std::string>(&rules.speedNames[i], 1)))
            return uint32_t(i);
    return 0;
}

// The decimal value of a key number of at most a few digits; 0xFF when it is none.
uint16_t KeyValue(std::string_view key) {
    // Four digits give at most 9999, so the value below cannot overflow 16 bits.
    if (key.empty() || key.size() > 4 || !InputCheck::IsDigitsOnly(key))
        return 0xFF;
    uint16_t value = 0;
    for (char c : key)
        value = uint16_t(value * 10 + (c - '0'));
    return value;
}

DialEntryRef EntryOf(DeviceImage& image, ImportTarget target, size_t index) {
    return target == ImportTarget::Abbreviated ? image.abbr(index) : image.dial(index);
}

} // namespace

size_t CountUsable(std::span<const ImportRow> rows) {
    return size_t(std::count_if(rows.begin(), rows.end(), IsUsable));
}

int AddCheckMessage(std::span<const ImportRow> rows) {
    // An empty list has no usable row either and so gives 42; 0 means that every row is usable.
    const size_t usable = CountUsable(rows);
    if (usable == 0)
        return 42;
    return usable < rows.size() ? 41 : 0;
}

int OverwriteCheckMessage(std::span<const ImportRow> rows) {
    // One unusable row is enough for 43, whereas adding merely answers 41 for a mixture. An empty
    // list passes this test, as 0 equals 0, and gets 42 below.
    if (CountUsable(rows) != rows.size())
        return 43;
    return rows.empty() ? 42 : 0;
}

std::vector<size_t> AddableRows(std::span<const ImportRow> rows) {
    std::vector<size_t> out;
    // A row can be usable and still have no fax number; such a row is left out here.
    for (size_t i = 0; i < rows.size(); ++i)
        if (IsUsable(rows[i]) && !rows[i].faxNumber.empty())
            out.push_back(i);
    return out;
}

std::vector<size_t> PairedEntryPositions(size_t rowCount, std::span<const size_t> selected,
                                         size_t listSize) {
    std::vector<size_t> positions;
    // A single selected position is a starting point: position 5 with 3 rows in a list of 7 gives
    // 5 and 6.
    if (selected.size() == 1) {
        for (size_t p = selected[0]; p < listSize && positions.size() < rowCount; ++p)
            positions.push_back(p);
        return positions;
    }
    // Several positions are taken as they are, in ascending order and once each: 4, 2, 4 with 3
    // rows gives 2 and 4. An empty selection gives none.
    std::vector<size_t> sorted(selected.begin(), selected.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (size_t p : sorted)
        if (p < listSize && positions.size() < rowCount)
            positions.push_back(p);
    return positions;
}

std::string OverwritePlan::Text(int language) const {
    return FormatTwoNumbers(Str(text, language), first, second);
}

std::optional<OverwritePlan> PlanOverwrite(ImportTarget target, size_t capacity, size_t start,
                                           size_t rows, bool japanese) {
    // This must come before the subtraction below, which would wrap around for a start beyond the
    // capacity.
    if (start >= capacity)
        return std::nullopt;
    OverwritePlan plan;
    plan.start = start;
    const size_t room = capacity - start;
    plan.writeCount = std::min(rows, room);
    // Dial entries are shown counting from 1, abbreviated ones from 0: start 9 with 3 rows reads
    // 10 to 12 for dial entries.
    plan.displayedStart = int(target == ImportTarget::Dial ? start + 1 : start);
    if (room >= rows) {
        plan.text = StrId::szMES_IMP_OVERWRITE_NORMAL;
        plan.first = plan.displayedStart;
        plan.second = plan.displayedStart + int(plan.writeCount) - 1;
        plan.informationIcon = true;
        return plan;
    }
    plan.informationIcon = false;
    plan.text = room == 1 ? StrId::szMES_IMP_OVERWRITE_ONLY_1 : StrId::szMES_IMP_OVERWRITE_MAX;
    // The Japanese texts name the start first, the others the count.
    const int count = room == 1 ? 1 : int(room);
    // With capacity 200, start 198 and 5 dial rows, the room is 2 and the shown start 199, so the
    // numbers are 199, 2 in Japanese and 2, 199 otherwise.
    plan.first = japanese ? plan.displayedStart : count;
    plan.second = japanese ? count : plan.displayedStart;
    return plan;
}

std::string CutName(std::string_view name, size_t bytes, bool japanese) {
    if (name.size() <= bytes)
        return std::string(name);
    size_t end = 0;
    while (end < bytes) {
        // Steps by whole characters, so that a double-byte one is never split: one single-byte
        // character followed by double-byte ones, cut to 4 bytes, ends at 3 because the next step
        // would reach 5.
        const size_t length =
            japanese && IsLeadByte932(static_cast<unsigned char>(name[end])) ? 2 : 1;
        if (end + length > bytes)
            break;
        end += length;
    }
    return std::string(name.substr(0, end));
}

ImportedEntry EntryFromRow(const ImportRow& row, const ImportRules& rules,
                           const SearchCharSettings& search) {
    ImportedEntry entry;
    // A row without a fax number becomes an unregistered entry, which WriteImportedEntry() stores
    // as a blank one.
    entry.registered = !row.faxNumber.empty();
    entry.name = CutName(row.name, rules.nameBytes, rules.japanese);
    entry.faxNumber = row.faxNumber;
    entry.speed = SpeedIndex(row.speed, rules);
    const ImportMode mode = ModeFromWord(row.mode, rules);
    entry.dialMode = uint32_t(mode);
    if (rules.japanese) {
        int index = 0;
        // When the tag cannot be parsed, searchChar keeps its initial value.
        if (ParseSearchChar(row.tag, index, search.searchCharMode, search.tagMode))
            entry.searchChar = uint32_t(index);
    }
    // Only the fields of the row's own mode are copied; values the row holds for the other mode
    // are dropped.
    if (mode == ImportMode::Encryption) {
        entry.encKey = row.encKey;
        entry.encBox = row.encBox;
    } else if (mode == ImportMode::Subaddress) {
        entry.subAddress = row.subAddress;
        entry.subPassword = row.subPassword;
    }
    return entry;
}

std::vector<size_t> FreeEntries(const DeviceImage& image, ImportTarget target) {
    std::vector<size_t> free;
    const size_t count = TargetCapacity(image, target);
    for (size_t i = 0; i < count; ++i) {
        const ConstDialEntryRef e =
            target == ImportTarget::Abbreviated ? image.abbr(i) : image.dial(i);
        // Any value other than 1 counts as free, not just 0.
        if (e.registered() != 1)
            free.push_back(i);
    }
    return free;
}

size_t TargetCapacity(const DeviceImage& image, ImportTarget target) {
    if (!image.hasItems())
        return 0;
    return target == ImportTarget::Abbreviated ? image.abbrCount() : image.dialCount();
}

bool WriteImportedEntry(DeviceImage& image, ImportTarget target, size_t index,
                        const ImportedEntry& entry, int charSet, bool japanese) {
    // Also covers an image without items, whose capacity is 0, so no entry is touched before this
    // test.
    if (index >= TargetCapacity(image, target))
        return false;
    DialEntryRef e = EntryOf(image, target, index);
    // The smaller of the two sizes keeps first(numberBytes) below within the entry's number field.
    const size_t numberBytes =
        std::min(e.number().size(), layout::Count(image.layout().faxNumberBytes));
    e.setKind(target == ImportTarget::Abbreviated ? 0 : kKindOneTouch);
    e.setIndex(uint16_t(index));
    e.setReserved2(0);
    // Whatever the entry held before (a member list, say) goes; the number is written anew.
    std::fill(e.number().begin(), e.number().end(), uint8_t(0));
    std::fill(e.name().begin(), e.name().end(), uint8_t(0));
    // From here to the subaddress fills, the optional fields get their "none" values first, so
    // that the branches below need to set only what the entry really has.
    e.setReserved1(1);
    e.setEncKeyNo(0xFF);
    e.setEncBoxNo(0xFFFF);
    std::fill(e.subAddress().begin(), e.subAddress().end(), uint8_t(0xFF));
    std::fill(e.subPassword().begin(), e.subPassword().end(), uint8_t(0xFF));
    // Blanking an entry is a successful write too, hence the true at the end of this branch.
    if (!entry.registered) {
        e.setRegistered(0);
        if (numberBytes > 0)
            e.number()[0] = 0xFF;
        e.setSearchChar(0);
        e.setSpeed(0);
        e.setDialMode(0);
        return true;
    }
    e.setRegistered(1);
    PackNumber(entry.faxNumber, e.number().first(numberBytes), 1);
    PackName(entry.name, e.name(), charSet, japanese);
    e.setSearchChar(uint16_t(entry.searchChar & 0xFF));
    e.setSpeed(entry.speed);
    e.setDialMode(entry.dialMode);
    // With an empty key or subaddress the mode is still stored, but the 0xFF and 0xFFFF fillings
    // from above remain.
    if (entry.dialMode == uint32_t(ImportMode::Encryption) && !entry.encKey.empty()) {
        e.setEncKeyNo(KeyValue(entry.encKey));
        e.setEncBoxNo(PackCode(entry.encBox, 1));
    } else if (entry.dialMode == uint32_t(ImportMode::Subaddress) && !entry.subAddress.empty()) {
        PackNumber(entry.subAddress, e.subAddress(), 1);
        PackNumber(entry.subPassword, e.subPassword(), 1);
    }
    return true;
}

} // namespace dialmap
