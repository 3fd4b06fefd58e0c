/*
 * Reads CSV text into scored import records, and works out which column feeds which field. The
 * first line is the header: it gives the column count, the labels and the proposed map, and is
 * never imported itself. ReadCsvRecords walks the remaining lines with one LineReader, which
 * splits a line, takes the mapped columns, and adds to the record's score as each field is judged.
 * Splitting rests on NextCsvField, which cuts one field off the front of the line per call. The
 * functions taking a path load the file and pass it to their text versions.
 */
#include "core/format/CsvImport.h"

#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <initializer_list>
#include <optional>

namespace dialmap {

namespace {

std::string WithoutQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '"')
            out.push_back(c);
    return out;
}

// The raw fields of one line of a file and what reading them took.
struct LineReader {
    const CsvColumnMap& map;
    bool asIs;
    const ImportRules& rules;
    FieldDecoder decoder;
    std::vector<std::string> fields;

    // Puts the cleaned text of FIELD into VALUE; false when the field is not mapped or the
    // line has no such column.
    bool Take(CsvField field, std::string& value, int32_t& score) {
        const int column = map[field];
        // With column 5 mapped and a line of four fields, this returns false and leaves value as
        // it was; a column that exists but is empty returns true.
        if (column < 0 || size_t(column) >= fields.size())
            return false;
        bool lossy = false;
        value =
            CleanImportField(decoder.Decode(fields[size_t(column)], &lossy), rules.japanese, true);
        if (lossy)
            score += kScoreInvalid; // the device would get other characters than the file has
        return true;
    }

    // Fills the record from one line and returns whether at least one mapped column was present,
    // even an empty one. The detail fields are read only for the mode the line names, so a key
    // number on a subaddress line is neither stored nor scored.
    bool Read(std::string_view line, ImportRecord& record) {
        SplitCsvLine(line, fields);
        ImportRow& row = record.row;
        int32_t& score = record.score;
        bool taken = false;

        // The line's own mode decides which detail fields count, wherever its column stands.
        ImportMode mode = ImportMode::Normal;
        std::string word;
        if (Take(CsvField::Mode, word, score)) {
            taken = true;
            mode = ModeFromWord(word, rules);
            // A recognised word is replaced by the interface's own name for the mode; any other
            // word stays in the row as read.
            row.mode = IsModeWord(word, rules) ? rules.modeNames[size_t(mode)] : word;
        }
        if (Take(CsvField::Name, row.name, score)) {
            taken = true;
            score += ScoreName(row.name, rules);
        }
        if (Take(CsvField::FaxNumber, row.faxNumber, score)) {
            taken = true;
            score += ScoreFaxNumber(row.faxNumber, rules);
        }
        if (Take(CsvField::Tag, row.tag, score)) {
            taken = true;
            score += ScoreTag(row.tag, rules);
        }
        if (Take(CsvField::Speed, row.speed, score)) {
            taken = true;
            score += ScoreSpeed(row.speed, rules);
        }
        if (mode == ImportMode::Encryption) {
            // A key or box the line does not give is as wrong as an empty one.
            taken |= Take(CsvField::EncKey, row.encKey, score);
            score += ScoreEncKey(row.encKey, rules);
            taken |= Take(CsvField::EncBox, row.encBox, score);
            score += ScoreEncBox(row.encBox, rules);
        } else if (mode == ImportMode::Subaddress) {
            taken |= Take(CsvField::SubAddress, row.subAddress, score);
            score += ScoreSubAddress(row.subAddress, rules);
            // Unlike the subaddress, which is scored even when its column is missing, the password
            // is judged only when the line has that column.
            if (Take(CsvField::SubPassword, row.subPassword, score)) {
                taken = true;
                score += ScoreSubPassword(row.subPassword, rules);
            }
        }
        if (row.faxNumber.empty() && !asIs)
            score += kScoreDoubtful;
        return taken;
    }
};

} // namespace

// Gives the default column for each field, leaving out those the file is too narrow for. Example:
// with 4 columns outside Japanese, the table 0, 1, -1, 2, 4, 5, 6, 7, 8 keeps its first four
// entries, and the last five become -1 because 4 and above do not exist.
CsvColumnMap DefaultColumnMap(size_t columnCount, bool japanese) {
    // Columns in the order of the dialog's defaults; -1 leaves the field out.
    static constexpr std::array<int, kCsvFieldCount> kJapanese{0, 2, 1, 3, 5, 6, 7, 8, 9};
    static constexpr std::array<int, kCsvFieldCount> kOther{0, 1, -1, 2, 4, 5, 6, 7, 8};
    CsvColumnMap map;
    const auto& defaults = japanese ? kJapanese : kOther;
    for (size_t i = 0; i < kCsvFieldCount; ++i)
        map.columns[i] = defaults[i] >= 0 && size_t(defaults[i]) < columnCount ? defaults[i] : -1;
    return map;
}

