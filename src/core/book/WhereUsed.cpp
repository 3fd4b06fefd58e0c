/*
 * Finds the member lists that refer to an entry by scanning the book anew on each call; no index
 * is kept. WhereUsed walks the dials that hold a member list, then the registered relay boxes, and
 * hands each list text to UseIn, which compares its decoded tokens with the entry. ListsRepairedBy
 * runs that search for each entry and merges the users.
 */
#include "core/book/WhereUsed.h"

#include "core/book/DialBook.h"

#include <algorithm>

namespace dialmap {

namespace {

// The bounds test comes before the record is read, so an index past the end counts as free. A
// relay box is not an entry that lists can refer to.
bool Registered(const DialBook& book, EntryRef entry) {
    if (entry.list == BookList::Abbr)
        return entry.index < book.abbr.size() && book.abbr[entry.index].registered == 1;
    if (entry.list == BookList::Dial)
        return entry.index < book.dials.size() && book.dials[entry.index].registered == 1;
    return false;
}

// How the list TEXT refers to ENTRY: the first matching kind (a plain reference before a
// chain), or nothing.
std::optional<UseKind> UseIn(std::string_view text, EntryRef entry, const TokenNumbering& numbering,
                             UseKind plain, std::vector<std::string_view>& tokens) {
    SplitTokenViews(text, tokens);
    // A chain hit is only remembered, because a plain reference later in the list wins: a chain
    // through dial 5 followed by dial 5 itself answers PLAIN.
    bool chain = false;
    for (std::string_view token : tokens) {
        const TokenReference ref = ReferenceOf(token, numbering);
        if (ref.index != entry.index)
            continue;
        // Abbreviated number 5 and dial index 5 have equal indexes, so the kind must match as
        // well.
        if ((ref.kind == TokenKind::Abbr && entry.list == BookList::Abbr) ||
            (ref.kind == TokenKind::Dial && entry.list == BookList::Dial))
            return plain;
        if (ref.kind == TokenKind::Chain && entry.list == BookList::Dial)
            chain = true;
    }
    return chain ? std::optional<UseKind>(UseKind::ChainPrefix) : std::nullopt;
}

} // namespace

std::vector<EntryUse> WhereUsed(const DialBook& book, EntryRef entry) {
    std::vector<EntryUse> uses;
    if (!Registered(book, entry))
        return uses;
    const TokenNumbering numbering = book.numbering();
    std::vector<std::string_view> tokens;
    for (size_t d = 0; d < book.dials.size(); ++d) {
        const DialWorkRecord& r = book.dials[d];
        if (!r.holdsMemberList())
            continue;
        const UseKind plain = r.isProgram() ? UseKind::Program : UseKind::Group;
        if (const auto use = UseIn(r.number, entry, numbering, plain, tokens))
            uses.push_back({{BookList::Dial, d}, *use});
    }
    for (size_t b = 0; b < book.relayBoxes.size(); ++b) {
        const RelayBoxWorkRecord& r = book.relayBoxes[b];
        if (r.registered != 1)
            continue;
        const EntryRef box{BookList::RelayBox, b};
        if (const auto use = UseIn(r.destinations, entry, numbering, UseKind::RelayBox, tokens))
            uses.push_back({box, *use});
        if (const auto use = UseIn(r.reportList, entry, numbering, UseKind::RelayReport, tokens))
            uses.push_back({box, *use == UseKind::ChainPrefix ? *use : UseKind::RelayReport});
    }
    return uses;
}

std::vector<EntryRef> EntriesOf(BookList list, const std::vector<int>& indexes) {
    std::vector<EntryRef> entries;
    // Negative indexes are dropped before the cast, which would turn -1 into a huge size_t.
    for (const int index : indexes)
        if (index >= 0)
            entries.push_back({list, size_t(index)});
    return entries;
}

std::vector<EntryRef> ListsRepairedBy(const DialBook& book, const std::vector<EntryRef>& entries) {
    std::vector<EntryRef> lists;
    // A relay box that uses an entry in both of its lists gives two uses but is added once.
    for (const EntryRef& entry : entries)
        for (const EntryUse& use : WhereUsed(book, entry))
            if (std::ranges::find(lists, use.user) == lists.end())
                lists.push_back(use.user);
    return lists;
}

} // namespace dialmap
