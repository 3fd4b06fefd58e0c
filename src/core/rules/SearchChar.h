#pragma once

#include <string>
#include <string_view>

// Search characters of dial entries: an index into the fixed table of 113 double-byte characters
// (search-character mode) or a group number 0 to 9 shown with the labels of the tag style.
// Table entries and kana labels are CP932 bytes.
namespace dialmap {

constexpr int kSearchCharCount = 113;
constexpr int kSearchCharGroupCount = 10;
// First indexes of the table's sections.
constexpr int kSearchCharFirstLetter = 47;
constexpr int kSearchCharFirstDigit = 73;
constexpr int kSearchCharFirstSymbol = 83;

// Tag styles (the device's tagMode).
constexpr int kTagLetterOrKana = 0;
constexpr int kTagDigits = 1;
constexpr int kTagNone = 2;

// The table entry of INDEX (CP932 bytes); empty for index 0 and for an index out of range.
std::string_view SearchCharEntry(int index);
// The index of the entry equal to TEXT, or -1.
int FindSearchCharEntry(std::string_view text);

// The label of group GROUP (0..9) in tag style TAG_MODE: letter groups or kana rows (by
// interface language) for style 0, digits for style 1, empty for style 2 and out-of-range input.
std::string_view SearchCharGroupLabel(int group, int tagMode, bool japaneseInterface);

// The label shown for a search character: the table entry in search-character mode, else the
// group label of the tag style.
std::string SearchCharLabel(int index, bool searchCharMode, int tagMode, bool japaneseInterface);

// Whether TEXT names a search character, and which index (0 when it does not).
bool ParseSearchChar(std::string_view text, int& index, bool searchCharMode, int tagMode);

// The search character derived from a name (or the reading of a name typed through the input
// method): the first-character rule, then the table entry equal to its two bytes. An empty
// result of the rule gives 0 (the empty entry); a result that is no entry gives 1.
int SearchCharFromName(std::string_view text, bool japaneseInterface);
int SearchCharFromName(std::string_view text);

} // namespace dialmap
