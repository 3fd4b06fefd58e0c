/*
 * Turns a loaded book into rows of text, one table per list. PrintedBook walks the abbreviated
 * dials and then the dials, skips what is not registered and fills five columns a row, with
 * ModeText giving the mode and Destinations spelling out member lists.
 */
#include "core/book/BookPrint.h"

#include "core/book/AbbrList.h"
#include "core/book/DestinationRows.h"
#include "core/book/DialBook.h"
#include "core/book/DialList.h"
#include "core/strings/StringLibrary.h"

namespace dialmap {

namespace {

// A mode outside 0 to 2 gives an empty cell instead of a table lookup.
std::string ModeText(int32_t mode, bool japanese) {
    if (mode < 0 || mode > 2)
        return {};
    return TableRow(TableId::DialModeShown, mode, japanese ? kLanguageJapanese : kLanguageEnglish);
}

// "0004 NAME, 0312345678, ..." for each destination of a member list.
std::string Destinations(const std::string& members, const DialBook& book) {
    DestinationList list;
    SplitMemberList(members, list);
    std::string text;
    for (const DestinationRowTexts& row : FillDestinationList(list, book)) {
        // Empty columns are skipped together with their space: 0004 without a name gives "0004
        // 0312345678". A row with all three empty is dropped, so no stray comma appears.
        std::string one = row[kColNumber];
        for (const size_t column : {size_t(kColName), size_t(kColFaxNumber)})
            if (!row[column].empty())
                one += (one.empty() ? "" : " ") + row[column];
        if (one.empty())
            continue;
        text += (text.empty() ? "" : ", ") + one;
    }
    return text;
}

} // namespace

std::vector<PrintedList> PrintedBook(const DialBook& book) {
    std::vector<PrintedList> lists;
    const bool japanese = book.japaneseInterface;
    // The reference into LISTS stays inside this block, since the next emplace_back may reallocate
    // the vector.
    if (!book.abbr.empty()) {
        PrintedList& abbr = lists.emplace_back();
        abbr.kind = PrintedListKind::Abbr;
        for (size_t k = 0; k < book.abbr.size(); ++k) {
            const AbbrWorkRecord& r = book.abbr[k];
            if (r.registered == 1)
                abbr.rows.push_back({EntryNumberText(int(k)),
                                     r.name,
                                     r.faxNumber,
                                     ModeText(r.dialMode, japanese),
                                     {}});
        }
    }
    PrintedList& dials = lists.emplace_back();
    dials.kind = PrintedListKind::Dial;
    for (size_t d = 0; d < book.dials.size(); ++d) {
        const DialWorkRecord& r = book.dials[d];
        if (r.registered != 1 || r.carried)
            continue;
        // The record's number field holds digits or a member list depending on the kind, so other
        // kinds leave the fax column empty and a member list goes to the last column.
        const bool address = r.kind == kWorkOneTouch || r.kind == kWorkChain;
        dials.rows.push_back(
            {EntryNumberText(int(d) + 1), r.name, address ? r.number : "",
             r.kind == kWorkOneTouch ? ModeText(r.dialMode, japanese) : DialKindText(r, book),
             r.holdsMemberList() ? Destinations(r.number, book) : ""});
    }
    return lists;
}

} // namespace dialmap
