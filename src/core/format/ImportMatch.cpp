/*
 * Compares imported rows with a dial book and decides what becomes of each. MatchRows indexes the
 * book's addresses by dialled digits and by folded name, then gives each row one RowMatch at the
 * row's own index. The later steps read these results: DefaultChoice and ChoiceAllowed settle the
 * action, UpdateEntry writes a row into its matched entry, and MissingEntries and SkippedRows
 * report what was left over on either side. Matches refer to entries by list and index, so they
 * hold only while the book's lists keep their order.
 */
#include "core/format/ImportMatch.h"

#include "core/book/AddressKeys.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace dialmap {

// The kind's value is the index into the table, so the names must stay in the order of the
// MatchKind enumerators.
std::string_view MatchKindName(MatchKind kind) {
    static constexpr std::array<std::string_view, 4> kNames{"new", "same", "differs", "repeated"};
    return kNames[size_t(kind)];
}

namespace {

// The entries of the dial list that hold an address: registered one-touch dials of their own.
bool IsAddressDial(const DialWorkRecord& r) {
    // Matching, MissingEntries and UpdateEntry share this test, so a dial that is never offered as
    // a match is also never reported missing or written to.
    return r.registered == 1 && !r.carried && r.kind == kWorkOneTouch;
}

// The folded name of a row as its entry holds it: cut to the device's length, as the placement
// stores it, so a long name matches the entry it was added as.
std::string RowNameKey(const ImportRow& row, const ImportRules& rules) {
    // The cut comes before the folding because the limit counts the bytes of the name as stored.
    // With nameBytes 20, a 25-byte name is compared by its first 20 bytes, or 19 when the cut
    // would split a double-byte character.
    return FoldedName(CutName(row.name, rules.nameBytes, rules.japanese), rules.codePage);
}

// The addresses of a book, the target list first, each list in number order.
struct BookAddresses {
    // A position in this vector is the rank of an entry: the lower one wins when several match.
    std::vector<EntryRef> entries;
    std::unordered_map<std::string, std::vector<size_t>> byDigits; // positions in ENTRIES
    std::unordered_map<std::string, std::vector<size_t>> byName;

    // Positions are handed out in rising order, so each vector in the two maps is sorted without a
    // sort; the binary search in MatchRows depends on that. An entry with an empty key stays in
    // the list but cannot be found by that key.
    void Add(EntryRef entry, const std::string& fax, const std::string& name, int codePage) {
        const size_t position = entries.size();
        entries.push_back(entry);
        if (std::string digits = DialledDigits(fax); !digits.empty())
            byDigits[std::move(digits)].push_back(position);
        if (std::string folded = FoldedName(name, codePage); !folded.empty())
            byName[std::move(folded)].push_back(position);
    }

    // The index stored is the record's place in the book's list, not its rank among the registered
    // ones, so it can be used on the book directly.
    void AddList(const DialBook& book, ImportTarget list, int codePage) {
        if (list == ImportTarget::Abbreviated) {
            for (size_t k = 0; k < book.abbr.size(); ++k)
                if (book.abbr[k].registered == 1)
                    Add({BookList::Abbr, k}, book.abbr[k].faxNumber, book.abbr[k].name, codePage);
            return;
        }
        for (size_t d = 0; d < book.dials.size(); ++d)
            if (const DialWorkRecord& r = book.dials[d]; IsAddressDial(r))
                Add({BookList::Dial, d}, r.number, r.name, codePage);
    }

