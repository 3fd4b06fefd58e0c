// import-preview and import: dialmap-tool's address import, on the readers and placement rules
// the editor's import dialogs use.
#include "EntryNames.h"
#include "FileCommands.h"
#include "TerminalInput.h"
#include "ToolCommand.h"

#include "core/book/WhereUsed.h"
#include "core/format/AddressTextImport.h"
#include "core/format/CsvImport.h"
#include "core/format/DataFile.h"
#include "core/format/DataFileImport.h"
#include "core/format/ImportMatch.h"
#include "core/format/ImportPlacement.h"
#include "core/format/ImportSession.h"
#include "core/format/VCardImport.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "directory/DirectorySource.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace dialmap;
using dialmap::SeparateImage;
using tool::PrintError;
using tool::SetCodePage;

// Exit status when a rule of the import refuses (nothing is written).
constexpr int kRefused = 2;

// ChooseFormat settles the kind before anything is read. Directory comes from the address alone
// and cannot be named with --format; DataFile is taken by import and refused by import-preview.
enum class Format { Csv, AddressText, DataFile, VCard, Directory };

// The order is that of CsvColumnMap's columns: a key's position here is the index of its column
// there, so "fax" is columns[1]. --map, the map line and the JSON map all depend on this.
constexpr const char* kFieldKeys[kCsvFieldCount] = {"name", "fax", "tag", "speed",   "mode",
                                                    "key",  "box", "sub", "password"};

constexpr const char* kPreviewUsage =
    "FILE|ldap[s]://HOST[:PORT]/BASE [--format csv|fdt|vcf] [--map FIELD=COLUMN,...] [--as-is] "
    "[--json] [--codepage 932|1250|1252] [--reveal-secrets] [--against DATAFILE [--list "
    "abbr|dial]] "
    "[DIRECTORY OPTIONS]";
constexpr const char* kImportUsage =
    "DATAFILE --from FILE|ldap[s]://HOST[:PORT]/BASE --list abbr|dial [--start N] "
    "--overwrite|--add [--skip-known] [--update-differing] [--delete-missing] "
    "[--format csv|fdt|vcf|kvb] "
    "[--map FIELD=COLUMN,...] [--as-is] [--codepage 932|1250|1252] [DIRECTORY OPTIONS] "
    "[--dry-run] -o OUT\n"
    "      directory options: [--filter FILTER] [--map "
    "name=ATTR[/ATTR...],fax=ATTR,reading=ATTR[/ATTR...]] "
    "[--bind-dn DN [--password-file F]] [--ca-file F] [--plain] [--time-limit S] "
    "[--size-limit N] [--page-size N]";

// What an add does with rows the book already knows.
enum class KnownRows {
    Blind,           // every addable row into a free entry, as the editor's import always did
    Skip,            // --skip-known: only new rows
    UpdateDiffering, // --update-differing: new rows added, differing ones update their entry
};

// The comparison is case-sensitive, so the caller lowers a file's extension first, while --format
// must be typed in lower case. FORMAT is left alone when the name is unknown.
bool ParseFormat(const QString& value, Format& format) {
    if (value == QLatin1String("csv"))
        format = Format::Csv;
    else if (value == QLatin1String("fdt"))
        format = Format::AddressText;
    else if (value == QLatin1String("kvb"))
        format = Format::DataFile;
    else if (value == QLatin1String("vcf") || value == QLatin1String("vcard"))
        format = Format::VCard;
    else
        return false;
    return true;
}

// The format named by --format, else by the file's extension (CSV when it says nothing).
bool ChooseFormat(const QCommandLineParser& parser, const QCommandLineOption& option,
                  const QString& path, Format& format) {
    // The scheme decides before --format is looked at. A directory with a --format is a
    // contradiction and is refused, not ignored.
    if (path.startsWith(QLatin1String("ldap://"), Qt::CaseInsensitive) ||
        path.startsWith(QLatin1String("ldaps://"), Qt::CaseInsensitive)) {
        format = Format::Directory;
        return !parser.isSet(option);
    }
    if (parser.isSet(option))
        return ParseFormat(parser.value(option), format);
    // Only the last extension counts: "LIST.VCF" is a vCard file, "list.txt" is read as CSV, and
    // so is "-" for standard input unless --format says otherwise.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!ParseFormat(suffix, format))
        format = Format::Csv;
    return true;
}

// --map name=0,fax=1,tag=-,...: the listed fields, over the map proposed from the file's titles
// (else by position).
bool ParseMap(const QStringList& values, CsvColumnMap& map, QString& error) {
    // Several --map options add up, and a field named twice keeps the last column. Entries are
    // stored as they are read, so on failure MAP may be half changed and must not be used.
    for (const QString& value : values) {
        for (const QString& part : value.split(',', Qt::SkipEmptyParts)) {
            // Without '=' the index is -1: left() then gives the whole part and COLUMN is empty.
            // The check below refuses it by EQ.
            const qsizetype eq = part.indexOf('=');
            const QString key = part.left(eq).trimmed();
            const QString column = eq < 0 ? QString() : part.mid(eq + 1).trimmed();
            // An unknown key lets the search run out at kCsvFieldCount, which is one past the last
            // column and must be refused before it is used as an index.
            size_t field = 0;
            while (field < kCsvFieldCount && key != QLatin1String(kFieldKeys[field]))
                ++field;
            bool ok = true;
            // "-" stands for no column and is stored as -1. "fax=1" sets columns[1] to 1, "tag=-"
            // sets columns[2] to -1, and "fax=" fails because empty text is no number.
            const int number = column == QLatin1String("-") ? -1 : column.toInt(&ok);
            if (eq < 0 || field == kCsvFieldCount || !ok || number < -1) {
                error = QStringLiteral("--map: '%1' is not FIELD=COLUMN (fields: name, fax, tag, "
                                       "speed, mode, key, box, sub, password; columns from 0, "
                                       "- for none)")
                            .arg(part);
                return false;
            }
            map.columns[field] = number;
        }
    }
    return true;
}

// Writes the map in the notation --map reads, such as "name=0,fax=1,tag=-", so a printed map can
// be changed and given back.
QString MapText(const CsvColumnMap& map) {
    QStringList parts;
    for (size_t i = 0; i < kCsvFieldCount; ++i)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(kFieldKeys[i]),
                                             map.columns[i] < 0 ? QStringLiteral("-")
                                                                : QString::number(map.columns[i]));
    return parts.join(',');
}

// The rows of a CSV or address text file; false when the file cannot be opened.
struct ReadRows {
    // Each record carries its line in the source and its score beside the row. The placement rules
    // take plain rows, so callers copy those out in the same order.
    std::vector<ImportRecord> records;
    std::vector<SkippedContact> withoutFax; // vCard and directory: contacts without a fax number
    std::vector<SkippedContact> broken;     // vCard: cards that do not end
    // Labels and map are filled for CSV only; the other formats leave them as constructed.
    std::vector<std::string> labels;
    CsvColumnMap map;
    bool utf8 = false;
    // RunImport refuses --delete-missing when this is set, since entries beyond the limit would
    // look as if the source had dropped them.
    bool incomplete = false; // a limit stopped the reading: the source holds more
};

