/*
 * Edits many abbr or dial records of a DialBook in one go, by multi-edit or by find and replace.
 * For multi-edit, a Prefill function reduces the selected records to the values they share, and an
 * Apply function later writes only the flagged fields back to each record. For replacement,
 * CheckReplaceRequest names the first incomplete input, and the ReplaceIn functions change the
 * records in place and count them. Selections are zero-based indexes; those out of range,
 * unregistered or, for dials, carried are passed over.
 */
#include "views/dial/BulkEdit.h"

#include "rules/JapaneseText.h"

#include <algorithm>
#include <cctype>

namespace dialmap {

namespace {

// Cut length for sub-address and sub-password after a replacement; the name and fax limits come
// from the book instead.
constexpr size_t kSubFieldChars = 20;

// Compares byte by byte, and texts of different length are never equal. The cast keeps bytes above
// 127 from reaching std::toupper as negative values, which it does not allow.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// Keeps TEXT only when OTHER holds the same text; keeps a number only when it is equal.
void Merge(std::string& text, const std::string& other) {
    // Texts that differ only in case keep the first spelling: "Tokyo" merged with "TOKYO" stays
    // "Tokyo". Once cleared, the text stays empty whatever follows.
    if (!EqualIgnoringCase(text, other))
        text.clear();
}
void Merge(int32_t& number, int32_t other) {
    // 3 merged with 5 gives 0, and 0 then stays 0. A result of 0 therefore means either a shared 0
    // or records that disagree.
    if (number != other)
        number = 0;
}

// Merges one field group of RECORD into VALUES, or starts it from RECORD when it is the first.
template <typename Record> void MergeName(MultiEditValues& v, const Record& r, bool first) {
    // The first record must be copied, not merged: against the empty default texts its own texts
    // would be cleared at once.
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
    // All details are cleared before the mode is looked at, so a change from mode 2 to mode 1
    // leaves no sub-address behind and the early returns below leave mode 0 without details.
    r.encKeyNo.clear();
    r.encBoxNo.clear();
    r.subAddress.clear();
    r.subPassword.clear();
    if (v.dialMode == 1) {
        // Mode 1 needs both texts: a key number with an empty box number stores mode 0 and neither
        // text.
        if (v.encKeyNo.empty() || v.encBoxNo.empty()) {
            r.dialMode = 0;
            return;
        }
        r.encKeyNo = v.encKeyNo;
        r.encBoxNo = v.encBoxNo;
    } else if (v.dialMode == 2) {
        // Only the sub-address is required here; an empty password is stored as it is.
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

template <typename Records> const auto* Registered(const Records& records, int i) {
    using Record = typename Records::value_type;
    // The sign is tested before the conversion to size_t, and the range before the record is read.
    // The cast on nullptr gives both returns the same pointer type, which the deduced return type
    // requires.
    if (i < 0 || size_t(i) >= records.size() || records[size_t(i)].registered != 1)
        return static_cast<const Record*>(nullptr);
    return &records[size_t(i)];
}

// The kinds whose number field is handled as a fax number by prefill, multi-edit and replacement.
bool IsDialed(const DialWorkRecord& r) {
    return !r.carried && (r.kind == kWorkOneTouch || r.kind == kWorkChain);
}

// Replaces FROM by TO in TEXT and cuts the result to LIMIT bytes when anything was replaced.
bool ReplaceAndCut(std::string& text, std::string_view from, std::string_view to, size_t limit,
                   bool japanese) {
    // A text without a match is not cut, even if it is already longer than LIMIT.
    if (ReplaceAllChars(text, from, to, japanese) == 0)
        return false;
    text = CutToBytes(text, limit, japanese);
    return true;
}

// Replaces a leading FROM of a fax number by TO, once, and cuts it to LIMIT digits.
bool ReplacePrefix(std::string& fax, std::string_view from, std::string_view to, size_t limit) {
    // Every text starts with an empty prefix, so without this test an empty FROM would put TO in
    // front of each number.
    if (from.empty() || !fax.starts_with(from))
        return false;
    // With FROM "03", TO "0453" and limit 8, "0312345" becomes "045312345" and is then cut to
    // "04531234".
    fax = std::string(to) + fax.substr(from.size());
    if (fax.size() > limit)
        fax.resize(limit);
    return true;
}

// One less than the field size, so 21 gives 20. Sizes of 1 or less give 0 instead of wrapping
// round to a huge size_t.
size_t FieldLimit(int32_t fieldSize) {
    return fieldSize > 1 ? size_t(fieldSize - 1) : 0;
}

} // namespace

MultiEditValues PrefillAbbrMultiEdit(const DialBook& book, std::span<const int> numbers) {
    MultiEditValues v;
    bool first = true;
    for (const int n : numbers) {
        const AbbrWorkRecord* r = Registered(book.abbr, n);
        if (!r)
            continue;
        MergeName(v, *r, first);
        MergeFax(v, r->faxNumber, first);
        MergeTransmission(v, *r, first);
        first = false;
    }
    return v;
}

MultiEditValues PrefillDialMultiEdit(const DialBook& book, std::span<const int> indexes) {
    MultiEditValues v;
    // Each field group has its own flag because not every kind takes part in each group. With a
    // chain dial before a one-touch dial, name and number start from the chain dial, the
    // transmission values from the one-touch dial.
    bool firstName = true, firstFax = true, firstTransmission = true;
    for (const int d : indexes) {
        const DialWorkRecord* r = Registered(book.dials, d);
        if (!r || r->carried)
            continue;
        MergeName(v, *r, firstName);
        firstName = false;
        if (!IsDialed(*r))
            continue;
        MergeFax(v, r->number, firstFax);
        firstFax = false;
        if (r->kind != kWorkOneTouch)
            continue;
        MergeTransmission(v, *r, firstTransmission);
        firstTransmission = false;
    }
    return v;
}

MultiEditAvailability DialMultiEditAvailability(const DialBook& book,
                                                std::span<const int> indexes) {
    bool oneTouch = false, chain = false;
    for (const int d : indexes) {
        const DialWorkRecord* r = Registered(book.dials, d);
        if (!r || r->carried)
            continue;
        oneTouch = oneTouch || r->kind == kWorkOneTouch;
        chain = chain || r->kind == kWorkChain;
    }
    // Follows the same kinds as prefill and apply: a selection of chain dials alone gives true,
    // false, false.
    return {oneTouch || chain, oneTouch, oneTouch};
}

bool ApplyAbbrMultiEdit(DialBook& book, const DeviceImage& image, std::span<const int> numbers,
                        const MultiEditFields& fields, const MultiEditValues& values) {
    bool any = false;
    for (const int n : numbers) {
        if (!Registered(book.abbr, n))
            continue;
        // Registered() answers a const pointer, so the checked index is used again to get a record
        // that can be written.
        AbbrWorkRecord& r = book.abbr[size_t(n)];
        // Set for each registered record met, even when no field is flagged.
        any = true;
        if (fields.name)
            r.name = values.name;
        if (fields.searchChar)
            r.searchChar = values.searchChar;
        if (fields.faxNumber)
            r.faxNumber = values.faxNumber;
        if (fields.speed)
            r.speed = values.speed;
        if (fields.dialMode) {
            ApplyMode(r, values);
            // The class is worked out after ApplyMode() and from the record, not from VALUES,
            // because an incomplete detail may have turned the requested mode into 0.
            book.setAbbrClass(size_t(n), TransmissionClass(image, kClassAbbrNormal, r.dialMode,
                                                           r.encKeyNo, r.subAddress));
        }
    }
    return any;
}

bool ApplyDialMultiEdit(DialBook& book, const DeviceImage& image, std::span<const int> indexes,
                        const MultiEditFields& fields, const MultiEditValues& values) {
    bool any = false;
    for (const int d : indexes) {
        const DialWorkRecord* found = Registered(book.dials, d);
        if (!found || found->carried)
            continue;
        DialWorkRecord& r = book.dials[size_t(d)];
        any = true;
        if (fields.name)
            r.name = values.name;
        if (fields.searchChar)
            r.searchChar = values.searchChar;
        if (fields.faxNumber && IsDialed(r))
            r.number = values.faxNumber;
        // Speed, mode and class are written for one-touch dials only; a chain dial has already
        // taken its name and number above.
        if (r.kind != kWorkOneTouch)
            continue;
        if (fields.speed)
            r.speed = values.speed;
        if (fields.dialMode) {
            ApplyMode(r, values);
            book.setDialClass(size_t(d), TransmissionClass(image, kClassOneTouch, r.dialMode,
                                                           r.encKeyNo, r.subAddress));
        }
    }
    return any;
}

// Fields that are not requested are not checked. An empty nameTo is allowed and deletes the found
// text from names, while the other fields need both texts.
ReplaceFault CheckReplaceRequest(const ReplaceRequest& q) {
    if (q.name && q.nameFrom.empty())
        return ReplaceFault::NameFrom;
    if (q.faxNumber && q.faxFrom.empty())
        return ReplaceFault::FaxFrom;
    if (q.faxNumber && q.faxTo.empty())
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
    // An empty FROM would match at every position without moving on, and the loop below would
    // never end.
    if (from.empty() || text.size() < from.size())
        return 0;
    std::string out;
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, from.size(), from) == 0) {
            // The output is started only at the first match, so a text without one is never
            // copied. For "abcab" with "ab" to "x", the output grows from "x" to "xc" to "xcx" and
            // the count is 2.
            if (count == 0)
                out.assign(text, 0, pos);
            out += to;
            // Searching goes on behind the match in the original text, so inserted text is not
            // replaced again, even when TO contains FROM.
            pos += from.size();
            ++count;
            continue;
        }
        // Moves on by a whole character, so the second byte of a double-byte character is not
        // taken for the start of a match.
        const size_t length = CharBytes(text, pos, japaneseInterface);
        if (count > 0)
            out.append(text, pos, length);
        pos += length;
    }
    if (count > 0)
        text = std::move(out);
    return count;
}