namespace {

// A column title as it is compared: compatibility form (full-width letters and half-width kana
// folded), case folded, without spaces and the punctuation titles carry ("Fax No.", "fax #").
QString TitleKey(const QString& title) {
    QString key = title.normalized(QString::NormalizationForm_KC).toCaseFolded();
    key.removeIf([](QChar c) {
        return c.isSpace() || c == '.' || c == '#' || c == '_' || c == '-' || c == ':' ||
               c == '(' || c == ')';
    });
    return key;
}

// The titles each field is known by, besides the export's own titles in both languages.
struct FieldTitles {
    CsvField field;
    StrId exported;
    std::initializer_list<const char*> titles;
};

// Searched from the top, and the first match wins, so a title must not stand under two fields.
// Both sides are compared through TitleKey, so variants in case, spacing or the dropped
// punctuation need no entry of their own. The texts are read as UTF-8.
const FieldTitles kFieldTitles[] = {
    {CsvField::Name,
     StrId::stDestName,
     {"name", "destination", "destination name", "宛先名", "名前", "宛先", "名称", "相手先",
      "相手先名"}},
    {CsvField::FaxNumber,
     StrId::stFaxno,
     {"fax", "fax no", "fax number", "fax番号", "ファクス番号", "ファックス番号",
      "ファクシミリ番号"}},
    {CsvField::Tag, StrId::stTag, {"tag", "index", "索引", "search character", "検索文字", "検索"}},
    {CsvField::Speed, StrId::stSpeed, {"speed", "tx start speed", "速度", "送信開始速度"}},
    {CsvField::Mode, StrId::stMode, {"mode", "dial mode", "モード"}},
    {CsvField::EncKey,
     StrId::stEncKey,
     {"key", "key number", "encryption key", "キー番号", "暗号キー", "暗号キー番号"}},
    {CsvField::EncBox, StrId::stEncBox, {"box", "box number", "ボックス番号", "暗号ボックス番号"}},
    {CsvField::SubAddress, StrId::stSubAdrs, {"subaddress", "sub address", "Fコード"}},
    {CsvField::SubPassword,
     StrId::stSubPass,
     {"password", "subaddress password", "パスワード", "Fコードパスワード"}},
};

// The field a title names, if any.
std::optional<CsvField> FieldOfTitle(const QString& title) {
    const QString key = TitleKey(title);
    // A title such as "#" folds to nothing and names no field.
    if (key.isEmpty())
        return std::nullopt;
    for (const FieldTitles& f : kFieldTitles) {
        // The exported titles are tried in both languages whatever the interface, so a header
        // written under one is recognised under the other. Each language's strings need decoding
        // with their own code page.
        for (const Language language : {kLanguageEnglish, kLanguageJapanese}) {
            const int codePage = language == kLanguageJapanese ? 932 : 1252;
            if (TitleKey(ToUnicode(Str(f.exported, language), codePage)) == key)
                return f.field;
        }
        for (const char* title : f.titles)
            if (TitleKey(QString::fromUtf8(title)) == key)
                return f.field;
    }
    return std::nullopt;
}

} // namespace

// Maps columns by the titles in the first line. One recognised title is enough to set the defaults
// aside: "Name,Phone" maps just the name, to column 0, and leaves the other fields unmapped. The
// defaults apply when no title is recognised.
CsvColumnMap ProposeColumnMap(const ImportText& text, const ImportRules& rules) {
    LineCursor lines(text.bytes);
    std::string_view first;
    std::vector<std::string> fields;
    if (lines.Next(first))
        SplitCsvLine(first, fields);
    CsvColumnMap map;
    bool recognised = false;
    for (size_t column = 0; column < fields.size(); ++column) {
        std::string_view raw = fields[column];
        const std::string cleaned = NextCsvField(raw);
        const QString title =
            text.utf8 ? QString::fromUtf8(cleaned) : ToUnicode(cleaned, rules.codePage);
        const std::optional<CsvField> field = FieldOfTitle(title);
        // When two columns carry titles of the same field, the first keeps it. A tag column
        // outside Japanese is passed over and does not count as recognised either.
        if (!field || (*field == CsvField::Tag && !rules.japanese) || map[*field] >= 0)
            continue;
        map[*field] = int(column);
        recognised = true;
    }
    return recognised ? map : DefaultColumnMap(fields.size(), rules.japanese);
}

// Cuts the first field off line and returns its text without the CSV quoting. A field that opens
// with a quote ends only at a quote followed by a comma, or at the end of the line. Example: "a
// ""b"", c",d gives a "b", c and leaves d in line.
std::string NextCsvField(std::string_view& line, bool* commaFollowed) {
    std::string field;
    bool more = false;
    if (!line.empty() && line.front() == '"') {
        size_t i = 1;
        const size_t n = line.size();
        while (i < n) {
            const char c = line[i];
            if (c != '"') {
                field.push_back(c);
                ++i;
            } else if (i + 1 < n && line[i + 1] == '"') {
                field.push_back('"');
                i += 2;
            } else if (i + 1 < n && line[i + 1] == ',') {
                more = true;
                line.remove_prefix(i + 2);
                break;
            } else {
                // The field stays open after it, so "ab"c,d reads as the single field abc,d. A
                // closing quote at the end of the line is dropped here too.
                ++i; // a stray double quote is dropped
            }
        }
        if (!more)
            line = {};
    } else {
        // Only the field itself is searched, so that a line splits in one pass.
        const size_t comma = line.find(',');
        const std::string_view head = line.substr(0, comma);
        // Quotes inside a field that does not start with one are removed but do not protect a
        // comma: a"b,c" splits into ab and c.
        field = head.find('"') != std::string_view::npos ? WithoutQuotes(head) : std::string(head);
        more = comma != std::string_view::npos;
        line = more ? line.substr(comma + 1) : std::string_view();
    }
    // The emptied line alone cannot tell the caller whether a field follows: after "a" and after
    // "a," it is empty both times, but the second has one more, empty, field.
    if (commaFollowed)
        *commaFollowed = more;
    return field;
}

