// Feeds arbitrary bytes to the CSV reader. The first byte chooses the interface code page and
// asIs, the next nine the column of each field (-1 to 6); the rest is the file.
#include "core/format/CsvImport.h"
#include "core/format/ImportPlacement.h"
#include "core/image/DeviceLimits.h"

#include <cstdlib>

using namespace dialmap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + kCsvFieldCount)
        return 0;
    const uint8_t switches = data[0];
    const int codePages[] = {932, 1250, 1252, 932};
    const ImportRules rules = MakeImportRules(codePages[switches & 3], DeviceLimits{});
    const bool asIs = switches & 4;
    CsvColumnMap map;
    for (size_t i = 0; i < kCsvFieldCount; ++i)
        map.columns[i] = int(data[1 + i] % 8) - 1;
    const std::string_view content(reinterpret_cast<const char*>(data) + 1 + kCsvFieldCount,
                                   size - 1 - kCsvFieldCount);
    const ImportText text = MakeImportText(content);

    std::vector<std::string> labels;
    const bool hasFirst = GetCsvColumnLabels(text, labels, rules);
    if (labels.size() != CountCsvColumns(text) || (!hasFirst && !labels.empty()))
        std::abort();
    const auto records = ReadCsvRecords(text, map, asIs, rules);
    if (records.size() + 1 > CountLines(text))
        std::abort();
    for (const ImportRecord& record : records) {
        if (record.score < 0 || record.row.mark != MarkForScore(record.score, asIs))
            std::abort();
        // What a row gives an entry always fits the entry's name field.
        const ImportedEntry entry = EntryFromRow(record.row, rules, {bool(switches & 8), 0});
        if (entry.name.size() > rules.nameBytes)
            std::abort();
    }
    std::string_view line = content.substr(0, 200);
    for (int i = 0; i < 50 && !line.empty(); ++i)
        NextCsvField(line);
    return 0;
}
