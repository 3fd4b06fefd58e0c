#include "core/book/CompositeDials.h"

#include "core/book/DestinationRows.h"
#include "core/book/DialBook.h"
#include "core/book/DialList.h"
#include "core/book/EntryChecks.h"
#include "core/platform/CodePage.h"
#include "core/rules/InputCheck.h"
#include "core/rules/JapaneseText.h"

#include <QString>

namespace dialmap {

namespace {

constexpr int kProgramSingle = kWorkProgramFirst;       // first program type, one destination
constexpr int kProgramMultiple = kWorkProgramFirst + 1; // its twin for several destinations
constexpr int kStartTimeLength = 4;

bool Registered(std::span<const int32_t> registered, int index) {
    return index >= 0 && size_t(index) < registered.size() && registered[size_t(index)] == 1;
}

CompositeCheck CheckNumber(const std::string& number, const CompositeContext& context) {
    const std::optional<int> index = EntryIndexFromText(number, EntryTwin::OneTouch);
    if (!index || *index < 0 || size_t(*index) >= context.registered.size())
        return {kMessageDataInvalid, CompositeField::Number};
    if (Registered(context.registered, *index) && *index != context.startIndex)
        return {kMessageAlreadyReg, CompositeField::Number};
    return {};
}

// A list ending in a chain has a row that waits for its destination: alone it is no
// destination at all, behind others it is dropped.
CompositeCheck CheckMembers(DestinationList& list) {
    if (list.tokens.empty())
        return {kMessageDataInvalid, CompositeField::List};
    if (IsChainToken(list.tokens.back())) {
        if (list.tokens.size() == 1)
            return {kMessageDataInvalid, CompositeField::List};
        list.erase(list.tokens.size() - 1);
        list.pendingChain.clear();
    }
    return {};
}

std::string TwoDigits(const std::string& text) {
    return text.size() == 1 ? "0" + text : text;
}

// Whether two kinds are edited by the same dialog (the program types count as one).
bool SameFamily(int32_t a, int32_t b) {
    const auto family = [](int32_t kind) {
        return kind >= kWorkProgramFirst && kind <= kWorkProgramLast ? kWorkProgramFirst : kind;
    };
    return family(a) == family(b);
}

// The entry the dialog edited: the one at START when it moves from there, else the one at INDEX.
const DialWorkRecord& EditedRecord(const DialBook& book, int index, int start) {
    const bool moved = start >= 0 && start != index && size_t(start) < book.dials.size();
    return book.dials[size_t(moved ? start : index)];
}

// The record at INDEX made ready for a composite dial of KIND. An entry of the same kind being
// edited (in place, or moved from START) keeps what it was read with: the image-held fields this
// dialog does not edit are written back as they were. Any other record starts from the free
// values, keeping the program strings and integer the record had.
DialWorkRecord& PreparedRecord(DialBook& book, int index, int32_t kind, int start, bool* fresh) {
    DialWorkRecord& r = book.dials[size_t(index)];
    const DialWorkRecord& edited = EditedRecord(book, index, start);
    if (edited.registered == 1 && !edited.carried && SameFamily(edited.kind, kind)) {
        if (&edited != &r)
            r = edited;
        r.index = index;
        *fresh = false;
        return r;
    }
    const std::array<std::string, 4> program = r.program;
    const int32_t programValue = r.programValue;
    r = FreeDialRecord(index);
    r.program = program;
    r.programValue = programValue;
    r.registered = 1;
    *fresh = true;
    return r;
}

void FreeStart(DialBook& book, int startIndex, int stored) {
    if (startIndex < 0 || startIndex == stored || size_t(startIndex) >= book.dials.size())
        return;
    book.dials[size_t(startIndex)] = FreeDialRecord(startIndex);
    book.setDialClass(size_t(startIndex), kClassNone);
}

std::optional<int> StoredIndex(const DialBook& book, const std::string& number) {
    const std::optional<int> n = EntryIndexFromText(number, EntryTwin::OneTouch);
    if (!n || *n < 0 || size_t(*n) >= book.dials.size())
        return std::nullopt;
    return n;
}

void StoreMembers(DialWorkRecord& r, const CompositeFields& fields) {
    r.name = fields.name;
    r.searchChar = fields.searchChar;
    r.number = JoinMemberList(fields.list);
}

} // namespace

CompositeCheck CheckGroupFields(CompositeFields& fields, const CompositeContext& context) {
    const CompositeCheck number = CheckNumber(fields.number, context);
    if (!number.ok())
        return number;
    return CheckMembers(fields.list);
}

CompositeCheck CheckProgramFields(CompositeFields& fields, const CompositeContext& context) {
    const CompositeCheck group = CheckGroupFields(fields, context);
    if (!group.ok())
        return group;
    if (!fields.timer) {
        fields.hour.clear();
        fields.minute.clear();
        return {};
    }
    std::string hour = fields.hour;
    std::string minute = fields.minute;
    switch (CheckTimeOfDay(hour, minute)) {
    case 1:
        return {kMessageDataInvalid, CompositeField::Hour};
    case 2:
        return {kMessageDataInvalid, CompositeField::Minute};
    default:
        break;
    }
    fields.hour = TwoDigits(hour);
    fields.minute = TwoDigits(minute);
    if (fields.hour.empty())
        fields.timer = false;
    return {};
}

CompositeCheck CheckChainFields(const ChainFields& fields, const CompositeContext& context) {
    const CompositeCheck number = CheckNumber(fields.number, context);
    if (!number.ok())
        return number;
    if (fields.chainNumber.empty())
        return {kMessageDataInvalid, CompositeField::ChainNumber};
    return {};
}

int32_t ProgramKindForRows(int32_t kind, int rows) {
    if (kind == kProgramSingle && rows > 1)
        return kProgramMultiple;
    if (kind == kProgramMultiple && rows == 1)
        return kProgramSingle;
    return kind;
}

std::string AutomaticName(std::string_view prefix, int dialNumber, int nameBytes, bool japanese) {
    std::string name = std::string(prefix) + " " + EntryNumberText(dialNumber);
    if (nameBytes < 0)
        nameBytes = 0;
    size_t end = 0;
    while (end < name.size()) {
        const size_t length = japanese ? CharLength932(name, end) : 1;
        if (end + length > size_t(nameBytes))
            break;
        end += length;
    }
    name.resize(end);
    return name;
}

std::string AutomaticGroupName(int dialNumber, int nameBytes, bool japanese) {
    const std::string prefix =
        japanese ? FromUnicode(QString::fromUtf8("グループ"), 932) : std::string("Group");
    return AutomaticName(prefix, dialNumber, nameBytes, japanese);
}

std::string AutomaticProgramName(int dialNumber, int nameBytes, bool japanese) {
    const std::string prefix =
        japanese ? FromUnicode(QString::fromUtf8("プログラム"), 932) : std::string("Program");
    return AutomaticName(prefix, dialNumber, nameBytes, japanese);
}

StartTime StartTimeOf(const std::string& stored) {
    if (stored.size() != kStartTimeLength)
        return {};
    // "07" shows as 7.
    auto shown = [](std::string text) {
        if (text.size() == 2 && text[0] == '0')
            text.erase(0, 1);
        return text;
    };
    return {true, shown(stored.substr(0, 2)), shown(stored.substr(2, 2))};
}

CompositeFields CompositeFieldsOf(const DialBook& book, int index) {
    CompositeFields fields;
    if (index < 0 || size_t(index) >= book.dials.size()) {
        const int free = LowestFreeDial(book);
        if (free >= 0)
            fields.number = EntryNumberTextOf(free, EntryTwin::OneTouch);
        return fields;
    }
    const DialWorkRecord& r = book.dials[size_t(index)];
    fields.number = EntryNumberTextOf(index, EntryTwin::OneTouch);
    fields.name = r.name;
    fields.searchChar = r.searchChar;
    // A list longer than the device takes is shown as far as it goes; message 35 tells.
    if (!SplitMemberList(r.number, fields.list))
        fields.loadNotice = MessageCode::BufferOver;
    SyncPendingChain(fields.list, book.numbering());
    if (r.isProgram()) {
        const StartTime time = StartTimeOf(r.program[0]);
        fields.timer = time.timer;
        fields.hour = time.hour;
        fields.minute = time.minute;
    }
    return fields;
}

ChainFields ChainFieldsOf(const DialBook& book, int index) {
    ChainFields fields;
    if (index < 0 || size_t(index) >= book.dials.size()) {
        const int free = LowestFreeDial(book);
        if (free >= 0)
            fields.number = EntryNumberTextOf(free, EntryTwin::OneTouch);
        return fields;
    }
    const DialWorkRecord& r = book.dials[size_t(index)];
    fields.number = EntryNumberTextOf(index, EntryTwin::OneTouch);
    fields.name = r.name;
    fields.chainNumber = r.number;
    fields.searchChar = r.searchChar;
    return fields;
}

int StoreGroupDial(DialBook& book, const CompositeFields& fields, int startIndex) {
    const std::optional<int> n = StoredIndex(book, fields.number);
    if (!n)
        return -1;
    bool fresh = true;
    DialWorkRecord& r = PreparedRecord(book, *n, kWorkGroup, startIndex, &fresh);
    r.kind = kWorkGroup;
    StoreMembers(r, fields);
    if (fresh) {
        r.program = {};
        r.programValue = 0;
    }
    book.setDialClass(size_t(*n), GroupClass(r.number, book.classes, book.numbering()));
    FreeStart(book, startIndex, *n);
    return *n;
}

int StoreProgramDial(DialBook& book, const CompositeFields& fields, int32_t kind, int startIndex) {
    const std::optional<int> n = StoredIndex(book, fields.number);
    if (!n)
        return -1;
    // A program moved to another number takes the values this dialog does not edit along.
    if (startIndex >= 0 && startIndex != *n && size_t(startIndex) < book.dials.size()) {
        const DialWorkRecord& from = book.dials[size_t(startIndex)];
        book.dials[size_t(*n)].program = from.program;
        book.dials[size_t(*n)].programValue = from.programValue;
    }
    bool fresh = true;
    // The type follows the row count when the destinations change; a program dial stored again
    // with its type and destinations as they were keeps its type as the device holds it.
    const DialWorkRecord& edited = EditedRecord(book, *n, startIndex);
    const bool unchanged = edited.registered == 1 && edited.kind == kind &&
                           edited.number == JoinMemberList(fields.list);
    const int32_t programKind =
        unchanged ? kind : ProgramKindForRows(kind, int(MapRows(fields.list).size()));
    DialWorkRecord& r = PreparedRecord(book, *n, programKind, startIndex, &fresh);
    r.kind = programKind;
    StoreMembers(r, fields);
    // The start time is the one program string the dialog edits; the others stay.
    r.program[0] = fields.timer ? fields.hour + fields.minute : std::string();
    book.setDialClass(size_t(*n), kClassProgram);
    FreeStart(book, startIndex, *n);
    return *n;
}

int StoreChainDial(DialBook& book, const ChainFields& fields, int startIndex) {
    const std::optional<int> n = StoredIndex(book, fields.number);
    if (!n)
        return -1;
    bool fresh = true;
    DialWorkRecord& r = PreparedRecord(book, *n, kWorkChain, startIndex, &fresh);
    r.kind = kWorkChain;
    r.name = fields.name;
    r.number = fields.chainNumber;
    r.searchChar = fields.searchChar;
    if (fresh) {
        r.speed = 3;
        r.program = {};
        r.programValue = 0;
    }
    book.setDialClass(size_t(*n), kClassChain);
    FreeStart(book, startIndex, *n);
    return *n;
}

} // namespace dialmap
