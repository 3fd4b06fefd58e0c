#pragma once

#include "core/book/DestinationRows.h"
#include "core/messages/MessageCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The subaddress relay box dialog without its window: the fields it edits, the checks of its OK,
// the commands of its report return address list and the store into the box view's records.
namespace dialmap {

class BoxBook;
struct DeviceLimits;
struct RelayBoxWorkRecord;

// What the relay box dialog edits. Both lists keep every token they were given, however many.
struct RelayBoxFields {
    std::string subAddress;
    std::string password;
    int32_t printHere = 1;     // 1 on
    int32_t reportSetting = 1; // 1 on
    DestinationList destinations;
    DestinationList report; // the report return address
};

// The fields of box BOX; a free box opens with both settings on and everything else empty.
RelayBoxFields FieldsOf(const RelayBoxWorkRecord& box);

// The control that a refused OK puts the focus on.
enum class RelayBoxField {
    None,
    SubAddress,
    Password,
    Destinations,
    ReportAdd,
    Report,
};

struct RelayBoxCheck {
    MessageCode message = MessageCode::DataInvalid;
    RelayBoxField focus = RelayBoxField::None; // None: accepted
    RelayBoxFields fields;                     // as they are stored when accepted
    bool accepted() const { return focus == RelayBoxField::None; }
};

// The OK of the dialog for box BOX: the lengths, a subaddress no other box answers to, at least
// one destination, no chain left waiting at the end of either list, a report destination when
// the report is on, and lists that fit their fields in the image. An accepted result carries
// the fields to store: trailing chains removed, the report list emptied when the report is off.
RelayBoxCheck CheckRelayBox(const BoxBook& boxes, size_t box, RelayBoxFields fields);

// Stores accepted fields into relay box BOX as registered.
void StoreRelayBox(BoxBook& boxes, size_t box, const RelayBoxFields& fields);

// Delete on the report list: refused with message 14 without a selection, else question 65
// first; it empties the whole list whichever row is selected.
CommandCheck CheckDeleteReportAddress(bool rowSelected);
void DeleteReportAddress(DestinationList& report);
// Chain Deletion on the report list acts on the chain of the first row whichever row is
// selected: refused with message 14 without a selection, 33 when that row has no chain,
// silently without a row; else question 65 first.
CommandCheck CheckDeleteReportChain(const DestinationList& report, bool rowSelected);
void DeleteReportChain(DestinationList& report, const TokenNumbering& numbering);

// Token characters a member-list field of BYTES bytes holds (one nibble is the end mark).
size_t PackedTextCapacity(int bytes);

} // namespace dialmap
