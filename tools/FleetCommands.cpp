// fleet receive, diff and send: one address book to many devices, several at a time.
#include "FileCommands.h"
#include "LinkCommands.h"
#include "ToolCommand.h"

#include "core/exchange/FleetRun.h"
#include "core/format/DataFile.h"
#include "core/platform/CheckedFile.h"
#include "core/platform/CodePage.h"
#include "core/platform/SettingsFile.h"
#include "fleet/LinkFleet.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <set>

namespace {

using namespace dialmap;

// Exit statuses: every device succeeded, some did not (the report says which), and a file
// (the book, the output folder) that cannot be read or written.
constexpr int kAllSucceeded = 0;
constexpr int kFileTrouble = 1;
constexpr int kSomeFailed = 3;

constexpr const char* kFleetUsage =
    "fleet receive --inventory F|--recent --out DIR [--jobs N] [--time-limit S] [--json]\n"
    "       dialmap-tool fleet diff --inventory F|--recent [--items LISTS] [--jobs N] "
    "[--time-limit S] [--json] [--codepage 932|1250|1252] BOOK.kvb\n"
    "       dialmap-tool fleet send --inventory F|--recent [--items LISTS] [--jobs N] "
    "[--time-limit S] [--json] BOOK.kvb";

// Writes the message, if there is one, then the usage text, both to stderr. It hands back
// kUsageError so that ParseFleet can end with "return Usage(...)", and RunFleet passes that status
// on unchanged.
int Usage(const QString& message = {}) {
    if (!message.isEmpty())
        std::fprintf(stderr, "dialmap-tool: %s\n", qPrintable(message));
    std::fprintf(stderr, "usage: dialmap-tool %s\n", kFleetUsage);
    return kUsageError;
}

// The bytes go out as UTF-8 by length, not through a format string, so a percent sign in a device
// name or a path is printed as it stands.
void Print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Compact form keeps an object on one line, so a script can read the output line by line: one
// object for each device, then the summary.
void PrintJsonLine(const QJsonObject& object) {
    Print(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) +
          QLatin1Char('\n'));
}

// ParseFleet fills this and RunFleet keeps it on its stack until the report is printed. The store
// callback and the device list refer into its inventory, so it must not be moved or refilled
// during a run.
struct FleetArguments {
    FleetOperation operation = FleetOperation::Send;
    FleetInventory inventory;
    QString book;
    QString outFolder;
    // Stays at the full set unless --items narrows it.
    int lists = kFleetAllLists;
    FleetRunOptions options;
    bool json = false;
    // Taken from the interface setting when the struct is made; --codepage replaces it. It decides
    // how the book is prepared (932 or not) and how changes are written out.
    int codePage = InterfaceCodePage();
};

// The editor's recent devices, their passwords asked on the terminal. A name becomes a file
// name of fleet receive with the characters a file name of the inventory may not hold as '_'
// ("fax-2:5731" as fax-2_5731), and a suffix where two would meet.
FleetInventory RecentInventory() {
    FleetInventory inventory;
    inventory.devices = FleetFromRecent(ReadRecentDevices(AppProfile()));
    if (inventory.devices.empty())
        inventory.error =
            QStringLiteral("the editor has no recent devices (%1)").arg(SettingsFilePath());
    // Holds the names given so far in lower case, so "Fax" and "fax" count as the same name and do
    // not end in one file where the file system ignores case.
    std::set<QString> taken;
    for (FleetDevice& device : inventory.devices) {
        QString name = device.name;
        // Each character is tested as a name of its own, and one that would not pass becomes '_'.
        // The length of the name does not change.
        for (QChar& c : name)
            if (!IsFleetDeviceName(QString(c)))
                c = QLatin1Char('_');
        QString unique = name;
        // The insert is the test: it fails when the name is taken, and the loop then tries the
        // next suffix. Three devices named "fax" become fax, fax-2 and fax-3; the suffix is put on
        // the base name each time, so fax-2-3 does not arise.
        for (int n = 2; !taken.insert(unique.toLower()).second; ++n)
            unique = QStringLiteral("%1-%2").arg(name).arg(n);
        // The changed name replaces the old one in the device itself, so the password prompt, the
        // report and the stored file all use the same name.
        device.name = unique;
    }
    return inventory;
}