size_t ReplaceInAbbrEntries(DialBook& book, std::span<const int> numbers, const ReplaceRequest& q) {
    const bool japanese = book.japaneseInterface;
    const size_t nameLimit = FieldLimit(book.limits.dialNameLen);
    const size_t faxLimit = FieldLimit(book.limits.faxNumberDigits);
    size_t changed = 0;
    for (const int n : numbers) {
        if (!Registered(book.abbr, n))
            continue;
        AbbrWorkRecord& r = book.abbr[size_t(n)];
        bool any = false;
        // The |= operator does not short-circuit, so each requested field is processed even after
        // an earlier one has changed.
        if (q.name)
            any |= ReplaceAndCut(r.name, q.nameFrom, q.nameTo, nameLimit, japanese);
        if (q.faxNumber)
            any |= ReplacePrefix(r.faxNumber, q.faxFrom, q.faxTo, faxLimit);
        // Sub-address and password are handled with the Japanese rules off, whatever the interface
        // language.
        if (q.subAddress)
            any |= ReplaceAndCut(r.subAddress, q.subFrom, q.subTo, kSubFieldChars, false);
        if (q.password)
            any |=
                ReplaceAndCut(r.subPassword, q.passwordFrom, q.passwordTo, kSubFieldChars, false);
        // Counts records, not replacements: a record changed in three fields adds 1.
        changed += any ? 1 : 0;
    }
    return changed;
}

