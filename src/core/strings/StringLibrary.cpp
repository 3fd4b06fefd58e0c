/*
 * Serves the interface texts by symbol or table row from strings built once per language, on the
 * first request for that language. Build converts the UTF-8 sources to code-page bytes and cuts
 * table rows to their width; the lookups then only index the result. The enum value is the index,
 * so the sources must stand in enum order. Identifiers and rows out of range give an empty text.
 */
#include "core/strings/StringLibrary.h"

#include "core/platform/CodePage.h"
#include "core/strings/StringSources.h"

#include <QString>
#include <array>
#include <vector>

namespace dialmap {

using strings_detail::TableSource;
using strings_detail::TableSources;
using strings_detail::TextSources;

namespace {

// Expands the same symbol list as StrId, so a name's position equals its enum value.
constexpr std::string_view kSymbolNames[] = {
#define DIALMAP_STR_NAME(name) #name,
    DIALMAP_STRING_SYMBOLS(DIALMAP_STR_NAME)
#undef DIALMAP_STR_NAME
};
static_assert(std::size(kSymbolNames) == static_cast<std::size_t>(kStrIdCount));

bool IsJapanese(Language language) {
    return language == kLanguageJapanese;
}

// English sources are plain ASCII and stand as they are in every single-byte code page.
std::string Convert(const char* utf8, bool japanese) {
    if (!japanese)
        return utf8;
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

// A row longer than its width allows is cut on a character boundary, so that it always keeps
// room for its terminating zero (the tests keep every row within its width).
std::string FitRow(std::string row, int width, bool japanese) {
    // Width counts the terminating zero: a width of 30 leaves 29 bytes of text.
    const std::size_t limit = static_cast<std::size_t>(width - 1);
    if (row.size() <= limit)
        return row;
    std::size_t end = 0;
    while (end < row.size()) {
        // Steps over whole characters. With a limit of 29, a double-byte character starting at
        // offset 28 would end at 30, so the row is cut to 28 bytes and no lone lead byte remains.
        const std::size_t step =
            japanese && IsLeadByte932(static_cast<unsigned char>(row[end])) ? 2 : 1;
        if (end + step > limit)
            break;
        end += step;
    }
    row.resize(end);
    return row;
}

struct LanguageTexts {
    std::vector<std::string> texts;
    std::array<std::vector<std::string>, kTableIdCount> tables;
};

// Texts are appended in source order, while each table goes to the slot of its own id.
LanguageTexts Build(bool japanese) {
    LanguageTexts out;
    out.texts.reserve(static_cast<std::size_t>(kStrIdCount));
    for (const auto& source : TextSources())
        out.texts.push_back(Convert(japanese ? source.japanese : source.english, japanese));
    for (const TableSource& table : TableSources()) {
        auto& rows = out.tables[static_cast<std::size_t>(table.id)];
        for (const char* row : japanese ? table.japanese : table.english)
            rows.push_back(FitRow(Convert(row, japanese), table.width, japanese));
    }
    return out;
}

// Each language has its own local static, built on first use, so references into it stay valid
// until the process ends.
const LanguageTexts& TextsFor(Language language) {
    if (IsJapanese(language)) {
        static const LanguageTexts japanese = Build(true);
        return japanese;
    }
    static const LanguageTexts english = Build(false);
    return english;
}

// A negative id becomes a huge index after the cast and gives null like one that is too large.
const TableSource* FindTable(TableId table) {
    const auto index = static_cast<std::size_t>(table);
    const auto tables = TableSources();
    return index < tables.size() ? &tables[index] : nullptr;
}

// A static object, because the lookups return references and a temporary would leave them
// dangling.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

} // namespace

const std::string& Str(StrId id) {
    return Str(id, InterfaceLanguage());
}

const std::string& Str(StrId id, Language language) {
    const auto& texts = TextsFor(language).texts;
    const auto index = static_cast<std::size_t>(id);
    return index < texts.size() ? texts[index] : Empty();
}

int TableRowCount(TableId table) {
    const TableSource* source = FindTable(table);
    // The English count serves both languages, since MakeTable refuses tables whose row counts
    // differ.
    return source ? static_cast<int>(source->english.size()) : 0;
}

int TableRowWidth(TableId table) {
    const TableSource* source = FindTable(table);
    return source ? source->width : 0;
}

const std::string& TableRow(TableId table, int row) {
    return TableRow(table, row, InterfaceLanguage());
}

const std::string& TableRow(TableId table, int row, Language language) {
    const auto index = static_cast<std::size_t>(table);
    if (index >= static_cast<std::size_t>(kTableIdCount) || row < 0)
        return Empty();
    const auto& rows = TextsFor(language).tables[index];
    return static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)]
                                                       : Empty();
}

std::string_view StrSymbolName(StrId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(kSymbolNames) ? kSymbolNames[index] : std::string_view();
}

std::string_view TableSymbolName(TableId table) {
    const TableSource* source = FindTable(table);
    return source ? std::string_view(source->name) : std::string_view();
}

std::string_view StrSource(StrId id, Language language) {
    const auto sources = TextSources();
    const auto index = static_cast<std::size_t>(id);
    if (index >= sources.size())
        return {};
    return IsJapanese(language) ? sources[index].japanese : sources[index].english;
}

std::string_view TableRowSource(TableId table, int row, Language language) {
    const TableSource* source = FindTable(table);
    if (!source || row < 0)
        return {};
    // These rows are neither converted nor cut, so they can be longer in bytes than what TableRow
    // returns.
    const auto rows = IsJapanese(language) ? source->japanese : source->english;
    return static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)]
                                                       : std::string_view();
}

} // namespace dialmap
