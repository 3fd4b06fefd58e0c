// check and export: dialmap-tool's commands on the address book of a data file, on the core the
// editor's Data menu uses.
#include "EntryNames.h"
#include "FileCommands.h"
#include "ToolCommand.h"

#include "core/book/BookCheck.h"
#include "core/book/DialBook.h"
#include "core/format/BookExport.h"
#include "core/format/DataFile.h"
#include "core/platform/CheckedFile.h"
#include "core/platform/CodePage.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace {

using namespace dialmap;
using dialmap::SeparateImage;
using tool::PrintError;
using tool::SetCodePage;

// Exit status of check when it found problems.
constexpr int kProblemsFound = 3;

// The synopsis is shared by the usage errors in RunCheck and the command table at the end, so one
// edit updates both. It has no command name in it; PrintUsage gets "check" separately.
constexpr const char* kCheckUsage = "FILE [--json] [--codepage 932|1250|1252]";
constexpr const char* kExportUsage =
    "DATAFILE --list abbr|dial [--utf8] [--include-passwords] [--codepage 932|1250|1252] -o OUT";

// QCommandLineParser::parse() takes the first string as the program's name and skips it, so a
// placeholder goes in front of the command's own arguments. Unlike process(), parse() returns on
// bad input, which leaves the message and exit status to the caller.
bool Parse(QCommandLineParser& parser, const QStringList& arguments, QString& error) {
    // With this mode -json means the same as --json instead of a run of one-letter options. The
    // price is that a value cannot be glued to a short option: -oOUT is looked up as an option
    // named "oOUT", so -o and its file must be separate arguments.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (parser.parse(QStringList{QStringLiteral("dialmap-tool")} + arguments))
        return true;
    error = parser.errorText();
    return false;
}

// Fills DATA through its Context(). On failure the reason has already been printed here, so
// callers just return 1.
bool Load(const QString& path, SeparateImage& data) {
    const DataFileStatus status = ReadDataFile(path, data.Context());
    if (status == DataFileStatus::Ok)
        return true;
    PrintError(DataFileStatusText(path, status));
    return false;
}

int RunCheck(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption codePage(QStringLiteral("codepage"), QString(), QStringLiteral("cp"));
    parser.addOptions({json, codePage});
    QString error;
    // When only the number of files is wrong, the parse itself succeeded and ERROR is still empty,
    // so the usage carries no reason.
    if (!Parse(parser, arguments, error) || parser.positionalArguments().size() != 1)
        return PrintUsage(error, "check", kCheckUsage);
    if (!SetCodePage(parser, codePage))
        return PrintUsage(QStringLiteral("--codepage must be 932, 1250 or 1252"), "check",
                          kCheckUsage);
    const QString path = parser.positionalArguments().first();
    auto data = std::make_unique<SeparateImage>();
    if (!Load(path, *data))
        return 1;
    const std::vector<CheckProblem> problems = CheckBook(data->image, InterfaceCodePage() == 932);
    if (parser.isSet(json)) {
        QJsonArray rows;
        for (const CheckProblem& p : problems) {
            QJsonObject row = EntryJson(p.entry);
            row["code"] = QString::fromLatin1(CheckCodeName(p.code));
            // "other" and "value" are left out of the row when the problem has none, so a reader
            // of the JSON must test for the keys.
            if (p.other)
                row["other"] = EntryJson(*p.other);
            if (!p.value.empty())
                row["value"] = ToUnicode(p.value);
            rows.append(row);
        }
        const QJsonObject root{
            {"file", path}, {"count", qint64(problems.size())}, {"problems", rows}};
        const QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Indented);
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    } else {
        for (const CheckProblem& p : problems) {
            // Columns are separated by tabs, and an absent part leaves no empty column: a line
            // with three columns may end in either the other entry or the value.
            QString line = EntryName(p.entry) + '\t' + QLatin1String(CheckCodeName(p.code));
            if (p.other)
                line += '\t' + EntryName(*p.other);
            if (!p.value.empty())
                line += '\t' + ToUnicode(p.value);
            std::printf("%s\n", qPrintable(line));
        }
        // This closing line is printed for zero problems too, but only in text mode; in JSON the
        // total is in "count".
        std::printf("%s: %zu problem%s\n", qPrintable(path), problems.size(),
                    problems.size() == 1 ? "" : "s");
    }
    // 0 means no problems and 3 means some; 1 is kept for a file that could not be loaded, so a
    // script can tell the cases apart.
    return problems.empty() ? 0 : kProblemsFound;
}

