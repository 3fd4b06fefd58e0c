#pragma once

#include "core/book/DialBook.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The working copies of the box view: subaddress confidential boxes, encryption boxes and
// (through the dial book) subaddress relay boxes, with their exchange with the image, the texts
// of their rows and the rules that the box view and the box dialogs share.
namespace dialmap {

class DeviceImage;

enum class BoxKind { Confidential = 0, Encryption = 1, Relay = 2 };
inline constexpr int kBoxKindCount = 3;

// One subaddress confidential box; the array index is its box number − 1.
struct ConfBoxWorkRecord {
    int32_t registered = 0;
    int32_t index = 0;
    std::string subAddress; // four digits
    std::string password;   // four characters
    int32_t storedPages = 0;
    int32_t netfaxRx = 0; // the flags byte as read; non-zero: documents go to network fax

    bool operator==(const ConfBoxWorkRecord&) const = default;
};

// One encryption box; the array index is its box number − 1.
struct EncBoxWorkRecord {
    int32_t registered = 0;
    int32_t index = 0;
    std::string boxNumber; // four digits
    std::string boxId;     // four digits
    std::string keyNumber; // "%02d", empty when the box has no key
    int32_t printOnRx = 0; // the 32-bit setting as read; non-zero: printed on reception
    int32_t storedPages = 0;
    int32_t netfaxRx = 0; // the flags byte as read

    bool operator==(const EncBoxWorkRecord&) const = default;
};

class BoxBook {
public:
    std::vector<ConfBoxWorkRecord> conf;
    std::vector<EncBoxWorkRecord> enc;
    // The relay boxes (book.relayBoxes) with the abbreviated and dial entries and their classes
    // that the relay lists refer to.
    DialBook book;

    size_t count(BoxKind kind) const;
    bool registered(BoxKind kind, size_t i) const;
    // A confidential or encryption box that holds received pages can be neither edited nor
    // deleted.
    bool holdsPages(BoxKind kind, size_t i) const;
    // The four-digit number other machines dial to reach box I of KIND; empty for a free box.
    std::string dialledNumber(BoxKind kind, size_t i) const;
    // Whether NUMBER is already the dialled number of a registered box of any kind, box SELF of
    // kind SELF_KIND passed over.
    bool numberTaken(std::string_view number, BoxKind selfKind, size_t self) const;
    // Whether the device passes box documents on to network fax (extra column and check box).
    bool netfaxRxColumn() const { return book.limits.boxNetfaxRx != 0; }
};

// Image to working records: IMG_CONF_BOX, IMG_ENC_BOX and the dial book (IMG_ABBR, IMG_DIAL,
// IMG_RELAY_BOX).
void LoadBoxBook(const DeviceImage& image, BoxBook& boxes, bool japaneseInterface);
// Working records to IMG_CONF_BOX, IMG_ENC_BOX and IMG_RELAY_BOX.
void WriteBoxBook(const BoxBook& boxes, DeviceImage& image);

// A check box value stored into a field that is kept as read: unchanged when the box still says
// what the field said, else 1 or 0.
int32_t CheckedValue(int32_t stored, bool checked);

// What a box dialog returns.
struct ConfBoxFields {
    std::string subAddress, password;
    bool netfaxRx = true;
};
struct EncBoxFields {
    std::string boxNumber, boxId, keyNumber;
    bool printOnRx = true;
    bool netfaxRx = true;
};
ConfBoxFields FieldsOf(const ConfBoxWorkRecord& box);
EncBoxFields FieldsOf(const EncBoxWorkRecord& box);
// Stores a dialog's fields into box I: registered, stored pages 0.
void StoreConfBox(BoxBook& boxes, size_t i, const ConfBoxFields& fields);
void StoreEncBox(BoxBook& boxes, size_t i, const EncBoxFields& fields);

// Frees the boxes INDICES of KIND, except confidential and encryption boxes that hold pages.
struct BoxDeleteResult {
    size_t freed = 0;
    bool keptWithPages = false; // at least one box was kept because it holds pages
};
BoxDeleteResult DeleteBoxes(BoxBook& boxes, BoxKind kind, std::span<const size_t> indices);

// Texts of the box list: column titles with their widths, and the cells of box I's row.
struct BoxColumn {
    std::string title;
    int width = 0;
};
std::vector<BoxColumn> BoxColumns(BoxKind kind, bool netfaxRxColumn);
std::vector<std::string> BoxRowTexts(const BoxBook& boxes, BoxKind kind, size_t i);

// Checks of the box dialogs' OK, in their order. Each answers the field at fault.
enum class ConfBoxFault { None, SubAddress, Password, SubAddressTaken };
ConfBoxFault CheckConfBox(const BoxBook& boxes, size_t i, const ConfBoxFields& fields);
enum class EncBoxFault { None, BoxNumber, BoxId, KeyNumber, BoxNumberTaken };
EncBoxFault CheckEncBox(const BoxBook& boxes, size_t i, const EncBoxFields& fields);

} // namespace dialmap