size_t ReplaceInDialEntries(DialBook& book, std::span<const int> indexes, const ReplaceRequest& q) {
    const bool japanese = book.japaneseInterface;
    const size_t nameLimit = FieldLimit(book.limits.dialNameLen);
    const size_t faxLimit = FieldLimit(book.limits.faxNumberDigits);
    size_t changed = 0;
    for (const int d : indexes) {
        const DialWorkRecord* found = Registered(book.dials, d);
        if (!found || found->carried)
            continue;
        DialWorkRecord& r = book.dials[size_t(d)];
        bool any = false;
        if (q.name)
            any |= ReplaceAndCut(r.name, q.nameFrom, q.nameTo, nameLimit, japanese);
        if (q.faxNumber && IsDialed(r))
            any |= ReplacePrefix(r.number, q.faxFrom, q.faxTo, faxLimit);
        // Other kinds keep their sub-address and password even when the request covers them.
        if (r.kind == kWorkOneTouch) {
            if (q.subAddress)
                any |= ReplaceAndCut(r.subAddress, q.subFrom, q.subTo, kSubFieldChars, false);
            if (q.password)
                any |= ReplaceAndCut(r.subPassword, q.passwordFrom, q.passwordTo, kSubFieldChars,
                                     false);
        }
        changed += any ? 1 : 0;
    }
    return changed;
}

} // namespace dialmap
