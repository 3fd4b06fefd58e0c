// edit: the list views' address-book operations from a script (delete, move, set, add), on the
// core code the views call; the result is saved as the editor's Save writes it.
#include "FileCommands.h"
#include "ToolCommand.h"

#include "core/book/BookEdit.h"
#include "core/document/ImageDiff.h"
#include "core/format/DataFile.h"
#include "core/platform/CodePage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <set>

namespace {

using namespace dialmap;
using tool::PrintError;

// Exit status when a rule of the editor refused a step.
constexpr int kRefused = 2;

constexpr const char* kEditUsage =
    "DATAFILE [--delete LIST:N,...] [--move LIST:FROM=TO,...] [--set LIST:N FIELD=VALUE...] "
    "[--add LIST[:N] FIELD=VALUE...] [--plan FILE.json] [--dry-run] [--json] "
    "[--codepage 932|1250|1252] -o OUT";

// One operation of the command line or of a plan file. KIND decides which members count: Delete
// uses numbers, Move uses pairs, Set and Add use number and values. Both sources fill the same
// struct, so RunStep need not know where a step came from.
struct Step {
    enum class Kind { Delete, Move, Set, Add };
    Kind kind = Kind::Delete;
    BookEditList list = BookEditList::Abbr;
    std::vector<int> numbers;
    std::vector<std::pair<int, int>> pairs;
    // Empty only for an add that names no number; both parsers refuse a set without one.
    std::optional<int> number;
    EntryValues values;
    QString shown; // the step as given, for messages
};

// Accepts zero and up, with spaces around the digits. NUMBER is overwritten even on failure (toInt
// gives 0 for "abc" or for a value too large for int), so callers must look at the result first.
bool ParseNumber(const QString& text, int& number) {
    bool ok = false;
    number = text.trimmed().toInt(&ok);
    return ok && number >= 0;
}

bool ParseList(const QString& text, BookEditList& list) {
    if (text == QLatin1String("abbr"))
        list = BookEditList::Abbr;
    else if (text == QLatin1String("dial"))
        list = BookEditList::Dial;
    else
        return false;
    return true;
}

// "LIST" or "LIST:REST"; REST is empty when there is no colon.
bool ParseTarget(const QString& spec, BookEditList& list, QString& rest, QString& error) {
    // The split is at the first colon: "abbr:1,2" gives the list abbr and the rest "1,2". For
    // plain "dial" the rest is empty, and each caller decides whether that is allowed.
    const qsizetype colon = spec.indexOf(QLatin1Char(':'));
    if (!ParseList(colon < 0 ? spec : spec.left(colon), list)) {
        error = QStringLiteral("'%1': the list must be abbr or dial").arg(spec);
        return false;
    }
    rest = colon < 0 ? QString() : spec.mid(colon + 1);
    return true;
}

// The position in the table is the stored mode, so the order of the names must not change.
// "encryption" and "1" both give 1; "3" is refused.
bool ParseDialMode(const QString& text, int32_t& mode) {
    static const char* const names[] = {"normal", "encryption", "subaddress"};
    for (int i = 0; i < 3; ++i) {
        if (text == QLatin1String(names[i]) || text == QString::number(i)) {
            mode = i;
            return true;
        }
    }
    return false;
}

// One FIELD=VALUE of a set or add; an error text for a field or value that cannot be used.
QString ParseField(const QString& field, const QString& value, EntryValues& values) {
    // Only the member that belongs to FIELD is assigned, so fields that were not given stay as
    // they were in VALUES. Giving a field twice keeps the last value. The texts are taken as they
    // are here; just speed, mode and tag are checked.
    int number = 0;
    if (field == QLatin1String("name"))
        values.name = value;
    else if (field == QLatin1String("fax"))
        values.faxNumber = value;
    else if (field == QLatin1String("key"))
        values.keyNumber = value;
    else if (field == QLatin1String("box"))
        values.boxNumber = value;
    else if (field == QLatin1String("sub"))
        values.subAddress = value;
    else if (field == QLatin1String("password"))
        values.password = value;
    else if (field == QLatin1String("speed")) {
        // ParseNumber already refuses negatives and non-numbers, so the upper bound is all that is
        // left to test.
        if (!ParseNumber(value, number) || number > 2)
            return QStringLiteral("speed must be 0, 1 or 2 (the rows of the speed list)");
        values.speed = number;
    } else if (field == QLatin1String("mode")) {
        int32_t mode = 0;
        if (!ParseDialMode(value, mode))
            return QStringLiteral("mode must be normal, encryption or subaddress");
        values.dialMode = mode;
    } else if (field == QLatin1String("tag")) {
        // Apart from being zero or more, the tag has no range check at this point.
        if (!ParseNumber(value, number))
            return QStringLiteral("tag must be a number");
        values.searchChar = number;
    } else {
        return QStringLiteral("unknown field '%1' (name, fax, speed, mode, key, box, sub, "
                              "password, tag)")
            .arg(field);
    }
    return {};
}

QString ParseFieldArgument(const QString& argument, EntryValues& values) {
    // Only the first equals sign separates, so "name=A=B" sets the name to "A=B" and "name=" sets
    // an empty one. A position of 0 means there is no field name, and -1 that there is no sign at
    // all; both are refused.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return QStringLiteral("'%1' is not FIELD=VALUE").arg(argument);
    return ParseField(argument.left(equals), argument.mid(equals + 1), values);
}

// --delete LIST:N,N... and --move LIST:FROM=TO,...
QString ParseDelete(const QString& spec, Step& step) {
    QString rest, error;
    if (!ParseTarget(spec, step.list, rest, error))
        return error;
    // Empty parts are skipped, so "1,,2," reads as 1 and 2. Numbers keep their order, and repeated
    // ones are passed on as given.
    for (const QString& part : rest.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int number = 0;
        if (!ParseNumber(part, number))
            return QStringLiteral("'%1' is not a number").arg(part);
        step.numbers.push_back(number);
    }
    // A target without numbers, such as "abbr" or "abbr:", is an error rather than a step that
    // does nothing.
    return step.numbers.empty() ? QStringLiteral("--delete %1: no numbers").arg(spec) : QString();
}

QString ParseMove(const QString& spec, Step& step) {
    QString rest, error;
    if (!ParseTarget(spec, step.list, rest, error))
        return error;
    for (const QString& part : rest.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // "3=5" moves entry 3 to 5. The exact count of two parts refuses both "3" and "3=5=7".
        const QStringList ends = part.split(QLatin1Char('='));
        int from = 0;
        int to = 0;
        if (ends.size() != 2 || !ParseNumber(ends[0], from) || !ParseNumber(ends[1], to))
            return QStringLiteral("'%1' is not FROM=TO").arg(part);
        // Pairs are collected and reach the editor in a single call, not as separate moves.
        step.pairs.emplace_back(from, to);
    }
    return step.pairs.empty() ? QStringLiteral("--move %1: no pairs").arg(spec) : QString();
}

// --set LIST:N and --add LIST[:N]
QString ParseEntryTarget(const QString& spec, Step& step) {
    QString rest, error;
    if (!ParseTarget(spec, step.list, rest, error))
        return error;
    // The caller must have set step.kind before this, since a missing number is an error for set
    // but fine for add, where step.number then stays empty.
    if (rest.isEmpty()) {
        if (step.kind == Step::Kind::Set)
            return QStringLiteral("--set %1: which entry (LIST:N)").arg(spec);
        return {};
    }
    int number = 0;
    if (!ParseNumber(rest, number))
        return QStringLiteral("'%1' is not a number").arg(rest);
    step.number = number;
    return {};
}

// Lets a plan write a number either way: 1 and "1" both become the text "1", so ParseField serves
// the plan and the command line alike.
QString JsonText(const QJsonValue& value) {
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// The steps of a plan file: a JSON list of {"delete"|"move"|"set"|"add": {...}}.
QString ReadPlan(const QString& path, std::vector<Step>& steps, bool& unreadable) {
    // Returns an empty string on success. UNREADABLE is set only when the file cannot be opened,
    // which lets RunEdit exit with 1 for that and treat faulty contents as a usage error.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable = true;
        return QStringLiteral("%1: cannot be opened for reading").arg(path);
    }
    QJsonParseError parseError;
    // At most 1 << 20 = 1048576 bytes are read. A list cut off at that point no longer parses and
    // is refused by the next test.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 20), &parseError);
    // This covers broken JSON as well, because fromJson returns a null document when parsing
    // fails.
    if (!document.isArray())
        return QStringLiteral("%1: not a JSON list of steps").arg(path);
    int position = 0;
    for (const QJsonValue& item : document.array()) {
        ++position;
        // An item that is not an object turns into an empty one, so the size test below refuses it
        // along with objects of several keys. That test also guarantees that begin() points at a
        // key.
        const QJsonObject object = item.toObject();
        if (object.size() != 1)
            return QStringLiteral("%1: step %2 must have one key").arg(path).arg(position);
        const QString kind = object.begin().key();
        const QJsonObject body = object.begin().value().toObject();
        Step step;
        step.shown = QStringLiteral("%1 step %2 (%3)").arg(path).arg(position).arg(kind);
        // A missing body or list arrives here as an empty string and is refused by the same
        // message.
        if (!ParseList(body.value(QLatin1String("list")).toString(), step.list))
            return step.shown + QStringLiteral(": list must be abbr or dial");
        if (kind == QLatin1String("delete")) {
            step.kind = Step::Kind::Delete;
            // -1 marks an item that is not a whole number. It cannot be mistaken for an entry
            // given on the command line, where ParseNumber refuses negatives.
            for (const QJsonValue& n : body.value(QLatin1String("numbers")).toArray())
                step.numbers.push_back(n.toInt(-1));
        } else if (kind == QLatin1String("move")) {
            step.kind = Step::Kind::Move;
            // Each pair is a two-element array, so [3, 5] moves 3 to 5. A missing element reads as
            // undefined and becomes -1 as well.
            for (const QJsonValue& pair : body.value(QLatin1String("pairs")).toArray())
                step.pairs.emplace_back(pair.toArray().at(0).toInt(-1),
                                        pair.toArray().at(1).toInt(-1));
        } else if (kind == QLatin1String("set") || kind == QLatin1String("add")) {
            step.kind = kind == QLatin1String("set") ? Step::Kind::Set : Step::Kind::Add;
            if (body.contains(QLatin1String("number")))
                step.number = body.value(QLatin1String("number")).toInt(-1);
            else if (step.kind == Step::Kind::Set)
                return step.shown + QStringLiteral(": which entry (number)");
            const QJsonObject fields = body.value(QLatin1String("fields")).toObject();
            // QJsonObject keeps its keys sorted, so with several faulty fields the error names the
            // first by key, not by position in the file. The order has no other effect, as each
            // field sets a different member.
            for (auto it = fields.begin(); it != fields.end(); ++it)
                if (const QString error = ParseField(it.key(), JsonText(it.value()), step.values);
                    !error.isEmpty())
                    return step.shown + QStringLiteral(": ") + error;
        } else {
            return step.shown + QStringLiteral(": unknown step (delete, move, set, add)");
        }
        // Steps read before a faulty one stay in STEPS; that is harmless because RunEdit gives up
        // on any error from here.
        steps.push_back(std::move(step));
    }
    return {};
}

QString ListName(BookEditList list) {
    return list == BookEditList::Abbr ? QStringLiteral("abbr") : QStringLiteral("dial");
}

QString RefusalText(const Step& step, const EditRefusal& refusal) {
    const QString entry = QStringLiteral("%1 %2").arg(ListName(step.list)).arg(refusal.number);
    switch (refusal.reason) {
    case EditRefusal::Reason::FreeNumber:
        return QStringLiteral("%1 is free").arg(entry);
    case EditRefusal::Reason::OutOfRange:
        return QStringLiteral("%1 is outside the list").arg(entry);
    case EditRefusal::Reason::Occupied:
        return QStringLiteral("%1 holds an entry that does not move").arg(entry);
    case EditRefusal::Reason::NotOneTouch:
        return QStringLiteral("%1 is a group, program or chain dial; set changes one-touch dials")
            .arg(entry);
    // The one reason whose text comes with the refusal itself, so it leaves the switch for the
    // return below. If no message is attached, the entry's name is all that is shown.
    case EditRefusal::Reason::Message:
        break;
    }
    return refusal.message ? tool::MessageText(*refusal.message, refusal.text) : entry;
}

// An empty result means the step was carried out; otherwise it holds the rule that refused it.
std::optional<EditRefusal> RunStep(BookEditor& editor, const Step& step) {
    switch (step.kind) {
    case Step::Kind::Delete:
        return editor.Delete(step.list, step.numbers);
    case Step::Kind::Move:
        return editor.Move(step.list, step.pairs);
    case Step::Kind::Set:
        // Steps from either parser have a number here, since a set without one is refused earlier;
        // -1 is only a fallback.
        return editor.Set(step.list, step.number.value_or(-1), step.values);
    case Step::Kind::Add:
        return editor.Add(step.list, step.number, step.values);
    }
    return std::nullopt;
}

int RunEdit(const QStringList& arguments) {
    // The arguments are walked by hand because their order matters: steps run in the order given,
    // and FIELD=VALUE words belong to the --set or --add before them.
    const auto usage = [](const QString& error) { return PrintUsage(error, "edit", kEditUsage); };
    std::vector<Step> steps;
    QString dataFile, output, plan;
    bool dryRun = false;
    bool json = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&](QString& target) {
            if (i + 1 >= arguments.size())
                return false;
            target = arguments[++i];
            return true;
        };
        QString spec;
        if (argument == QLatin1String("--dry-run")) {
            dryRun = true;
        } else if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            if (!value(output))
                return usage(QStringLiteral("-o needs a file"));
        } else if (argument == QLatin1String("--plan")) {
            if (!value(plan))
                return usage(QStringLiteral("--plan needs a file"));
            bool unreadable = false;
            // The plan's steps are appended where --plan stands, so they run after the operations
            // to its left and before those to its right.
            if (const QString error = ReadPlan(plan, steps, unreadable); !error.isEmpty()) {
                if (!unreadable)
                    return usage(error);
                PrintError(error);
                return 1;
            }
        } else if (argument == QLatin1String("--codepage")) {
            if (!value(spec))
                return usage(QStringLiteral("--codepage needs a value"));
            // Text that is not a number converts to 0 and fails the same test as a wrong page.
            const int codePage = spec.toInt();
            if (codePage != 932 && codePage != 1250 && codePage != 1252)
                return usage(QStringLiteral("--codepage must be 932, 1250 or 1252"));
            // Takes effect at once, but nothing depends on its place among the arguments: the data
            // file is read and compared only after the loop.
            SetInterfaceCodePage(codePage);
        } else if (argument == QLatin1String("--delete") || argument == QLatin1String("--move") ||
                   argument == QLatin1String("--set") || argument == QLatin1String("--add")) {
            if (!value(spec))
                return usage(argument + QStringLiteral(" needs LIST:..."));
            Step step;
            // Kept as typed, so that a refusal much later can still name the step it came from.
            step.shown = argument + QLatin1Char(' ') + spec;
            QString error;
            if (argument == QLatin1String("--delete")) {
                step.kind = Step::Kind::Delete;
                error = ParseDelete(spec, step);
            } else if (argument == QLatin1String("--move")) {
                step.kind = Step::Kind::Move;
                error = ParseMove(spec, step);
            } else {
                // The kind has to be set first, as ParseEntryTarget reads it. After "--set abbr:5
                // name=Ann fax=123 data.kvb" the loop below takes two fields and stops at
                // data.kvb, which has no equals sign and becomes the data file.
                step.kind = argument == QLatin1String("--set") ? Step::Kind::Set : Step::Kind::Add;
                error = ParseEntryTarget(spec, step);
                // The fields follow up to the next option.
                while (error.isEmpty() && i + 1 < arguments.size() &&
                       !arguments[i + 1].startsWith(QLatin1Char('-')) &&
                       arguments[i + 1].contains(QLatin1Char('=')))
                    error = ParseFieldArgument(arguments[++i], step.values);
            }
            if (!error.isEmpty())
                return usage(error);
            steps.push_back(std::move(step));
        } else if (argument.startsWith(QLatin1Char('-')) || !dataFile.isEmpty()) {
            // Reached by an unknown option and also by a second file name, since only one data
            // file is accepted.
            return usage(QStringLiteral("unexpected argument '%1'").arg(argument));
        } else {
            dataFile = argument;
        }
    }
    // The required parts are checked only after the loop, so options and the data file can come in
    // any order.
    if (dataFile.isEmpty())
        return usage(QStringLiteral("which data file"));
    // A dry run needs no output file, and if one is given it is not written.
    if (output.isEmpty() && !dryRun)
        return usage(QStringLiteral("-o OUT (or --dry-run)"));
    if (steps.empty())
        return usage(QStringLiteral("no operation (--delete, --move, --set, --add or --plan)"));

    // The plan is guarded as an input too; its path is empty when no --plan was given.
    if (!output.isEmpty() && tool::WritesOverInput(output, {dataFile, plan}))
        return 1;
    // The data file is read twice: once to edit, once as it stands for the comparison.
    auto before = std::make_unique<SeparateImage>();
    auto data = std::make_unique<SeparateImage>();
    // Both copies are read the same way, so what the comparison finds later comes from the steps
    // alone.
    for (SeparateImage* image : {before.get(), data.get()}) {
        const DataFileStatus status = ReadDataFile(dataFile, image->Context());
        if (status != DataFileStatus::Ok) {
            PrintError(DataFileStatusText(dataFile, status));
            return 1;
        }
    }
    const bool japanese = InterfaceCodePage() == 932;
    // The steps change data->image in memory, while BEFORE stays as it was read.
    BookEditor editor(data->image, data->tagMode, japanese);
    for (const Step& step : steps) {
        // The first refusal ends the run, dry or not. Earlier steps may already have changed the
        // image, but only in memory: saving comes after the whole loop, so a set of steps is
        // written completely or not at all.
        if (const std::optional<EditRefusal> refusal = RunStep(editor, step)) {
            PrintError(QStringLiteral("%1: %2 (nothing written)")
                           .arg(step.shown, RefusalText(step, *refusal)));
            return kRefused;
        }
    }

    // Only lists that both images hold are compared.
    const std::set<int> items = ItemsHeldByBoth(before->image, data->image);
    const ImageDiff diff = CompareImages(before->image, data->image, japanese, &items);
    // A dry run has applied all steps by now, so it reports refusals just as a real run would. Its
    // exit status is 0 whether or not anything changed.
    if (dryRun) {
        const QByteArray out = json ? QJsonDocument(DiffJson(diff, InterfaceCodePage())).toJson()
                                    : DiffText(diff, InterfaceCodePage()).toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    // The save comes before any report, so a script that sees the JSON or the count knows that OUT
    // was written.
    if (!tool::SaveImage(output, data->image))
        return 1;
    if (json) {
        const QByteArray out = QJsonDocument(DiffJson(diff, InterfaceCodePage())).toJson();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    } else {
        // The count is of entries that differ between the two images, not of steps: setting a name
        // to the value it already has need not add to it. One gives "1 entry changed", zero or two
        // give "entries".
        std::printf("%s: %zu entr%s changed\n", qPrintable(output), diff.entries.size(),
                    diff.entries.size() == 1 ? "y" : "ies");
    }
    return 0;
}

} // namespace

std::vector<ToolCommand> EditCommands() {
    return {{"edit", kEditUsage,
             "The list views' delete, sort, entry OK and New on a data file, saved as OUT: exit 0 "
             "written (or planned), 2 a rule refused a step (nothing written), 1 a file cannot "
             "be read or written",
             RunEdit}};
}
