#pragma once

#include "core/book/AbbrList.h"
#include "core/book/DialBook.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Moving entries of a dial list to other numbers by hand. Entries are taken out of their numbers
// into a buffer and put back at free numbers; on OK every member list of the book (group dials,
// every kind of program dial, relay-box destinations and report lists) is rewritten so that its
// references follow the moved entries. Everything happens on a copy of the book; the view takes
// it back only on OK.
namespace dialmap {

enum class SortTwin { Abbr, Dial };

// An entry that changed its number: abbreviated number, or dial index (dial number − 1).
struct EntryMove {
    size_t from = 0;
    size_t to = 0;
    bool operator==(const EntryMove&) const = default;
};

// Rewrites every reference of member-list TEXT to an entry of KIND (TokenKind::Abbr, or dial
// entries: dial and chain tokens alike) by the table NEW_INDEX (old index → new index, −1 for an
// entry that did not move). A reference whose new number has no token in the numbering is left
// as it is. Answers whether the text changed.
bool RewriteReferences(std::string& text, TokenKind kind, std::span<const int32_t> newIndex,
                       const TokenNumbering& numbering);

// Rewrites the member lists of every group and program dial and both lists of every registered
// relay box by MOVES. Answers whether a list changed.
bool RewriteBookReferences(DialBook& book, SortTwin twin, std::span<const EntryMove> moves);

class DialSort {
public:
    // A copy of BOOK; the entries of the twin's list are the ones to move.
    DialSort(const DialBook& book, SortTwin twin);

    SortTwin twin() const { return twin_; }
    size_t size() const { return origin_.size(); }
    // The number shown for entry index I: I for abbreviated dials, I + 1 for dial entries.
    int numberOf(size_t i) const { return int(i) + (twin_ == SortTwin::Dial ? 1 : 0); }
    bool registeredAt(size_t i) const;
    // Whether the entry at I may be taken out (registered, and of a kind this program writes).
    bool movableAt(size_t i) const;

    // Takes the entries at these indexes (in the order given) into the lowest free buffer slots;
    // free or unmovable indexes are passed over. Answers the slots filled, in the same order.
    std::vector<size_t> TakeOut(std::span<const size_t> indexes);

    // Puts the buffered entries of SOURCES (slots, in order) into free numbers among TARGETS (in
    // order); occupied targets are passed over and their source waits. With a single free target
    // the run goes on over every number after it; a single occupied target places nothing.
    // Answers the placements made.
    struct Placement {
        size_t index = 0;
        size_t slot = 0;
    };
    std::vector<Placement> PutBack(std::span<const size_t> targets,
                                   std::span<const size_t> sources);

    bool bufferUsed(size_t slot) const { return slot < buffer_.size() && buffer_[slot].used; }
    bool bufferEmpty() const { return buffered_ == 0; }

    // Entries now at another number than their origin: every one for abbreviated dials; one-touch
    // and chain dials only for dial entries (no token refers to other kinds).
    std::vector<EntryMove> Moves() const;

    // A move that the lists referring to the entry could not follow: the entry is named in a
    // group, program or relay box list and its new number has no token in the device's
    // numbering (decimal numbering names abbreviated dials up to 99 and dials up to 399).
    std::optional<EntryMove> UnnameableMove() const;

    // OK: false while the buffer holds entries or UnnameableMove answers a move (the references
    // would keep naming the old number). Otherwise renumbers the entries to their new indexes
    // and rewrites the references of the copy.
    bool Finish();

    // The copy, as the view takes it back after Finish (the entries and their classes, the dial
    // entries, the relay boxes).
    const DialBook& book() const { return book_; }
    bool finished() const { return finished_; }
    // Whether Finish rewrote a member list (of a dial entry or a relay box).
    bool listsChanged() const { return listsChanged_; }

    // Entry texts for the lists (the copy's records).
    const AbbrWorkRecord& abbrAt(size_t i) const { return book_.abbr[i]; }
    const DialWorkRecord& dialAt(size_t i) const { return book_.dials[i]; }
    const AbbrWorkRecord& bufferedAbbr(size_t slot) const { return buffer_[slot].abbr; }
    const DialWorkRecord& bufferedDial(size_t slot) const { return buffer_[slot].dial; }

private:
    struct Slot {
        bool used = false;
        int32_t origin = -1;
        uint32_t cls = kClassNone;
        AbbrWorkRecord abbr;
        DialWorkRecord dial;
    };
    uint32_t classAt(size_t i) const;
    void setClassAt(size_t i, uint32_t c);
    size_t LowestFreeSlot();

    DialBook book_;
    SortTwin twin_;
    std::vector<int32_t> origin_;
    std::vector<Slot> buffer_;
    size_t buffered_ = 0;
    size_t nextFree_ = 0; // no free slot below this one
    bool finished_ = false;
    bool listsChanged_ = false;
};

// The columns of the sort dialog's lists: those of the list view, with only the number (Dial
// List only; the Buffer List keeps its slot there, hidden), the name and the kind column (fax
// number or kind text) shown.
std::vector<ListColumn> SortListColumns(SortTwin twin, bool bufferList, bool japaneseInterface,
                                        bool searchCharMode);

// Takes the result of a finished sort back into BOOK. Does nothing before Finish succeeded.
void TakeBackSort(const DialSort& sort, DialBook& book);

} // namespace dialmap
