/*
 * Applies address-book operations to a loaded book one step at a time and writes each completed
 * change into the device image. A step turns the shown numbers into indexes, tests its
 * preconditions and returns a refusal before the image is touched; a step that changes something
 * ends in WriteBack. Set and Add differ in the edit they begin and both finish in StoreEdit, where
 * the values are filtered, checked and stored. The constructor loads the book, and later steps
 * share it together with the repair flags.
 */
#include "core/book/BookEdit.h"

#include "core/book/DialList.h"
#include "core/book/DialSort.h"
#include "core/image/DeviceImage.h"
#include "core/rules/InputRules.h"
#include "core/rules/SearchChar.h"

#include <algorithm>

namespace dialmap {

namespace {

EntryTwin TwinOf(BookEditList list) {
    return list == BookEditList::Abbr ? EntryTwin::Abbr : EntryTwin::OneTouch;
}

// The difference between a shown number and its index: dial 1 and abbreviated dial 0 both sit at
// index 0.
int FirstNumber(BookEditList list) {
    return list == BookEditList::Abbr ? 0 : 1;
}

size_t ListSize(const DialBook& book, BookEditList list) {
    return list == BookEditList::Abbr ? book.abbr.size() : book.dials.size();
}

// A row the list view shows: a registered entry of the list.
bool HasRow(const DialBook& book, BookEditList list, size_t index) {
    // INDEX must already have passed IndexOf, as nothing here tests it against the size. Only the
    // value 1 counts as registered; any other state has no row.
    return list == BookEditList::Abbr ? book.abbr[index].registered == 1
                                      : book.dials[index].registered == 1;
}

EditRefusal Refusal(EditRefusal::Reason reason, int number) {
    EditRefusal refusal;
    refusal.reason = reason;
    refusal.number = number;
    return refusal;
}

EditRefusal MessageRefusal(MessageCode code, int number, std::string text = {}) {
    EditRefusal refusal = Refusal(EditRefusal::Reason::Message, number);
    refusal.message = code;
    refusal.text = std::move(text);
    return refusal;
}

// The index of NUMBER in LIST, or the refusal for a number outside it.
std::optional<EditRefusal> IndexOf(const DialBook& book, BookEditList list, int number,
                                   size_t& index) {
    // The sign is tested before the cast, because a negative value would become a huge size_t.
    // Dial number 0 gives -1 and is refused; in a list of 50 dials, number 50 gives index 49 and
    // passes, while 51 is refused. INDEX is left alone on a refusal.
    const int i = number - FirstNumber(list);
    if (i < 0 || size_t(i) >= ListSize(book, list))
        return Refusal(EditRefusal::Reason::OutOfRange, number);
    index = size_t(i);
    return std::nullopt;
}

// What the entry dialog's fields keep of VALUES, as its filters leave typed text.
void ApplyValues(const EntryValues& values, const DeviceLimits& limits, bool japanese,
                 DialEntryFields& fields) {
    const InputRuleContext names{japanese, NameRuleOf(limits) == NameRule::Extended};
    const InputRuleContext plain{japanese, true};
    // The filter gets one less than dialNameLen, so 20 for a limit of 21; max keeps a limit of 0
    // from wrapping to a huge size_t.
    if (values.name)
        fields.name = FilterFieldText(*values.name, InputKind::Name, names,
                                      size_t(std::max(limits.dialNameLen - 1, 0)));
    if (values.faxNumber) {
        fields.faxNumber = FilterFieldText(*values.faxNumber, InputKind::FaxNumber, plain, 0);
        // The number is cut after filtering, so that characters the filter drops use up no places.
        // A limit of 33 keeps 32 characters; a limit of 0 or 1 leaves the number empty.
        const size_t digits = size_t(std::max(limits.faxNumberDigits - 1, 0));
        if (fields.faxNumber.size() > digits)
            fields.faxNumber.resize(digits);
    }
    if (values.speed)
        fields.speed = *values.speed;
    if (values.dialMode)
        fields.detail.dialMode = *values.dialMode;
    const auto digits = [&](const std::optional<QString>& value, InputKind kind,
                            std::string& field) {
        if (value)
            field = FilterFieldText(*value, kind, plain, 0);
    };
    digits(values.keyNumber, InputKind::Digits, fields.detail.encKeyNo);
    digits(values.boxNumber, InputKind::Digits, fields.detail.encBoxNo);
    digits(values.subAddress, InputKind::Subaddress, fields.detail.subAddress);
    digits(values.password, InputKind::Subaddress, fields.detail.subPassword);
    if (values.searchChar)
        fields.searchChar = *values.searchChar;
}

} // namespace

// JAPANESE goes to the book and not into a member: StoreEdit asks m_book.japaneseInterface later
// on.
BookEditor::BookEditor(DeviceImage& image, int tagMode, bool japanese)
    : m_image(image), m_tagMode(tagMode) {
    LoadDialBook(image, m_book, japanese);
}

// The step ends as a list view's step does: the book is written back with its repairs.
void BookEditor::WriteBack() {
    WriteBackBook(m_book, m_repaired, m_image);
}

// The numbers are all resolved before the first entry is deleted, so a single bad one refuses the
// whole step and leaves the book as it was.
std::optional<EditRefusal> BookEditor::Delete(BookEditList list, const std::vector<int>& numbers) {
    std::vector<int> indexes;
    for (const int number : numbers) {
        size_t index = 0;
        if (auto refusal = IndexOf(m_book, list, number, index))
            return refusal;
        if (!HasRow(m_book, list, index))
            return Refusal(EditRefusal::Reason::FreeNumber, number);
        indexes.push_back(int(index));
    }
    // Only an empty NUMBERS arrives here without indexes, since a bad number has already returned.
    if (indexes.empty())
        return MessageRefusal(MessageCode::DialNotSelected, 0);
    if (list == BookEditList::Abbr)
        DeleteAbbrEntries(m_book, indexes, m_repaired);
    else
        DeleteDialEntries(m_book, indexes, m_repaired);
    WriteBack();
    return std::nullopt;
}

// The sorted lists reach m_book through TakeBackSort and the image through WriteBack, both after
// the last test. A refusal on the way returns before either.
std::optional<EditRefusal> BookEditor::Move(BookEditList list,
                                            const std::vector<std::pair<int, int>>& pairs) {
    const SortTwin twin = list == BookEditList::Abbr ? SortTwin::Abbr : SortTwin::Dial;
    DialSort sort(m_book, twin);
    std::vector<size_t> from;
    std::vector<size_t> to;
    for (const auto& [source, target] : pairs) {
        size_t s = 0;
        size_t t = 0;
        if (auto refusal = IndexOf(m_book, list, source, s))
            return refusal;
        if (auto refusal = IndexOf(m_book, list, target, t))
            return refusal;
        // An entry given twice is in the buffer after its first move: nothing is left to move.
        if (!sort.movableAt(s) || std::find(from.begin(), from.end(), s) != from.end())
            return Refusal(EditRefusal::Reason::FreeNumber, source);
        from.push_back(s);
        to.push_back(t);
    }
    // No pairs is no error: nothing moves and the image is not rewritten.
    if (from.empty())
        return std::nullopt;
    // The sources all leave their places before the first is put back, so entries can trade
    // places: with the pairs 1 to 2 and 2 to 1, both targets are free when they are filled. Moving
    // one at a time would find 2 occupied.
    const std::vector<size_t> buffered = sort.TakeOut(from);
    for (size_t i = 0; i < buffered.size(); ++i) {
        // Tested again before each PutBack, so a target named by two pairs is refused at its
        // second use.
        if (sort.registeredAt(to[i]))
            return Refusal(EditRefusal::Reason::Occupied, sort.numberOf(to[i]));
        const size_t target[] = {to[i]};
        const size_t source[] = {buffered[i]};
        sort.PutBack(target, source);
    }
    if (const std::optional<EntryMove> move = sort.UnnameableMove())
        return MessageRefusal(MessageCode::MoveNotNameable, sort.numberOf(size_t(move->to)),
                              EntryNumberText(sort.numberOf(size_t(move->to))));
    if (!sort.Finish())
        return MessageRefusal(MessageCode::RegisterBufferItem, 0);
    TakeBackSort(sort, m_book);
    // The rewritten lists go along with a send, as after the sort dialog.
    m_repaired.dialsChanged = m_repaired.dialsChanged || sort.listsChanged();
    // ORed and not assigned, so a flag set by an earlier step stays set when this sort changed no
    // list.
    m_repaired.relayBoxesChanged = m_repaired.relayBoxesChanged || sort.listsChanged();
    WriteBack();
    return std::nullopt;
}

// The common end of Set and Add. Values are filtered first, the search character is chosen from
// the filtered name, and the check then sees the fields as they are about to be stored. EDIT is a
// copy, so a refusal by the check leaves the book unchanged.
std::optional<EditRefusal> BookEditor::StoreEdit(BookEditList list, EntryEdit edit,
                                                 const EntryValues& values, bool autoSearchChar,
                                                 int* stored) {
    DialEntryFields& fields = edit.fields;
    ApplyValues(values, m_book.limits, m_book.japaneseInterface, fields);
    // A name typed into an empty name field chooses the search character, unless one is given.
    if (autoSearchChar && values.name && !values.searchChar && !fields.name.empty())
        fields.searchChar = AutoSearchChar(fields.name, m_book.japaneseInterface,
                                           {m_book.limits.searchCharMode != 0, m_tagMode});
    const EntryCheck check = CheckEntryFields(fields, edit.context);
    // Used for reporting only. Text that names no index counts as -1, which shows as -1 for
    // abbreviated dials and 0 for dials.
    const int number =
        EntryIndexFromText(fields.number, edit.context.twin).value_or(-1) + FirstNumber(list);
    if (!check.ok())
        return MessageRefusal(*check.message, number);
    ClearUnusedDetail(fields.detail);
    const int index = list == BookEditList::Abbr
                          ? StoreAbbrEntry(m_book, m_image, fields, edit.context.startIndex)
                          : StoreOneTouchEntry(m_book, m_image, fields, edit.context.startIndex);
    // A negative index means the entry was not stored; the step returns without WriteBack and
    // leaves STORED unwritten.
    if (index < 0)
        return Refusal(EditRefusal::Reason::OutOfRange, number);
    if (stored)
        *stored = index + FirstNumber(list);
    WriteBack();
    return std::nullopt;
}

std::optional<EditRefusal> BookEditor::Set(BookEditList list, int number,
                                           const EntryValues& values) {
    size_t index = 0;
    if (auto refusal = IndexOf(m_book, list, number, index))
        return refusal;
    if (!HasRow(m_book, list, index))
        return Refusal(EditRefusal::Reason::FreeNumber, number);
    // The list is tested first because INDEX was checked against the abbreviated list in the other
    // case and may lie beyond the end of m_book.dials.
    if (list == BookEditList::Dial &&
        DialogForKind(m_book.dials[index].kind) != DialDialog::OneTouch)
        return Refusal(EditRefusal::Reason::NotOneTouch, number);
    std::optional<EntryEdit> edit = BeginEntryEdit(m_book, TwinOf(list), int(index));
    if (!edit)
        return Refusal(EditRefusal::Reason::FreeNumber, number);
    // Read before the edit is moved away and the values overwrite the name. Renaming an entry that
    // already has a name thus keeps its search character unless VALUES gives one.
    const bool emptyName = edit->fields.name.empty();
    return StoreEdit(list, std::move(*edit), values, emptyName, nullptr);
}

std::optional<EditRefusal> BookEditor::Add(BookEditList list, std::optional<int> number,
                                           const EntryValues& values, int* added) {
    // The index -1 asks for a new entry. The number already in the edit's fields stands unless the
    // caller names one.
    std::optional<EntryEdit> edit = BeginEntryEdit(m_book, TwinOf(list), -1);
    if (!edit)
        return MessageRefusal(MessageCode::NoMoreRegistrations, number.value_or(0));
    // The number goes in as text because StoreEdit works from the number field; dial 1 is passed
    // on as index 0.
    if (number) {
        size_t index = 0;
        if (auto refusal = IndexOf(m_book, list, *number, index))
            return refusal;
        edit->fields.number = EntryNumberTextOf(int(index), TwinOf(list));
    }
    return StoreEdit(list, std::move(*edit), values, true, added);
}

} // namespace dialmap
