#pragma once

#include "core/book/DialBook.h"
#include "core/strings/StringLibrary.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// What the abbreviated dial list shows and allows, decided without a window.
namespace dialmap {

struct ListColumn {
    StrId title;
    int width; // in units of 10 pixels; 0 = present but collapsed
};

// How search characters are shown: the table entry, or the group label of the tag style.
struct SearchCharStyle {
    bool searchCharMode = true;
    int tagMode = 0;
};

// Nine columns, or ten in the Japanese interface (the search character after the name).
std::vector<ListColumn> AbbrListColumns(bool japaneseInterface, bool searchCharMode);

// The texts of an entry's row in column order, for the interface language.
std::vector<std::string> AbbrRowTexts(const AbbrWorkRecord& record, bool japaneseInterface,
                                      const SearchCharStyle& style);

// "%04d" of a number; the text a row's first column holds.
std::string EntryNumberText(int number);
// The number in a row's first column; -1 for a text that is no number.
int EntryNumberFromText(const std::string& text);

struct ListButtons {
    bool newEntry = false;
    bool edit = false;
    bool copy = false;
    bool remove = false;
    bool replace = false;
    bool sort = false;
    size_t registrationCount = 0;
};
// Enabling by the number of rows, of selected rows and the capacity of the list.
ListButtons ListButtonState(size_t rows, size_t selected, size_t capacity);

// The lowest free abbreviated number, or -1 when every one is registered.
int LowestFreeAbbr(const DialBook& book);

// The items a send from the abbreviated list must carry besides its own: the dial entries and
// their member lists, and the relay boxes, when a repair changed them.
std::vector<int> ItemsChangedByRepair(const RepairResult& result);

// A list view's book into the image, with the items its deletes repaired noted for the next
// send of one screen; REPAIRED is emptied. Runs at apply and around every undoable operation.
void WriteBackBook(const DialBook& book, RepairResult& repaired, DeviceImage& image);

} // namespace dialmap
