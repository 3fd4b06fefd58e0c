#pragma once

#include "core/book/DialBook.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Changing several entries of a dial list at once: the multi-edit of chosen fields and the
// replacement of texts. The rules decide without a window; the dialogs only collect the values.
namespace dialmap {

// The values the multi-edit dialog shows and hands back.
struct MultiEditValues {
    std::string name;
    std::string faxNumber;
    int32_t speed = 0;
    int32_t searchChar = 0;
    int32_t dialMode = 0;
    std::string encKeyNo;
    std::string encBoxNo;
    std::string subAddress;
    std::string subPassword;

    bool operator==(const MultiEditValues&) const = default;
};

// The fields ticked in the multi-edit dialog.
struct MultiEditFields {
    bool name = false;
    bool faxNumber = false;
    bool searchChar = false;
    bool speed = false;
    bool dialMode = false;
};

// Which of the kind-bound fields a dial multi-edit may change: the fax number needs a selected
// one-touch or chain dial, speed and dial mode a selected one-touch dial.
struct MultiEditAvailability {
    bool faxNumber = true;
    bool speed = true;
    bool dialMode = true;
};

// The shown values: those of the first entry, with every text that another entry holds
// differently (letter case aside) emptied and every number that differs set to 0. In the dial
// list the fax number comes from one-touch and chain dials only, speed, mode and the detail
// texts from one-touch dials only. Free and out-of-range entries are passed over.
MultiEditValues PrefillAbbrMultiEdit(const DialBook& book, std::span<const int> numbers);
MultiEditValues PrefillDialMultiEdit(const DialBook& book, std::span<const int> indexes);
MultiEditAvailability DialMultiEditAvailability(const DialBook& book, std::span<const int> indexes);

// Writes the ticked fields into every listed entry. A dial mode whose detail is incomplete
// (encryption without key or box number, subaddress mode without subaddress) falls back to
// normal transmission with empty detail texts. Dial list: the fax number reaches one-touch and
// chain dials, speed and mode one-touch dials only. The destination class of each entry follows
// its mode (the key registered in IMAGE or not). Answers whether an entry was listed.
bool ApplyAbbrMultiEdit(DialBook& book, const DeviceImage& image, std::span<const int> numbers,
                        const MultiEditFields& fields, const MultiEditValues& values);
bool ApplyDialMultiEdit(DialBook& book, const DeviceImage& image, std::span<const int> indexes,
                        const MultiEditFields& fields, const MultiEditValues& values);

// What refuses a multi-edit: a ticked fax number left empty (every entry would lose its number).
enum class MultiEditFault { None, FaxNumber };
MultiEditFault CheckMultiEdit(const MultiEditFields& fields, const MultiEditValues& values);

// The replace dialog's request: each ticked field with its search text and replacement.
struct ReplaceRequest {
    bool name = false;
    bool faxNumber = false;
    bool subAddress = false;
    bool password = false;
    std::string nameFrom, nameTo;
    std::string faxFrom, faxTo;
    std::string subFrom, subTo;
    std::string passwordFrom, passwordTo;
};

// The first text of the request that stops OK, in the dialog's order; None when it may close.
// A ticked field needs its search text, and every field but the name its replacement too.
enum class ReplaceFault {
    None,
    NameFrom,
    FaxFrom,
    FaxTo,
    SubFrom,
    SubTo,
    PasswordFrom,
    PasswordTo
};
ReplaceFault CheckReplaceRequest(const ReplaceRequest& request);

// Every occurrence of FROM in TEXT, left to right without overlap, replaced by TO. Occurrences
// are matched at character starts only, so the trail byte of a double-byte character never
// begins a match. Answers the number of occurrences replaced (0: TEXT unchanged).
size_t ReplaceAllChars(std::string& text, std::string_view from, std::string_view to,
                       bool japaneseInterface);

// Replaces in every listed entry: names anywhere (then cut to the name field, never splitting a
// double-byte character), fax numbers only as a leading part (then cut to the fax digits),
// subaddress and password anywhere (then cut to 20). Dial list: the fax number of one-touch and
// chain dials, subaddress and password of one-touch dials only. Answers the entries changed.
size_t ReplaceInAbbrEntries(DialBook& book, std::span<const int> numbers,
                            const ReplaceRequest& request);
size_t ReplaceInDialEntries(DialBook& book, std::span<const int> indexes,
                            const ReplaceRequest& request);

} // namespace dialmap