// The text of PATH, or of standard input for "-" (up to the same size limit).
ImportText LoadText(const QString& path) {
    if (path != QLatin1String("-"))
        return LoadImportText(path);
    // Standard input has no size to ask for beforehand, so the limit is enforced by the read
    // below.
    QFile in;
    ImportText text;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        text.status = FileReadStatus::CannotRead;
        return text;
    }
    // Asks for one byte more than is allowed: if that byte arrives, the input is over the limit,
    // and this is known without reading the rest.
    const QByteArray bytes = in.read(kMaxImportFileSize + 1);
    if (bytes.size() > kMaxImportFileSize) {
        text.status = FileReadStatus::TooLarge;
        return text;
    }
    return MakeImportText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Loads the text and hands it to the reader for its format. On false, STATUS holds the exit
// status: 1 for a file that cannot be used as text, kRefused for one without any card or address,
// kUsageError for a wrong --map. On true STATUS is not touched, so callers start it at 0.
bool Read(const QString& path, Format format, const QStringList& mapValues, bool asIs,
          const ImportRules& rules, ReadRows& out, int& status) {
    const ImportText text = LoadText(path);
    if (text.binary) {
        PrintError(path + QStringLiteral(": not a text file (it holds NUL bytes)"));
        status = 1;
        return false;
    }
    if (!text.opened) {
        PrintError(path + (text.status == FileReadStatus::NotFound
                               ? QStringLiteral(": no such file")
                           : text.status == FileReadStatus::NotRegular
                               ? QStringLiteral(": not a regular file")
                           : text.status == FileReadStatus::TooLarge
                               ? QStringLiteral(": too large for an address list")
                               : QStringLiteral(": cannot be opened for reading")));
        status = 1;
        return false;
    }
    out.utf8 = text.utf8;
    // Zero means the reader came to the end; any other value is the line where it stopped at the
    // row limit.
    size_t stoppedAt = 0;
    // A file far longer than any device's lists is read up to the row limit, and says so.
    const auto noteLimit = [&] {
        // Reaching the limit is not a failure: the rows read so far are kept and the reading still
        // counts as done. Only the flag and the message tell of it, so this has to run after the
        // reader has set stoppedAt.
        out.incomplete = stoppedAt != 0;
        if (stoppedAt)
            PrintError(QStringLiteral("%1: only the first %2 addresses were read; the file goes on "
                                      "at line %3")
                           .arg(path)
                           .arg(kMaxImportRows)
                           .arg(stoppedAt));
    };
    if (format == Format::VCard) {
        if (!mapValues.isEmpty()) {
            PrintError(QStringLiteral("--map is for CSV files and directories; a vCard names its "
                                      "fields"));
            status = kUsageError;
            return false;
        }
        ContactRows contacts = ReadVCard(text, rules);
        // Every card gives a row or is listed, so a file that gave nothing holds no card.
        if (contacts.records.empty() && contacts.withoutFax.empty() && contacts.broken.empty()) {
            PrintError(path + QStringLiteral(": holds no vCard (no BEGIN:VCARD line)"));
            status = kRefused;
            return false;
        }
        // Contacts without a number and cards without an end are kept apart from the rows, so they
        // can be listed but are not placed.
        out.records = std::move(contacts.records);
        out.withoutFax = std::move(contacts.withoutFax);
        out.broken = std::move(contacts.broken);
        stoppedAt = contacts.stoppedAt;
        noteLimit();
        return true;
    }
    if (format == Format::AddressText) {
        // Counted before reading, so a file without a single address line gets its own message and
        // does not end as an import of zero rows.
        if (CountAddressLines(text) == 0) {
            PrintError(path + QStringLiteral(": holds no addresses"));
            status = kRefused;
            return false;
        }
        out.records = ReadAddressText(text, rules, &stoppedAt);
        noteLimit();
        return true;
    }
    GetCsvColumnLabels(text, out.labels, rules);
    // The proposed map comes first and the user's fields go over it, so --map need only name the
    // columns that the proposal gets wrong.
    out.map = ProposeColumnMap(text, rules);
    QString error;
    if (!ParseMap(mapValues, out.map, error)) {
        PrintError(error);
        status = kUsageError;
        return false;
    }
    // The map has to be final here, as the records are cut from the columns it names.
    out.records = ReadCsvRecords(text, out.map, asIs, rules, &stoppedAt);
    noteLimit();
    if (out.labels.size() == kMaxCsvColumns)
        PrintError(
            QStringLiteral("%1: only the first %2 columns are read").arg(path).arg(kMaxCsvColumns));
    return true;
}

// The options of a directory source, shared by import-preview and import.
struct DirectoryOptions {
    // The option objects serve both to define the options and to look up their values afterwards,
    // so the same DirectoryOptions must be used for AddTo and for the later questions to the
    // parser.
    QCommandLineOption filter{QStringLiteral("filter"), QString(), QStringLiteral("FILTER")};
    QCommandLineOption bindDn{QStringLiteral("bind-dn"), QString(), QStringLiteral("DN")};
    QCommandLineOption passwordFile{QStringLiteral("password-file"), QString(),
                                    QStringLiteral("F")};
    QCommandLineOption caFile{QStringLiteral("ca-file"), QString(), QStringLiteral("F")};
    QCommandLineOption plain{QStringLiteral("plain")};
    QCommandLineOption timeLimit{QStringLiteral("time-limit"), QString(), QStringLiteral("S")};
    QCommandLineOption sizeLimit{QStringLiteral("size-limit"), QString(), QStringLiteral("N")};
    QCommandLineOption pageSize{QStringLiteral("page-size"), QString(), QStringLiteral("N")};

    // Has to be called before the command line is parsed, or the parser reports these options as
    // unknown.
    void AddTo(QCommandLineParser& parser) const {
        parser.addOptions(
            {filter, bindDn, passwordFile, caFile, plain, timeLimit, sizeLimit, pageSize});
    }
    // Whether an option that only a directory takes was given.
    bool AnySet(const QCommandLineParser& parser) const {
        // This list must name the same options as AddTo. One missing here would be accepted with a
        // file source and then have no effect, where the user should be told.
        for (const QCommandLineOption* option :
             {&filter, &bindDn, &passwordFile, &caFile, &plain, &timeLimit, &sizeLimit, &pageSize})
            if (parser.isSet(*option))
                return true;
        return false;
    }
};

// The password of a bind: the first line of a file that only its owner may read.
bool ReadBindPassword(const QString& path, QByteArray& password) {
    // The permissions are looked at before the file is opened, so a password that others may read
    // is not used at all.
    if (OpenToOtherUsers(path)) {
        PrintError(QStringLiteral("%1 may be read by other users; allow its owner only (chmod 600 "
                                  "%1)")
                       .arg(path));
        return false;
    }
    QFile file(path);
    // isFile() turns away folders and devices, which open() alone might accept.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        PrintError(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    // At most 4096 bytes are read, and nothing after the first line is looked at.
    password = file.readLine(4096);
    // Only line ends are taken off, including the "\r\n" of a file written on Windows. Spaces
    // stay, since they may belong to the password.
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    // A bind with a name and an empty password is not a login in LDAP; a server may accept it
    // without checking who asks. So an empty line is an error.
    if (password.isEmpty()) {
        PrintError(QStringLiteral("%1: the first line holds no password").arg(path));
        return false;
    }
    return true;
}

