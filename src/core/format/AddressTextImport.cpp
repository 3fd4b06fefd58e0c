/*
 * Turns the address lines of a text into scored import records, and counts such lines. Both walks
 * pass over the first line as a header without checking it, and pick address lines by the key
 * before the first '='. Reading then splits the rest of the line with the CSV field reader,
 * decodes each field and adds up a score, from which the row's mark is set last. The path versions
 * load the file and hand it to the text versions; counting by path may also write to an empty
 * file.
 */
#include "core/format/AddressTextImport.h"

#include "core/format/CsvImport.h"
#include "core/format/ImportTag.h"

#include <QFile>
#include <QFileInfo>

namespace dialmap {

namespace {

constexpr std::string_view kAddressKey = "[FAX_ADDR]";
constexpr std::string_view kSkippedType = "[FAX_ADDR]=3";

std::string_view KeyOf(std::string_view line) {
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? line : line.substr(0, eq);
}

// The '=' is tested separately because KeyOf gives back the whole line when there is none, so a
// bare "[FAX_ADDR]" would otherwise pass.
bool IsAddressLine(std::string_view line) {
    return line.find('=') != std::string_view::npos && KeyOf(line) == kAddressKey;
}

// An empty file that may be written gets the header, as the address tool that writes these
// files expects; anything that goes wrong here is no reason to stop the import.
void WriteHeaderIntoEmptyFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.size() != 0 || !info.isWritable())
        return;
    QFile file(path);
    // Append keeps WriteOnly from truncating, and ExistingOnly keeps a file deleted since the
    // check from being created anew.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return;
    // Asked again on the open file, since something may have been written to it after the first
    // check.
    if (file.size() != 0)
        return;
    const std::string line = std::string(kAddressTextHeader) + "\n";
    file.write(line.data(), qint64(line.size()));
}

} // namespace

size_t CountAddressLines(const ImportText& text) {
    LineCursor lines(text.bytes);
    std::string_view line;
    if (!lines.Next(line))
        return 0;
    size_t count = 0;
    while (lines.Next(line))
        count += IsAddressLine(line) ? 1 : 0;
    return count;
}

size_t CountAddressLines(const QString& path) {
    const ImportText text = LoadImportText(path);
    // The text was loaded before the header is written, so the count below is 0 either way.
    if (text.opened && text.bytes.empty())
        WriteHeaderIntoEmptyFile(path);
    return CountAddressLines(text);
}

std::vector<ImportRecord> ReadAddressText(const ImportText& text, const ImportRules& rules,
                                          size_t* stoppedAtLine) {
    if (stoppedAtLine)
        *stoppedAtLine = 0;
    std::vector<ImportRecord> records;
    records.reserve(ImportRecordsAtMost(text));
    LineCursor lines(text.bytes);
    std::string_view line;
    if (!lines.Next(line))
        return records;
    FieldDecoder decoder(text.utf8, rules.codePage);
    ImportTagFolder tags;
    while (lines.Next(line)) {
        if (line.empty() || line.front() == '/' || !IsAddressLine(line))
            continue;
        // The comparison runs up to the first comma, so "[FAX_ADDR]=3,..." is passed over while
        // "[FAX_ADDR]=30,..." is read.
        if (line.substr(0, line.find(',')) == kSkippedType)
            continue;
        // Tested after the skips, so the line reported is the first address that found no room;
        // exactly kMaxImportRows addresses leave it 0.
        if (records.size() == kMaxImportRows) {
            if (stoppedAtLine)
                *stoppedAtLine = lines.LineNumber();
            break;
        }
        std::string_view value = line.substr(line.find('=') + 1);
        ImportRecord record;
        record.line = lines.LineNumber();
        std::string fields[7];
        // Each call takes one field off the front of value. A short line leaves the remaining
        // fields empty, and anything after the seventh is ignored.
        for (std::string& field : fields) {
            bool lossy = false;
            field = CleanImportField(decoder.Decode(NextCsvField(value), &lossy), rules.japanese,
                                     false);
            if (lossy)
                record.score += kScoreInvalid;
        }
        // fields: type, entry number, display name, reading, fax number, subaddress, password
        ImportRow& row = record.row;
        const std::string& reading = fields[3];
        // Outside the Japanese interface the reading serves as the name and the display name is
        // not used.
        row.name = rules.japanese ? fields[2] : reading;
        if (rules.japanese)
            row.tag = tags.Tag(reading);
        row.faxNumber = fields[4];
        row.subAddress = fields[5];
        row.subPassword = fields[6];
        row.speed = rules.speedNames[0];
        const bool subaddress = !row.subAddress.empty();
        row.mode = rules.modeNames[subaddress ? 2 : 0];
        row.speedByDefault = true;
        row.modeByDefault = !subaddress;
        record.score += ScoreName(row.name, rules) + ScoreFaxNumber(row.faxNumber, rules);
        if (subaddress)
            record.score +=
                ScoreSubAddress(row.subAddress, rules) + ScoreSubPassword(row.subPassword, rules);
        // Comes on top of what ScoreFaxNumber gave, and must precede the mark, which is made from
        // the total.
        if (row.faxNumber.empty())
            record.score += kScoreDoubtful;
        row.mark = std::string(MarkForScore(record.score, false));
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<ImportRecord> ReadAddressText(const QString& path, const ImportRules& rules,
                                          size_t* stoppedAtLine) {
    return ReadAddressText(LoadImportText(path), rules, stoppedAtLine);
}

} // namespace dialmap
