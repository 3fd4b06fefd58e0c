/*
 * Turns checked import rows into entries of a dial book, in either its abbreviated list or its
 * dial list. The row checks pick a message number, EntryFromRow converts a row into list-neutral
 * values, and OverwriteEntries or AddEntries writes those values into the working records. For an
 * add, the positions from PairedEntryPositions count within the displayed list of free entries, so
 * they must be mapped to entry indexes, such as those from FreeEntries, before AddEntries gets
 * them. UpdateImportedClasses comes last, because an overwrite leaves the classes it touches at
 * none. Nothing is kept between calls; the only lasting changes are in the DialBook passed in.
 */
#include "core/format/ImportPlacement.h"

#include "core/image/DeviceImage.h"
#include "core/platform/CodePage.h"
#include "core/rules/InputCheck.h"
#include "core/rules/JapaneseText.h"
#include "core/rules/SearchChar.h"
#include "core/strings/StringLibrary.h"

#include <algorithm>

namespace dialmap {

namespace {

// TEXT with its first two "%d" replaced by A and B.
std::string FormatTwoNumbers(std::string_view text, int a, int b) {
    std::string out;
    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Once two numbers are placed, a further "%d" is copied as it stands. Inserted digits go
        // straight to the output and are not scanned again.
        if (used < 2 && text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            out += std::to_string(used++ == 0 ? a : b);
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Offers the check one name at a time, because it only answers yes or no and the position is what
// is needed. The first match wins; an unknown speed gives 0, the same as a match on the first
// name.
uint32_t SpeedIndex(std::string_view speed, const ImportRules& rules) {
    const InputCheck check(rules.japanese);
    for (size_t i = 0; i < rules.speedNames.size(); ++i)
        if (check.IsSpeedName(speed, std::span<const std::string>(&rules.speedNames[i], 1)))
            return uint32_t(i);
    return 0;
}

} // namespace

size_t CountUsable(std::span<const ImportRow> rows) {
    return size_t(std::count_if(rows.begin(), rows.end(), IsUsable));
}

int AddCheckMessage(std::span<const ImportRow> rows) {
    const size_t usable = CountUsable(rows);
    // An empty list also ends here, since it has no usable row. With 5 rows of which 3 are usable
    // the result is 41.
    if (usable == 0)
        return 42;
    return usable < rows.size() ? 41 : 0;
}

int OverwriteCheckMessage(std::span<const ImportRow> rows) {
    // An empty list passes this test, as 0 equals 0, and is caught by the next one.
    if (CountUsable(rows) != rows.size())
        return 43;
    return rows.empty() ? 42 : 0;
}

std::vector<size_t> AddableRows(std::span<const ImportRow> rows) {
    std::vector<size_t> out;
    // Stricter than CountUsable: a usable row without a fax number counts there but is not offered
    // here, so this list can be empty although AddCheckMessage returned 0.
    for (size_t i = 0; i < rows.size(); ++i)
        if (IsUsable(rows[i]) && !rows[i].faxNumber.empty())
            out.push_back(i);
    return out;
}

std::vector<size_t> PairedEntryPositions(size_t rowCount, std::span<const size_t> selected,
                                         size_t listSize) {
    std::vector<size_t> positions;
    // With 3 rows, a list of 6 and only position 4 selected, the result is 4, 5: the list ends
    // before the rows do.
    if (selected.size() == 1) {
        for (size_t p = selected[0]; p < listSize && positions.size() < rowCount; ++p)
            positions.push_back(p);
        return positions;
    }
    std::vector<size_t> sorted(selected.begin(), selected.end());
    std::sort(sorted.begin(), sorted.end());
    // Sorting first brings duplicates together, which unique needs. A selection of 5, 2, 2 becomes
    // 2, 5, so no entry is paired with two rows.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (size_t p : sorted)
        if (p < listSize && positions.size() < rowCount)
            positions.push_back(p);
    return positions;
}

std::string OverwritePlan::Text(Language language) const {
    return FormatTwoNumbers(Str(text, language), first, second);
}

std::optional<OverwritePlan> PlanOverwrite(ImportTarget target, size_t capacity, size_t start,
                                           size_t rows, bool japanese) {
    // Must come before the subtraction below, which is unsigned and would wrap to a huge room.
    if (start >= capacity)
        return std::nullopt;
    OverwritePlan plan;
    plan.start = start;
    const size_t room = capacity - start;
    plan.writeCount = std::min(rows, room);
    // Dial entries are displayed from 1, abbreviated ones from 0; start itself stays a zero-based
    // index.
    plan.displayedStart = int(target == ImportTarget::Dial ? start + 1 : start);
    // Dial list, capacity 100, start 95, 5 rows: room is 5, so the text gets 96 and 100, the first
    // and last number written.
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
    // Dial list, capacity 100, start 98, 5 rows: room is 2, so the Japanese text gets 99 then 2,
    // the others 2 then 99.
    plan.first = japanese ? plan.displayedStart : count;
    plan.second = japanese ? count : plan.displayedStart;
    return plan;
}

std::string CutName(std::string_view name, size_t bytes, bool japanese) {
    return CutToBytes(name, bytes, japanese);
}

ImportedEntry EntryFromRow(const ImportRow& row, const ImportRules& rules,
                           const SearchCharSettings& search) {
    ImportedEntry entry;
    entry.registered = !row.faxNumber.empty();
    entry.name = CutName(row.name, rules.nameBytes, rules.japanese);
    entry.faxNumber = row.faxNumber;
    entry.speed = SpeedIndex(row.speed, rules);
    const ImportMode mode = ModeFromWord(row.mode, rules);
    entry.dialMode = uint32_t(mode);
    if (rules.japanese) {
        int index = 0;
        // The index is taken over only when parsing succeeds; otherwise searchChar keeps its
        // default 0.
        if (ParseSearchChar(row.tag, index, search.searchCharMode, search.tagMode))
            entry.searchChar = uint32_t(index);
    }
    // Only the fields of the row's own mode are copied. Values a row carries for another mode are
    // dropped, so they never reach the record.
    if (mode == ImportMode::Encryption) {
        // Key numbers are shown with two digits, as the lists show those read from a device.
        entry.encKey = row.encKey.size() == 1 ? "0" + row.encKey : row.encKey;
        entry.encBox = row.encBox;
    } else if (mode == ImportMode::Subaddress) {
        entry.subAddress = row.subAddress;
        entry.subPassword = row.subPassword;
    }
    return entry;
}

size_t TargetCapacity(const DialBook& book, ImportTarget target) {
    return target == ImportTarget::Abbreviated ? book.abbr.size() : book.dials.size();
}

std::vector<size_t> FreeEntries(const DialBook& book, ImportTarget target) {
    std::vector<size_t> free;
    const size_t count = TargetCapacity(book, target);
    for (size_t i = 0; i < count; ++i) {
        const int32_t registered = target == ImportTarget::Abbreviated ? book.abbr[i].registered
                                                                       : book.dials[i].registered;
        // Any value other than 1 counts as free, not just 0.
        if (registered != 1)
            free.push_back(i);
    }
    return free;
}

namespace {

// Sets the fields both record types share. The fax number is left to the callers because it lives
// in different members: faxNumber in an abbreviated record, number in a dial record.
template <typename Record> void WriteCommon(Record& record, const ImportedEntry& entry) {
    record.registered = 1;
    record.name = entry.name;
    record.speed = int32_t(entry.speed);
    record.deviceValue = 1;
    record.searchChar = int32_t(entry.searchChar);
    record.dialMode = int32_t(entry.dialMode);
    record.encKeyNo = entry.encKey;
    record.encBoxNo = entry.encBox;
    record.subAddress = entry.subAddress;
    record.subPassword = entry.subPassword;
}

void Write(DialBook& book, ImportTarget target, size_t index, const ImportedEntry& entry) {
    if (target == ImportTarget::Abbreviated)
        WriteImportedEntry(book.abbr[index], entry);
    else
        WriteImportedEntry(book.dials[index], entry);
}

} // namespace

void WriteImportedEntry(AbbrWorkRecord& record, const ImportedEntry& entry) {
    // The record's own number is read before the assignment replaces it, so the entry keeps its
    // identity while all former values go.
    record = FreeAbbrRecord(record.number);
    if (!entry.registered)
        return;
    WriteCommon(record, entry);
    record.faxNumber = entry.faxNumber;
}

void WriteImportedEntry(DialWorkRecord& record, const ImportedEntry& entry) {
    // Here index is the identity that survives the reset; number holds the fax number and is
    // filled in below.
    record = FreeDialRecord(record.index);
    if (!entry.registered)
        return;
    WriteCommon(record, entry);
    record.kind = kWorkOneTouch;
    record.number = entry.faxNumber;
}

PlacementResult OverwriteEntries(DialBook& book, ImportTarget target, size_t start,
                                 std::span<const ImportedEntry> entries) {
    PlacementResult result;
    const size_t capacity = TargetCapacity(book, target);
    for (size_t i = 0; i < entries.size() && start + i < capacity; ++i) {
        const size_t index = start + i;
        // Starts fresh for each entry and is merged below, so the result covers the whole run.
        RepairResult repair;
        if (target == ImportTarget::Dial) {
            const DialWorkRecord& old = book.dials[index];
            // Must run before Write, since the decision rests on the old record. A plain one-touch
            // entry that receives another address is not deleted first, so lists that refer to it
            // stay as they are.
            if (old.registered == 1 &&
                (!entries[i].registered || old.carried || old.kind != kWorkOneTouch))
                DeleteDialEntry(book, index, repair);
        } else if (book.abbr[index].registered == 1 && !entries[i].registered) {
            DeleteAbbrEntry(book, index, repair);
        }
        result.repair.dialsChanged |= repair.dialsChanged;
        result.repair.relayBoxesChanged |= repair.relayBoxesChanged;
        result.repair.freedDials.insert(result.repair.freedDials.end(), repair.freedDials.begin(),
                                        repair.freedDials.end());
        Write(book, target, index, entries[i]);
        // The old class no longer fits the new content. Registered entries get theirs from
        // UpdateImportedClasses, which skips freed ones, so those stay at none.
        if (target == ImportTarget::Dial)
            book.setDialClass(index, kClassNone);
        else
            book.setAbbrClass(index, kClassNone);
        result.written.push_back(index);
        result.freed += entries[i].registered ? 0 : 1;
    }
    return result;
}

PlacementResult AddEntries(DialBook& book, ImportTarget target, std::span<const size_t> targets,
                           std::span<const ImportedEntry> entries) {
    PlacementResult result;
    const size_t capacity = TargetCapacity(book, target);
    for (size_t k = 0; k < targets.size() && k < entries.size(); ++k) {
        // An entry whose target is out of range is dropped with it; later entries keep their own
        // targets.
        if (targets[k] >= capacity)
            continue;
        // Nothing is taken out of member lists here and repair stays empty, so the targets have to
        // be free entries.
        Write(book, target, targets[k], entries[k]);
        result.written.push_back(targets[k]);
        result.freed += entries[k].registered ? 0 : 1;
    }
    return result;
}

// Goes through the whole target list, not only the entries just written, so it needs no
// PlacementResult.
void UpdateImportedClasses(DialBook& book, const DeviceImage& image, ImportTarget target) {
    if (target == ImportTarget::Abbreviated) {
        for (size_t k = 0; k < book.abbr.size(); ++k) {
            const AbbrWorkRecord& r = book.abbr[k];
            if (r.registered == 1)
                book.setAbbrClass(k, TransmissionClass(image, kClassAbbrNormal, r.dialMode,
                                                       r.encKeyNo, r.subAddress));
        }
        return;
    }
    for (size_t d = 0; d < book.dials.size(); ++d) {
        const DialWorkRecord& r = book.dials[d];
        // Carried records and kinds other than one-touch keep their class, because they do not
        // hold a plain address.
        if (r.registered == 1 && !r.carried && r.kind == kWorkOneTouch)
            book.setDialClass(
                d, TransmissionClass(image, kClassOneTouch, r.dialMode, r.encKeyNo, r.subAddress));
    }
}

} // namespace dialmap
