#pragma once

#include "core/book/BookCheck.h"
#include "core/book/DialBook.h"
#include "core/format/ImportPlacement.h"
#include "core/format/ImportRow.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Imported rows held against the book they go into: which are new, which the book already
// holds, which differ from an entry, and which repeat an earlier row; then what an import does
// with each row and why the rows it leaves out were left out. Shared by the import dialogs and
// the command line.
namespace dialmap {

enum class MatchKind {
    New,      // no entry has the row's fax number or name
    Same,     // an entry has the same fax number and name
    Differs,  // an entry has the same fax number and another name, or the reverse
    Repeated, // an earlier row of the file has the same fax number
};
// "new", "same", "differs", "repeated": stable names for scripts.
std::string_view MatchKindName(MatchKind kind);

struct RowMatch {
    MatchKind kind = MatchKind::New;
    // Same and differs: the entry matched. Among several, the target list's entries come first
    // and the lower number wins; OTHERS holds the rest.
    std::optional<EntryRef> entry;
    std::vector<EntryRef> others;
    size_t earlierRow = 0; // repeated: the first row (index) with the number
    bool operator==(const RowMatch&) const = default;
};

// Matches ROWS, in file order, against the addresses of BOOK (registered abbreviated dials and
// one-touch dials). Fax numbers compare by DialledDigits, names by FoldedName in the rules' code
// page, a row's name cut to the device's length first (CutName) as an entry holds it; a row
// without a fax number matches by its name only.
std::vector<RowMatch> MatchRows(const DialBook& book, std::span<const ImportRow> rows,
                                const ImportRules& rules, ImportTarget target);

// The addresses of the target list (registered abbreviated dials, or one-touch dials) that no
// row matched, in number order: what a source meant to hold the whole list no longer holds. An
// entry that a row matches among several (RowMatch::others) is held.
std::vector<EntryRef> MissingEntries(const DialBook& book, std::span<const RowMatch> matches,
                                     ImportTarget target);

struct MatchCounts {
    size_t fresh = 0, same = 0, differs = 0, repeated = 0;
    size_t cannotAdd = 0; // with the rows: new rows that cannot be added ("!" or no fax number)
};
MatchCounts CountMatches(std::span<const RowMatch> matches);
// The same, a new row that cannot be added counted under cannotAdd instead of fresh.
MatchCounts CountMatches(std::span<const RowMatch> matches, std::span<const ImportRow> rows);

// What an import does with a row.
enum class RowChoice { Add, Update, Skip };

// The choice a row starts with: new rows are added, differing ones update their entry, the
// rest are skipped; a row that cannot be added ("!") is skipped whatever its match.
RowChoice DefaultChoice(const ImportRow& row, const RowMatch& match);
// Whether CHOICE can be taken for the row: nothing for a row marked "!", no update without a
// matched entry, no add for a row without a fax number.
bool ChoiceAllowed(const ImportRow& row, const RowMatch& match, RowChoice choice);

// Writes into ENTRY the fields that ROW carries and that differ from the entry: the name (cut
// to the device's length), the fax number, and the speed, dial mode with its details and
// search character when the row has them from its source (not as the reader's defaults:
// ImportRow::speedByDefault, modeByDefault). Every other field, and the entry's number, stay,
// so member lists that name the entry still name it. Answers whether anything changed; an
// entry that holds no address is left alone.
bool UpdateEntry(DialBook& book, EntryRef entry, const ImportRow& row, const ImportedEntry& values,
                 const ImportRules& rules);

// What an import did with each row.
enum class RowOutcome { Left, Added, Updated, Unchanged };

// Why a row was not placed.
struct SkipReason {
    enum Kind {
        Problem,       // a field the device cannot take (PROBLEM says which)
        Invalid,       // marked "!" for what the file's encoding lost
        AlreadyInBook, // the book holds it (skipped, or an update found nothing to change)
        Repeated,      // an earlier row has its fax number
        Chosen,        // the user chose to skip it
        NoFreeEntry,   // to be added, but no free entry took it
    } kind = Chosen;
    RowProblem problem = RowProblem::FaxMissing;
    bool operator==(const SkipReason&) const = default;
};
struct SkipCount {
    SkipReason reason;
    size_t rows = 0;
};
// The rows left out, counted by reason in the order the reasons first occur: a row marked "!"
// or without a fax number under its first problem, a skipped row under its match, an add that
// was not placed under NoFreeEntry.
std::vector<SkipCount> SkippedRows(std::span<const ImportRow> rows,
                                   std::span<const RowMatch> matches,
                                   std::span<const RowChoice> choices,
                                   std::span<const RowOutcome> outcomes, const ImportRules& rules);

} // namespace dialmap
