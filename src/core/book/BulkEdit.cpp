#include "core/book/BulkEdit.h"

#include "core/rules/InputCheck.h"
#include "core/rules/JapaneseText.h"
#include "core/rules/SortCompare.h"

#include <algorithm>
#include <type_traits>

namespace dialmap {

namespace {

constexpr size_t kSubFieldChars = 20;

// Keeps TEXT only when OTHER holds the same text; keeps a number only when it is equal.
void Merge(std::string& text, const std::string& other) {
    if (!EqualNoCase(text, other))
        text.clear();
}
void Merge(int32_t& number, int32_t other) {
    if (number != other)
        number = 0;
}

// Merges one field group of RECORD into VALUES, or starts it from RECORD when it is the first.
template <typename Record> void MergeName(MultiEditValues& v, const Record& r, bool first) {
    if (first) {
        v.name = r.name;
        v.searchChar = r.searchChar;
        return;
    }
    Merge(v.name, r.name);
    Merge(v.searchChar, r.searchChar);
}

void MergeFax(MultiEditValues& v, const std::string& fax, bool first) {
    if (first)
        v.faxNumber = fax;
    else
        Merge(v.faxNumber, fax);
}

template <typename Record> void MergeTransmission(MultiEditValues& v, const Record& r, bool first) {
    if (first) {
        v.speed = r.speed;
        v.dialMode = r.dialMode;
        v.encKeyNo = r.encKeyNo;
        v.encBoxNo = r.encBoxNo;
        v.subAddress = r.subAddress;
        v.subPassword = r.subPassword;
        return;
    }
    Merge(v.speed, r.speed);
    Merge(v.dialMode, r.dialMode);
    Merge(v.encKeyNo, r.encKeyNo);
    Merge(v.encBoxNo, r.encBoxNo);
    Merge(v.subAddress, r.subAddress);
    Merge(v.subPassword, r.subPassword);
}

// The dial mode and its detail texts, with the fall-back of an incomplete detail to normal
// transmission.
template <typename Record> void ApplyMode(Record& r, const MultiEditValues& v) {
    r.dialMode = v.dialMode;
    r.encKeyNo.clear();
    r.encBoxNo.clear();
    r.subAddress.clear();
    r.subPassword.clear();
    if (v.dialMode == 1) {
        if (v.encKeyNo.empty() || v.encBoxNo.empty()) {
            r.dialMode = 0;
            return;
        }
        r.encKeyNo = v.encKeyNo;
        r.encBoxNo = v.encBoxNo;
    } else if (v.dialMode == 2) {
        if (v.subAddress.empty()) {
            r.dialMode = 0;
            return;
        }
        r.subAddress = v.subAddress;
        r.subPassword = v.subPassword;
    } else {
        r.dialMode = 0;
    }
}

// Entry INDEX of RECORDS when a bulk edit may change it: registered, and for a dial one the
// program knows (the others are carried unchanged); else null.
template <typename Records> auto* Editable(Records& records, int index) {
    using Record = std::remove_reference_t<decltype(records[0])>;
    if (index < 0 || size_t(index) >= records.size() || records[size_t(index)].registered != 1)
        return static_cast<Record*>(nullptr);
    Record* r = &records[size_t(index)];
    if constexpr (std::is_same_v<std::remove_const_t<Record>, DialWorkRecord>)
        return r->carried ? nullptr : r;
    else
        return r;
}

bool IsDialed(const DialWorkRecord& r) {
    return !r.carried && (r.kind == kWorkOneTouch || r.kind == kWorkChain);
}

// Replaces FROM by TO in TEXT and cuts the result to LIMIT bytes when anything was replaced.
bool ReplaceAndCut(std::string& text, std::string_view from, std::string_view to, size_t limit,
                   bool japanese) {
    if (ReplaceAllChars(text, from, to, japanese) == 0)
        return false;
    text = CutToBytes(text, limit, japanese);
    return true;
}

// Replaces a leading FROM of a fax number by TO, once, and cuts it to LIMIT digits.
bool ReplacePrefix(std::string& fax, std::string_view from, std::string_view to, size_t limit) {
    if (from.empty() || !fax.starts_with(from))
        return false;
    fax = std::string(to) + fax.substr(from.size());
    if (fax.size() > limit)
        fax.resize(limit);
    return true;
}

size_t FieldLimit(int32_t fieldSize) {
    return fieldSize > 1 ? size_t(fieldSize - 1) : 0;
}

// One entry as a bulk edit sees it: FAX is the number it dials (null for a group or program
// dial), TRANSMISSION tells whether it carries speed, dial mode and sub-address.
template <typename Record> struct BulkTarget {
    using Text = std::conditional_t<std::is_const_v<Record>, const std::string, std::string>;
    Record& record;
    Text* fax;
    bool transmission;
};

template <typename Record> BulkTarget<Record> Target(Record& r) {
    if constexpr (std::is_same_v<std::remove_const_t<Record>, AbbrWorkRecord>)
        return {r, &r.faxNumber, true};
    else
        return {r, IsDialed(r) ? &r.number : nullptr, r.kind == kWorkOneTouch};
}

template <typename Records>
MultiEditValues Prefill(const Records& records, std::span<const int> indexes) {
    MultiEditValues v;
    bool firstName = true, firstFax = true, firstTransmission = true;
    for (const int i : indexes) {
        const auto* r = Editable(records, i);
        if (!r)
            continue;
        const auto t = Target(*r);
        MergeName(v, t.record, firstName);
        firstName = false;
        if (!t.fax)
            continue;
        MergeFax(v, *t.fax, firstFax);
        firstFax = false;
        if (!t.transmission)
            continue;
        MergeTransmission(v, t.record, firstTransmission);
        firstTransmission = false;
    }
    return v;
}

// Writes the ticked fields into entry T; answers whether its transmission class changes.
template <typename Record>
bool ApplyFields(BulkTarget<Record> t, const MultiEditFields& fields,
                 const MultiEditValues& values) {
    if (fields.name)
        t.record.name = values.name;
    if (fields.searchChar)
        t.record.searchChar = values.searchChar;
    if (fields.faxNumber && t.fax)
        *t.fax = values.faxNumber;
    if (!t.transmission)
        return false;
    if (fields.speed)
        t.record.speed = values.speed;
    if (!fields.dialMode)
        return false;
    ApplyMode(t.record, values);
    return true;
}

// Replaces in the fields Q names of entry T; answers whether any field changed.
template <typename Record>
bool ReplaceFields(BulkTarget<Record> t, const ReplaceRequest& q, const DialBook& book) {
    const bool japanese = book.japaneseInterface;
    bool any = false;
    if (q.name)
        any |= ReplaceAndCut(t.record.name, q.nameFrom, q.nameTo,
                             FieldLimit(book.limits.dialNameLen), japanese);
    if (q.faxNumber && t.fax)
        any |= ReplacePrefix(*t.fax, q.faxFrom, q.faxTo, FieldLimit(book.limits.faxNumberDigits));
    if (!t.transmission)
        return any;
    if (q.subAddress)
        any |= ReplaceAndCut(t.record.subAddress, q.subFrom, q.subTo, kSubFieldChars, false);
    if (q.password)
        any |= ReplaceAndCut(t.record.subPassword, q.passwordFrom, q.passwordTo, kSubFieldChars,
                             false);
    return any;
}

} // namespace

MultiEditValues PrefillAbbrMultiEdit(const DialBook& book, std::span<const int> numbers) {
    return Prefill(book.abbr, numbers);
}

MultiEditValues PrefillDialMultiEdit(const DialBook& book, std::span<const int> indexes) {
    return Prefill(book.dials, indexes);
}

MultiEditAvailability DialMultiEditAvailability(const DialBook& book,
                                                std::span<const int> indexes) {
    bool oneTouch = false, chain = false;
    for (const int d : indexes) {
        const DialWorkRecord* r = Editable(book.dials, d);
        if (!r)
            continue;
        oneTouch = oneTouch || r->kind == kWorkOneTouch;
        chain = chain || r->kind == kWorkChain;
    }
    return {oneTouch || chain, oneTouch, oneTouch};
}

bool ApplyAbbrMultiEdit(DialBook& book, const DeviceImage& image, std::span<const int> numbers,
                        const MultiEditFields& fields, const MultiEditValues& values) {
    bool any = false;
    for (const int n : numbers) {
        AbbrWorkRecord* r = Editable(book.abbr, n);
        if (!r)
            continue;
        any = true;
        if (ApplyFields(Target(*r), fields, values))
            book.setAbbrClass(size_t(n), TransmissionClass(image, kClassAbbrNormal, r->dialMode,
                                                           r->encKeyNo, r->subAddress));
    }
    return any;
}

bool ApplyDialMultiEdit(DialBook& book, const DeviceImage& image, std::span<const int> indexes,
                        const MultiEditFields& fields, const MultiEditValues& values) {
    bool any = false;
    for (const int d : indexes) {
        DialWorkRecord* r = Editable(book.dials, d);
        if (!r)
            continue;
        any = true;
        if (ApplyFields(Target(*r), fields, values))
            book.setDialClass(size_t(d), TransmissionClass(image, kClassOneTouch, r->dialMode,
                                                           r->encKeyNo, r->subAddress));
    }
    return any;
}

MultiEditFault CheckMultiEdit(const MultiEditFields& fields, const MultiEditValues& values) {
    // The same number rule as the entry dialog: a number that cannot be typed there (a leading
    // space or hyphen) is not stored on every selected entry either.
    const bool bad = values.faxNumber.empty() || !InputCheck::IsFaxNumber(values.faxNumber);
    return fields.faxNumber && bad ? MultiEditFault::FaxNumber : MultiEditFault::None;
}

ReplaceFault CheckReplaceRequest(const ReplaceRequest& q) {
    if (q.name && q.nameFrom.empty())
        return ReplaceFault::NameFrom;
    if (q.faxNumber && q.faxFrom.empty())
        return ReplaceFault::FaxFrom;
    if (q.faxNumber && (q.faxTo.empty() || !InputCheck::IsFaxNumber(q.faxTo)))
        return ReplaceFault::FaxTo;
    if (q.subAddress && q.subFrom.empty())
        return ReplaceFault::SubFrom;
    if (q.subAddress && q.subTo.empty())
        return ReplaceFault::SubTo;
    if (q.password && q.passwordFrom.empty())
        return ReplaceFault::PasswordFrom;
    if (q.password && q.passwordTo.empty())
        return ReplaceFault::PasswordTo;
    return ReplaceFault::None;
}

size_t ReplaceAllChars(std::string& text, std::string_view from, std::string_view to,
                       bool japaneseInterface) {
    if (from.empty() || text.size() < from.size())
        return 0;
    std::string out;
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, from.size(), from) == 0) {
            if (count == 0)
                out.assign(text, 0, pos);
            out += to;
            pos += from.size();
            ++count;
            continue;
        }
        const size_t length = CharBytes(text, pos, japaneseInterface);
        if (count > 0)
            out.append(text, pos, length);
        pos += length;
    }
    if (count > 0)
        text = std::move(out);
    return count;
}

namespace {

template <typename Records>
size_t ReplaceIn(DialBook& book, Records& records, std::span<const int> indexes,
                 const ReplaceRequest& q) {
    size_t changed = 0;
    for (const int i : indexes)
        if (auto* r = Editable(records, i); r && ReplaceFields(Target(*r), q, book))
            ++changed;
    return changed;
}

} // namespace

size_t ReplaceInAbbrEntries(DialBook& book, std::span<const int> numbers, const ReplaceRequest& q) {
    return ReplaceIn(book, book.abbr, numbers, q);
}

size_t ReplaceInDialEntries(DialBook& book, std::span<const int> indexes, const ReplaceRequest& q) {
    return ReplaceIn(book, book.dials, indexes, q);
}

} // namespace dialmap