// The password of a bind, asked on the terminal without echo. An empty one is refused: the
// server would take it for an anonymous bind.
bool AskBindPassword(const QString& bindDn, QByteArray& password) {
    if (!tool::AskWithoutEcho(QStringLiteral("Bind password of %1").arg(bindDn), &password) ||
        password.isEmpty()) {
        // The question may have failed after some characters were typed, so the buffer is
        // overwritten before it is emptied.
        password.fill('\0');
        password.clear();
        PrintError(QStringLiteral("no bind password was given; nothing was read"));
        return false;
    }
    return true;
}

// A whole number from MINIMUM to MAXIMUM for OPTION, or FALLBACK when it is not given.
bool NumberOption(const QCommandLineParser& parser, const QCommandLineOption& option, int minimum,
                  int maximum, int fallback, int& value) {
    // The fallback is taken as it is, without the range test, so callers must pass one that lies
    // in the range.
    if (!parser.isSet(option)) {
        value = fallback;
        return true;
    }
    bool ok = false;
    // On failure VALUE may already hold the refused number; callers stop at false and do not read
    // it.
    value = parser.value(option).toInt(&ok);
    if (ok && value >= minimum && value <= maximum)
        return true;
    PrintError(QStringLiteral("--%1 must be a number from %2 to %3")
                   .arg(option.names().first())
                   .arg(minimum)
                   .arg(maximum));
    return false;
}

// The rows of the directory SOURCE names, asked as the options say.
bool ReadFromDirectory(const QString& source, const QCommandLineParser& parser,
                       const DirectoryOptions& options, const QStringList& mapValues,
                       const ImportRules& rules, ReadRows& out, int& status) {
    // Works in three stages that STATUS follows: checking the options (kUsageError), asking the
    // directory (1), rows delivered (0). It is set at the start of each stage, so the early
    // returns need not set it themselves.
    DirectoryQuery query;
    const auto address = ParseDirectoryAddress(source);
    status = kUsageError;
    if (!address) {
        PrintError(QStringLiteral("%1 is not ldap://HOST[:PORT]/BASE or ldaps://HOST[:PORT]/BASE")
                       .arg(source));
        return false;
    }
    query.address = *address;
    if (parser.isSet(options.filter))
        query.filter = parser.value(options.filter);
    QString error;
    // Several --map options are joined into one text. Here the right-hand side names attributes of
    // the directory, not column numbers, so ParseMap is not used.
    const auto map = ParseDirectoryMap(mapValues.join(','), error);
    if (!map) {
        PrintError(error);
        return false;
    }
    query.map = *map;
    if (parser.isSet(options.plain)) {
        if (address->ldaps) {
            PrintError(QStringLiteral("--plain is for ldap:// only; ldaps:// is always TLS"));
            return false;
        }
        query.security = DirectorySecurity::Plain;
    }
    query.caFile = parser.value(options.caFile);
    int timeLimit = 0, sizeLimit = 0, pageSize = 0;
    // Without the options the query gets 30 seconds, the import's own row limit and pages of 500.
    // The size limit cannot be set above kMaxImportRows, which is as many rows as an import takes.
    if (!NumberOption(parser, options.timeLimit, 1, 3600, 30, timeLimit) ||
        !NumberOption(parser, options.sizeLimit, 1, int(kMaxImportRows), int(kMaxImportRows),
                      sizeLimit) ||
        !NumberOption(parser, options.pageSize, 1, 10000, 500, pageSize))
        return false;
    query.timeLimitSeconds = timeLimit;
    query.sizeLimit = size_t(sizeLimit);
    query.pageSize = pageSize;
    // A password without a name to go with it would go unused and the directory would be read
    // anonymously, so the user is told.
    if (parser.isSet(options.passwordFile) && !parser.isSet(options.bindDn)) {
        PrintError(QStringLiteral("--password-file is for --bind-dn DN (without both, the "
                                  "directory is read anonymously)"));
        return false;
    }
    // Without a password file the password is asked on the terminal, never taken from the
    // command line.
    const bool ask = parser.isSet(options.bindDn) && !parser.isSet(options.passwordFile);
    // Found out before the directory is contacted, so a script without a terminal ends with a
    // clear message and does not wait for an answer nobody can give.
    if (ask && !tool::CanAskOnTerminal()) {
        PrintError(QStringLiteral("give --password-file F with --bind-dn (no terminal to ask the "
                                  "password on)"));
        return false;
    }
    // From here on the command line itself is in order; what fails now is the query, the password
    // or the directory.
    status = 1;
    query.bindDn = parser.value(options.bindDn);
    // Refused before a password is asked for a query that could never use it.
    if (const DirectoryResult refusal = DirectoryQueryRefusal(query);
        refusal.failure != DirectoryFailure::None) {
        PrintError(DirectoryFailureText(refusal, query));
        return false;
    }
    if (parser.isSet(options.bindDn)) {
        // Both branches print their own message and leave STATUS at 1.
        if (ask ? !AskBindPassword(query.bindDn, query.password)
                : !ReadBindPassword(parser.value(options.passwordFile), query.password))
            return false;
    }
    const DirectoryResult result = ReadDirectory(query);
    // Overwritten as soon as the answer is there, before success or failure is looked at, so both
    // paths are covered. The rest of the query is still needed for the failure text.
    query.password.fill('\0');
    if (result.failure != DirectoryFailure::None) {
        PrintError(DirectoryFailureText(result, query));
        return false;
    }
    ContactRows contacts = DirectoryRows(result, rules);
    out.records = std::move(contacts.records);
    out.withoutFax = std::move(contacts.withoutFax);
    // Directory text counts as UTF-8 here, which is what the preview then names as the encoding.
    out.utf8 = true;
    // Two limits can cut the list short: the one on the query and the one on the rows made from
    // its entries. Either one makes the list unfit for --delete-missing.
    out.incomplete = result.truncated || contacts.stoppedAt;
    if (out.incomplete)
        PrintError(QStringLiteral("%1: only the first %2 entries were read (size limit)")
                       .arg(source)
                       .arg(result.entries.size()));
    status = 0;
    return true;
}

// The contacts a vCard file or a directory gave no row for, as comment lines.
void PrintSkipped(const ReadRows& rows) {
    // The leading "#" keeps these lines apart from the tab-separated rows. For a directory the
    // second list stays empty, as ReadFromDirectory fills only the contacts without a number.
    for (const SkippedContact& contact : rows.withoutFax)
        std::printf("# no fax number, not imported: %zu %s\n", contact.line,
                    qPrintable(ToUnicode(contact.name)));
    for (const SkippedContact& contact : rows.broken)
        std::printf("# card does not end, not imported: line %zu %s\n", contact.line,
                    qPrintable(ToUnicode(contact.name)));
}

// Both lists of skipped contacts use this shape, so a script can read "withoutFax" and "broken"
// with the same code.
QJsonArray SkippedJson(const std::vector<SkippedContact>& contacts) {
    QJsonArray list;
    for (const SkippedContact& contact : contacts)
        list.append(QJsonObject{{"line", qint64(contact.line)}, {"name", ToUnicode(contact.name)}});
    return list;
}

// An empty value is shown empty even when secrets are hidden, so one can see whether a row has a
// password at all. The mask is a fixed text and does not give away the length.
QString Secret(const std::string& value, bool reveal) {
    return reveal || value.empty() ? ToUnicode(value) : QString::fromLatin1(tool::kMaskedSecret);
}

