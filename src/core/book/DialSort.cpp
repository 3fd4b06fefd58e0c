/*
 * Moves entries of one list to other numbers on a private copy of the book and then makes the
 * member lists follow. TakeOut moves entries with their class and original number into buffer
 * slots, PutBack sets them down at free numbers, and Finish compares origins with present
 * positions to rewrite the tokens. Until Finish succeeds the member lists still use the old
 * numbers, which is what the check for unnameable moves relies on. TakeBackSort copies the result
 * out only while the sort counts as finished, and any later move withdraws that state.
 */
#include "core/book/DialSort.h"

#include "core/book/DialList.h"

#include <algorithm>
#include <optional>

namespace dialmap {

namespace {

// Abbreviated tokens carry the index itself, dial and chain tokens the index plus one: index 11
// becomes abbreviated 11 but dial 12. An empty result means that the reference cannot be written.
std::optional<std::string> TokenFor(TokenKind kind, size_t newIndex, bool hex) {
    switch (kind) {
    case TokenKind::Abbr:
        return AbbrToken(int(newIndex), hex);
    case TokenKind::Dial:
        return DialToken(int(newIndex) + 1, hex);
    case TokenKind::Chain:
        return ChainToken(int(newIndex) + 1, hex);
    default:
        return std::nullopt;
    }
}

// Chain tokens name dial entries as well, so a sort of the dial list has to follow both token
// kinds.
bool Refers(TokenKind sorted, TokenKind token) {
    if (sorted == TokenKind::Abbr)
        return token == TokenKind::Abbr;
    return token == TokenKind::Dial || token == TokenKind::Chain;
}

} // namespace

// Each token is looked up once in the table of old indexes and the result is built apart from the
// text. Entries that swap places therefore come out right: with 3 → 5 and 5 → 3, a list naming 3
// and 5 ends up naming 5 and 3, and no reference is moved twice.
bool RewriteReferences(std::string& text, TokenKind kind, std::span<const int32_t> newIndex,
                       const TokenNumbering& numbering) {
    if (text.empty())
        return false;
    thread_local std::vector<std::string_view> tokens;
    SplitTokenViews(text, tokens);
    std::string out;
    bool changed = false;
    size_t done = 0; // bytes of TEXT already in OUT (or still to be copied from there)
    for (const std::string_view token : tokens) {
        const TokenReference r = ReferenceOf(token, numbering);
        if (!Refers(kind, r.kind) || r.index >= newIndex.size() || newIndex[r.index] < 0)
            continue;
        const std::optional<std::string> renamed =
            TokenFor(r.kind, size_t(newIndex[r.index]), numbering.hex);
        if (!renamed)
            continue;
        // The views point into TEXT, so the offset is a pointer difference; TEXT must stay
        // untouched until the loop and the last append are over.
        const size_t at = size_t(token.data() - text.data());
        if (!changed)
            out.reserve(text.size());
        // Copies what lies between the last replaced token and this one. With a first match at
        // offset 4 and two bytes long, bytes 0 to 3 are copied, the new token follows and DONE
        // becomes 6.
        out.append(text, done, at - done);
        out += *renamed;
        done = at + token.size();
        changed = true;
    }
    if (!changed)
        return false;
    out.append(text, done, std::string::npos);
    text = std::move(out);
    return true;
}

// Turns the moves into a table over the whole list, where -1 marks an entry that stays. If two
// moves name the same origin, the first one counts.
bool RewriteBookReferences(DialBook& book, SortTwin twin, std::span<const EntryMove> moves) {
    if (moves.empty())
        return false;
    const size_t count = twin == SortTwin::Abbr ? book.abbr.size() : book.dials.size();
    std::vector<int32_t> newIndex(count, -1);
    for (const EntryMove& m : moves) {
        if (m.from < count && newIndex[m.from] < 0)
            newIndex[m.from] = int32_t(m.to);
    }
    const TokenKind kind = twin == SortTwin::Abbr ? TokenKind::Abbr : TokenKind::Dial;
    const TokenNumbering numbering = book.numbering();
    bool changed = false;
    for (DialWorkRecord& dial : book.dials) {
        if (dial.holdsMemberList())
            changed |= RewriteReferences(dial.number, kind, newIndex, numbering);
    }
    for (RelayBoxWorkRecord& box : book.relayBoxes) {
        if (box.registered != 1)
            continue;
        // The compound assignment calls the rewrite even when CHANGED is already true; a
        // short-circuiting form would leave later lists with old numbers.
        changed |= RewriteReferences(box.destinations, kind, newIndex, numbering);
        changed |= RewriteReferences(box.reportList, kind, newIndex, numbering);
    }
    return changed;
}

// An origin is the number an entry had at the start, or -1 where no entry stands. The buffer has
// as many slots as the list has numbers, so the whole list can be taken out at once.
DialSort::DialSort(const DialBook& book, SortTwin twin) : book_(book), twin_(twin) {
    const size_t n = twin == SortTwin::Abbr ? book_.abbr.size() : book_.dials.size();
    origin_.resize(n, -1);
    for (size_t i = 0; i < n; ++i) {
        if (registeredAt(i))
            origin_[i] = int32_t(i);
    }
    buffer_.resize(n);
}

bool DialSort::registeredAt(size_t i) const {
    if (twin_ == SortTwin::Abbr)
        return i < book_.abbr.size() && book_.abbr[i].registered == 1;
    return i < book_.dials.size() && book_.dials[i].registered == 1;
}

bool DialSort::movableAt(size_t i) const {
    // An entry of a kind this program does not know is never written back, so it stays put.
    return registeredAt(i) && (twin_ == SortTwin::Abbr || !book_.dials[i].carried);
}

uint32_t DialSort::classAt(size_t i) const {
    return twin_ == SortTwin::Abbr ? book_.abbrClass(i) : book_.dialClass(i);
}

void DialSort::setClassAt(size_t i, uint32_t c) {
    if (twin_ == SortTwin::Abbr)
        book_.setAbbrClass(i, c);
    else
        book_.setDialClass(i, c);
}

// Starts from the hint instead of slot 0, which works because PutBack lowers the hint whenever it
// empties a slot. Answers the buffer size when every slot is used.
size_t DialSort::LowestFreeSlot() {
    while (nextFree_ < buffer_.size() && buffer_[nextFree_].used)
        ++nextFree_;
    return nextFree_;
}

// An index given twice is taken once, since its number is already free the second time.
std::vector<size_t> DialSort::TakeOut(std::span<const size_t> indexes) {
    std::vector<size_t> filled;
    for (const size_t i : indexes) {
        if (!movableAt(i))
            continue;
        const size_t s = LowestFreeSlot();
        if (s >= buffer_.size())
            break;
        Slot& slot = buffer_[s];
        slot.used = true;
        // The origin travels with the entry, so repeated moves add up: an entry taken from 3 to 7
        // and later to 9 is reported as 3 → 9.
        slot.origin = origin_[i];
        slot.cls = classAt(i);
        if (twin_ == SortTwin::Abbr) {
            slot.abbr = std::move(book_.abbr[i]);
            // Moving a record leaves its integers as they were, so without this reset the number
            // would still look registered.
            book_.abbr[i] = FreeAbbrRecord(int32_t(i));
        } else {
            slot.dial = std::move(book_.dials[i]);
            book_.dials[i] = FreeDialRecord(int32_t(i));
        }
        setClassAt(i, kClassNone);
        origin_[i] = -1;
        ++buffered_;
        filled.push_back(s);
    }
    finished_ = false;
    return filled;
}

// For targets 4, 5 and 6 with 5 occupied, and slots 0 and 1 as sources, slot 0 goes to 4 and slot
// 1 to 6.
std::vector<DialSort::Placement> DialSort::PutBack(std::span<const size_t> targets,
                                                   std::span<const size_t> sources) {
    std::vector<Placement> placed;
    if (targets.empty() || sources.empty())
        return placed;
    size_t next = 0; // the next source
    auto place = [&](size_t i) {
        // Slots that are empty, or were emptied earlier in this call, are skipped. The source is
        // consumed only after the target proves free, so an occupied target costs no entry.
        while (next < sources.size() && !bufferUsed(sources[next]))
            ++next;
        if (next >= sources.size() || i >= size() || registeredAt(i))
            return;
        const size_t s = sources[next++];
        Slot& slot = buffer_[s];
        if (twin_ == SortTwin::Abbr) {
            book_.abbr[i] = std::move(slot.abbr);
            // The record still holds its former number and must match its new array index.
            book_.abbr[i].number = int32_t(i);
        } else {
            book_.dials[i] = std::move(slot.dial);
            book_.dials[i].index = int32_t(i);
        }
        setClassAt(i, slot.cls);
        origin_[i] = slot.origin;
        // Clearing the slot resets its used flag; the hint and the count below have to change with
        // it, or LowestFreeSlot and bufferEmpty would answer wrongly.
        slot = Slot{};
        nextFree_ = std::min(nextFree_, s);
        --buffered_;
        placed.push_back({i, s});
    };
    if (targets.size() == 1) {
        // One target: once it took an entry, a run over the numbers after it. A target that is
        // already registered places nothing.
        const size_t first = targets.front();
        place(first);
        if (placed.empty())
            return placed;
        // Occupied numbers inside the run are passed over, and sources left when the list ends
        // stay in the buffer.
        for (size_t i = first + 1; i < size() && next < sources.size(); ++i)
            place(i);
    } else {
        for (const size_t i : targets) {
            if (next >= sources.size())
                break;
            place(i);
        }
    }
    finished_ = false;
    return placed;
}

// Found by comparing positions, not from a log of steps, so an entry put back at its origin is no
// move and buffered entries do not appear.
std::vector<EntryMove> DialSort::Moves() const {
    std::vector<EntryMove> moves;
    for (size_t i = 0; i < size(); ++i) {
        const int32_t from = origin_[i];
        if (from < 0 || size_t(from) == i || !registeredAt(i))
            continue;
        if (twin_ == SortTwin::Dial && book_.dials[i].kind != kWorkOneTouch &&
            book_.dials[i].kind != kWorkChain)
            continue;
        moves.push_back({size_t(from), i});
    }
    return moves;
}

// Only a move of an entry that some list names can be returned. In decimal numbering, abbreviated
// dial 20 moved to 120 is returned if a group names it, and passes if none does.
std::optional<EntryMove> DialSort::UnnameableMove() const {
    const std::vector<EntryMove> moves = Moves();
    if (moves.empty())
        return std::nullopt;
    const TokenKind kind = twin_ == SortTwin::Abbr ? TokenKind::Abbr : TokenKind::Dial;
    const TokenNumbering numbering = book_.numbering();
    // The references still name the entries by their numbers before the sort.
    std::vector<uint8_t> named(size(), 0);
    std::vector<std::string_view> tokens;
    const auto mark = [&](const std::string& text) {
        SplitTokenViews(text, tokens);
        for (const std::string_view token : tokens) {
            const TokenReference r = ReferenceOf(token, numbering);
            if (Refers(kind, r.kind) && r.index < named.size())
                named[r.index] = 1;
        }
    };
    for (const DialWorkRecord& dial : book_.dials)
        if (dial.holdsMemberList())
            mark(dial.number);
    for (const RelayBoxWorkRecord& box : book_.relayBoxes) {
        if (box.registered != 1)
            continue;
        mark(box.destinations);
        mark(box.reportList);
    }
    for (const EntryMove& m : moves) {
        if (m.from >= named.size() || !named[m.from])
            continue;
        // The marks do not record whether a dial or a chain token named the entry, so both forms
        // must exist for the new number.
        const bool nameable = kind == TokenKind::Abbr
                                  ? TokenFor(TokenKind::Abbr, m.to, numbering.hex).has_value()
                                  : TokenFor(TokenKind::Dial, m.to, numbering.hex) &&
                                        TokenFor(TokenKind::Chain, m.to, numbering.hex);
        if (!nameable)
            return m;
    }
    return std::nullopt;
}

// Both refusals come before any change, so the user can go on moving entries and try again. A
// repeated call after success answers true without a second rewrite.
bool DialSort::Finish() {
    if (!bufferEmpty() || UnnameableMove())
        return false;
    if (!finished_) {
        const std::vector<EntryMove> moves = Moves();
        // The rewrite stands on the left of the || so that it runs even if an earlier Finish
        // already changed a list.
        listsChanged_ = RewriteBookReferences(book_, twin_, moves) || listsChanged_;
        // The rewrite is done once; the entries are now where they stand.
        for (size_t i = 0; i < size(); ++i) {
            // With the origins reset, a further round of moves is measured from the numbers the
            // lists now use; old origins would apply the same renaming again.
            if (registeredAt(i))
                origin_[i] = int32_t(i);
        }
        finished_ = true;
    }
    return true;
}

// Starts from the list view's columns and only changes widths, so column positions stay the same
// and the row texts of the list views still fit.
std::vector<ListColumn> SortListColumns(SortTwin twin, bool bufferList, bool japaneseInterface,
                                        bool searchCharMode) {
    std::vector<ListColumn> columns = twin == SortTwin::Abbr
                                          ? AbbrListColumns(japaneseInterface, searchCharMode)
                                          : DialListColumns(japaneseInterface, searchCharMode);
    using enum StrId;
    const StrId kindColumn = twin == SortTwin::Abbr ? stFaxno : stFunc;
    for (ListColumn& c : columns) {
        if (c.title == stNo)
            c.width = bufferList ? 0 : 5;
        else if (c.title == stDestName)
            c.width = bufferList ? (japaneseInterface ? 16 : 15) : 12;
        else if (c.title == kindColumn)
            c.width = japaneseInterface ? 9 : 10;
        else
            c.width = 0;
    }
    return columns;
}

// The classes are indexed by the abbreviated count plus the dial index, so they have to be taken
// together with the records. The limits, character set and loaded state of BOOK are left alone.
void TakeBackSort(const DialSort& sort, DialBook& book) {
    if (!sort.finished())
        return;
    const DialBook& sorted = sort.book();
    book.abbr = sorted.abbr;
    book.dials = sorted.dials;
    book.relayBoxes = sorted.relayBoxes;
    book.classes = sorted.classes;
}

} // namespace dialmap