// Reads the command line; answers 0, or the exit status of a command line that cannot be used.
int ParseFleet(const QStringList& arguments, FleetArguments* fleet) {
    // The verb is settled before the options, because it decides which of them are required or
    // refused further down. The device list is read last, so a wrong option is reported without
    // touching the inventory or the recent devices.
    if (arguments.isEmpty())
        return Usage();
    const QString verb = arguments.first();
    if (verb == QLatin1String("receive"))
        fleet->operation = FleetOperation::Receive;
    else if (verb == QLatin1String("diff"))
        fleet->operation = FleetOperation::Compare;
    else if (verb == QLatin1String("send"))
        fleet->operation = FleetOperation::Send;
    else
        return Usage(QStringLiteral("unknown fleet command '%1'").arg(verb));
    QCommandLineParser parser;
    // With this mode "-json" is read as the option json, not as the four short options j, s, o and
    // n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption inventory(QStringLiteral("inventory"), {}, QStringLiteral("F"));
    const QCommandLineOption out(QStringLiteral("out"), {}, QStringLiteral("DIR"));
    const QCommandLineOption items(QStringLiteral("items"), {}, QStringLiteral("LISTS"));
    const QCommandLineOption jobs(QStringLiteral("jobs"), {}, QStringLiteral("N"));
    const QCommandLineOption limit(QStringLiteral("time-limit"), {}, QStringLiteral("S"));
    const QCommandLineOption json(QStringLiteral("json"), {});
    const QCommandLineOption codePage(QStringLiteral("codepage"), {}, QStringLiteral("N"));
    const QCommandLineOption recent(QStringLiteral("recent"), {});
    parser.addOptions({inventory, out, items, jobs, limit, json, codePage, recent});
    // QCommandLineParser takes the first element for the program name, so one is put in front;
    // mid(1) drops the verb, which was handled above.
    if (!parser.parse(QStringList{QStringLiteral("dialmap-tool")} + arguments.mid(1)))
        return Usage(parser.errorText());
    const bool receive = fleet->operation == FleetOperation::Receive;
    const QStringList files = parser.positionalArguments();
    // Equal means both or neither: two sources of devices are refused just as none is.
    if (parser.isSet(inventory) == parser.isSet(recent))
        return Usage(QStringLiteral("give --inventory F or --recent"));
    // A receive needs a folder and takes no book and no choice of lists; the other two verbs need
    // exactly one book and take no folder.
    if (receive && (!parser.isSet(out) || !files.isEmpty() || parser.isSet(items)))
        return Usage();
    if (!receive && (files.size() != 1 || parser.isSet(out)))
        return Usage();
    if (parser.isSet(items)) {
        const std::optional<int> lists = ParseFleetLists(parser.value(items));
        if (!lists)
            return Usage(QStringLiteral("--items takes abbr, dial, box and keys (own "
                                        "information and network fax settings belong to each "
                                        "device and are never sent to a fleet)"));
        fleet->lists = *lists;
    }
    // FleetRun is handed the options and not the whole argument struct, so the operation has to be
    // in both.
    fleet->options.operation = fleet->operation;
    if (parser.isSet(jobs)) {
        bool ok = false;
        fleet->options.jobs = parser.value(jobs).toInt(&ok);
        // The number is already in the options here, but a value outside 1 to 64 ends in Usage, so
        // no run starts with it.
        if (!ok || fleet->options.jobs < 1 || fleet->options.jobs > 64)
            return Usage(QStringLiteral("--jobs takes 1 to 64"));
    }
    if (parser.isSet(limit)) {
        bool ok = false;
        const int seconds = parser.value(limit).toInt(&ok);
        if (!ok || seconds < 1 || seconds > 3600)
            return Usage(QStringLiteral("--time-limit takes 1 to 3600 seconds"));
        // The largest value, 3600 seconds, gives 3600000 ms, which fits an int.
        fleet->options.deviceLimitMs = seconds * 1000;
    }
    if (parser.isSet(codePage)) {
        // Text that is no number converts to 0, which is none of the three code pages, so the next
        // test refuses it too.
        fleet->codePage = parser.value(codePage).toInt();
        if (fleet->codePage != 932 && fleet->codePage != 1250 && fleet->codePage != 1252)
            return Usage();
    }
    fleet->json = parser.isSet(json);
    fleet->outFolder = parser.value(out);
    // value(0) gives an empty string when there is no file, as for a receive, where at(0) would be
    // out of range.
    fleet->book = files.value(0);
    if (parser.isSet(recent)) {
        fleet->inventory = RecentInventory();
        return fleet->inventory.error.isEmpty() ? 0 : Usage(fleet->inventory.error);
    }
    fleet->inventory = ReadInventory(parser.value(inventory));
    if (!fleet->inventory.error.isEmpty())
        return Usage(QStringLiteral("%1: %2").arg(parser.value(inventory), fleet->inventory.error));
    return 0;
}

