#pragma once

#include "core/book/DialRecords.h"
#include "core/book/MemberTokens.h"
#include "core/messages/MessageCatalogue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The group, program and chain dial dialogs without a window: their fields, the OK checks
// (message code and the field to focus), the automatic names, the program's kind switch by its
// number of destinations, and storing a dialog's result into the dial book.
namespace dialmap {

class DialBook;

// What the group and program dialogs edit. SEARCH_CHAR is the search-character index in
// search-character mode and the tag in tag mode (Japanese interface only).
struct CompositeFields {
    std::string number; // the "Dial No." text
    std::string name;
    int32_t searchChar = 0;
    DestinationList list;
    // Program dials: the start time, two digits each when stored; both empty for none.
    bool timer = false;
    std::string hour;
    std::string minute;
    // Message 35 when the stored list holds more tokens than the device takes; the dialog says
    // it before it opens.
    std::optional<MessageCode> loadNotice;
};

// What the chain dialog edits.
struct ChainFields {
    std::string number; // the "Dial No." text
    std::string name;
    std::string chainNumber;
    int32_t searchChar = 0;
    bool operator==(const ChainFields&) const = default;
};

// The fields of the three dialogs, in focus terms.
enum class CompositeField { None, Number, Name, List, Hour, Minute, ChainNumber };

// No message for OK, else the message and the field to focus.
struct CompositeCheck {
    std::optional<MessageCode> message;
    CompositeField focus = CompositeField::None;
    bool ok() const { return !message; }
    bool operator==(const CompositeCheck&) const = default;
};

// What the opener tells a dialog besides its fields.
struct CompositeContext {
    int startIndex = -1;             // the entry being edited, -1 for a new one
    std::vector<int32_t> registered; // one flag per dial index; its size is the dial capacity
};

// The group dialog's OK: the number (4 when empty or outside the dials, 29 when another entry
// has it), then the list (4 without a row, 4 when its only row is a chain waiting for its
// destination). A waiting chain behind other rows is removed from FIELDS.list.
CompositeCheck CheckGroupFields(CompositeFields& fields, const CompositeContext& context);

// The program dialog's OK: the group checks, then the start time when the timer is on (4 with
// the hour or the minute focused). An empty hour means no start time. The time texts come back
// with two digits each, or empty (also when the timer is off).
CompositeCheck CheckProgramFields(CompositeFields& fields, const CompositeContext& context);

// The chain dialog's OK: the number as for a group, then an empty chain number (4).
CompositeCheck CheckChainFields(const ChainFields& fields, const CompositeContext& context);

// The kind a program dial is stored with: the first program type with several destinations is
// the second one and the second one with a single destination is the first one. ROWS counts the
// destinations after a waiting chain was removed.
int32_t ProgramKindForRows(int32_t kind, int rows);

// "%s %04d" of PREFIX and DIAL_NUMBER, cut to NAME_BYTES bytes without splitting a
// double-byte character (JAPANESE: the bytes are CP932).
std::string AutomaticName(std::string_view prefix, int dialNumber, int nameBytes, bool japanese);
// The name a nameless group / program dial gets, in the interface language's code page.
std::string AutomaticGroupName(int dialNumber, int nameBytes, bool japanese);
std::string AutomaticProgramName(int dialNumber, int nameBytes, bool japanese);

// The start time shown for a stored one ("0705" shows as 7 and 5; anything else but four
// characters shows no time).
struct StartTime {
    bool timer = false;
    std::string hour;
    std::string minute;
};
StartTime StartTimeOf(const std::string& stored);

// Dialog fields of a dial entry (group, program or chain) at INDEX; a new entry (INDEX -1)
// gets the lowest free dial number, or an empty number when every one is taken.
CompositeFields CompositeFieldsOf(const DialBook& book, int index);
ChainFields ChainFieldsOf(const DialBook& book, int index);

// Stores checked fields as dial entry n (the number field, one-based) and answers n, or -1 when
// the number is outside the book. An edited entry that got another number leaves its old record
// free. The group's class follows its members; a program is class 10, a chain 6.
int StoreGroupDial(DialBook& book, const CompositeFields& fields, int startIndex);
// KIND: the kind the dialog was opened with (4 to 11); the first two program types switch by
// the number of rows the list has.
int StoreProgramDial(DialBook& book, const CompositeFields& fields, int32_t kind, int startIndex);
int StoreChainDial(DialBook& book, const ChainFields& fields, int startIndex);

} // namespace dialmap
