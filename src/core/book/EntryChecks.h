#pragma once

#include "core/book/AbbrList.h"
#include "core/book/DialBook.h"
#include "core/messages/MessageCatalogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The decisions of the dial entry dialogs, without a window: the OK checks of the abbreviated and
// one-touch entry dialogs and of the detail dialog, the detail dialog's enabling by mode, the
// automatic search character, the numbers Select No. offers, the dial types New Dial Registration
// offers, and storing a dialog's fields into the dial book.
namespace dialmap {

// The transmission details of an entry: dial mode and the four strings of modes 1 and 2.
struct DialDetail {
    int32_t dialMode = 0; // 0 normal, 1 encryption, 2 subaddress
    std::string encKeyNo;
    std::string encBoxNo;
    std::string subAddress;
    std::string subPassword;
    bool operator==(const DialDetail&) const = default;
};

// Everything an entry dialog edits. SEARCH_CHAR is the search-character index in search-character
// mode and the tag (group 0 to 9) in tag mode.
struct DialEntryFields {
    std::string number; // the "Dial No." text
    std::string name;
    std::string faxNumber;
    int32_t speed = 0;
    int32_t searchChar = 0;
    DialDetail detail;
    bool operator==(const DialEntryFields&) const = default;
};

// The fields of a dialog, in focus terms.
enum class EntryField {
    None,
    Number,
    Name,
    FaxNumber,
    Detail, // the "Detail setting" button of an entry dialog
    EncKeyNo,
    EncBoxNo,
    SubAddress,
    SubPassword,
};

// The result of an OK check: no message for OK, else the message and the field to focus.
struct EntryCheck {
    std::optional<MessageCode> message;
    EntryField focus = EntryField::None;
    bool ok() const { return !message; }
    bool operator==(const EntryCheck&) const = default;
};

inline constexpr MessageCode kMessageDataInvalid = MessageCode::DataInvalid;
inline constexpr MessageCode kMessageNotSelected = MessageCode::DialNotSelected;
inline constexpr MessageCode kMessageAlreadyReg = MessageCode::AlreadyRegistered;

// The encryption key numbers a dial may name: FIRST to FIRST + COUNT - 1.
struct EncKeyRange {
    int first = 1;
    int count = 20;
};
EncKeyRange EncKeyRangeOf(const DeviceLimits& limits);

// The twins: abbreviated numbers run from 0 (index = number), one-touch numbers from 1
// (index = number - 1).
enum class EntryTwin { Abbr, OneTouch };
inline int FirstNumberOf(EntryTwin twin) {
    return twin == EntryTwin::Abbr ? 0 : 1;
}

// What the caller tells an entry dialog besides the fields.
struct EntryDialogContext {
    EntryTwin twin = EntryTwin::Abbr;
    bool numberLocked = false;
    int startIndex = -1;             // the entry being edited, -1 for a new one
    std::vector<int32_t> registered; // one flag per index of the kind; its size is the capacity
    EncKeyRange keys;
    // The fax number as the entry was stored: it passes as it stands (the device may hold
    // characters that cannot be typed); a number the user changed must follow the rules.
    std::string storedFaxNumber;
};

// The index the number text names (number less the twin's first number); nullopt for an empty
// text or one that is no decimal number.
std::optional<int> EntryIndexFromText(const std::string& number, EntryTwin twin);
// "%04d" of the number of INDEX.
std::string EntryNumberTextOf(int index, EntryTwin twin);

// The entry dialog's OK: number (unless locked), fax number, then the details of the dial mode.
// A detail failure focuses the "Detail setting" button, the place to mend it.
EntryCheck CheckEntryFields(const DialEntryFields& fields, const EntryDialogContext& context);

// The detail dialog's OK. Unlike the entry dialog it wants the key number with both digits.
EntryCheck CheckDetail(const DialDetail& detail, const EncKeyRange& keys);
// Empties the strings the dial mode does not use (both dialogs do this at OK).
void ClearUnusedDetail(DialDetail& detail);

// Which controls of the detail dialog the mode enables.
struct DetailEnabling {
    bool subaddress = false; // labels and edits of subaddress and password
    bool encryption = false; // labels and edits of key and box number, and the key chooser
    bool operator==(const DetailEnabling&) const = default;
};
DetailEnabling DetailEnablingForMode(int dialMode);

// A drop-down list's choice, or KEPT when it shows nothing (hidden, or nothing selected): a
// hidden list never overwrites what the entry holds.
int32_t ChoiceOrKept(int selection, int32_t kept);

// The search character a name (or its reading) gives: the table index in search-character mode;
// in tag mode the group of that index under the device's tag style, so that a tag is always
// chosen.
int32_t AutoSearchChar(std::string_view text, bool japaneseInterface, const SearchCharStyle& style);

// Select No.: the numbers (index + first number) of the free indexes, ascending.
std::vector<int> FreeNumbers(std::span<const int32_t> registered, int firstNumber);
// Select No.'s OK on the chosen number (nullopt: nothing chosen): message 14 or 29, or OK with
// INDEX set.
EntryCheck CheckSelectNo(std::optional<int> chosenNumber, std::span<const int32_t> registered,
                         int firstNumber, int* index);

// New Dial Registration: the q_1tchfunc rows offered, in table order; row i when feature switch
// i + 1 is set. Row 12 is never offered.
std::vector<int> OfferedDialTypes(std::span<const int32_t> featureSwitches);

// Working records to dialog fields and back.
DialEntryFields EntryFieldsOf(const AbbrWorkRecord& record, EntryTwin twin = EntryTwin::Abbr);
DialEntryFields EntryFieldsOf(const DialWorkRecord& record);

// The registered flags of the book's abbreviated entries / dial entries.
std::vector<int32_t> AbbrRegisteredFlags(const DialBook& book);
std::vector<int32_t> DialRegisteredFlags(const DialBook& book);

// What an entry dialog opens on: its context and the fields of entry INDEX of the twin's list,
// or of a new entry at the lowest free number when INDEX is negative. Nullopt when the list has
// no free number for a new entry.
struct EntryEdit {
    EntryDialogContext context;
    DialEntryFields fields;
};
std::optional<EntryEdit> BeginEntryEdit(const DialBook& book, EntryTwin twin, int index);

// Stores checked fields as abbreviated entry n (the number field). An edited entry that got
// another number leaves its old record free; references to the old number are not changed.
// The entry's destination class follows its dial mode (IMAGE answers whether its key is
// registered). Answers n, or -1 when the number is outside the book.
int StoreAbbrEntry(DialBook& book, const DeviceImage& image, const DialEntryFields& fields,
                   int startNumber);
// The same for a one-touch dial entry (index = number - 1); an entry of another kind at that
// index is replaced.
int StoreOneTouchEntry(DialBook& book, const DeviceImage& image, const DialEntryFields& fields,
                       int startIndex);
// Copies registered abbreviated entry SOURCE to free number TARGET; false when it cannot.
bool CopyAbbrEntry(DialBook& book, int source, int target);

} // namespace dialmap
