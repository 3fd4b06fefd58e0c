#pragma once

#include "core/book/AbbrList.h"
#include "core/book/DialBook.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// What the dial list (one-touch, chain, group and program dials) shows and allows, decided
// without a window. Shares the button rules and number texts of the abbreviated list.
namespace dialmap {

// Ten columns, or eleven in the Japanese interface (the search character after the name).
std::vector<ListColumn> DialListColumns(bool japaneseInterface, bool searchCharMode);

// The dial mode that decides a program dial's transmission text: the first destination of its
// member list that is not a chain (abbreviated or dial entry: that entry's dial mode in the
// book; a typed subaddress destination: 2; anything else: 0). The book's working records are
// used, not the image, so unapplied edits count.
int32_t ProgramTransmissionMode(const DialWorkRecord& record, const DialBook& book);

// The kind column: the short kind text, or for the first program type the transmission class
// in brackets when the program sends encrypted or by subaddress.
std::string DialKindText(const DialWorkRecord& record, const DialBook& book);

// The texts of an entry's row in column order. Chain dials show their digits only, group and
// program dials nothing after the kind.
std::vector<std::string> DialRowTexts(const DialWorkRecord& record, const DialBook& book,
                                      const SearchCharStyle& style);
// Group and program dials are shown with the group icon.
bool ShowsGroupIcon(const DialWorkRecord& record);

// The dialog an entry of a kind opens.
enum class DialDialog { None, OneTouch, Chain, Group, Program };
DialDialog DialogForKind(int32_t kind);
// Whether an existing entry of a kind opens its dialog for editing: program dials of types 2, 3
// and 5 (kinds 6, 7, 9) are registered new but not edited afterwards (message 83 says so).
bool EditsInDialog(int32_t kind);
// Kinds that count against the group-and-program limit.
bool IsCompositeKind(int32_t kind);

// Group and program dials in the book (classes 7 to 10 over the whole class array).
size_t CompositeCount(const DialBook& book);
// Whether one more group or program dial would pass the limit.
bool CompositeLimitReached(const DialBook& book);

// Copies registered dial SOURCE (every field and its class) to free dial index TARGET; false
// when it cannot (the limit for group and program dials included).
bool CopyDialEntry(DialBook& book, int source, int target);

// Deletes the dial entries at these indexes with the repair of the lists that refer to them
// (one walk of each list). Free and out-of-range indexes are passed over. Answers every index
// that became free (deleted, or freed because its member list became empty), so that the view
// can drop their rows.
std::vector<size_t> DeleteDialEntries(DialBook& book, std::span<const int> indexes,
                                      RepairResult& result);

// The lowest free dial index, or -1.
int LowestFreeDial(const DialBook& book);

} // namespace dialmap
