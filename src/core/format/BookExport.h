#pragma once

#include "core/format/ImportPlacement.h"
#include "core/format/ImportRow.h"

#include <string>

// The abbreviated dials and the one-touch dials as a CSV file in the column layout the CSV import
// starts with, so that a file exported here imports back to the same entries.
namespace dialmap {

class DialBook;

enum class ExportEncoding { CodePage, Utf8Bom };

struct ExportOptions {
    ImportTarget list = ImportTarget::Abbreviated;
    ExportEncoding encoding = ExportEncoding::CodePage;
    bool includeSecrets = false; // subaddress passwords; otherwise the column stays empty
    SearchCharSettings search;   // how the tag column names search characters
};

// The file: a header line, then one line per registered address in number order (one-touch
// dials only in the dial list: chain, group and program dials are no addresses), CR LF line
// ends. RULES give the interface (column layout, words, code page).
std::string ExportCsv(const DialBook& book, const ImportRules& rules, const ExportOptions& options);

// One field as the CSV reader reads it back: quoted when it holds a comma or a double quote; a
// leading apostrophe doubled, because the reader drops one. (The reader trims white space at
// both ends whatever the quoting.)
std::string CsvFieldText(std::string_view value);

} // namespace dialmap
