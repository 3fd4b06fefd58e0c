/*
 * Turns the abbreviated dial list into plain values: columns, row texts, button states and entry
 * numbers. AbbrListColumns and AbbrRowTexts must agree in order and count, since a text belongs to
 * its column by position. WriteBackBook stores the edited book in the image and notes there the
 * items that ItemsChangedByRepair derives from the repair result.
 */
#include "core/book/AbbrList.h"

#include "core/image/DeviceImage.h"
#include "core/image/ItemIds.h"
#include "core/rules/SearchChar.h"
#include "core/rules/ShownSecret.h"

#include <charconv>
#include <cstdio>

namespace dialmap {

std::vector<ListColumn> AbbrListColumns(bool japaneseInterface, bool searchCharMode) {
    using enum StrId;
    if (!japaneseInterface)
        return {{stNo, 5},     {stDestName, 13}, {stFaxno, 15},  {stSpeed, 5},  {stMode, 5},
                {stEncKey, 0}, {stEncBox, 0},    {stSubAdrs, 0}, {stSubPass, 0}};
    // The third column exists only in this layout, and AbbrRowTexts adds its text under the same
    // condition. The search character mode changes that column's title and width, not its place.
    return {{stNo, 5},
            {stDestName, 15},
            searchCharMode ? ListColumn{stShChara, 6} : ListColumn{stTag, 4},
            {stFaxno, 15},
            {stSpeed, 6},
            {stMode, 6},
            {stEncKey, 0},
            {stEncBox, 0},
            {stSubAdrs, 0},
            {stSubPass, 0}};
}

std::string EntryNumberText(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", number);
    return buf;
}

int EntryNumberFromText(const std::string& text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "0012" gives 12, while "", "12a", " 12", "-3" and a value
    // too large for int give -1.
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return -1;
    return value;
}

std::vector<std::string> AbbrRowTexts(const AbbrWorkRecord& r, bool japaneseInterface,
                                      const SearchCharStyle& style) {
    std::vector<std::string> row;
    row.reserve(10);
    row.push_back(EntryNumberText(r.number));
    row.push_back(r.name);
    if (japaneseInterface)
        row.push_back(
            SearchCharLabel(r.searchChar, style.searchCharMode, style.tagMode, japaneseInterface));
    row.push_back(r.faxNumber);
    row.push_back(TableRow(TableId::SpeedStr, r.speed));
    row.push_back(TableRow(TableId::DialModeShown, r.dialMode));
    row.push_back(r.encKeyNo);
    row.push_back(r.encBoxNo);
    row.push_back(r.subAddress);
    row.push_back(ShownSecret(r.subPassword));
    return row;
}

// With 3 rows, 2 of them selected, and a capacity of 3, sort, edit, remove and replace are on;
// newEntry and copy are off because the list is full.
ListButtons ListButtonState(size_t rows, size_t selected, size_t capacity) {
    ListButtons b;
    b.sort = rows >= 2;
    b.newEntry = rows < capacity;
    b.copy = selected == 1 && rows < capacity;
    b.edit = b.remove = b.replace = selected >= 1;
    b.registrationCount = rows;
    return b;
}

// The index is the number itself, so 0 is a valid result and a caller has to compare with -1.
int LowestFreeAbbr(const DialBook& book) {
    for (size_t k = 0; k < book.abbr.size(); ++k)
        if (book.abbr[k].registered != 1)
            return int(k);
    return -1;
}

std::vector<int> ItemsChangedByRepair(const RepairResult& result) {
    std::vector<int> items;
    if (result.dialsChanged) {
        items.push_back(IMG_DIAL);
        items.push_back(IMG_DIAL_MEMBERS);
    }
    if (result.relayBoxesChanged)
        items.push_back(IMG_RELAY_BOX);
    return items;
}

void WriteBackBook(const DialBook& book, RepairResult& repaired, DeviceImage& image) {
    WriteDialBook(book, image);
    for (const int item : ItemsChangedByRepair(repaired))
        image.repairedItems.insert(item);
    // Emptied only after its items are noted, so the next write-back does not note the same repair
    // again.
    repaired = {};
}

} // namespace dialmap
