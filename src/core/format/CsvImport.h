#pragma once

#include "core/format/ImportRow.h"
#include "core/format/ImportText.h"

#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Reading CSV files whose columns the operator maps to the address fields.
namespace dialmap {

// The address fields a column can be mapped to, in the order of the column map.
enum class CsvField { Name, FaxNumber, Tag, Speed, Mode, EncKey, EncBox, SubAddress, SubPassword };
inline constexpr size_t kCsvFieldCount = 9;

// For each address field the 0-based column that holds it, or -1.
struct CsvColumnMap {
    std::array<int, kCsvFieldCount> columns{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    int& operator[](CsvField field) { return columns[size_t(field)]; }
    int operator[](CsvField field) const { return columns[size_t(field)]; }
    bool operator==(const CsvColumnMap&) const = default;
};

// The map the column dialog starts with for a file of COLUMN_COUNT columns; a default beyond
// the file's columns is -1.
CsvColumnMap DefaultColumnMap(size_t columnCount, bool japanese);

// The map proposed for a file: by the titles of its first line ("name", "宛先名", "FAX番号",
// "Fax No.", ... in any case and width) when at least one is recognised, each field taking the
// first column with its title; by position (DefaultColumnMap) otherwise. The tag is mapped in the
// Japanese interface only.
CsvColumnMap ProposeColumnMap(const ImportText& text, const ImportRules& rules);

// Removes the first field from the front of LINE and answers it:
// - no double quote before the first comma: the text up to the comma;
// - a double quote before it, but not at the start: the same text without any double quote;
// - a double quote at the start: the quoted text, where "" stands for one double quote, a
//   double quote followed by a comma ends the field, and any other double quote is dropped.
// The line then continues after the comma that ended the field, or is empty. COMMA_FOLLOWED
// tells whether such a comma was there, that is whether another (maybe empty) field follows.
std::string NextCsvField(std::string_view& line, bool* commaFollowed = nullptr);

// All fields of a line, raw (not cleaned): none for an empty line, and a trailing empty field
// after a trailing comma.
// At most kMaxCsvColumns fields; answers false when the line had more.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

// The first line's field count; 0 for an empty file.
size_t CountCsvColumns(const ImportText& text);
size_t CountCsvColumns(const QString& path);

// One label per field of the first line: the cleaned field in double quotes, or, for an empty
// one, "(" stNoField " " column ")". Answers whether the file has a first line.
bool GetCsvColumnLabels(const ImportText& text, std::vector<std::string>& labels,
                        const ImportRules& rules);
bool GetCsvColumnLabels(const QString& path, std::vector<std::string>& labels,
                        const ImportRules& rules);

// The number of lines plus one.
size_t CountLines(const ImportText& text);
size_t CountLines(const QString& path);

// Reads the records of a CSV file: the first line is the header; an empty line is skipped, or
// with asIs gives an empty record; every other line is judged by its own mode column. A record
// that took no mapped field is left out unless asIs is set.
// At most kMaxImportRows records are read; STOPPEDATLINE (when given) gets the line where
// reading stopped for that limit, 0 when the whole file was read.
std::vector<ImportRecord> ReadCsvRecords(const ImportText& text, const CsvColumnMap& map, bool asIs,
                                         const ImportRules& rules, size_t* stoppedAtLine = nullptr);
std::vector<ImportRecord> ReadCsvRecords(const QString& path, const CsvColumnMap& map, bool asIs,
                                         const ImportRules& rules, size_t* stoppedAtLine = nullptr);

} // namespace dialmap