// The field names are the same for each source. In JSON "origin" is present for CSV rows too,
// while the text table has that column only for contacts.
QJsonObject RowJson(const ImportRecord& record, bool reveal) {
    const ImportRow& row = record.row;
    return {{"line", qint64(record.line)},
            {"mark", ToUnicode(row.mark)},
            {"score", int(record.score)},
            {"name", ToUnicode(row.name)},
            {"faxNumber", ToUnicode(row.faxNumber)},
            {"tag", ToUnicode(row.tag)},
            {"speed", ToUnicode(row.speed)},
            {"mode", ToUnicode(row.mode)},
            {"encKey", ToUnicode(row.encKey)},
            {"encBox", ToUnicode(row.encBox)},
            {"subAddress", ToUnicode(row.subAddress)},
            {"subPassword", Secret(row.subPassword, reveal)},
            {"origin", ToUnicode(row.origin)}};
}

// The book a preview is matched against: DATAFILE's, with the list the rows would go to.
struct AgainstBook {
    // Kept for the whole preview and not only for loading: the device limits in DATA shape the
    // import rules, and BOOK is asked again for names when the result is printed.
    std::unique_ptr<SeparateImage> data = std::make_unique<SeparateImage>();
    std::unique_ptr<DialBook> book = std::make_unique<DialBook>();
    ImportTarget target = ImportTarget::Abbreviated;
};

// Reads DATAFILE for --against; LIST ("abbr", "dial" or empty: the abbreviated dials when the
// data has them). False with STATUS set when it cannot be used.
bool LoadAgainst(const QString& path, const QString& list, AgainstBook& against, int& status) {
    const DataFileStatus read = ReadDataFile(path, against.data->Context());
    if (read != DataFileStatus::Ok) {
        PrintError(DataFileStatusText(path, read));
        status = 1;
        return false;
    }
    const DeviceImage& image = against.data->image;
    // A data file can lack a list in two ways: it was not received from the device, or it was
    // received with no entries. Neither gives anything to match against.
    const bool hasAbbr = image.items[size_t(IMG_ABBR)].received == 1 && image.abbrCount() > 0;
    // "dial" always means the dials. With no --list, a file without usable abbreviated dials falls
    // to the dials, and one that has them keeps the default target. "abbr" is taken at its word,
    // even if that list is empty.
    if (list == QLatin1String("dial") || (list.isEmpty() && !hasAbbr))
        against.target = ImportTarget::Dial;
    else if (list != QLatin1String("abbr") && !list.isEmpty()) {
        status = PrintUsage(QStringLiteral("--list must be abbr or dial"), "import-preview",
                            kPreviewUsage);
        return false;
    }
    // The book is loaded only once the list name is accepted. The flag says whether texts are
    // handled as Japanese, which here means code page 932.
    LoadDialBook(image, *against.book, InterfaceCodePage() == 932);
    return true;
}

// The name ENTRY (abbreviated or dial) holds in BOOK.
const std::string& NameIn(const DialBook& book, const EntryRef& entry) {
    // Anything that is not an abbreviated dial is looked up among the dials, so ENTRY must not
    // come from another list such as the boxes.
    return entry.list == BookList::Abbr ? book.abbr[entry.index].name
                                        : book.dials[entry.index].name;
}

// "abbr 3 (Name)" for each entry, joined.
QString EntryList(const DialBook& book, const std::vector<EntryRef>& entries) {
    // Reads the names as the book holds them at the time of the call. Place therefore calls it
    // before rows are placed or entries deleted.
    QStringList names;
    for (const EntryRef& entry : entries)
        names << QStringLiteral("%1 (%2)").arg(EntryName(entry), ToUnicode(NameIn(book, entry)));
    return names.join(QStringLiteral(", "));
}

