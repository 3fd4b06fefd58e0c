/*
 * Decides what the dial list shows for each entry (columns, row texts, icon, dialog) and carries
 * out its copy, delete and first-free operations on the book. Row texts are pushed in the order of
 * the columns, and the kind text of a program dial may depend on other entries of the same book.
 * The group-and-program limit is counted from the class array, not from the records, so whatever
 * changes an entry has to keep its class in step.
 */
#include "core/book/DialList.h"

#include "core/rules/SearchChar.h"
#include "core/rules/ShownSecret.h"
#include "core/strings/StringLibrary.h"

#include <algorithm>

namespace dialmap {

// The order must stay the one in which DialRowTexts pushes its texts; a column added or moved here
// has to be added or moved there too.
std::vector<ListColumn> DialListColumns(bool japaneseInterface, bool searchCharMode) {
    using enum StrId;
    if (!japaneseInterface)
        return {{stNo, 5},   {stDestName, 13}, {stFunc, 8},   {stFaxno, 15},  {stSpeed, 5},
                {stMode, 5}, {stEncKey, 0},    {stEncBox, 0}, {stSubAdrs, 0}, {stSubPass, 0}};
    return {{stNo, 5},
            {stDestName, 13},
            searchCharMode ? ListColumn{stShChara, 6} : ListColumn{stTag, 4},
            {stFunc, 8},
            {stFaxno, 15},
            {stSpeed, 6},
            {stMode, 6},
            {stEncKey, 0},
            {stEncBox, 0},
            {stSubAdrs, 0},
            {stSubPass, 0}};
}

// Every path after the chain test returns, so the first token that is not a chain decides alone. A
// chain followed by abbreviated entry 12 with dial mode 1 gives 1, whatever stands behind it.
int32_t ProgramTransmissionMode(const DialWorkRecord& record, const DialBook& book) {
    std::vector<std::string_view> tokens;
    SplitTokenViews(record.number, tokens);
    const TokenNumbering numbering = book.numbering();
    for (const std::string_view token : tokens) {
        if (IsChainToken(token))
            continue;
        // References outside the book decode as no entry and give 0.
        const TokenReference ref = ReferenceOf(token, numbering);
        if (ref.kind == TokenKind::Abbr && ref.index < book.abbr.size())
            return book.abbr[ref.index].dialMode;
        if (ref.kind == TokenKind::Dial && ref.index < book.dials.size())
            return book.dials[ref.index].dialMode;
        if (IsTypedSubToken(token))
            return 2;
        return 0;
    }
    // Reached with an empty list or one made of chains only.
    return 0;
}

// A kind outside the table gives an empty text instead of a row lookup. The first program type
// with mode 0 falls through to its ordinary table text.
std::string DialKindText(const DialWorkRecord& record, const DialBook& book) {
    const int32_t kind = record.kind;
    if (kind < 0 || kind >= TableRowCount(TableId::q_1tchfunc_2))
        return {};
    if (kind == kWorkProgramFirst) {
        const int32_t mode = ProgramTransmissionMode(record, book);
        if (mode == 1)
            return "[" + Str(StrId::qq_kanri_cipher_tx) + "]";
        if (mode == 2)
            return "[" + Str(StrId::qq_kanri_fcd_tx) + "]";
    }
    return TableRow(TableId::q_1tchfunc_2, kind);
}

// A one-touch or text entry fills all ten columns, or eleven with the search character. Chain rows
// stop after the digits and group and program rows after the kind, so a caller must not index a
// row by column number without checking its length.
std::vector<std::string> DialRowTexts(const DialWorkRecord& r, const DialBook& book,
                                      const SearchCharStyle& style) {
    std::vector<std::string> row;
    row.reserve(11);
    row.push_back(EntryNumberText(r.index + 1));
    row.push_back(r.name);
    if (book.japaneseInterface)
        row.push_back(SearchCharLabel(r.searchChar, style.searchCharMode, style.tagMode,
                                      book.japaneseInterface));
    row.push_back(DialKindText(r, book));
    if (r.kind == kWorkOneTouch || r.kind == kWorkText) {
        row.push_back(r.number);
        row.push_back(TableRow(TableId::SpeedStr, r.speed));
        row.push_back(TableRow(TableId::DialModeShown, r.dialMode));
        row.push_back(r.encKeyNo);
        row.push_back(r.encBoxNo);
        row.push_back(r.subAddress);
        row.push_back(ShownSecret(r.subPassword));
    } else if (r.kind == kWorkChain) {
        row.push_back(r.number);
    }
    return row;
}

bool ShowsGroupIcon(const DialWorkRecord& record) {
    return record.kind >= kWorkGroup && record.kind <= kWorkProgramLast;
}

DialDialog DialogForKind(int32_t kind) {
    switch (kind) {
    case kWorkOneTouch:
        return DialDialog::OneTouch;
    case kWorkChain:
        return DialDialog::Chain;
    case kWorkGroup:
        return DialDialog::Group;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
        return DialDialog::Program;
    default: // the text kind and program type 6 open nothing
        return DialDialog::None;
    }
}

// Kinds 2 and 10 already fail because they have no dialog; 0, 1, 3, 4, 5, 8 and 11 remain
// editable.
bool EditsInDialog(int32_t kind) {
    return DialogForKind(kind) != DialDialog::None && kind != 6 && kind != 7 && kind != 9;
}

bool IsCompositeKind(int32_t kind) {
    return kind >= kWorkGroup && kind <= kWorkProgramLast;
}

// The range takes in classes 8 and 9, so a group counts whatever encryption class its members gave
// it.
size_t CompositeCount(const DialBook& book) {
    return size_t(std::count_if(book.classes.begin(), book.classes.end(),
                                [](uint32_t c) { return c >= kClassGroup && c <= kClassProgram; }));
}

// The clamp matters because a negative limit cast to size_t would become huge and never be
// reached. With a limit of 10, nine entries still leave room for one and ten do not.
bool CompositeLimitReached(const DialBook& book) {
    return CompositeCount(book) >= size_t(std::max(0, book.limits.compositeCount));
}

// Every check comes before the first write, so a refused copy leaves the book unchanged.
bool CopyDialEntry(DialBook& book, int source, int target) {
    const size_t n = book.dials.size();
    if (source < 0 || target < 0 || size_t(source) >= n || size_t(target) >= n || source == target)
        return false;
    const DialWorkRecord& from = book.dials[size_t(source)];
    if (from.registered != 1 || from.carried || book.dials[size_t(target)].registered == 1)
        return false;
    if (IsCompositeKind(from.kind) && CompositeLimitReached(book))
        return false;
    // The index is the one field that differs from the source. The stored image bytes come along,
    // so the fields that are not edited here follow the copy.
    DialWorkRecord copy = from;
    copy.index = target;
    book.dials[size_t(target)] = std::move(copy);
    // Without the class the copy of a group or program dial would be missing from CompositeCount.
    book.setDialClass(size_t(target), book.dialClass(size_t(source)));
    return true;
}

// The requested indexes are noted before the delete, while the registered flags still tell which
// of them were in use; a repeated index is noted once.
std::vector<size_t> DeleteDialEntries(DialBook& book, std::span<const int> indexes,
                                      RepairResult& result) {
    std::vector<size_t> freed;
    for (const int d : indexes)
        if (d >= 0 && size_t(d) < book.dials.size() && book.dials[size_t(d)].registered == 1 &&
            std::find(freed.begin(), freed.end(), size_t(d)) == freed.end())
            freed.push_back(size_t(d));
    // RESULT may already hold freed dials from earlier calls, so only those appended after this
    // point belong to this delete.
    const size_t before = result.freedDials.size();
    DeleteDialEntrySet(book, indexes, result);
    freed.insert(freed.end(), result.freedDials.begin() + std::ptrdiff_t(before),
                 result.freedDials.end());
    return freed;
}

// A carried entry is registered too, so its number is never offered as free.
int LowestFreeDial(const DialBook& book) {
    for (size_t d = 0; d < book.dials.size(); ++d)
        if (book.dials[d].registered != 1)
            return int(d);
    return -1;
}

} // namespace dialmap
