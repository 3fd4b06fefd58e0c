/*
 * Writes import rows into the lists of a dial book. Rows are turned into entries by EntryOf and
 * handed to the placement functions, whose results are kept in the session for the caller. AddFrom
 * only works out the pairs and leaves the writing to Add. Overwrite and Add both finish with
 * UpdateClasses, so the destination classes follow the new entries.
 */
#include "core/format/ImportSession.h"

namespace dialmap {

// The rules are computed once, so limits changed in the book later do not reach them. Book and
// image are held by reference and must outlive the session.
ImportSession::ImportSession(DialBook& book, const DeviceImage& image, ImportTarget target,
                             int tagMode, int codePage)
    : book(book), image(image), target(target), tagMode(tagMode),
      rules(MakeImportRules(codePage, book.limits)), search{book.limits.searchCharMode != 0,
                                                            tagMode} {}

ImportedEntry ImportSession::EntryOf(const ImportRow& row) const {
    return EntryFromRow(row, rules, search);
}

void ImportSession::Overwrite(std::span<const ImportRow> rows, size_t start) {
    const size_t last = capacity();
    std::vector<ImportedEntry> entries;
    // Rows past the end of the list are dropped: with a capacity of 100 and a start of 98, three
    // rows give two entries.
    for (size_t i = 0; i < rows.size() && start + i < last; ++i)
        entries.push_back(EntryOf(rows[i]));
    PlacementResult placed = OverwriteEntries(book, target, start, entries);
    written = std::move(placed.written);
    freed = placed.freed;
    repair = std::move(placed.repair);
    UpdateClasses();
}

void ImportSession::Add(std::span<const ImportRow> rows, std::span<const ImportPair> pairs) {
    written.clear();
    freed = 0;
    for (const ImportTarget list : {ImportTarget::Abbreviated, ImportTarget::Dial}) {
        std::vector<size_t> entries;
        std::vector<ImportedEntry> values;
        for (const ImportPair& pair : pairs) {
            // A pair with a row index out of range is skipped, which keeps entries and values the
            // same length and matched by position.
            if (pair.list != list || pair.row >= rows.size())
                continue;
            entries.push_back(pair.entry);
            values.push_back(EntryOf(rows[pair.row]));
        }
        if (entries.empty())
            continue;
        PlacementResult placed = AddEntries(book, list, entries, values);
        // Only the target list is reported; entries added to the other list are written but not
        // recorded here.
        if (list == target) {
            written = std::move(placed.written);
            freed = placed.freed;
        }
    }
    UpdateClasses();
}

std::optional<size_t> ImportSession::AddFrom(std::span<const ImportRow> rows, size_t start) {
    const std::vector<size_t> addable = AddableRows(rows);
    const std::vector<size_t> free = FreeEntries(book, target);
    size_t first = 0;
    // Relies on the free entries being in ascending order.
    while (first < free.size() && free[first] < start)
        ++first;
    if (first == free.size())
        return std::nullopt;
    const size_t selected[] = {first};
    const std::vector<size_t> positions =
        PairedEntryPositions(addable.size(), selected, free.size());
    std::vector<ImportPair> pairs;
    // Positions index the free entries, not the list itself, and the k-th position takes the k-th
    // addable row.
    for (size_t k = 0; k < positions.size(); ++k)
        pairs.push_back({target, free[positions[k]], addable[k]});
    Add(rows, pairs);
    return addable.size() - positions.size();
}

void ImportSession::UpdateClasses() {
    UpdateImportedClasses(book, image, ImportTarget::Abbreviated);
    UpdateImportedClasses(book, image, ImportTarget::Dial);
}

} // namespace dialmap