// Checks the options, loads the book to compare with, reads the source, matches the rows and
// prints them as JSON or as a table. No data file is written on any path.
int RunPreview(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("f"));
    const QCommandLineOption map(QStringLiteral("map"), QString(), QStringLiteral("m"));
    const QCommandLineOption asIs(QStringLiteral("as-is"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption codePage(QStringLiteral("codepage"), QString(), QStringLiteral("cp"));
    const QCommandLineOption reveal(QStringLiteral("reveal-secrets"));
    const QCommandLineOption againstOption(QStringLiteral("against"), QString(),
                                           QStringLiteral("DATAFILE"));
    const QCommandLineOption list(QStringLiteral("list"), QString(), QStringLiteral("list"));
    parser.addOptions({format, map, asIs, json, codePage, reveal, againstOption, list});
    const DirectoryOptions directory;
    directory.AddTo(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("dialmap-tool")} + arguments))
        return PrintUsage(parser.errorText(), "import-preview", kPreviewUsage);
    if (parser.positionalArguments().size() != 1)
        return PrintUsage({}, "import-preview", kPreviewUsage);
    const QString path = parser.positionalArguments().first();
    Format kind = Format::Csv;
    // A data file is no list of rows to preview, so kvb is refused here even though ChooseFormat
    // knows it, whether it came from --format or from the extension.
    if (!ChooseFormat(parser, format, path, kind) || kind == Format::DataFile)
        return PrintUsage(QStringLiteral("--format must be csv, fdt or vcf (and is not given for "
                                         "a directory)"),
                          "import-preview", kPreviewUsage);
    if (kind != Format::Directory && directory.AnySet(parser))
        return PrintUsage(QStringLiteral("the directory options are for ldap:// and ldaps:// "
                                         "sources"),
                          "import-preview", kPreviewUsage);
    // Done before the book and the source are read, because both take the code page from
    // InterfaceCodePage() further down.
    if (!SetCodePage(parser, codePage))
        return PrintUsage(QStringLiteral("--codepage must be 932, 1250 or 1252"), "import-preview",
                          kPreviewUsage);
    if (parser.isSet(list) && !parser.isSet(againstOption))
        return PrintUsage(QStringLiteral("--list needs --against"), "import-preview",
                          kPreviewUsage);
    int status = 0;
    // Against a data file the rows are judged by its device's limits; else by the defaults.
    std::optional<AgainstBook> against;
    // The book comes before the rows, as its device limits go into the rules by which the rows are
    // read and marked.
    if (parser.isSet(againstOption)) {
        against.emplace();
        if (!LoadAgainst(parser.value(againstOption), parser.value(list), *against, status))
            return status;
    }
    const ImportRules rules =
        MakeImportRules(InterfaceCodePage(), against ? against->data->limits : DeviceLimits{});
    ReadRows rows;
    // The two readers share one contract: false means the message is printed and STATUS holds the
    // exit status.
    if (kind == Format::Directory
            ? !ReadFromDirectory(path, parser, directory, parser.values(map), rules, rows, status)
            : !Read(path, kind, parser.values(map), parser.isSet(asIs), rules, rows, status))
        return status;
    const bool contacts = kind == Format::VCard || kind == Format::Directory;

    // The matching works on bare rows. The copies keep the order, so index r means the same row in
    // PLAIN, in rows.records and in MATCHES.
    std::vector<ImportRow> plain;
    for (const ImportRecord& record : rows.records)
        plain.push_back(record.row);
    const size_t usable = CountUsable(plain);
    std::vector<RowMatch> matches;
    // Without --against MATCHES stays empty, so matches[r] may be read only under a test of
    // AGAINST.
    if (against)
        matches = MatchRows(*against->book, plain, rules, against->target);
    const MatchCounts counts = CountMatches(matches);
    // A vCard file or a directory holds the whole list: what it no longer holds.
    std::vector<EntryRef> missing;
    // A CSV or address text file may be just a part of the list, so an entry that it does not name
    // says nothing, and MISSING stays empty for it.
    if (against && contacts)
        missing = MissingEntries(*against->book, matches, against->target);
    // The match of row R for the JSON and the text lines.
    const auto addMatch = [&](QJsonObject& json, size_t r) {
        const RowMatch& match = matches[r];
        json["match"] = QLatin1String(MatchKindName(match.kind).data());
        // The key is always there, with null when the row has no entry, so a reader of the JSON
        // need not test whether it exists.
        json["entry"] = match.entry ? QJsonValue(EntryJson(*match.entry)) : QJsonValue();
        if (!match.others.empty()) {
            QJsonArray others;
            for (const EntryRef& other : match.others)
                others.append(EntryJson(other));
            json["alsoMatches"] = others;
        }
        // earlierRow is a position among the rows; it is turned into the line of the source, which
        // is what a person can look up.
        if (match.kind == MatchKind::Repeated)
            json["repeatsLine"] = qint64(rows.records[match.earlierRow].line);
    };
    const bool csv = kind == Format::Csv;
    // This branch prints one document and returns, so none of the "#" lines below get mixed into
    // the JSON.
    if (parser.isSet(json)) {
        const char* formatName = csv                         ? "csv"
                                 : kind == Format::VCard     ? "vcf"
                                 : kind == Format::Directory ? "ldap"
                                                             : "fdt";
        // The encoding is the one the text was read in, such as "utf-8" or "cp1252". "asIs" is
        // true for CSV only, since no other format uses the option.
        QJsonObject root{{"file", path},
                         {"format", formatName},
                         {"encoding", rows.utf8 ? QStringLiteral("utf-8")
                                                : QStringLiteral("cp%1").arg(rules.codePage)},
                         {"asIs", csv && parser.isSet(asIs)},
                         {"usable", qint64(usable)}};
        if (csv) {
            QJsonArray labels;
            for (const std::string& label : rows.labels)
                labels.append(ToUnicode(label));
            root["columns"] = labels;
            QJsonObject mapJson;
            // A field without a column appears as -1 here, while the text output writes it as "-".
            for (size_t i = 0; i < kCsvFieldCount; ++i)
                mapJson[QLatin1String(kFieldKeys[i])] = rows.map.columns[i];
            root["map"] = mapJson;
        }
        if (contacts) {
            root["withoutFax"] = SkippedJson(rows.withoutFax);
            root["broken"] = SkippedJson(rows.broken);
        }
        if (against) {
            root["against"] = parser.value(againstOption);
            root["list"] = against->target == ImportTarget::Dial ? "dial" : "abbr";
            root["matches"] = QJsonObject{{"new", qint64(counts.fresh)},
                                          {"same", qint64(counts.same)},
                                          {"differs", qint64(counts.differs)},
                                          {"repeated", qint64(counts.repeated)}};
            // The key is written for contacts even when nothing is missing, as an empty list. For
            // the other formats it is left out, because the question was not asked.
            if (contacts) {
                QJsonArray list;
                for (const EntryRef& entry : missing) {
                    QJsonObject json = EntryJson(entry);
                    json["name"] = ToUnicode(NameIn(*against->book, entry));
                    list.append(json);
                }
                root["missing"] = list;
            }
        }
        QJsonArray rowList;
        // The rows keep the order of the source, including those that are marked or matched as
        // repeated.
        for (size_t r = 0; r < rows.records.size(); ++r) {
            QJsonObject row = RowJson(rows.records[r], parser.isSet(reveal));
            if (against)
                addMatch(row, r);
            rowList.append(row);
        }
        root["rows"] = rowList;
        const QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Indented);
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    // The lines before the table start with "#", so a script can drop them and keep the header and
    // the rows.
    std::printf("# %s: %s, %s\n", qPrintable(path),
                csv                         ? "CSV"
                : kind == Format::VCard     ? "vCard"
                : kind == Format::Directory ? "directory"
                                            : "address text",
                rows.utf8 ? "UTF-8"
                          : qPrintable(QStringLiteral("code page %1").arg(rules.codePage)));
    if (csv) {
        QStringList labels;
        // Columns are numbered from 0, the same numbers that --map takes.
        for (size_t i = 0; i < rows.labels.size(); ++i)
            labels << QStringLiteral("%1 %2").arg(i).arg(ToUnicode(rows.labels[i]));
        std::printf("# columns: %s\n", qPrintable(labels.join(QStringLiteral(", "))));
        std::printf("# map: %s%s\n", qPrintable(MapText(rows.map)),
                    parser.isSet(asIs) ? " (as is)" : "");
    }
    std::printf("# rows: %zu, usable: %zu\n", rows.records.size(), usable);
    if (contacts) {
        std::printf("# without a fax number: %zu, not read whole: %zu\n", rows.withoutFax.size(),
                    rows.broken.size());
        PrintSkipped(rows);
    }
    if (against)
        std::printf("# against %s (%s): %zu new, %zu same, %zu differ, %zu repeated\n",
                    qPrintable(parser.value(againstOption)),
                    against->target == ImportTarget::Dial ? "dial" : "abbr", counts.fresh,
                    counts.same, counts.differs, counts.repeated);
    if (against && contacts && !missing.empty())
        std::printf("# not in the source: %zu entries (%s)\n", missing.size(),
                    qPrintable(EntryList(*against->book, missing)));
    // The header has twelve fixed columns, then "origin" for contacts, then "match" and "entry"
    // with --against. The loop below appends its cells in the same order and under the same
    // conditions, so a new column has to go into both.
    std::printf("line\tmark\tscore\tname\tfax\ttag\tspeed\tmode\tkey\tbox\tsub\tpassword%s%s\n",
                contacts ? "\torigin" : "", against ? "\tmatch\tentry" : "");
    for (size_t i = 0; i < rows.records.size(); ++i) {
        const ImportRecord& record = rows.records[i];
        const ImportRow& r = record.row;
        const QStringList cells{QString::number(record.line),
                                ToUnicode(r.mark),
                                QString::number(record.score),
                                ToUnicode(r.name),
                                ToUnicode(r.faxNumber),
                                ToUnicode(r.tag),
                                ToUnicode(r.speed),
                                ToUnicode(r.mode),
                                ToUnicode(r.encKey),
                                ToUnicode(r.encBox),
                                ToUnicode(r.subAddress),
                                Secret(r.subPassword, parser.isSet(reveal))};
        QString line = cells.join('\t');
        if (contacts)
            line += QLatin1Char('\t') + ToUnicode(r.origin);
        if (against) {
            const RowMatch& match = matches[i];
            QString entry;
            if (match.entry)
                entry = EntryName(*match.entry);
            else if (match.kind == MatchKind::Repeated)
                entry = QStringLiteral("line %1").arg(rows.records[match.earlierRow].line);
            // Both texts go into one arg() call, which fills the places in a single pass, so a
            // "%2" inside a text is not taken for a place.
            line += QStringLiteral("\t%1\t%2")
                        .arg(QLatin1String(MatchKindName(match.kind).data()), entry);
        }
        std::printf("%s\n", qPrintable(line));
    }
    return 0;
}

