#pragma once

#include "core/book/DialBook.h"
#include "core/format/ImportRow.h"
#include "core/messages/MessageCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Where imported rows go: the checks before an add or an overwrite, the overwrite plan with its
// question, the pairing of rows with free entries, and the values a row gives an entry. Pure
// functions, shared by the import dialogs and the command-line import.
namespace dialmap {

class DeviceImage;

// The list the rows go into.
enum class ImportTarget { Abbreviated = 0, Dial = 1 };

// The rows that count for an add (not "!").
size_t CountUsable(std::span<const ImportRow> rows);

// Before an add: 42 when no row is usable, 41 (a question) when only some are, 0 otherwise.
int AddCheckMessage(std::span<const ImportRow> rows);
// Before an overwrite: 43 when a row is not usable, 42 when there is no row, 0 otherwise.
int OverwriteCheckMessage(std::span<const ImportRow> rows);

// The rows offered for an add: usable and with a fax number, in list order (indexes into ROWS).
std::vector<size_t> AddableRows(std::span<const ImportRow> rows);

// The pairs of an add, as positions in the list of free entries shown: with one entry selected
// that entry and the ones below it, with several the selected ones in list order; as many as
// there are rows, and never beyond the list. Position k belongs to the k-th selected row.
std::vector<size_t> PairedEntryPositions(size_t rowCount, std::span<const size_t> selected,
                                         size_t listSize);

// The question before an overwrite of CAPACITY entries from START with ROWS rows (all usable).
struct OverwritePlan {
    size_t start = 0;       // the first entry written
    size_t writeCount = 0;  // min(rows, capacity − start)
    int displayedStart = 0; // the start's number as the list shows it
    StrId text = StrId::szMES_IMP_OVERWRITE_NORMAL;
    int first = 0; // the two numbers of the text, in its order
    int second = 0;
    bool informationIcon = true; // the fitting case; the others show the default icon
    // The text with its numbers, in the language given (1041 Japanese).
    std::string Text(Language language) const;
};
// nullopt for a start outside the list.
std::optional<OverwritePlan> PlanOverwrite(ImportTarget target, size_t capacity, size_t start,
                                           size_t rows, bool japanese);

// What a row gives the entry it is written into.
struct ImportedEntry {
    bool registered = true; // false for a row without a fax number: the entry is set free
    std::string name;       // cut to the name length without splitting a double-byte character
    std::string faxNumber;
    uint32_t speed = 0;    // index in SpeedStr, 0 when not found
    uint32_t dialMode = 0; // 0 normal, 1 encryption, 2 subaddress
    uint32_t searchChar = 0;
    std::string encKey, encBox, subAddress, subPassword; // those of the mode, else empty
};

// The search-character settings of the device the entry is for.
struct SearchCharSettings {
    bool searchCharMode = true;
    int tagMode = 0;
};

ImportedEntry EntryFromRow(const ImportRow& row, const ImportRules& rules,
                           const SearchCharSettings& search);

// The first BYTES bytes of NAME, one byte less when that would split a double-byte character.
std::string CutName(std::string_view name, size_t bytes, bool japanese);

// Capacity of the target list of a dial book.
size_t TargetCapacity(const DialBook& book, ImportTarget target);
// Free entries of the target list, in number order (indexes).
std::vector<size_t> FreeEntries(const DialBook& book, ImportTarget target);

// Writes ENTRY into a working record as a one-touch address: registered, its own number, the
// row's values and the device value 1; the other fields keep the values of a free record. An
// entry that is not registered leaves the record free.
void WriteImportedEntry(AbbrWorkRecord& record, const ImportedEntry& entry);
void WriteImportedEntry(DialWorkRecord& record, const ImportedEntry& entry);

// What a placement wrote.
struct PlacementResult {
    std::vector<size_t> written; // the entries written, in row order
    size_t freed = 0;            // of them, left free for want of a fax number
    RepairResult repair;         // member lists repaired for entries that were replaced
};

// Overwrite: ENTRIES[i] into entry START + i, as far as the list reaches. An entry that ends
// up free, and a dial entry that held a chain, group or program dial, is first taken out of
// the member lists that refer to it, so that no list dials a vanished entry or the new address
// as a prefix or a group.
PlacementResult OverwriteEntries(DialBook& book, ImportTarget target, size_t start,
                                 std::span<const ImportedEntry> entries);
// Add: ENTRIES[k] into entry TARGETS[k] (free entries); the shorter list decides.
PlacementResult AddEntries(DialBook& book, ImportTarget target, std::span<const size_t> targets,
                           std::span<const ImportedEntry> entries);

// After an add or an overwrite: the destination class of every registered entry of the
// target list that holds an address, by its dial mode (keys registered in IMAGE count); the
// classes of all other entries stay.
void UpdateImportedClasses(DialBook& book, const DeviceImage& image, ImportTarget target);

} // namespace dialmap
