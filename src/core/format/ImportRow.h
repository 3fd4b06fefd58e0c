#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One imported address and the rules its fields are judged by. Every text is a byte string in
// the interface code page.
namespace dialmap {

struct DeviceLimits;

// One imported address as the confirmation list shows it and the placement writes it.
struct ImportRow {
    std::string mark; // "" clean, "?" doubtful, "!" invalid
    std::string name;
    std::string faxNumber;
    std::string tag; // Japanese interface only: the search-character text
    std::string speed;
    std::string mode;
    std::string encKey;
    std::string encBox;
    std::string subAddress;
    std::string subPassword;
    // Where in the source the row came from, for the reader of the list: the types of a vCard
    // fax number ("work,fax"), a directory entry's name. Never written into the device.
    std::string origin;
    // The reader filled in the speed, or the mode, for a source that gives none (a vCard, a
    // directory, an address text file): the rows show it and an add writes it, but an update
    // keeps the entry's own.
    bool speedByDefault = false;
    bool modeByDefault = false;
    bool operator==(const ImportRow&) const = default;
};

// A row as a reader produced it: the row, its error score and the line of the file it came
// from (1-based; the header is line 1).
struct ImportRecord {
    ImportRow row;
    int32_t score = 0;
    size_t line = 0;
};

inline constexpr std::string_view kMarkClean = "";
inline constexpr std::string_view kMarkDoubtful = "?";
inline constexpr std::string_view kMarkInvalid = "!";

// Penalties of the error score: a field the device cannot take, and one that is only doubtful.
inline constexpr int32_t kScoreInvalid = 10;
inline constexpr int32_t kScoreDoubtful = 1;

// 0 gives "", 1 to 9 "?", 10 and more "!"; with asIs every score above 0 gives "!".
std::string_view MarkForScore(int32_t score, bool asIs);

// A row that may be added or written: its mark is not "!".
inline bool IsUsable(const ImportRow& row) {
    return row.mark != kMarkInvalid;
}

enum class ImportMode { Normal = 0, Encryption = 1, Subaddress = 2 };

// What the readers and the placement judge fields by: the interface, the device's limits and
// the string-library words.
struct ImportRules {
    bool japanese = false;
    int codePage = 1252;
    size_t nameBytes = 20; // a longer name is doubtful
    size_t faxDigits = 32; // a longer fax number is invalid
    size_t subAddressDigits = 20;
    int firstKeyNo = 1;
    int keyCount = 20;
    std::array<std::string, 3> speedNames;     // SpeedStr rows 0..2
    std::array<std::string, 3> modeNames;      // q_dialmode rows 0..2 of the interface
    std::array<std::string, 3> otherModeNames; // of the other interface language
};

// The rules of a code page (932 gives the Japanese interface) and a device's limits.
ImportRules MakeImportRules(int codePage, const DeviceLimits& limits);

// The mode a mode word names (either interface language's word, ignoring ASCII case); any
// other word, the empty one included, is normal.
ImportMode ModeFromWord(std::string_view word, const ImportRules& rules);
// Whether WORD is one of the three mode words.
bool IsModeWord(std::string_view word, const ImportRules& rules);

// Field checks shared by the readers and the edit step of the confirmation list; each answers
// the penalty the field adds.
int32_t ScoreName(std::string_view name, const ImportRules& rules);
int32_t ScoreFaxNumber(std::string_view number, const ImportRules& rules);
int32_t ScoreTag(std::string_view tag, const ImportRules& rules);
int32_t ScoreSpeed(std::string_view speed, const ImportRules& rules);
int32_t ScoreEncKey(std::string_view key, const ImportRules& rules);
int32_t ScoreEncBox(std::string_view box, const ImportRules& rules);
int32_t ScoreSubAddress(std::string_view subAddress, const ImportRules& rules);
int32_t ScoreSubPassword(std::string_view password, const ImportRules& rules);

// The score of a whole row: name, fax number (an empty one adds 1 more unless asIs), tag, speed
// and the detail fields of its mode. Used for rows that were edited by hand.
int32_t ScoreRow(const ImportRow& row, const ImportRules& rules, bool asIs);

// Why a row is marked, field by field, in the order of its columns.
enum class RowProblem {
    NameChars,   // characters the device cannot store
    NameLong,    // longer than the device's name (doubtful: the name is cut)
    FaxMissing,  // no fax number
    FaxChars,    // characters the device does not dial
    FaxLong,     // more digits than the device keeps
    Tag,         // not a search character
    Speed,       // no speed name
    EncKey,      // no registered key number
    EncBox,      // no four-digit box number
    SubAddress,  // missing, too long or not digits
    SubPassword, // too long or not digits
};
std::vector<RowProblem> RowProblems(const ImportRow& row, const ImportRules& rules);

} // namespace dialmap
