#pragma once

#include "core/book/DialRecords.h"
#include "core/book/MemberTokens.h"
#include "core/image/DeviceLimits.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The working copy of one image's address book: the abbreviated dials, the dial entries and the
// relay boxes, with the destination class of every entry. The list views, the entry dialogs,
// import and sort all work on one book and write it back into the image when it is applied.
namespace dialmap {

class DeviceImage;

class DialBook {
public:
    std::vector<AbbrWorkRecord> abbr;
    std::vector<DialWorkRecord> dials;
    std::vector<RelayBoxWorkRecord> relayBoxes;
    // One class per abbreviated entry, then one per dial entry (DestinationClass).
    std::vector<uint32_t> classes;

    // Of the image the book was loaded from.
    DeviceLimits limits;
    int charSet = 0;
    bool japaneseInterface = false;

    bool loaded() const { return loaded_; }
    TokenNumbering numbering() const;

    uint32_t abbrClass(size_t k) const { return k < abbr.size() ? classes[k] : kClassNone; }
    uint32_t dialClass(size_t d) const {
        return d < dials.size() ? classes[abbr.size() + d] : kClassNone;
    }
    void setAbbrClass(size_t k, uint32_t c) {
        if (k < abbr.size())
            classes[k] = c;
    }
    void setDialClass(size_t d, uint32_t c) {
        if (d < dials.size())
            classes[abbr.size() + d] = c;
    }

    // Number of registered abbreviated entries / dial entries that have a row.
    size_t registeredAbbrCount() const;
    size_t registeredDialCount() const;

    // Empties the book (the records of no image).
    void release();

private:
    friend void LoadDialBook(const DeviceImage&, DialBook&, bool);
    bool loaded_ = false;
};

// Image to book: every record of IMG_ABBR, IMG_DIAL and IMG_RELAY_BOX (host order), and the
// destination classes computed from the image. An image without storage gives an empty book.
void LoadDialBook(const DeviceImage& image, DialBook& book, bool japaneseInterface);

// Book to image, one item each. Records beyond the image's counts are passed over; dial entries
// carried as read are not written, and a record free in the book that was not registered in the
// image is left as it is.
//
// The write-back normalisation: a registered abbreviated or one-touch entry is written from its
// working record, so these bytes take their written form whether the user touched the entry or
// not: the fax number (0xFF after its end mark), the key and box numbers, the subaddress and its
// password (each only as the dial mode uses it), the reserved word after the dial mode (0) and,
// in an abbreviated entry, the kind (0). Every other byte of the lists, names included, is
// written back as read unless the user changed it.
void WriteAbbrRecords(const DialBook& book, DeviceImage& image);
void WriteDialRecords(const DialBook& book, DeviceImage& image);
void WriteRelayBoxRecords(const DialBook& book, DeviceImage& image);
// All three, then the classes into the image's per-entry values.
void WriteDialBook(const DialBook& book, DeviceImage& image);

// Destination classes.
// Class of an abbreviated or one-touch entry with this dial mode: `base` for normal
// transmission, 2/3 for encryption (3 when the image's key record of that number is registered),
// 4 for subaddress transmission.
uint32_t TransmissionClass(const DeviceImage& image, uint32_t base, uint32_t dialMode,
                           uint32_t encKeyNo, bool hasSubAddress);
// Same for a working record's texts (encryption key number as typed).
uint32_t TransmissionClass(const DeviceImage& image, uint32_t base, int32_t dialMode,
                           const std::string& encKeyNo, const std::string& subAddress);
// A group dial: 8 when every destination is of class 2, 9 when every one is of class 3,
// otherwise (and for a list without destinations) 7.
uint32_t GroupClass(std::string_view memberList, std::span<const uint32_t> classes,
                    const TokenNumbering& numbering);
// Every entry's class from the image; groups are classed after their members.
std::vector<uint32_t> ComputeDestinationClasses(const DeviceImage& image);

// What a repair after a delete changed.
struct RepairResult {
    bool dialsChanged = false;      // member lists of dial entries (items 66 and 81)
    bool relayBoxesChanged = false; // item 70
    std::vector<size_t> freedDials; // dial entries freed because their list became empty
};

// Removes from LIST every reference to entry INDEX of KIND (TokenKind::Abbr or TokenKind::Dial)
// with the chain standing just before it; for a dial entry also every chain that leads through
// it, with the destination behind that chain when the same destination stands elsewhere in the
// list. An "EA" token taken away takes its "EB" token along. Answers whether a token was removed.
bool RemoveReferences(DestinationList& list, TokenKind kind, size_t index,
                      const TokenNumbering& numbering);

// Repairs every member list of the book that refers to the entry, then frees the entry.
// Group and program dials and relay boxes whose list lost its last token are freed; a relay box
// whose report list lost its last token has its report setting switched off.
void DeleteAbbrEntry(DialBook& book, size_t number, RepairResult& result);
// Deletes several abbreviated entries as the list's Delete does; free or out-of-range numbers
// are passed over.
void DeleteAbbrEntries(DialBook& book, std::span<const int> numbers, RepairResult& result);
void DeleteDialEntry(DialBook& book, size_t index, RepairResult& result);
// Deletes several dial entries with one repair walk; free or out-of-range indexes are passed over.
void DeleteDialEntrySet(DialBook& book, std::span<const int> indexes, RepairResult& result);

} // namespace dialmap