// Brings both dial lists of another data file into DATA at once. Returns the exit status and fills
// REPORT only on success; the caller saves DATA only when the status is 0.
int ImportDataFile(const QString& from, SeparateImage& data, QString& report) {
    const DialsImportResult result = ImportDialsFromDataFile(from, data.Context());
    switch (result.status) {
    case DialsImportStatus::Ok:
        break;
    case DialsImportStatus::CannotOpen:
        PrintError(DialsImportStatusText(from, result.status));
        return 1;
    // Any status other than success and a file that cannot be opened is a refusal: its own text is
    // followed by the catalogue message about the file version.
    default:
        PrintError(DialsImportStatusText(from, result.status));
        tool::PrintMessage(MessageCode::ImportFileVersionMismatch);
        return kRefused;
    }
    report = QStringLiteral("abbreviated dials: %1 registered, dials: %2 registered\n")
                 .arg(result.abbrRegistered)
                 .arg(result.dialRegistered);
    // Entries that do not fit this device are counted and reported, but do not make the import
    // fail.
    if (result.dropped)
        report += QStringLiteral("%1 registered entries of %2 are beyond this device's lists and "
                                 "were left out\n")
                      .arg(result.dropped)
                      .arg(from);
    return 0;
}

// The number of entry INDEX as the list shows it.
size_t Shown(ImportTarget target, size_t index) {
    // Dials are numbered from 1 and abbreviated dials from 0: index 4 is shown as dial 5 but as
    // abbreviated dial 4. RunImport does the reverse for --start, so the two must agree.
    return target == ImportTarget::Dial ? index + 1 : index;
}

// "skipped: 2 rows (same 1, repeated 1)": the rows an add by matches left out.
QString SkippedText(const ImportSession& session) {
    // Adds up the counts by reason and gives each a short word. Callers test first that something
    // was skipped, otherwise the text would read "0 rows ()".
    size_t total = 0;
    QStringList parts;
    for (const SkipCount& count : session.skipped) {
        total += count.rows;
        // Only a reason the switch does not know keeps this word; RowChoice::Skip on a differing
        // row has a name of its own below.
        const char* name = "chosen";
        switch (count.reason.kind) {
        case SkipReason::Problem:
        case SkipReason::Invalid:
            // Only a problem that is a missing number gets its own words. Other problems, and rows
            // that are invalid, count as "marked", so that word can appear twice with different
            // counts.
            name = count.reason.problem == RowProblem::FaxMissing &&
                           count.reason.kind == SkipReason::Problem
                       ? "no fax number"
                       : "marked";
            break;
        case SkipReason::AlreadyInBook:
            name = "same";
            break;
        case SkipReason::Repeated:
            name = "repeated";
            break;
        case SkipReason::NoFreeEntry:
            name = "no free entry";
            break;
        case SkipReason::Chosen: // --skip-known leaves the differing rows out
            name = "differs";
            break;
        }
        parts << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(count.rows);
    }
    return QStringLiteral("skipped: %1 rows (%2)").arg(total).arg(parts.join(", "));
}

// What an import from a vCard file or a directory does with the entries of the list that the
// source no longer holds.
enum class MissingRule {
    // Stands for an overwrite too, whatever the source: only an add looks for missing entries.
    NotAsked, // a file of fields: not looked for
    Keep,     // listed in the report, kept
    Delete,   // --delete-missing: deleted, the member lists that name them repaired
};

