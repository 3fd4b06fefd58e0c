#pragma once

#include "core/book/DestinationRows.h"

#include <string>
#include <vector>

// The destination picker: which entries may be added to a destination list, by the purpose of
// the list, and the Add and New Fax No. commands on a copy of the list. The copy goes back to the
// dialog that opened the picker only when the picker is closed with OK.
namespace dialmap {

class DeviceImage;
class DialBook;

// Whether the picker has the abbreviated tab: the device keeps abbreviated dials and they were
// received (or created with the data).
bool HasAbbreviatedTab(const DeviceImage& image);

// What the list being edited is for.
enum class PickerPurpose : int {
    Group = 3,
    ProgramFirst = 4, // program dials pass their kind, 4 to 11
    RelayDestinations = 5,
    ProgramLast = 11,
    RelayReport = 12,
};

// The list holds one destination (with an optional chain); adding another replaces it.
bool IsSingleDestination(int purpose);
// Group dials are offered on the dial tab and copied in.
bool AllowsGroups(int purpose);
// Destinations with encryption transmission may be added (those with a registered key).
bool AllowsEncryption(int purpose);

enum class PickerTab : int { Abbr, Dial, Chain };

// One row of a left list: the entry's number as shown ("%04d", abbreviated numbers zero-based,
// dial numbers one-based) and its texts.
struct PickerRow {
    int number = 0;
    std::vector<std::string> texts;
};

// What the typed-number dialog gives.
struct TypedNumber {
    std::string faxNumber;
    bool subaddressMode = false;
    std::string subAddress;
    std::string password;
};

class DestinationPicker {
public:
    // ABBR_TAB: the device keeps abbreviated dials and they were received.
    DestinationPicker(const DialBook& book, int purpose, bool abbrTab, DestinationList list,
                      const ListCapacity& capacity);

    const std::vector<PickerTab>& tabs() const { return tabs_; }
    int purpose() const { return purpose_; }
    const DestinationList& list() const { return list_; }
    DestinationList& list() { return list_; }
    const ListCapacity& capacity() const { return capacity_; }
    const DialBook& book() const { return book_; }

    // The entries offered on a tab, in number order; only numbers that have a token.
    std::vector<PickerRow> rows(PickerTab tab) const;

    struct AddResult {
        int added = 0;             // rows added at the end of the list
        bool listChanged = false;  // also when a replaced destination left
        bool showFirstTab = false; // a chain was added: pick its destination next
        // What the command says, in order: the entries it refused (each refusal once) and the
        // hint to pick a chain's destination.
        std::vector<MessageCode> messages;
    };
    // Add>> with the entry numbers of the selected rows of TAB, in list order: refused with 14
    // without a selection, with 18 for several rows where one is taken; question 66 first when
    // the list's one destination is to be replaced.
    CommandCheck CheckAdd(PickerTab tab, const std::vector<int>& selectedNumbers) const;
    // Add>> once its check passed (a destination to replace leaves when a new one is taken).
    AddResult Add(PickerTab tab, const std::vector<int>& selectedNumbers);
    // New Fax No. with what the typed-number dialog returned: refused silently without a fax
    // number; question 66 first when the list's one destination is to be replaced.
    CommandCheck CheckAddTyped(const TypedNumber& typed) const;
    AddResult AddTyped(const TypedNumber& typed);

private:
    bool NeedsReplacing() const;
    AddResult AddAbbr(DestinationList& list, const std::vector<int>& numbers);
    AddResult AddDial(DestinationList& list, const std::vector<int>& numbers);
    AddResult AddChain(DestinationList& list, const std::vector<int>& numbers);
    // The question before adding to a list that holds its one destination already.
    CommandCheck ReplaceCheck() const;
    // Appends the members of a group; false when they do not fit.
    bool CopyGroup(DestinationList& list, const std::string& members, int& added) const;

    const DialBook& book_;
    int purpose_;
    std::vector<PickerTab> tabs_;
    DestinationList list_;
    ListCapacity capacity_;
};

} // namespace dialmap
