#pragma once

#include "core/format/ImportRow.h"
#include "core/format/ImportText.h"

#include <QString>

#include <string_view>
#include <vector>

// Reading address text files (".fdt"): a header line, comments, "[VERSION]=n" and one
// "[FAX_ADDR]=type,entry,display name,reading,fax number,subaddress,password" line per address.
namespace dialmap {

inline constexpr std::string_view kAddressTextHeader =
    "// This is VeltrinDovo Dialmap Utility Data.";

// The lines after the first whose key is "[FAX_ADDR]" (type-3 lines included).
size_t CountAddressLines(const ImportText& text);
// The same for a file, which is opened for reading only. An empty file that can be written gets
// the header line; a missing or read-only one is left as it is.
size_t CountAddressLines(const QString& path);

// One record per address line after the first, except type-3 lines ("[FAX_ADDR]=3," exactly).
// Rows are scored with the CSV rules: name, fax number and, when the subaddress is given,
// subaddress and password.
// At most kMaxImportRows records; STOPPEDATLINE as for ReadCsvRecords.
std::vector<ImportRecord> ReadAddressText(const ImportText& text, const ImportRules& rules,
                                          size_t* stoppedAtLine = nullptr);
std::vector<ImportRecord> ReadAddressText(const QString& path, const ImportRules& rules,
                                          size_t* stoppedAtLine = nullptr);

} // namespace dialmap