// Places ROWS; REPORT gets what to print once the result is written.
int Place(const std::vector<ImportRow>& rows, SeparateImage& data, ImportTarget target,
          size_t start, bool overwrite, KnownRows known, MissingRule missingRule, int codePage,
          QString& report) {
    // Works on a DialBook loaded from the image: match, place, delete, and only then
    // WriteDialBook. The refusals all return before that call, with a status other than 0, and
    // RunImport then saves nothing.
    DeviceImage& image = data.image;
    auto book = std::make_unique<DialBook>();
    LoadDialBook(image, *book, codePage == 932);
    ImportSession session(*book, image, target, data.tagMode, codePage);
    const size_t capacity = session.capacity();
    // START is an index from 0. In a list of 100 dials "--start 101" arrives as 100 and is refused
    // with "1 to 100". The message subtracts 1 from the capacity, so the list must not be empty;
    // RunImport refuses an empty one beforehand.
    if (start >= capacity) {
        PrintError(QStringLiteral("--start must be %1 to %2")
                       .arg(Shown(target, 0))
                       .arg(Shown(target, capacity - 1)));
        return kUsageError;
    }
    // The rows are matched once, on the book as it was read: the add by matches and what the
    // source no longer holds both go by these matches.
    std::vector<RowMatch> matches;
    // Only an overwrite and a blind add that need not look for missing entries can do without
    // matches. In every other case MATCHES has to be filled before the code below indexes it.
    if (missingRule != MissingRule::NotAsked || (!overwrite && known != KnownRows::Blind))
        matches = session.Match(rows);
    std::vector<EntryRef> missing;
    QString missingNames;
    if (missingRule != MissingRule::NotAsked) {
        missing = MissingEntries(*book, matches, target);
        // The names are taken now, since updating and deleting change the book and a deleted entry
        // has no name left to report.
        missingNames = EntryList(*book, missing);
    }
    size_t notPlaced = 0;
    if (overwrite) {
        // For an overwrite any message is a refusal, unlike the add below, where most of them are
        // just shown.
        if (const int message = OverwriteCheckMessage(rows)) {
            tool::PrintMessage(MessageCode(message));
            return kRefused;
        }
        // The plan is printed before the entries are replaced. It goes out at once and is not part
        // of REPORT, so it is seen even if saving fails later.
        const auto plan = PlanOverwrite(target, capacity, start, rows.size(), session.japanese());
        std::printf("%s\n", qPrintable(ToUnicode(plan->Text(InterfaceLanguage()))));
        session.Overwrite(rows, start);
    } else {
        // A message from this check is shown, but only ImportMemberData stops the add; after any
        // other one the rows are still placed.
        const int check = AddCheckMessage(rows);
        if (check)
            tool::PrintMessage(MessageCode(check));
        if (check == int(MessageCode::ImportMemberData))
            return kRefused;
        // Empty means there was no room at all and the import is refused. Otherwise it is the
        // number of rows that found no free entry, 0 when each one found its place.
        std::optional<size_t> left;
        if (known == KnownRows::Blind) {
            left = session.AddFrom(rows, start);
        } else {
            std::vector<RowChoice> choices;
            for (size_t r = 0; r < rows.size(); ++r) {
                // Each row starts from the default for its match. --skip-known then turns an
                // update into a skip, so a differing row leaves its entry as it is; with
                // --update-differing the default stands.
                RowChoice choice = DefaultChoice(rows[r], matches[r]);
                if (choice == RowChoice::Update && known == KnownRows::Skip)
                    choice = RowChoice::Skip;
                choices.push_back(choice);
            }
            left = session.AddChosen(rows, matches, choices, start);
            // Worked out after the add, because a row can also be left out for want of a free
            // entry, and only the session's outcomes know that.
            if (left)
                session.skipped =
                    SkippedRows(rows, matches, choices, session.outcomes, session.rules);
        }
        if (!left) {
            tool::PrintMessage(MessageCode::ImportMembersFull);
            return kRefused;
        }
        // Rows without a place do not undo the others: what fitted is kept and the rest is
        // mentioned at the end of the report.
        notPlaced = *left;
    }
    // The member lists a delete repairs, named before it.
    std::vector<EntryRef> repaired;
    QStringList repairedNames;
    // Deleting comes after adding, so the entries it frees do not take in new rows of this run;
    // they are free for the next one. It uses the matches made before the add.
    if (missingRule == MissingRule::Delete && !missing.empty()) {
        // Asked before the delete, because afterwards the member lists no longer name the deleted
        // entries and could not be found by them.
        repaired = ListsRepairedBy(*book, missing);
        for (const EntryRef& entry : repaired)
            repairedNames << EntryName(entry);
        session.DeleteEntries(missing);
    }
    // Nothing to write: no file is made (an unchanged copy would look like a result).
    if (session.written.empty() && session.updated.empty() && session.deleted.empty()) {
        PrintError(known == KnownRows::Blind
                       ? QStringLiteral("no address could be placed; nothing written")
                   : missingRule == MissingRule::Delete
                       ? QStringLiteral("nothing new to add, update or delete; nothing written")
                       : QStringLiteral("nothing new to add or update; nothing written"));
        // With nothing written there is no report, so the reasons for leaving rows out go to the
        // error output here.
        if (!session.skipped.empty())
            PrintError(SkippedText(session));
        if (!missing.empty())
            PrintError(QStringLiteral("not in the source, kept: %1 entries (%2)")
                           .arg(missing.size())
                           .arg(missingNames));
        // Having nothing to do counts as a refusal, so a script does not go on to look for an
        // output file that was not made.
        return kRefused;
    }
    // Up to here the changes were made in the book; this carries them into the image, which
    // RunImport saves. A new way to refuse belongs above this line.
    WriteDialBook(*book, image);

    report = QStringLiteral("%1: %2 entries")
                 .arg(QLatin1String(overwrite ? "overwritten" : "added"))
                 .arg(session.written.size());
    // front() and back() need at least one written entry. They give the first and the last number;
    // an add goes into free entries, so those in between need not all be new, and the count before
    // them is the exact figure.
    if (!session.written.empty())
        report += QStringLiteral(", numbers %1 to %2")
                      .arg(Shown(target, session.written.front()))
                      .arg(Shown(target, session.written.back()));
    if (session.freed)
        report += QStringLiteral(" (%1 without a fax number left free)").arg(session.freed);
    report += '\n';
    // Said even when the count is 0, so somebody who asked for updates can see that there were
    // none.
    if (known == KnownRows::UpdateDiffering) {
        QStringList numbers;
        for (const EntryRef& entry : session.updated)
            numbers << EntryName(entry);
        report += QStringLiteral("updated: %1 entries%2\n")
                      .arg(session.updated.size())
                      .arg(numbers.isEmpty() ? QString()
                                             : QStringLiteral(" (%1)").arg(numbers.join(", ")));
    }
    // Here the skipped rows are part of a successful result, so they go into the report and not to
    // the error output.
    if (!session.skipped.empty())
        report += SkippedText(session) + '\n';
    if (missingRule == MissingRule::Delete) {
        // Uses the names gathered before the delete, as the book no longer has them. The line is
        // there even for 0 entries, as the answer to --delete-missing.
        report += QStringLiteral("deleted, not in the source: %1 entries%2\n")
                      .arg(session.deleted.size())
                      .arg(missingNames.isEmpty() ? QString()
                                                  : QStringLiteral(" (%1)").arg(missingNames));
        if (!repaired.empty())
            report += QStringLiteral("member lists repaired: %1 (%2)\n")
                          .arg(repaired.size())
                          .arg(repairedNames.join(QStringLiteral(", ")));
        // Taking members out can leave a dial with an empty member list. Such dials are freed as
        // well, though the source never spoke of them, so they are named one by one.
        if (!session.repair.freedDials.empty()) {
            QStringList names;
            for (const size_t d : session.repair.freedDials)
                names << EntryName({BookList::Dial, d});
            report += QStringLiteral("freed, their member list became empty: %1\n")
                          .arg(names.join(QStringLiteral(", ")));
        }
    } else if (!missing.empty()) {
        // Nothing is deleted without being asked for; the line tells which entries the source
        // lacks and which option would remove them.
        report += QStringLiteral("not in the source, kept: %1 entries (%2); --delete-missing "
                                 "deletes them\n")
                      .arg(missing.size())
                      .arg(missingNames);
    }
    // After a delete the repaired lists were already named above; in the other cases one general
    // line is enough.
    if (missingRule != MissingRule::Delete &&
        (session.repair.dialsChanged || session.repair.relayBoxesChanged))
        report += QStringLiteral("member lists that referred to replaced entries were repaired\n");
    // Gives the start number, because the search for free entries began there: there may still be
    // free ones before it.
    if (notPlaced)
        report +=
            QStringLiteral("not added: %1 addresses, no more free entries from number %2 on\n")
                .arg(notPlaced)
                .arg(Shown(target, start));
    return 0;
}

