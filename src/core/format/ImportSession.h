#pragma once

#include "core/book/DialBook.h"
#include "core/book/EntryChecks.h"
#include "core/format/ImportMatch.h"
#include "core/format/ImportPlacement.h"
#include "core/format/ImportRow.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace dialmap {

class DeviceImage;

// One row of an add and the free entry it goes into.
struct ImportPair {
    ImportTarget list = ImportTarget::Dial;
    size_t entry = 0; // index in LIST
    size_t row = 0;   // index into the rows
};

// One row written over the entry it matched.
struct ImportUpdate {
    EntryRef entry;
    size_t row = 0; // index into the rows
};

// The rows a set of choices adds and the entries it updates, where the choice is allowed.
struct ChosenRows {
    std::vector<size_t> toAdd; // indexes into the rows, in order
    std::vector<ImportUpdate> updates;
};
ChosenRows SplitChoices(std::span<const ImportRow> rows, std::span<const RowMatch> matches,
                        std::span<const RowChoice> choices);

// What an import places rows into: a dial book (a list's working records with their unapplied
// edits, or a book loaded for the command line), the image it came from (its keys decide the
// classes) and the list the rows go to. The import writes only the book.
//
// The sequence, shared by the import dialogs and the command line: check the rows
// (AddCheckMessage, OverwriteCheckMessage), choose where they go (a start entry, or pairs of rows
// and free entries), then Overwrite, Add or AddFrom write the entries and the destination
// classes of both lists and remember what was written.
struct ImportSession {
    ImportSession(DialBook& book, const DeviceImage& image, ImportTarget target, int tagMode,
                  int codePage);

    DialBook& book;
    const DeviceImage& image;
    ImportTarget target;
    int tagMode = 0;
    ImportRules rules;
    SearchCharSettings search;

    // After a placement: the entries of the target list written, in number order, how many of
    // them were left free for want of a fax number, and what replacing entries repaired in the
    // member lists.
    std::vector<size_t> written;
    size_t freed = 0;
    RepairResult repair;
    // After an add: the entries updated in place (either list), and what became of each row.
    std::vector<EntryRef> updated;
    std::vector<RowOutcome> outcomes;
    // Set by the caller once it knows the choices: the rows left out, by reason.
    std::vector<SkipCount> skipped;
    bool overwrote = false; // the last placement was an overwrite
    // After DeleteEntries: the entries deleted (either list), in the order given.
    std::vector<EntryRef> deleted;

    bool japanese() const { return rules.japanese; }
    // Entries of the target list.
    size_t capacity() const { return TargetCapacity(book, target); }
    // What ROW gives the entry it is written into.
    ImportedEntry EntryOf(const ImportRow& row) const;
    // ROW as the entry dialog edits it, and the row made from the fields the dialog returned
    // (its mark scored anew, as-is or not). A speed or mode the reader filled in for a source
    // that gives none stays marked so while the user leaves it as it was shown.
    DialEntryFields EditFields(const ImportRow& row) const;
    ImportRow EditedRow(const ImportRow& row, const DialEntryFields& edited, bool asIs) const;

    // Overwrite: ROWS (all usable) into the target list from entry START on, as far as it
    // reaches.
    void Overwrite(std::span<const ImportRow> rows, size_t start);
    // Add: ROWS[pair.row] into the free entry pair.entry of pair.list, for every pair (the
    // abbreviated list first, each list in the order of PAIRS); then ROWS[update.row] over the
    // entry it matched, field by field (UpdateEntry), for every update.
    void Add(std::span<const ImportRow> rows, std::span<const ImportPair> pairs,
             std::span<const ImportUpdate> updates = {});
    // Add without a chooser: the addable rows, in order, into the free entries of the target
    // list from entry START on. nullopt (nothing written) when no entry from START on is free;
    // otherwise the number of addable rows that found no entry.
    std::optional<size_t> AddFrom(std::span<const ImportRow> rows, size_t start);
    // The same by choices: the rows chosen for an add into the free entries from START on, the
    // rows chosen for an update over their matched entries. nullopt (nothing written) when rows
    // are to be added, no entry from START on is free and no update changes anything; otherwise the
    // number of rows to add that found no entry (their outcome stays Left).
    std::optional<size_t> AddChosen(std::span<const ImportRow> rows,
                                    std::span<const RowMatch> matches,
                                    std::span<const RowChoice> choices, size_t start);
    // Whether any of UPDATES would change its entry (tried on a copy of the book).
    bool UpdatesChangeAnything(std::span<const ImportRow> rows,
                               std::span<const ImportUpdate> updates) const;
    // Whether an add whose rows to add find no free entry is refused as a whole: nothing else
    // it does (UPDATES, and the deletes when DELETES) changes the book. Otherwise the rest goes
    // ahead and the rows to add are left out.
    bool RefusedWithoutRoom(std::span<const ImportRow> rows, std::span<const ImportUpdate> updates,
                            bool deletes) const {
        return !deletes && !UpdatesChangeAnything(rows, updates);
    }
    // Deletes ENTRIES (registered ones; others are passed over) as the lists' Delete does: the
    // member lists that name them are repaired, and what the repair changed joins REPAIR. Meant
    // after an add, for the entries the source no longer holds (MissingEntries).
    void DeleteEntries(std::span<const EntryRef> entries);
    // The matches of ROWS against the book (MatchRows on the session's rules and target); the
    // choices they start with are DefaultChoice's.
    std::vector<RowMatch> Match(std::span<const ImportRow> rows) const;

    // Recomputes the destination classes of both lists.
    void UpdateClasses();
};

} // namespace dialmap