int RunExport(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption list(QStringLiteral("list"), QString(), QStringLiteral("list"));
    const QCommandLineOption utf8(QStringLiteral("utf8"));
    const QCommandLineOption passwords(QStringLiteral("include-passwords"));
    const QCommandLineOption codePage(QStringLiteral("codepage"), QString(), QStringLiteral("cp"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("FILE"));
    parser.addOptions({list, utf8, passwords, codePage, output});
    QString error;
    if (!Parse(parser, arguments, error) || parser.positionalArguments().size() != 1 ||
        !parser.isSet(output))
        return PrintUsage(error, "export", kExportUsage);
    if (!SetCodePage(parser, codePage))
        return PrintUsage(QStringLiteral("--codepage must be 932, 1250 or 1252"), "export",
                          kExportUsage);
    ExportOptions options;
    const QString listName = parser.value(list);
    // Only "dial" assigns the list; "abbr" passes both tests and keeps the default of
    // ExportOptions. A missing --list gives an empty string and is refused like a wrong name.
    if (listName == QLatin1String("dial"))
        options.list = ImportTarget::Dial;
    else if (listName != QLatin1String("abbr"))
        return PrintUsage(QStringLiteral("--list must be abbr or dial"), "export", kExportUsage);
    options.encoding = parser.isSet(utf8) ? ExportEncoding::Utf8Bom : ExportEncoding::CodePage;
    options.includeSecrets = parser.isSet(passwords);

    const QString path = parser.positionalArguments().first();
    // This has to come before anything is written, because OUT naming the data file itself would
    // replace the book being exported.
    if (tool::WritesOverInput(parser.value(output), {path}))
        return 1;
    auto data = std::make_unique<SeparateImage>();
    if (!Load(path, *data))
        return 1;
    // The search settings, like the limits used for the import rules below, come from the loaded
    // file, so this cannot move above Load.
    options.search = {data->limits.searchCharMode != 0, data->tagMode};
    auto book = std::make_unique<DialBook>();
    const ImportRules rules = MakeImportRules(InterfaceCodePage(), data->limits);
    LoadDialBook(data->image, *book, rules.japanese);
    // The whole CSV is built in memory first, so stdout and the file receive the same bytes.
    const std::string file = ExportCsv(*book, rules, options);
    const QString out = parser.value(output);
    if (out == QLatin1String("-")) {
        std::fwrite(file.data(), 1, file.size(), stdout);
        return 0;
    }
    FileWriteOptions writeOptions;
    // Only an export that includes passwords asks for the private file mode; otherwise the default
    // permissions of FileWriteOptions stay. Output to stdout has returned before this point.
    if (options.includeSecrets)
        writeOptions.permissions = kPrivateFileMode;
    const FileWriteResult written =
        WriteFileChecked(out, QByteArrayView(file.data(), qsizetype(file.size())), writeOptions);
    if (!written) {
        PrintError(written.message);
        return 1;
    }
    return 0;
}

} // namespace

std::vector<ToolCommand> BookCommands() {
    return {
        {"check", kCheckUsage,
         "everything in the address book of a data file that the device would refuse or misdial "
         "(exit status 3 when there is something)",
         RunCheck},
        {"export", kExportUsage,
         "the abbreviated dials or one-touch dials of a data file as CSV in the import's layout",
         RunExport},
    };
}