// Checks the command line in full, then reads the data file, reads and places the source in
// memory, and writes once at the end. A failure at any step before that leaves no output file.
int RunImport(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption list(QStringLiteral("list"), QString(), QStringLiteral("list"));
    const QCommandLineOption start(QStringLiteral("start"), QString(), QStringLiteral("N"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"));
    const QCommandLineOption add(QStringLiteral("add"));
    const QCommandLineOption skipKnown(QStringLiteral("skip-known"));
    const QCommandLineOption updateDiffering(QStringLiteral("update-differing"));
    const QCommandLineOption deleteMissing(QStringLiteral("delete-missing"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("f"));
    const QCommandLineOption map(QStringLiteral("map"), QString(), QStringLiteral("m"));
    const QCommandLineOption asIs(QStringLiteral("as-is"));
    const QCommandLineOption codePage(QStringLiteral("codepage"), QString(), QStringLiteral("cp"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("FILE"));
    parser.addOptions({from, list, start, overwrite, add, skipKnown, updateDiffering, deleteMissing,
                       format, map, asIs, codePage, dryRun, output});
    const DirectoryOptions directory;
    directory.AddTo(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("dialmap-tool")} + arguments))
        return PrintUsage(parser.errorText(), "import", kImportUsage);
    // One data file and a source are required, and so is somewhere to write to, unless --dry-run
    // says that nothing will be written.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(from) ||
        (!parser.isSet(output) && !parser.isSet(dryRun)))
        return PrintUsage({}, "import", kImportUsage);
    if (!SetCodePage(parser, codePage))
        return PrintUsage(QStringLiteral("--codepage must be 932, 1250 or 1252"), "import",
                          kImportUsage);
    const QString source = parser.value(from);
    Format kind = Format::Csv;
    if (!ChooseFormat(parser, format, source, kind))
        return PrintUsage(QStringLiteral("--format must be csv, fdt, vcf or kvb (and is not given "
                                         "for a directory)"),
                          "import", kImportUsage);
    if (kind != Format::Directory && directory.AnySet(parser))
        return PrintUsage(QStringLiteral("the directory options are for ldap:// and ldaps:// "
                                         "sources"),
                          "import", kImportUsage);
    // Only a source that holds the whole list can say what it no longer holds.
    const bool contacts = kind == Format::VCard || kind == Format::Directory;
    if (parser.isSet(deleteMissing) && !contacts)
        return PrintUsage(QStringLiteral("--delete-missing is for vCard files and directories"),
                          "import", kImportUsage);

    ImportTarget target = ImportTarget::Abbreviated;
    size_t startIndex = 0;
    // A data file as source replaces both lists whole, so it needs no list, no start and no choice
    // between overwriting and adding.
    if (kind != Format::DataFile) {
        const QString listName = parser.value(list);
        if (listName == QLatin1String("dial"))
            target = ImportTarget::Dial;
        else if (listName != QLatin1String("abbr"))
            return PrintUsage(QStringLiteral("--list must be abbr or dial"), "import",
                              kImportUsage);
        // Equal means both or neither. There is no default, because overwriting replaces entries
        // and has to be asked for.
        if (parser.isSet(overwrite) == parser.isSet(add))
            return PrintUsage(QStringLiteral("give one of --overwrite and --add"), "import",
                              kImportUsage);
        if (!parser.isSet(add) && (parser.isSet(skipKnown) || parser.isSet(updateDiffering)))
            return PrintUsage(QStringLiteral("--skip-known and --update-differing go with --add"),
                              "import", kImportUsage);
        // An overwrite puts rows over entries by position and not by match, so it could not tell
        // which entries the source has dropped.
        if (parser.isSet(deleteMissing) && !parser.isSet(add))
            return PrintUsage(QStringLiteral("--delete-missing goes with --add"), "import",
                              kImportUsage);
        bool ok = true;
        // Without --start the list's first number is used, which is 1 for dials and 0 for
        // abbreviated dials.
        const int number = parser.isSet(start) ? parser.value(start).toInt(&ok)
                                               : (target == ImportTarget::Dial ? 1 : 0);
        const int first = target == ImportTarget::Dial ? 1 : 0;
        if (!ok || number < first)
            return PrintUsage(QStringLiteral("--start must be a number from %1").arg(first),
                              "import", kImportUsage);
        // Turns the shown number into an index: "--start 5" is index 4 for dials and 5 for
        // abbreviated dials. The test above keeps the difference from being negative, which size_t
        // would turn into a huge index. The upper end is checked in Place, where the capacity is
        // known.
        startIndex = size_t(number - first);
    }

    auto data = std::make_unique<SeparateImage>();
    const QString dataPath = parser.positionalArguments().first();
    // A directory is no file on disk, so only the data file can be hit by the output there;
    // otherwise the source file counts as an input as well.
    const QStringList inputs =
        kind == Format::Directory ? QStringList{dataPath} : QStringList{dataPath, source};
    // Asked before anything is read, and also in a dry run if an output is named, so the dry run
    // shows the same refusal as the real one.
    if (parser.isSet(output) && tool::WritesOverInput(parser.value(output), inputs))
        return 1;
    const DataFileStatus status = ReadDataFile(dataPath, data->Context());
    if (status != DataFileStatus::Ok) {
        PrintError(DataFileStatusText(dataPath, status));
        return 1;
    }

    int result = 0;
    QString report;
    if (kind == Format::DataFile) {
        result = ImportDataFile(source, *data, report);
    } else {
        const int item = target == ImportTarget::Dial ? IMG_DIAL : IMG_ABBR;
        // The rows go into entries the device already has. A list that was not received, or that
        // has length 0, offers none, so this is refused before the source is read.
        if (data->image.items[size_t(item)].received != 1 ||
            (target == ImportTarget::Dial ? data->image.dialCount() : data->image.abbrCount()) ==
                0) {
            PrintError(dataPath + (target == ImportTarget::Dial
                                       ? QStringLiteral(": holds no dial entries")
                                       : QStringLiteral(": holds no abbreviated dials")));
            return kRefused;
        }
        // The rules take the limits of the device in the data file, so rows are judged by what
        // this device can hold.
        const ImportRules rules = MakeImportRules(InterfaceCodePage(), data->limits);
        ReadRows rows;
        if (kind == Format::Directory
                ? !ReadFromDirectory(source, parser, directory, parser.values(map), rules, rows,
                                     result)
                : !Read(source, kind, parser.values(map), parser.isSet(asIs), rules, rows, result))
            return result;
        QString skipped;
        // Only counts are kept here, to be added after Place has built its report; the names can
        // be had from import-preview.
        if (!rows.withoutFax.empty() || !rows.broken.empty())
            skipped = QStringLiteral("not imported: %1 without a fax number, %2 not read whole "
                                     "(import-preview lists them)\n")
                          .arg(rows.withoutFax.size())
                          .arg(rows.broken.size());
        std::vector<ImportRow> plain;
        for (const ImportRecord& record : rows.records)
            plain.push_back(record.row);
        // --update-differing is tested first, so it wins when both options are given. New rows are
        // added either way; the two differ in what happens to the rows that differ.
        const KnownRows known = parser.isSet(updateDiffering) ? KnownRows::UpdateDiffering
                                : parser.isSet(skipKnown)     ? KnownRows::Skip
                                                              : KnownRows::Blind;
        MissingRule missing = MissingRule::NotAsked;
        // For a vCard file or a directory, an add always looks for what the source lacks, if only
        // to report it. --delete-missing turns the same finding into a delete.
        if (contacts && parser.isSet(add))
            missing = parser.isSet(deleteMissing) ? MissingRule::Delete : MissingRule::Keep;
        // An entry counts as missing when no row matches it. A list cut off at the limit would
        // mark the entries beyond it, and an empty one would mark them all, so both are stopped
        // before Place touches the book.
        if (missing == MissingRule::Delete && (rows.incomplete || plain.empty())) {
            PrintError(plain.empty()
                           ? QStringLiteral("%1 gave no addresses: --delete-missing would delete "
                                            "every entry; nothing written")
                                 .arg(source)
                           : QStringLiteral("%1 was not read whole: --delete-missing would delete "
                                            "the entries beyond the limit; nothing written")
                                 .arg(source));
            return kRefused;
        }
        result = Place(plain, *data, target, startIndex, parser.isSet(overwrite), known, missing,
                       rules.codePage, report);
        // Added after the call because Place assigns its report and would overwrite anything put
        // there earlier.
        report += skipped;
    }
    // The reason was printed where it was found. The image may be half changed at this point, so
    // it must not be saved.
    if (result != 0)
        return result;
    // What was placed is said once it is written (or when nothing is to be written).
    if (parser.isSet(dryRun)) {
        // The dry run has done the same reading, checking and placing as a real import, so its
        // report and its refusals are the real ones; only the saving is left out.
        std::printf("%sdry run: nothing written\n", qPrintable(report));
        return 0;
    }
    if (!tool::SaveImage(parser.value(output), data->image))
        return 1;
    std::printf("%s", qPrintable(report));
    return 0;
}

} // namespace

// Ties each command name to its usage text, its help line and the function that runs it. The two
// usage texts are also the ones PrintUsage shows for wrong arguments, so a new option has to be
// added there.
std::vector<ToolCommand> ImportCommands() {
    return {
        {"import-preview", kPreviewUsage,
         "the rows of a CSV, address text or vCard file, or of a company directory, with their "
         "marks and scores (and, with --against, what each matches in a data file's book)",
         RunPreview},
        {"import", kImportUsage,
         "import addresses into the abbreviated dials or dials of a data file (or replace both "
         "lists by another data file's)",
         RunImport},
    };
}
