/*
 * Decides what the dial entry dialogs accept and moves their fields into and out of the dial
 * book's working records. BeginEntryEdit builds the context and the first fields, CheckEntryFields
 * judges the edited fields against that context, and a store function then writes them. The stores
 * test only the number's range, so the check has to come first. Dialog texts carry numbers while
 * records, flags and classes go by index; EntryIndexFromText and EntryNumberTextOf convert between
 * the two. A stored record and its transmission class are set together.
 */
#include "core/book/EntryChecks.h"

#include "core/image/DeviceImage.h"
#include "core/rules/InputCheck.h"
#include "core/rules/SearchChar.h"

#include <cstdio>

namespace dialmap {

namespace {

constexpr int kDialTypeRows = 12; // q_1tchfunc rows that a feature switch can offer

// An index outside the span answers false, the same as a free one, so a caller that must tell them
// apart tests the range first. Only the value 1 counts as registered.
bool Registered(std::span<const int32_t> registered, int index) {
    return index >= 0 && size_t(index) < registered.size() && registered[size_t(index)] == 1;
}

// Both dialogs' checks of the mode's strings; the entry dialog does not insist on two digits.
EntryCheck CheckDetailStrings(const DialDetail& detail, const EncKeyRange& keys, bool twoDigitKey) {
    const EntryCheck invalidKey{kMessageDataInvalid, EntryField::EncKeyNo};
    switch (detail.dialMode) {
    case 1:
        if (twoDigitKey && detail.encKeyNo.size() != 2)
            return invalidKey;
        if (!IsEncKeyNoInRange(detail.encKeyNo, keys.first, keys.count))
            return invalidKey;
        if (detail.encBoxNo.size() != 4)
            return {kMessageDataInvalid, EntryField::EncBoxNo};
        return {};
    case 2:
        if (detail.subAddress.empty())
            return {kMessageDataInvalid, EntryField::SubAddress};
        return {};
    default:
        return {};
    }
}

void StoreFields(const DialEntryFields& fields, std::string& name, std::string& number,
                 int32_t& speed, int32_t& searchChar, int32_t& dialMode, std::string& encKeyNo,
                 std::string& encBoxNo, std::string& subAddress, std::string& subPassword) {
    DialDetail detail = fields.detail;
    // Clears a copy, so the caller's fields stay as typed, while the record does not keep a key
    // number after a change from mode 1 to mode 0.
    ClearUnusedDetail(detail);
    name = fields.name;
    number = fields.faxNumber;
    speed = fields.speed;
    searchChar = fields.searchChar;
    dialMode = detail.dialMode;
    encKeyNo = detail.encKeyNo;
    encBoxNo = detail.encBoxNo;
    subAddress = detail.subAddress;
    subPassword = detail.subPassword;
}

} // namespace

EncKeyRange EncKeyRangeOf(const DeviceLimits& limits) {
    return {limits.encryptionSupported ? 1 : 0, limits.encKeyCount};
}

std::optional<int> EntryIndexFromText(const std::string& number, EntryTwin twin) {
    // Nine digits at most, because 999999999 still fits a 32-bit int, while std::stoi throws when
    // a longer number such as 9999999999 does not fit.
    if (number.empty() || number.size() > 9 || !InputCheck::IsDigitsOnly(number))
        return std::nullopt;
    // Can be negative: "0" for a one-touch entry gives 0 - 1 = -1, so callers test the lower bound
    // too.
    return std::stoi(number) - FirstNumberOf(twin);
}

std::string EntryNumberTextOf(int index, EntryTwin twin) {
    return EntryNumberText(index + FirstNumberOf(twin));
}

EntryCheck CheckEntryFields(const DialEntryFields& fields, const EntryDialogContext& context) {
    if (!context.numberLocked) {
        const EntryCheck invalidNumber{kMessageDataInvalid, EntryField::Number};
        const std::optional<int> index = EntryIndexFromText(fields.number, context.twin);
        if (!index || *index < 0 || size_t(*index) >= context.registered.size())
            return invalidNumber;
        // The entry being edited finds its own flag set, so its index is let through. For a new
        // entry startIndex is -1, which no index reaching this line equals.
        if (Registered(context.registered, *index) && *index != context.startIndex)
            return {kMessageAlreadyReg, EntryField::Number};
    }
    // The test for empty matters for a new entry: its stored number is empty too, and two empty
    // texts would otherwise compare equal and pass.
    const bool stored = !fields.faxNumber.empty() && fields.faxNumber == context.storedFaxNumber;
    if (!stored && (fields.faxNumber.empty() || !InputCheck::IsFaxNumber(fields.faxNumber)))
        return {kMessageDataInvalid, EntryField::FaxNumber};
    const EntryCheck detail = CheckDetailStrings(fields.detail, context.keys, false);
    if (!detail.ok())
        return {detail.message, EntryField::Detail};
    return {};
}

EntryCheck CheckDetail(const DialDetail& detail, const EncKeyRange& keys) {
    return CheckDetailStrings(detail, keys, true);
}

void ClearUnusedDetail(DialDetail& detail) {
    // The two tests are independent, so mode 0 and any unknown mode empty all four strings.
    if (detail.dialMode != 1) {
        detail.encKeyNo.clear();
        detail.encBoxNo.clear();
    }
    if (detail.dialMode != 2) {
        detail.subAddress.clear();
        detail.subPassword.clear();
    }
}

DetailEnabling DetailEnablingForMode(int dialMode) {
    return {dialMode == 2, dialMode == 1};
}

int32_t ChoiceOrKept(int selection, int32_t kept) {
    return selection >= 0 ? selection : kept;
}

int32_t AutoSearchChar(std::string_view text, bool japaneseInterface,
                       const SearchCharStyle& style) {
    const int index = SearchCharFromName(text, japaneseInterface);
    if (style.searchCharMode)
        return index;
    int group = 0;
    ParseSearchChar(SearchCharEntry(index), group, false, style.tagMode);
    return group;
}

// With flags 1, 0, 1, 0 and a first number of 1 this gives 2 and 4. An empty result means that no
// index is free.
std::vector<int> FreeNumbers(std::span<const int32_t> registered, int firstNumber) {
    std::vector<int> numbers;
    for (size_t i = 0; i < registered.size(); ++i)
        if (registered[i] != 1)
            numbers.push_back(int(i) + firstNumber);
    return numbers;
}

EntryCheck CheckSelectNo(std::optional<int> chosenNumber, std::span<const int32_t> registered,
                         int firstNumber, int* index) {
    if (!chosenNumber)
        return {kMessageNotSelected, EntryField::Number};
    const int chosen = *chosenNumber - firstNumber;
    // A number outside the list is reported as nothing chosen, not as invalid data.
    if (chosen < 0 || size_t(chosen) >= registered.size())
        return {kMessageNotSelected, EntryField::Number};
    if (Registered(registered, chosen))
        return {kMessageAlreadyReg, EntryField::Number};
    // INDEX may be null for a caller that needs only the verdict; a failed check leaves it
    // untouched.
    if (index)
        *index = chosen;
    return {};
}

std::vector<int> OfferedDialTypes(std::span<const int32_t> featureSwitches) {
    std::vector<int> rows;
    for (int i = 0; i < kDialTypeRows && size_t(i) < featureSwitches.size(); ++i)
        if (featureSwitches[size_t(i)] != 0)
            rows.push_back(i);
    return rows;
}

DialEntryFields EntryFieldsOf(const AbbrWorkRecord& record, EntryTwin twin) {
    DialEntryFields f;
    f.number = EntryNumberTextOf(record.number, twin);
    f.name = record.name;
    f.faxNumber = record.faxNumber;
    f.speed = record.speed;
    f.searchChar = record.searchChar;
    f.detail = {record.dialMode, record.encKeyNo, record.encBoxNo, record.subAddress,
                record.subPassword};
    return f;
}

DialEntryFields EntryFieldsOf(const DialWorkRecord& record) {
    DialEntryFields f;
    f.number = EntryNumberTextOf(record.index, EntryTwin::OneTouch);
    f.name = record.name;
    f.faxNumber = record.number;
    f.speed = record.speed;
    f.searchChar = record.searchChar;
    f.detail = {record.dialMode, record.encKeyNo, record.encBoxNo, record.subAddress,
                record.subPassword};
    return f;
}

std::vector<int32_t> AbbrRegisteredFlags(const DialBook& book) {
    std::vector<int32_t> flags;
    flags.reserve(book.abbr.size());
    // Every record gives one flag, free ones included, so that position i stays the index of
    // record i.
    for (const AbbrWorkRecord& r : book.abbr)
        flags.push_back(r.registered == 1 ? 1 : 0);
    return flags;
}

std::vector<int32_t> DialRegisteredFlags(const DialBook& book) {
    std::vector<int32_t> flags;
    flags.reserve(book.dials.size());
    for (const DialWorkRecord& r : book.dials)
        flags.push_back(r.registered == 1 ? 1 : 0);
    return flags;
}

std::optional<EntryEdit> BeginEntryEdit(const DialBook& book, EntryTwin twin, int index) {
    const bool abbr = twin == EntryTwin::Abbr;
    EntryEdit edit;
    edit.context.twin = twin;
    edit.context.registered = abbr ? AbbrRegisteredFlags(book) : DialRegisteredFlags(book);
    edit.context.keys = EncKeyRangeOf(book.limits);
    // An index past the end is handled like a negative one and opens a new entry.
    if (index >= 0 && size_t(index) < edit.context.registered.size()) {
        edit.context.startIndex = index;
        edit.fields = abbr ? EntryFieldsOf(book.abbr[size_t(index)])
                           : EntryFieldsOf(book.dials[size_t(index)]);
        edit.context.storedFaxNumber = edit.fields.faxNumber;
        return edit;
    }
    // A first number of 0 makes these plain indexes; EntryNumberTextOf adds the twin's first
    // number. Passing 1 here for one-touch entries would add it twice, and the lowest free index 4
    // would show as 0006 instead of 0005.
    const std::vector<int> free = FreeNumbers(edit.context.registered, 0);
    if (free.empty())
        return std::nullopt;
    edit.fields.number = EntryNumberTextOf(free.front(), twin);
    return edit;
}

int StoreAbbrEntry(DialBook& book, const DeviceImage& image, const DialEntryFields& fields,
                   int startNumber) {
    const std::optional<int> n = EntryIndexFromText(fields.number, EntryTwin::Abbr);
    if (!n || *n < 0 || size_t(*n) >= book.abbr.size())
        return -1;
    AbbrWorkRecord& r = book.abbr[size_t(*n)];
    r.registered = 1;
    r.number = *n;
    StoreFields(fields, r.name, r.faxNumber, r.speed, r.searchChar, r.dialMode, r.encKeyNo,
                r.encBoxNo, r.subAddress, r.subPassword);
    // Reads the details back from the record after StoreFields has emptied what the mode does not
    // use, so this has to follow the store.
    book.setAbbrClass(size_t(*n), TransmissionClass(image, kClassAbbrNormal, r.dialMode, r.encKeyNo,
                                                    r.subAddress));
    // Without the test for the same number, saving an entry in place would wipe the record just
    // written. Changing 5 to 7 fills record 7 and frees record 5.
    if (startNumber >= 0 && startNumber != *n && size_t(startNumber) < book.abbr.size()) {
        book.abbr[size_t(startNumber)] = FreeAbbrRecord(startNumber);
        book.setAbbrClass(size_t(startNumber), kClassNone);
    }
    return *n;
}

int StoreOneTouchEntry(DialBook& book, const DeviceImage& image, const DialEntryFields& fields,
                       int startIndex) {
    const std::optional<int> n = EntryIndexFromText(fields.number, EntryTwin::OneTouch);
    if (!n || *n < 0 || size_t(*n) >= book.dials.size())
        return -1;
    DialWorkRecord& r = book.dials[size_t(*n)];
    // A slot that is free or holds another kind starts from a blank record, so that nothing of the
    // former entry outside the dialog's fields stays behind; deviceValue alone is carried over. A
    // one-touch entry edited in place keeps its other fields.
    if (r.registered != 1 || r.kind != kWorkOneTouch) {
        const int32_t deviceValue = r.deviceValue;
        r = FreeDialRecord(*n);
        r.deviceValue = deviceValue;
    }
    r.registered = 1;
    r.index = *n;
    r.kind = kWorkOneTouch;
    StoreFields(fields, r.name, r.number, r.speed, r.searchChar, r.dialMode, r.encKeyNo, r.encBoxNo,
                r.subAddress, r.subPassword);
    book.setDialClass(
        size_t(*n), TransmissionClass(image, kClassOneTouch, r.dialMode, r.encKeyNo, r.subAddress));
    if (startIndex >= 0 && startIndex != *n && size_t(startIndex) < book.dials.size()) {
        book.dials[size_t(startIndex)] = FreeDialRecord(startIndex);
        book.setDialClass(size_t(startIndex), kClassNone);
    }
    return *n;
}

bool CopyAbbrEntry(DialBook& book, int source, int target) {
    if (source < 0 || target < 0 || size_t(source) >= book.abbr.size() ||
        size_t(target) >= book.abbr.size() || source == target)
        return false;
    const AbbrWorkRecord& from = book.abbr[size_t(source)];
    AbbrWorkRecord& to = book.abbr[size_t(target)];
    if (from.registered != 1 || to.registered == 1)
        return false;
    // The whole record is copied, including the source's number, which the next line has to
    // replace.
    to = from;
    to.number = target;
    book.setAbbrClass(size_t(target), book.abbrClass(size_t(source)));
    return true;
}

} // namespace dialmap
