/*
 * Places rows in the dial book and records what became of them. EntryOf converts a row before it
 * is stored, and Overwrite, Add and DeleteEntries all finish with UpdateClasses, so the
 * destination classes follow the new contents. AddFrom and AddChosen pair rows with free entries
 * and leave the writing to Add. The next placement overwrites written, updated, deleted and
 * outcomes, so a caller reads them before starting another one.
 */
#include "core/format/ImportSession.h"

#include "core/rules/SearchChar.h"

#include <algorithm>

namespace dialmap {

// Book and image are held by reference and have to outlive the session. The rules are computed
// once, so a later change to book.limits does not reach them.
ImportSession::ImportSession(DialBook& book, const DeviceImage& image, ImportTarget target,
                             int tagMode, int codePage)
    : book(book), image(image), target(target), tagMode(tagMode),
      rules(MakeImportRules(codePage, book.limits)), search{book.limits.searchCharMode != 0,
                                                            tagMode} {}

ImportedEntry ImportSession::EntryOf(const ImportRow& row) const {
    return EntryFromRow(row, rules, search);
}

// Name and fax number come straight from the row, so the text is edited as imported. The rest
// comes from the converted entry, because speed, tag and mode are words in the row but numbers in
// the dialog.
DialEntryFields ImportSession::EditFields(const ImportRow& row) const {
    const ImportedEntry entry = EntryOf(row);
    DialEntryFields fields;
    fields.name = row.name;
    fields.faxNumber = row.faxNumber;
    fields.speed = int32_t(entry.speed);
    fields.searchChar = int32_t(entry.searchChar);
    fields.detail = {int32_t(entry.dialMode), entry.encKey, entry.encBox, entry.subAddress,
                     entry.subPassword};
    return fields;
}

ImportRow ImportSession::EditedRow(const ImportRow& row, const DialEntryFields& edited,
                                   bool asIs) const {
    const DialEntryFields shown = EditFields(row);
    ImportRow changed;
    changed.name = edited.name;
    changed.faxNumber = edited.faxNumber;
    if (rules.japanese)
        changed.tag = SearchCharLabel(edited.searchChar, search.searchCharMode, tagMode, true);
    // A speed outside the name table leaves the word empty: of three names, 2 takes the last,
    // while 3 or -1 takes none. An unknown mode below falls back to word 0 instead.
    if (edited.speed >= 0 && size_t(edited.speed) < rules.speedNames.size())
        changed.speed = rules.speedNames[size_t(edited.speed)];
    const int32_t mode = edited.detail.dialMode;
    changed.mode = rules.modeNames[size_t(mode >= 0 && mode <= 2 ? mode : 0)];
    changed.encKey = edited.detail.encKeyNo;
    changed.encBox = edited.detail.encBoxNo;
    changed.subAddress = edited.detail.subAddress;
    changed.subPassword = edited.detail.subPassword;
    changed.origin = row.origin;
    // A filled-in speed shown as 1 keeps its flag if 1 comes back and loses it if 2 does. A row
    // whose source gave the speed does not gain the flag.
    changed.speedByDefault = row.speedByDefault && edited.speed == shown.speed;
    changed.modeByDefault = row.modeByDefault && edited.detail.dialMode == shown.detail.dialMode;
    changed.mark = std::string(MarkForScore(ScoreRow(changed, rules, asIs), asIs));
    return changed;
}

void ImportSession::Overwrite(std::span<const ImportRow> rows, size_t start) {
    updated.clear();
    deleted.clear();
    outcomes.clear();
    skipped.clear();
    overwrote = true;
    const size_t last = capacity();
    std::vector<ImportedEntry> entries;
    // Rows that would run past the end of the list are dropped: with a capacity of 100 and a start
    // of 98, five rows give two entries.
    for (size_t i = 0; i < rows.size() && start + i < last; ++i)
        entries.push_back(EntryOf(rows[i]));
    PlacementResult placed = OverwriteEntries(book, target, start, entries);
    written = std::move(placed.written);
    freed = placed.freed;
    repair = std::move(placed.repair);
    UpdateClasses();
}

void ImportSession::Add(std::span<const ImportRow> rows, std::span<const ImportPair> pairs,
                        std::span<const ImportUpdate> updates) {
    written.clear();
    freed = 0;
    overwrote = false;
    updated.clear();
    deleted.clear();
    outcomes.assign(rows.size(), RowOutcome::Left);
    for (const ImportTarget list : {ImportTarget::Abbreviated, ImportTarget::Dial}) {
        std::vector<size_t> entries;
        std::vector<ImportedEntry> values;
        for (const ImportPair& pair : pairs) {
            if (pair.list != list || pair.row >= rows.size())
                continue;
            entries.push_back(pair.entry);
            values.push_back(EntryOf(rows[pair.row]));
            outcomes[pair.row] = RowOutcome::Added;
        }
        if (entries.empty())
            continue;
        PlacementResult placed = AddEntries(book, list, entries, values);
        // Pairs for the other list are written to the book all the same, but their entries do not
        // show up in written or freed.
        if (list == target) {
            written = std::move(placed.written);
            freed = placed.freed;
        }
    }
    for (const ImportUpdate& update : updates) {
        // A row already placed in a free entry is not written over a matched one as well, and its
        // outcome stays Added.
        if (update.row >= rows.size() || outcomes[update.row] == RowOutcome::Added)
            continue;
        const ImportRow& row = rows[update.row];
        if (UpdateEntry(book, update.entry, row, EntryOf(row), rules)) {
            outcomes[update.row] = RowOutcome::Updated;
            if (std::find(updated.begin(), updated.end(), update.entry) == updated.end())
                updated.push_back(update.entry);
        } else {
            outcomes[update.row] = RowOutcome::Unchanged;
        }
    }
    UpdateClasses();
}

bool ImportSession::UpdatesChangeAnything(std::span<const ImportRow> rows,
                                          std::span<const ImportUpdate> updates) const {
    if (updates.empty())
        return false;
    DialBook trial = book;
    bool changed = false;
    // The |= does not short-circuit, so the updates after a first change still run. They share one
    // copy, and a later update sees what the earlier ones did, as it would in the book.
    for (const ImportUpdate& update : updates)
        if (update.row < rows.size())
            changed |= UpdateEntry(trial, update.entry, rows[update.row], EntryOf(rows[update.row]),
                                   rules);
    return changed;
}

void ImportSession::DeleteEntries(std::span<const EntryRef> entries) {
    deleted.clear();
    std::vector<int> abbr, dials;
    for (const EntryRef& entry : entries) {
        // The index is tested before the record is read, so an entry beyond the end of its list
        // counts as unregistered.
        const bool registered =
            entry.list == BookList::Abbr
                ? entry.index < book.abbr.size() && book.abbr[entry.index].registered == 1
                : entry.index < book.dials.size() && book.dials[entry.index].registered == 1;
        if (!registered)
            continue;
        (entry.list == BookList::Abbr ? abbr : dials).push_back(int(entry.index));
        deleted.push_back(entry);
    }
    // The deletes add what their repair changes to what the add's repair changed.
    DeleteAbbrEntries(book, abbr, repair);
    DeleteDialEntrySet(book, dials, repair);
    UpdateClasses();
}

std::vector<RowMatch> ImportSession::Match(std::span<const ImportRow> rows) const {
    return MatchRows(book, rows, rules, target);
}

ChosenRows SplitChoices(std::span<const ImportRow> rows, std::span<const RowMatch> matches,
                        std::span<const RowChoice> choices) {
    ChosenRows chosen;
    for (size_t r = 0; r < rows.size() && r < choices.size() && r < matches.size(); ++r) {
        // This test has to come first, as the update branch below dereferences the matched entry.
        if (!ChoiceAllowed(rows[r], matches[r], choices[r]))
            continue;
        if (choices[r] == RowChoice::Add)
            chosen.toAdd.push_back(r);
        else if (choices[r] == RowChoice::Update)
            chosen.updates.push_back({*matches[r].entry, r});
    }
    return chosen;
}

std::optional<size_t> ImportSession::AddChosen(std::span<const ImportRow> rows,
                                               std::span<const RowMatch> matches,
                                               std::span<const RowChoice> choices, size_t start) {
    const auto [toAdd, updates] = SplitChoices(rows, matches, choices);
    const std::vector<size_t> free = FreeEntries(book, target);
    size_t first = 0;
    // This gives a position in the free list, not an entry number: with free entries 2, 5 and 9
    // and a start of 5, first becomes 1. It relies on the free list being in ascending order.
    while (first < free.size() && free[first] < start)
        ++first;
    // Without a free entry the updates are still made; only when there is nothing else to do
    // is the add refused as a whole.
    if (!toAdd.empty() && first == free.size() && RefusedWithoutRoom(rows, updates, false))
        return std::nullopt;
    std::vector<ImportPair> pairs;
    // Four rows to add and two free entries from first on give two pairs, and the call returns 2.
    for (size_t k = 0; k < toAdd.size() && first + k < free.size(); ++k)
        pairs.push_back({target, free[first + k], toAdd[k]});
    Add(rows, pairs, updates);
    return toAdd.size() - pairs.size();
}

std::optional<size_t> ImportSession::AddFrom(std::span<const ImportRow> rows, size_t start) {
    const std::vector<size_t> addable = AddableRows(rows);
    const std::vector<size_t> free = FreeEntries(book, target);
    size_t first = 0;
    while (first < free.size() && free[first] < start)
        ++first;
    if (first == free.size())
        return std::nullopt;
    // The pairing takes and returns positions in the free list, hence the lookup through free
    // below.
    const size_t selected[] = {first};
    const std::vector<size_t> positions =
        PairedEntryPositions(addable.size(), selected, free.size());
    std::vector<ImportPair> pairs;
    for (size_t k = 0; k < positions.size(); ++k)
        pairs.push_back({target, free[positions[k]], addable[k]});
    Add(rows, pairs);
    return addable.size() - positions.size();
}

// Both lists are recomputed whatever the target is, since Add and DeleteEntries can change either.
void ImportSession::UpdateClasses() {
    UpdateImportedClasses(book, image, ImportTarget::Abbreviated);
    UpdateImportedClasses(book, image, ImportTarget::Dial);
}

} // namespace dialmap
