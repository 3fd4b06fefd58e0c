/*
 * Writes registered dials as CSV text in the column layout that the importer assumes by default.
 * Header and Row place their cells through the same column map, and Line joins and quotes them, so
 * titles and values stay aligned in both layouts. Text is built in the interface code page
 * throughout and converted once at the end if UTF-8 is wanted. The shape of a row depends on its
 * dial mode, which decides which optional columns are filled.
 */
#include "core/format/BookExport.h"

#include "core/book/BookCheck.h"
#include "core/book/DialBook.h"
#include "core/format/CsvImport.h"
#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "core/strings/StringLibrary.h"

#include <array>

namespace dialmap {

namespace {

using Cells = std::array<std::string, kCsvFieldCount + 1>;

// One line of the file: the Japanese layout has one column more (the tag).
std::string Line(const Cells& cells, bool japanese) {
    // Cells has room for the wider layout; in the other one the last cell is not written.
    const size_t columns = japanese ? kCsvFieldCount + 1 : kCsvFieldCount;
    std::string line;
    for (size_t c = 0; c < columns; ++c) {
        if (c)
            line += ',';
        line += CsvFieldText(cells[c]);
    }
    return line + "\r\n";
}

std::string Row(const std::string& name, const std::string& fax, int32_t speed, int32_t searchChar,
                int32_t mode, const std::string& key, const std::string& box,
                const std::string& sub, const std::string& password, int number,
                const ImportRules& rules, const ExportOptions& options) {
    const CsvColumnMap map = DefaultColumnMap(kCsvFieldCount + 1, rules.japanese);
    // The number goes into the one column the reader leaves out; it is there for people.
    const size_t numberColumn = rules.japanese ? 4 : 3;
    Cells cells;
    cells[size_t(map[CsvField::Name])] = name;
    cells[size_t(map[CsvField::FaxNumber])] = fax;
    // A negative column means that the layout has no place for the field.
    if (map[CsvField::Tag] >= 0)
        cells[size_t(map[CsvField::Tag])] = SearchCharLabel(
            searchChar, options.search.searchCharMode, options.search.tagMode, rules.japanese);
    // Speed and mode index three names. A value outside 0 to 2 leaves the cell empty instead of
    // reading past the names.
    if (speed >= 0 && speed < 3)
        cells[size_t(map[CsvField::Speed])] = rules.speedNames[size_t(speed)];
    if (mode >= 0 && mode < 3)
        cells[size_t(map[CsvField::Mode])] = rules.modeNames[size_t(mode)];
    // Mode 1 fills the key and box columns, mode 2 the subaddress columns. Values a record still
    // holds for another mode are left out.
    if (mode == 1) {
        cells[size_t(map[CsvField::EncKey])] = key;
        cells[size_t(map[CsvField::EncBox])] = box;
    } else if (mode == 2) {
        cells[size_t(map[CsvField::SubAddress])] = sub;
        // Without includeSecrets the column remains, empty, so the columns after it do not shift.
        if (options.includeSecrets)
            cells[size_t(map[CsvField::SubPassword])] = password;
    }
    cells[numberColumn] = std::to_string(number);
    return Line(cells, rules.japanese);
}

std::string Header(const ImportRules& rules) {
    const Language language = rules.japanese ? kLanguageJapanese : kLanguageEnglish;
    const CsvColumnMap map = DefaultColumnMap(kCsvFieldCount + 1, rules.japanese);
    Cells cells;
    // The titles must stand in the order of map.columns, because one index f serves both arrays.
    constexpr std::array<StrId, kCsvFieldCount> kTitles{
        StrId::stDestName, StrId::stFaxno,  StrId::stTag,     StrId::stSpeed,  StrId::stMode,
        StrId::stEncKey,   StrId::stEncBox, StrId::stSubAdrs, StrId::stSubPass};
    for (size_t f = 0; f < kCsvFieldCount; ++f)
        if (map.columns[f] >= 0)
            cells[size_t(map.columns[f])] = Str(kTitles[f], language);
    cells[rules.japanese ? 4 : 3] = Str(StrId::stNo, language);
    return Line(cells, rules.japanese);
}

} // namespace

std::string CsvFieldText(std::string_view value) {
    std::string text(value);
    // Doubled before quoting, so the reader's dropping of one apostrophe restores the value: 'ab
    // is written as ''ab.
    if (!text.empty() && text.front() == '\'')
        text.insert(text.begin(), '\'');
    // Searching bytes also works for two-byte text in code page 932, whose trail bytes start at
    // 0x40, above both the comma and the double quote.
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        // A double quote inside the field is written twice: a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string ExportCsv(const DialBook& book, const ImportRules& rules,
                      const ExportOptions& options) {
    std::string text = Header(rules);
    if (options.list == ImportTarget::Abbreviated) {
        for (size_t k = 0; k < book.abbr.size(); ++k) {
            const AbbrWorkRecord& r = book.abbr[k];
            // Unregistered records are passed over, but k still counts them, so ShownNumber gets
            // the record's real position in the book.
            if (r.registered == 1)
                text += Row(r.name, r.faxNumber, r.speed, r.searchChar, r.dialMode, r.encKeyNo,
                            r.encBoxNo, r.subAddress, r.subPassword,
                            ShownNumber({BookList::Abbr, k}), rules, options);
        }
    } else {
        for (size_t d = 0; d < book.dials.size(); ++d) {
            const DialWorkRecord& r = book.dials[d];
            // Besides other kinds, records flagged as carried are left out.
            if (r.registered == 1 && !r.carried && r.kind == kWorkOneTouch)
                text += Row(r.name, r.number, r.speed, r.searchChar, r.dialMode, r.encKeyNo,
                            r.encBoxNo, r.subAddress, r.subPassword,
                            ShownNumber({BookList::Dial, d}), rules, options);
        }
    }
    if (options.encoding == ExportEncoding::CodePage)
        return text;
    // The byte order mark is put in front after the conversion, as it is already UTF-8 and must
    // not go through the code page.
    return "\xEF\xBB\xBF" + ToUnicode(text, rules.codePage).toUtf8().toStdString();
}

} // namespace dialmap
