#pragma once

#include "core/book/BookCheck.h"

#include <vector>

// Which member lists refer to an entry: the groups and programs that list it, the chains that
// lead to it through the entry (for a chain dial), and the relay boxes that send to it or
// report to it.
namespace dialmap {

class DialBook;

enum class UseKind {
    Group,       // a group dial lists the entry
    Program,     // a program dial lists it
    ChainPrefix, // a list dials it as a chain before another destination
    RelayBox,    // a relay box passes documents on to it
    RelayReport, // a relay box reports to it
};

struct EntryUse {
    EntryRef user; // the dial entry or relay box whose list refers to the entry
    UseKind kind = UseKind::Group;
    bool operator==(const EntryUse&) const = default;
};

// The lists that refer to ENTRY (an abbreviated or dial entry), in list order, one row per list
// and kind of use. None for a free entry or one outside the book.
std::vector<EntryUse> WhereUsed(const DialBook& book, EntryRef entry);

// The entries of LIST with the indexes given (the list views' selections).
std::vector<EntryRef> EntriesOf(BookList list, const std::vector<int>& indexes);

// The lists a delete of ENTRIES repairs: every group, program dial and relay box that refers to
// one of them, once each, in the order of the entries and their uses.
std::vector<EntryRef> ListsRepairedBy(const DialBook& book, const std::vector<EntryRef>& entries);
// How many they are.
inline size_t ListsToRepair(const DialBook& book, const std::vector<EntryRef>& entries) {
    return ListsRepairedBy(book, entries).size();
}

} // namespace dialmap