    // An empty key finds nothing, so rows without a number or a name are not tied to each other's
    // blanks. A result that is not null holds at least one position, because a key is created only
    // together with its first position. The pointer leads into the map, which must not change
    // while it is used.
    const std::vector<size_t>* Find(const std::unordered_map<std::string, std::vector<size_t>>& map,
                                    const std::string& key) const {
        if (key.empty())
            return nullptr;
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
};

// POSITIONS must not be empty, since the first one is read unchecked. Positions 2, 5 and 7 give
// entry 2 as the match and entries 5 and 7 as the others.
void SetEntries(RowMatch& match, MatchKind kind, const BookAddresses& book,
                std::span<const size_t> positions) {
    match.kind = kind;
    match.entry = book.entries[positions.front()];
    for (size_t i = 1; i < positions.size(); ++i)
        match.others.push_back(book.entries[positions[i]]);
}

} // namespace

std::vector<RowMatch> MatchRows(const DialBook& book, std::span<const ImportRow> rows,
                                const ImportRules& rules, ImportTarget target) {
    BookAddresses addresses;
    // The target list goes in first and so gets the lower positions, which makes its entries win
    // over those of the other list.
    addresses.AddList(book, target, rules.codePage);
    addresses.AddList(book,
                      target == ImportTarget::Dial ? ImportTarget::Abbreviated : ImportTarget::Dial,
                      rules.codePage);

    // Rows that nothing below touches keep the default, MatchKind::New without an entry.
    std::vector<RowMatch> matches(rows.size());
    std::unordered_map<std::string, size_t> firstRowWith;
    firstRowWith.reserve(rows.size());
    std::vector<size_t> both;
    for (size_t r = 0; r < rows.size(); ++r) {
        RowMatch& match = matches[r];
        std::string digits = DialledDigits(rows[r].faxNumber);
        if (!digits.empty()) {
            // An existing key keeps its first row: if rows 0, 3 and 5 share a number, rows 3 and 5
            // both get earlierRow 0. Names play no part here. A repeated row leaves the loop
            // without an entry, so ChoiceAllowed refuses an update for it.
            const auto [it, first] = firstRowWith.try_emplace(digits, r);
            if (!first) {
                match.kind = MatchKind::Repeated;
                match.earlierRow = it->second;
                continue;
            }
        }
        const std::vector<size_t>* sameDigits = addresses.Find(addresses.byDigits, digits);
        const std::vector<size_t>* sameName =
            addresses.Find(addresses.byName, RowNameKey(rows[r], rules));
        // Positions are in the order of the entries, so the first found is the one that wins.
        both.clear();
        // Same needs one entry that has both the number and the name, not two entries with one
        // each. With the number at positions 1 and 4 and the name at 0, 4 and 6, only 4 remains.
        // Walking the number's positions in order keeps the result in order too.
        if (sameName && sameDigits) {
            for (const size_t p : *sameDigits)
                if (std::binary_search(sameName->begin(), sameName->end(), p))
                    both.push_back(p);
        } else if (sameName && digits.empty()) {
            // Without a number the name is all there is to compare.
            both = *sameName;
        }
        // The order ranks the evidence: a full match first, then the number, then the name. A row
        // whose number belongs to one entry and whose name belongs to another therefore differs
        // from the entry with the number.
        if (!both.empty())
            SetEntries(match, MatchKind::Same, addresses, both);
        else if (sameDigits)
            SetEntries(match, MatchKind::Differs, addresses, *sameDigits);
        else if (sameName)
            SetEntries(match, MatchKind::Differs, addresses, *sameName);
    }
    return matches;
}

std::vector<EntryRef> MissingEntries(const DialBook& book, std::span<const RowMatch> matches,
                                     ImportTarget target) {
    const bool abbr = target == ImportTarget::Abbreviated;
    const BookList list = abbr ? BookList::Abbr : BookList::Dial;
    // One flag for each record of the target list, free ones included, so that an entry's index
    // can address it directly.
    std::vector<uint8_t> held(abbr ? book.abbr.size() : book.dials.size(), 0);
    const auto hold = [&](const EntryRef& entry) {
        // Matches can name entries of the other list, whose indexes would mark the wrong records
        // here. The bound covers matches made when the list was longer.
        if (entry.list == list && entry.index < held.size())
            held[entry.index] = 1;
    };
    for (const RowMatch& match : matches) {
        if (match.entry)
            hold(*match.entry);
        for (const EntryRef& other : match.others)
            hold(other);
    }
    std::vector<EntryRef> missing;
    for (size_t i = 0; i < held.size(); ++i) {
        if (held[i])
            continue;
        // Free records, and dials that hold no address, were never candidates for a match, so they
        // do not count as missing.
        if (abbr ? book.abbr[i].registered == 1 : IsAddressDial(book.dials[i]))
            missing.push_back({list, i});
    }
    return missing;
}

MatchCounts CountMatches(std::span<const RowMatch> matches) {
    MatchCounts counts;
    for (const RowMatch& match : matches) {
        switch (match.kind) {
        case MatchKind::New:
            ++counts.fresh;
            break;
        case MatchKind::Same:
            ++counts.same;
            break;
        case MatchKind::Differs:
            ++counts.differs;
            break;
        case MatchKind::Repeated:
            ++counts.repeated;
            break;
        }
    }
    return counts;
}

// Moves rows from fresh to cannotAdd, so the total stays the same. The subtraction cannot pass
// zero, because the first pass counted each of these new rows under fresh.
MatchCounts CountMatches(std::span<const RowMatch> matches, std::span<const ImportRow> rows) {
    MatchCounts counts = CountMatches(matches);
    for (size_t r = 0; r < matches.size() && r < rows.size(); ++r)
        if (matches[r].kind == MatchKind::New &&
            !ChoiceAllowed(rows[r], matches[r], RowChoice::Add)) {
            --counts.fresh;
            ++counts.cannotAdd;
        }
    return counts;
}

// The result always passes ChoiceAllowed for matches made by MatchRows: Add is given only with a
// fax number, and a differing row has an entry to update.
RowChoice DefaultChoice(const ImportRow& row, const RowMatch& match) {
    if (!IsUsable(row))
        return RowChoice::Skip;
    switch (match.kind) {
    case MatchKind::New:
        return row.faxNumber.empty() ? RowChoice::Skip : RowChoice::Add;
    case MatchKind::Differs:
        return RowChoice::Update;
    case MatchKind::Same:
    case MatchKind::Repeated:
        break;
    }
    return RowChoice::Skip;
}

// Add does not look at the match, so a row that is the same or repeated starts as skipped but can
// still be added on request. The last return answers for a value outside the enumeration.
bool ChoiceAllowed(const ImportRow& row, const RowMatch& match, RowChoice choice) {
    switch (choice) {
    case RowChoice::Skip:
        return true;
    case RowChoice::Add:
        return IsUsable(row) && !row.faxNumber.empty();
    case RowChoice::Update:
        return IsUsable(row) && match.entry.has_value();
    }
    return false;
}

namespace {

// The fields an entry of either list shares with an import row.
struct AddressFields {
    // References into a record, so that one function can update both record types although they
    // name the number differently. The initialisers in UpdateEntry go by position, and neighbours
    // of the same type would swap without a compile error, so both lists must follow this order.
    std::string& name;
    std::string& fax;
    int32_t& speed;
    int32_t& searchChar;
    int32_t& dialMode;
    std::string& encKeyNo;
    std::string& encBoxNo;
    std::string& subAddress;
    std::string& subPassword;
};

// Both arguments must have the same type, which is why the callers cast the unsigned imported
// values to int32_t.
template <typename T> bool Assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

// ROW decides whether a field is touched, VALUES supplies what is written; an empty cell leaves
// the entry's field alone. The results are joined with |=, which does not short-circuit, so a
// change in one field does not stop the later ones from being written.
bool UpdateFields(AddressFields f, const ImportRow& row, const ImportedEntry& values,
                  const ImportRules& rules) {
    bool changed = false;
    // Name and number count as different only where the match tells them apart, so a name
    // that differs in case or width, or a number written with other separators, stays as
    // the book has it.
    if (!row.name.empty() && RowNameKey(row, rules) != FoldedName(f.name, rules.codePage))
        changed |= Assign(f.name, values.name);
    if (const std::string digits = DialledDigits(row.faxNumber);
        !digits.empty() && digits != DialledDigits(f.fax))
        changed |= Assign(f.fax, values.faxNumber);
    if (!row.speed.empty() && !row.speedByDefault)
        changed |= Assign(f.speed, int32_t(values.speed));
    // The search character is written only under Japanese rules; ScoreTag ignores the tag under
    // others too.
    if (rules.japanese && !row.tag.empty())
        changed |= Assign(f.searchChar, int32_t(values.searchChar));
    // Only the details of the mode being set are written. An entry switched from encryption to
    // normal gets the new mode and keeps its old key and box numbers.
    if (!row.mode.empty() && !row.modeByDefault) {
        changed |= Assign(f.dialMode, int32_t(values.dialMode));
        if (values.dialMode == uint32_t(ImportMode::Encryption)) {
            changed |= Assign(f.encKeyNo, values.encKey);
            changed |= Assign(f.encBoxNo, values.encBox);
        } else if (values.dialMode == uint32_t(ImportMode::Subaddress)) {
            changed |= Assign(f.subAddress, values.subAddress);
            changed |= Assign(f.subPassword, values.subPassword);
        }
    }
    return changed;
}

} // namespace

// The entry is checked again because the book may have changed since the match. False means either
// that the entry cannot take an address or that the row brought nothing new.
bool UpdateEntry(DialBook& book, EntryRef entry, const ImportRow& row, const ImportedEntry& values,
                 const ImportRules& rules) {
    if (entry.list == BookList::Abbr) {
        if (entry.index >= book.abbr.size() || book.abbr[entry.index].registered != 1)
            return false;
        AbbrWorkRecord& r = book.abbr[entry.index];
        return UpdateFields({r.name, r.faxNumber, r.speed, r.searchChar, r.dialMode, r.encKeyNo,
                             r.encBoxNo, r.subAddress, r.subPassword},
                            row, values, rules);
    }
    if (entry.list != BookList::Dial || entry.index >= book.dials.size())
        return false;
    DialWorkRecord& r = book.dials[entry.index];
    if (!IsAddressDial(r))
        return false;
    return UpdateFields({r.name, r.number, r.speed, r.searchChar, r.dialMode, r.encKeyNo,
                         r.encBoxNo, r.subAddress, r.subPassword},
                        row, values, rules);
}

namespace {

// The first test that fits gives the reason, so the order matters. A usable row without a number
// that was skipped counts as FaxMissing even when its name matched an entry.
SkipReason ReasonOf(const ImportRow& row, const RowMatch& match, RowChoice choice,
                    RowOutcome outcome, const ImportRules& rules) {
    if (outcome == RowOutcome::Unchanged)
        return {SkipReason::AlreadyInBook};
    if (!IsUsable(row)) {
        // A row can be marked unusable although its fields now pass the checks; with no problem to
        // name, it counts as Invalid.
        const std::vector<RowProblem> problems = RowProblems(row, rules);
        return problems.empty() ? SkipReason{SkipReason::Invalid}
                                : SkipReason{SkipReason::Problem, problems.front()};
    }
    if (row.faxNumber.empty() && choice != RowChoice::Update)
        return {SkipReason::Problem, RowProblem::FaxMissing};
    // Rows that were added never get here, so an Add at this point is one that found no entry.
    if (choice == RowChoice::Add)
        return {SkipReason::NoFreeEntry};
    if (choice == RowChoice::Skip && match.kind == MatchKind::Same)
        return {SkipReason::AlreadyInBook};
    if (choice == RowChoice::Skip && match.kind == MatchKind::Repeated)
        return {SkipReason::Repeated};
    return {SkipReason::Chosen};
}

} // namespace

std::vector<SkipCount> SkippedRows(std::span<const ImportRow> rows,
                                   std::span<const RowMatch> matches,
                                   std::span<const RowChoice> choices,
                                   std::span<const RowOutcome> outcomes, const ImportRules& rules) {
    std::vector<SkipCount> counts;
    for (size_t r = 0; r < rows.size(); ++r) {
        // The spans may be shorter than ROWS. A row beyond their end counts as left, unmatched and
        // skipped.
        const RowOutcome outcome = r < outcomes.size() ? outcomes[r] : RowOutcome::Left;
        if (outcome == RowOutcome::Added || outcome == RowOutcome::Updated)
            continue;
        const RowMatch match = r < matches.size() ? matches[r] : RowMatch{};
        const RowChoice choice = r < choices.size() ? choices[r] : RowChoice::Skip;
        const SkipReason reason = ReasonOf(rows[r], match, choice, outcome, rules);
        // A linear search keeps the reasons in order of first occurrence. The problem is part of
        // the comparison, so an overlong number and a bad speed are counted apart; Repeated,
        // Chosen, Repeated gives Repeated 2, then Chosen 1.
        const auto it = std::find_if(counts.begin(), counts.end(),
                                     [&](const SkipCount& c) { return c.reason == reason; });
        if (it == counts.end())
            counts.push_back({reason, 1});
        else
            ++it->rows;
    }
    return counts;
}

} // namespace dialmap