// Stores a device's data as DIR/NAME.kvb, readable by its owner only (it holds keys and box
// passwords), atomically.
std::function<bool(size_t, const QByteArray&, QString*)> Store(const QString& folder,
                                                               const FleetInventory& inventory) {
    // The folder is copied into the callback but the inventory is only referred to, so the
    // inventory must outlive the run. INDEX is the device's position in that inventory, and WHY is
    // written only on failure.
    return [folder, &inventory](size_t index, const QByteArray& data, QString* why) {
        const QString path =
            QDir(folder).filePath(inventory.devices[index].name + QStringLiteral(".kvb"));
        const FileWriteResult written = WriteFileChecked(path, data, {kPrivateFileMode, false});
        if (!written)
            *why = written.message;
        return bool(written);
    };
}

// OUTCOMES runs parallel to the devices: the same size and the same order. As JSON, each device
// gives one object; as text, the changes come first and the one-line results stand together after
// them.
void PrintReport(const FleetArguments& fleet, const std::vector<FleetOutcome>& outcomes,
                 qint64 milliseconds) {
    const std::vector<FleetDevice>& devices = fleet.inventory.devices;
    for (size_t i = 0; i < devices.size(); ++i) {
        const FleetOutcome& outcome = outcomes[i];
        // The diff is used only when the comparison came to an end; a device that failed during a
        // diff is reported by its outcome alone.
        const bool compared =
            fleet.operation == FleetOperation::Compare && outcome.state == FleetState::Compared;
        if (fleet.json) {
            QJsonObject line = FleetReportJson(devices[i], outcome);
            // Of the diff's JSON only the list of changes is taken over, into the device's own
            // report object.
            if (compared)
                line["changes"] = DiffJson(outcome.diff, fleet.codePage)["changes"];
            PrintJsonLine(line);
            continue;
        }
        if (compared && !outcome.diff.empty()) {
            QString text = DiffText(outcome.diff, fleet.codePage);
            // Indents the lines after the first; the format text below indents the first. "a\nb\n"
            // becomes "a\n  b\n  ", and trimmed() then takes off the tail, so that exactly one
            // line end is added back.
            text.replace(QLatin1Char('\n'), QStringLiteral("\n  "));
            Print(QStringLiteral("%1: sending the book changes\n  %2")
                      .arg(devices[i].name, text.trimmed() + QLatin1Char('\n')));
        }
    }
    if (fleet.json) {
        PrintJsonLine(FleetSummaryJson(fleet.operation, devices, outcomes, milliseconds));
        return;
    }
    for (size_t i = 0; i < devices.size(); ++i)
        Print(FleetReportLine(devices[i], outcomes[i]) + QLatin1Char('\n'));
    Print(FleetSummaryLine(fleet.operation, devices, outcomes, milliseconds) + QLatin1Char('\n'));
}

