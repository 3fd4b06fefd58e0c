#pragma once

#include "core/book/MemberTokens.h"
#include "core/messages/MessageCatalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of a destination list and the edits on them. A row is one destination: an optional
// chain (or several chains read from a file), then one abbreviated, dial or typed-number token,
// an "EA" token taking its "EB" token along. A chain that ends the list is a row of its own, the
// chain that waits for its destination. Every operation keeps `pendingChain` equal to the chain
// that ends the list, so a destination added next is checked against the chain it will follow.
namespace dialmap {

struct DeviceLimits;
class DialBook;

// What one list may hold.
struct ListCapacity {
    int maxMembers = 232; // tokens other than "EB"
    int listBytes = 465;  // bytes of the packed list, two token characters a byte, one end mark
    // Whether a destination is refused when it already stands in the list behind another chain
    // (or none): the device rejects every second occurrence.
    bool strictDuplicates = true;
    TokenNumbering numbering;

    int textCapacity() const { return 2 * listBytes - 2; }
};
// A member list of group and program dials and relay boxes.
ListCapacity CapacityOf(const DeviceLimits& limits);
// The report return address of a relay box: a shorter field of the same form.
ListCapacity ReportCapacityOf(const DeviceLimits& limits);

// Characters of the list's member-list text.
size_t TextLength(const DestinationList& list);

// Tokens [first, first + count) of the list.
struct RowSpan {
    size_t first = 0;
    size_t count = 0;
};
std::vector<RowSpan> MapRows(const DestinationList& list);
// For every token the row that shows it.
std::vector<uint32_t> RowOfTokens(const DestinationList& list);

enum class ChainState : int {
    Waiting = 0,           // a chain with nothing behind it
    NoChain = 1,           // the row has no chain
    Removable = 2,         // a chain before a destination that stands only here
    SharedDestination = 3, // the destination behind the chain also stands elsewhere
    NoRow = 4,
};
ChainState RowChainState(const DestinationList& list, int row);

// Removes the tokens of a row, or only its first token (its chain).
void DeleteRowTokens(DestinationList& list, int row, bool firstOnly);

// Sets pendingChain to "%04d" of the dial number of the chain that ends the list, or empties it.
void SyncPendingChain(DestinationList& list, const TokenNumbering& numbering);

// Texts of a row, in column order.
enum DestinationColumn : int {
    kColNumber,
    kColName,
    kColChain,
    kColFaxNumber,
    kColSpeed,
    kColMode,
    kColEncKey,
    kColEncBox,
    kColSubAddress,
    kColPassword,
    kDestinationColumnCount
};
using DestinationRowTexts = std::array<std::string, kDestinationColumnCount>;
// One set of texts per row of MapRows, from the book's working records.
std::vector<DestinationRowTexts> FillDestinationList(const DestinationList& list,
                                                     const DialBook& book);

// What an append answers: stored, or the message that refuses it.
struct ListAddition {
    std::optional<MessageCode> refusal;
    bool stored() const { return !refusal; }
    bool operator==(const ListAddition&) const = default;
};

// Appends a reference: KIND Abbr (zero-based abbreviated number), Dial or Chain (one-based dial
// number). Refused when the number has no token in the numbering (19), when maxMembers
// destinations are listed (25), when a chain leaves no room for a destination behind it (24),
// or when the text would not fit (26).
ListAddition AddToken(DestinationList& list, const ListCapacity& cap, TokenKind kind, int number);
// Appends a typed fax number ("E4"), or a typed number with subaddress and its password ("EA"
// + "EB", both or neither). Refused as AddToken, and with 4 for a text the list cannot hold.
ListAddition AddTypedNumber(DestinationList& list, const ListCapacity& cap,
                            std::string_view faxNumber);
ListAddition AddTypedSubaddress(DestinationList& list, const ListCapacity& cap,
                                std::string_view subAddress, std::string_view faxNumber,
                                std::string_view password);

// Whether an entry may be added: refused with 29 when it already stands in the list behind the
// chain it would follow (any chain with strict duplicates), and with 4 when the list holds a
// token of a prefix the device does not know (nothing can be said about its duplicates).
// NUMBER: abbreviated number for TokenKind::Abbr, one-based dial number for TokenKind::Dial.
std::optional<MessageCode> CheckAddEntry(const DestinationList& list, const ListCapacity& cap,
                                         TokenKind kind, int number);
bool MayAddTypedNumber(const DestinationList& list, const ListCapacity& cap,
                       std::string_view faxNumber, std::string_view subAddress);
// Whether the destination of DESTINATION (a reference or typed-number token) already stands in
// the list in a place where a second one behind the chain to dial CHAIN (0: none) is refused.
bool IsListed(const DestinationList& list, const ListCapacity& cap, std::string_view destination,
              int chain);

// The Delete command on the selected rows: refused with message 14 without a selection, else
// question 65 first.
CommandCheck CheckDeleteRows(const std::vector<int>& rows);
// Removes the selected rows (any order) once the check passed. Answers whether anything was
// removed.
bool DeleteSelectedRows(DestinationList& list, const ListCapacity& cap, std::vector<int> rows);

// The Chain Deletion command: refused with message 14 without a selection, silently when a row
// is out of range, with 32 when no selected row has a chain; else question 65 first.
CommandCheck CheckDeleteChains(const DestinationList& list, const std::vector<int>& rows);
// Removes the chains of the selected rows once the check passed. Answers the rows (after the
// change) that lost their chain, empty when nothing changed, and message 31 for every row whose
// chain stays because its destination stands elsewhere too.
struct ChainDeletionResult {
    bool changed = false;
    std::vector<int> rowsWithoutChain;
    std::vector<MessageCode> notices; // 31 for each row whose chain stays
};
ChainDeletionResult DeleteSelectedChains(DestinationList& list, const ListCapacity& cap,
                                         std::vector<int> rows);

} // namespace dialmap
