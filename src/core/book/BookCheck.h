#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The check before a send: everything in an image's address book that the device would refuse
// or misdial, one problem per row, each naming the entry at fault. Pure: it reads the image and
// its own limits, never any others.
namespace dialmap {

class BoxBook;
class DeviceImage;

// The lists an entry can stand in.
enum class BookList { Abbr, Dial, RelayBox };

struct EntryRef {
    BookList list = BookList::Abbr;
    size_t index = 0; // abbreviated: its number; dial entry and relay box: number − 1
    bool operator==(const EntryRef&) const = default;
};
// The number the lists show for the entry.
int ShownNumber(const EntryRef& entry);

// One kind of problem each; the names (CheckCodeName) are stable for scripts.
enum class CheckCode {
    DanglingReference,    // a member list refers to a free entry (OTHER)
    BadReference,         // a token that names no entry of the device (VALUE: the token)
    ChainNotChain,        // a chain token leads through an entry that is no chain (OTHER)
    NameTooLong,          // VALUE: the name
    FaxNumberMissing,     // a registered address without a fax number
    FaxNumberInvalid,     // characters the device does not dial (VALUE: the number)
    FaxNumberTooLong,     // VALUE: the number
    KeyNotRegistered,     // encryption mode with a key number of no registered key
    EncBoxInvalid,        // encryption mode without a four-digit box number
    SubAddressMissing,    // subaddress mode without a subaddress
    ListEmpty,            // a group, program or relay box without destinations
    ListTooLong,          // more destinations than the device takes
    TooManyComposites,    // a group or program dial beyond the device's number of them
    DuplicateFaxNumber,   // the same digits as entry OTHER
    RelaySubAddressTaken, // a relay box's subaddress is also another box's number (VALUE)
};
inline constexpr size_t kCheckCodeCount = 15;

std::string_view CheckCodeName(CheckCode code);

struct CheckProblem {
    CheckCode code = CheckCode::DanglingReference;
    EntryRef entry;
    std::optional<EntryRef> other;
    std::string value; // interface code-page bytes
    bool operator==(const CheckProblem&) const = default;
};

// The problems of IMAGE's address book, in list order (abbreviated, dial entries, relay boxes)
// and, per entry, in the order of the checks. Empty for an image without storage.
std::vector<CheckProblem> CheckBook(const DeviceImage& image, bool japaneseInterface);
// The same on a loaded book; IMAGE answers which encryption keys are registered.
std::vector<CheckProblem> CheckBook(const BoxBook& boxes, const DeviceImage& image);

} // namespace dialmap