// Goes from arguments to book or folder, then passwords, the run and the report. What can fail for
// the whole fleet is checked first, so nobody types passwords for a run that cannot start.
int RunFleet(const QStringList& arguments) {
    FleetArguments fleet;
    if (const int status = ParseFleet(arguments, &fleet); status != 0)
        return status;
    const std::vector<FleetDevice>& devices = fleet.inventory.devices;

    auto book = std::make_unique<SeparateImage>();
    FleetBook prepared;
    if (fleet.operation != FleetOperation::Receive) {
        // Only diff and send have a book to read. For receive, PREPARED stays as it was
        // constructed and the output folder is made ready instead.
        const DataFileStatus status = ReadDataFile(fleet.book, book->Context());
        if (status != DataFileStatus::Ok) {
            tool::PrintError(DataFileStatusText(fleet.book, status));
            return kFileTrouble;
        }
        FleetReason refused = FleetReason::None;
        prepared = PrepareFleetBook(*book, fleet.lists, fleet.codePage == 932, &refused);
        if (refused != FleetReason::None) {
            tool::PrintError(QStringLiteral("%1 holds none of the lists %2")
                                 .arg(fleet.book, FleetListsText(fleet.lists)));
            return kFileTrouble;
        }
    } else {
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there, so a receive can be repeated into the same folder.
        if (!QDir().mkpath(fleet.outFolder)) {
            tool::PrintError(QStringLiteral("cannot create the folder %1").arg(fleet.outFolder));
            return kFileTrouble;
        }
        fleet.options.store = Store(fleet.outFolder, fleet.inventory);
    }

    // Every password is read (or asked for, one device after the other) before any device is
    // reached; a device without one is reported and the others go ahead.
    std::vector<FleetOutcome> outcomes(devices.size());
    std::vector<QByteArray> passwords(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
        QString why;
        if (!tool::ReadDevicePassword(devices[i].passwordFile, devices[i].name, &passwords[i],
                                      &why)) {
            // The failure is noted in the same vector that Run is given and the report reads, so
            // the device keeps its place and its reason.
            outcomes[i].state = FleetState::Failed;
            outcomes[i].reason = FleetReason::Password;
            outcomes[i].detail = why;
        }
    }

    // Started only after the passwords are in, so the time somebody spends typing is not part of
    // the reported duration.
    QElapsedTimer clock;
    clock.start();
    // The callback makes the link for one device when the run asks for it. It holds references to
    // locals of this function, so it must not be called after RunFleet returns.
    FleetRun run(
        prepared,
        [&](size_t index, const std::atomic<bool>* stop) {
            return link::MakeLinkFleet(devices[index], passwords[index], stop);
        },
        fleet.options);
    run.Run(outcomes);
    // Overwritten only after Run has returned, because the callback reads the passwords during the
    // run, and before the report is printed.
    for (QByteArray& password : passwords)
        password.fill('\0');
    PrintReport(fleet, outcomes, clock.elapsed());
    // One device without success is enough for status 3; the report above has already said which
    // one.
    for (const FleetOutcome& outcome : outcomes)
        if (!FleetSucceeded(outcome))
            return kSomeFailed;
    return kAllSucceeded;
}

} // namespace

std::vector<ToolCommand> FleetCommands() {
    return {{"fleet",
             "receive|diff|send --inventory F|--recent [--out DIR] [--items LISTS] [--jobs N] "
             "[--time-limit S] [--json] [BOOK.kvb]",
             "One address book to many devices: receive each one's data, show what sending "
             "BOOK changes, or send it to every device that can hold it; exit 0 all succeeded, "
             "3 some did not.",
             RunFleet}};
}