// Replaces fields with the fields of the line. An empty line has none, while "a," has two. False
// means there were more than kMaxCsvColumns; the first kMaxCsvColumns are then still in fields.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    if (line.empty())
        return true;
    bool more = true;
    while (more) {
        if (fields.size() == kMaxCsvColumns)
            return false;
        fields.push_back(NextCsvField(line, &more));
    }
    return true;
}

size_t CountCsvColumns(const ImportText& text) {
    LineCursor lines(text.bytes);
    std::string_view first;
    if (!lines.Next(first))
        return 0;
    std::vector<std::string> fields;
    // The result of the split is not needed: a header that is too wide counts as kMaxCsvColumns.
    SplitCsvLine(first, fields);
    return fields.size();
}

size_t CountCsvColumns(const QString& path) {
    return CountCsvColumns(LoadImportText(path));
}

// Gives one label per header column, false when the text has no line; labels is emptied in both
// cases.
bool GetCsvColumnLabels(const ImportText& text, std::vector<std::string>& labels,
                        const ImportRules& rules) {
    labels.clear();
    LineCursor lines(text.bytes);
    std::string_view first;
    if (!lines.Next(first))
        return false;
    std::vector<std::string> fields;
    SplitCsvLine(first, fields);
    FieldDecoder decoder(text.utf8, rules.codePage);
    const std::string& untitled =
        Str(StrId::stNoField, rules.japanese ? kLanguageJapanese : kLanguageEnglish);
    for (size_t column = 0; column < fields.size(); ++column) {
        const std::string label =
            CleanImportField(decoder.Decode(fields[column]), rules.japanese, false);
        // A column with a title shows it in quotes. One without gets the placeholder with its
        // position counted from 0, so the third column shows 2.
        labels.push_back(label.empty() ? "(" + untitled + " " + std::to_string(column) + ")"
                                       : "\"" + label + "\"");
    }
    return true;
}

bool GetCsvColumnLabels(const QString& path, std::vector<std::string>& labels,
                        const ImportRules& rules) {
    return GetCsvColumnLabels(LoadImportText(path), labels, rules);
}

size_t CountLines(const ImportText& text) {
    LineCursor lines(text.bytes);
    std::string_view line;
    size_t count = 0;
    while (lines.Next(line))
        ++count;
    // One more than the lines the cursor gave, so a text without lines yields 1.
    return count + 1;
}

size_t CountLines(const QString& path) {
    return CountLines(LoadImportText(path));
}

std::vector<ImportRecord> ReadCsvRecords(const ImportText& text, const CsvColumnMap& map, bool asIs,
                                         const ImportRules& rules, size_t* stoppedAtLine) {
    if (stoppedAtLine)
        *stoppedAtLine = 0;
    std::vector<ImportRecord> records;
    records.reserve(ImportRecordsAtMost(text));
    // One reader serves the whole file, so its decoder and field buffer are set up once.
    LineReader reader{map, asIs, rules, FieldDecoder(text.utf8, rules.codePage), {}};
    LineCursor lines(text.bytes);
    std::string_view line;
    if (!lines.Next(line))
        return records; // no header, no records
    while (lines.Next(line)) {
        // The limit counts records, not lines: lines dropped below take up no room.
        if (records.size() == kMaxImportRows) {
            if (stoppedAtLine)
                *stoppedAtLine = lines.LineNumber();
            break;
        }
        ImportRecord record;
        record.line = lines.LineNumber();
        if (line.empty()) {
            // With asIs a blank line keeps its place as an empty record that has a line number but
            // no mark; otherwise it is dropped.
            if (asIs)
                records.push_back(std::move(record));
            continue;
        }
        // Read stands first because it fills the record and has to run in both cases. With asIs a
        // line without any mapped column still gives a record.
        if (!reader.Read(line, record) && !asIs)
            continue;
        record.row.mark = std::string(MarkForScore(record.score, asIs));
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<ImportRecord> ReadCsvRecords(const QString& path, const CsvColumnMap& map, bool asIs,
                                         const ImportRules& rules, size_t* stoppedAtLine) {
    return ReadCsvRecords(LoadImportText(path), map, asIs, rules, stoppedAtLine);
}

} // namespace dialmap
