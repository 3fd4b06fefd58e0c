// Feeds arbitrary bytes to the vCard reader. The first byte chooses the interface code page; the
// rest is the file.
#include "core/format/VCardImport.h"
#include "core/image/DeviceLimits.h"

#include <cstdlib>

using namespace dialmap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const ImportRules rules = MakeImportRules(data[0] & 1 ? 932 : 1252, DeviceLimits{});
    const ImportText text =
        MakeImportText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const size_t cards = CountVCards(text);
    const ContactRows rows = ReadVCard(text, rules);
    if (rows.withoutFax.size() + rows.broken.size() > cards || rows.records.size() > kMaxImportRows)
        std::abort();
    for (const ImportRecord& record : rows.records)
        if (record.row.mark != MarkForScore(record.score, false) || record.row.speed.empty())
            std::abort();
    return 0;
}
