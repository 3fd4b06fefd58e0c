#pragma once

#include "core/book/AbbrList.h"
#include "core/book/DialBook.h"
#include "core/book/EntryChecks.h"
#include "core/messages/MessageCatalogue.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The address-book operations of the two list views without a window, one step at a time: Delete
// (answered Yes), one "Sort the Dials" OK, the entry dialog's OK on one entry and New. Each step
// calls the code the views call and writes its result into the image as a view's step does, so
// that a script gets the editor's result byte for byte.
namespace dialmap {

// Numbers are the ones the lists show: abbreviated dials from 0, dials from 1.
enum class BookEditList { Abbr, Dial };

// Why a step did nothing.
struct EditRefusal {
    enum class Reason {
        Message,    // a rule of the editor: MESSAGE (with TEXT before it for the codes with a text)
        FreeNumber, // NUMBER names no registered entry
        OutOfRange, // NUMBER is outside the list
        Occupied,   // a move onto NUMBER, which holds an entry that stays
        NotOneTouch // the dial at NUMBER is a group, program or chain dial (its own dialog)
    };
    Reason reason = Reason::Message;
    int number = 0;
    std::optional<MessageCode> message;
    std::string text;
    bool operator==(const EditRefusal&) const = default;
};

// The fields a set or add names; a field left out keeps its value (a new entry's default).
struct EntryValues {
    std::optional<QString> name;
    std::optional<QString> faxNumber;
    std::optional<int32_t> speed;      // 0 to 2, the speed list's rows
    std::optional<int32_t> dialMode;   // 0 normal, 1 encryption, 2 subaddress
    std::optional<QString> keyNumber;  // encryption key number
    std::optional<QString> boxNumber;  // encryption box number
    std::optional<QString> subAddress; // subaddress
    std::optional<QString> password;   // subaddress password
    std::optional<int32_t> searchChar; // tag (tag mode) or search-character index
};

class BookEditor {
public:
    // Works on IMAGE (which must outlive the editor); TAGMODE is the image's search-character
    // style, JAPANESE the interface the texts are judged in.
    BookEditor(DeviceImage& image, int tagMode, bool japanese);

    // Delete of the rows NUMBERS: the entries go and the lists naming them are repaired.
    std::optional<EditRefusal> Delete(BookEditList list, const std::vector<int>& numbers);
    // One sort: every FROM goes to the buffer (in the order given), then each is put at its TO;
    // the references follow. Refused when a TO holds an entry that stays, or when the device's
    // numbering cannot name a moved entry that a list refers to (message 82).
    std::optional<EditRefusal> Move(BookEditList list,
                                    const std::vector<std::pair<int, int>>& pairs);
    // The entry dialog's OK on entry NUMBER with VALUES changed.
    std::optional<EditRefusal> Set(BookEditList list, int number, const EntryValues& values);
    // New: an entry with VALUES at NUMBER, or at the lowest free number. ADDED gets its number.
    std::optional<EditRefusal> Add(BookEditList list, std::optional<int> number,
                                   const EntryValues& values, int* added = nullptr);

    const DialBook& book() const { return m_book; }

private:
    std::optional<EditRefusal> StoreEdit(BookEditList list, EntryEdit edit,
                                         const EntryValues& values, bool autoSearchChar,
                                         int* stored);
    void WriteBack();

    DeviceImage& m_image;
    int m_tagMode;
    DialBook m_book;
    RepairResult m_repaired;
};

} // namespace dialmap
