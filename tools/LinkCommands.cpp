// search, receive and send: dialmap-tool's side of the device link, on the same client as the
// communication library.
#include "LinkCommands.h"
#include "TerminalInput.h"
#include "ToolCommand.h"

#include "core/format/DataFile.h"
#include "core/format/ImageFile.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/CheckedFile.h"
#include "core/platform/CodePage.h"
#include "protocol/Discovery.h"
#include "protocol/LinkClient.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <unistd.h>

using namespace dialmap::link;
using dialmap::tool::AskWithoutEcho;
using dialmap::tool::CanAskOnTerminal;

namespace {

// What a send of each kind names in its request and which items of the data file it carries.
struct SendKind {
    // Ids that go into the request itself. They are passed to the client unchanged and have no
    // effect on what the image contains.
    std::vector<quint8> requested;
    // Ids used as indexes into the image's item slots; RunSend marks these slots before it builds
    // the image. The two lists may differ: "abbr" requests 65 and 71 but marks only 65.
    std::vector<int> carried;
};
// Built on the first call and kept until exit, so an iterator from one call may be compared with
// end() from another, as RunSend does.
const std::map<QString, SendKind>& SendKinds() {
    static const std::map<QString, SendKind> kinds = {
        {QStringLiteral("all"),
         {{33, 34, 35, 68, 69, 70, 65, 66, 81, 71, 4, 43},
          {4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71}}},
        {QStringLiteral("own"), {{33, 34, 35}, {33, 34, 35}}},
        {QStringLiteral("netfax"), {{4, 43}, {4, 43}}},
        {QStringLiteral("abbr"), {{65, 71}, {65}}},
        {QStringLiteral("dial"), {{66, 81, 71}, {66, 81, 71}}},
        {QStringLiteral("box"), {{68, 69, 70, 71}, {68, 69, 70, 71}}},
        {QStringLiteral("keys"), {{71}, {71}}},
    };
    return kinds;
}

// The twelve ids that "all" requests plus 3, which no send kind names: item 3 is asked for on
// receive but cannot be chosen for a send.
const std::vector<quint8> kReceiveIds = {3, 4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71};

// Returns the exit code so that a parsing branch can report and leave in one statement;
// DeviceOptions uses it for the message alone.
int Usage(const QString& message) {
    std::fprintf(stderr, "dialmap-tool: %s\n", qPrintable(message));
    return kUsageError;
}

// Hands the link result back unchanged, so the caller returns the same number that is printed in
// brackets. With a client given, the device's own message is added if there is one, passed through
// PrintableText because it is text from the other end.
int Failure(int result, const LinkClient* client = nullptr) {
    QString detail;
    if (client && !client->deviceMessage().isEmpty())
        detail = QStringLiteral(" (device: %1)").arg(PrintableText(client->deviceMessage()));
    std::fprintf(stderr, "dialmap-tool: %s%s [result %d]\n", qPrintable(ResultText(result)),
                 qPrintable(detail), result);
    return result;
}

bool ParseArguments(QCommandLineParser& parser, const QStringList& arguments) {
    // A single dash followed by several letters is read as one long option, so -output means
    // --output and not a cluster of the letters o, u, t and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // QCommandLineParser skips the first entry as the program name, and the arguments arrive
    // without one; unless a name is put in front, the first real argument would be lost. parse()
    // also returns on an error where process() would end the program.
    if (!parser.parse(QStringList{QStringLiteral("dialmap-tool")} + arguments)) {
        std::fprintf(stderr, "dialmap-tool: %s\n", qPrintable(parser.errorText()));
        return false;
    }
    return true;
}

// The password goes through the interface code page, as the editor sends it.
QByteArray PasswordBytes(const QString& text) {
    // The length limit is checked on these converted bytes, not on the characters typed.
    return QByteArray::fromStdString(dialmap::FromUnicode(text));
}

// The password dialog takes 1 to 15 bytes; anything else would only be refused by the device
// and count towards its lock-out.
constexpr qsizetype kMaxPasswordBytes = 15;

// Prints WHY on stderr, or hands it to the caller that collects it (fleet reports).
bool Refuse(const QString& why, QString* failure) {
    // The result is false on both paths, which lets a check end with "return Refuse(...)". With a
    // collector given, nothing is printed here.
    if (failure)
        *failure = why;
    else
        std::fprintf(stderr, "dialmap-tool: %s\n", qPrintable(why));
    return false;
}

// Common end of both password sources, the file and the terminal. On success the converted bytes
// are in *password; on refusal it is left empty.
bool AcceptPassword(QByteArray line, QByteArray* password, QString* failure) {
    // Strips whatever mix of line ends closes the line: "abc\r\n" loses the \n, then the \r, and
    // leaves "abc". Blanks are kept, as they may belong to the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    *password = PasswordBytes(QString::fromUtf8(line));
    line.fill('\0');
    // Checked after the line end is gone, so a line holding nothing else counts as empty and is
    // refused.
    if (password->isEmpty() || password->size() > kMaxPasswordBytes) {
        // Overwritten before clear(), which by itself would only let go of the buffer with the
        // bytes still in it.
        password->fill('\0');
        password->clear();
        return Refuse(QStringLiteral("the administrator password must have 1 to %1 "
                                     "characters; nothing was sent")
                          .arg(kMaxPasswordBytes),
                      failure);
    }
    return true;
}

bool ReadPassword(const QString& file, QByteArray* password, const QString& prompt = {},
                  QString* failure = nullptr) {
    // A named file decides the matter: if it cannot be used the call fails, and there is no
    // falling back to a question on the terminal.
    if (!file.isEmpty()) {
        // A password others may read is refused, as ssh refuses such a private key.
        if (dialmap::OpenToOtherUsers(file))
            return Refuse(QStringLiteral("%1 may be read by other users; allow its owner only "
                                         "(chmod 600 %1)")
                              .arg(file),
                          failure);
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            return Refuse(QStringLiteral("cannot read %1").arg(file), failure);
        // Only the first line counts, and at most 256 bytes of it are read. An empty file yields
        // an empty line, which AcceptPassword refuses.
        return AcceptPassword(input.readLine(256), password, failure);
    }
    // An empty prompt means a command for a single device, where naming the option helps the user;
    // otherwise the caller supplied a device name and the wording is more general.
    if (!CanAskOnTerminal())
        return Refuse(prompt.isEmpty()
                          ? QStringLiteral("give --password-file F (no terminal to ask on)")
                          : QStringLiteral("no password file, and no terminal to ask on"),
                      failure);
    QByteArray line;
    const bool ok =
        AskWithoutEcho(QStringLiteral("Administrator password") +
                           (prompt.isEmpty() ? QString() : QStringLiteral(" of ") + prompt),
                       &line);
    const bool accepted = ok && AcceptPassword(line, password, failure);
    // AcceptPassword took the line by value and cleared its own copy, so this one has to be
    // overwritten separately, also when the password was refused.
    line.fill('\0');
    return accepted;
}

// A progress line on a terminal; nothing when stderr is redirected.
ProgressCallback TerminalProgress() {
    // An empty callback is returned here, so redirected output does not fill up with carriage
    // returns.
    if (!isatty(STDERR_FILENO))
        return {};
    return [](Stage stage, qint64 done, qint64 total) {
        // Indexed by the numeric value of Stage: the order must follow the enumerators, and a new
        // stage needs a name here or the lookup runs past the array.
        static const char* const names[] = {"resolving", "connecting", "authenticating",
                                            "waiting",   "receiving",  "sending"};
        // Each update returns to the start of the line and overwrites the last one. Both forms are
        // 21 columns wide, so a stage without a total blanks the percentage left by the one
        // before. 50 of 200 shows as 25%; a total of 0 must not reach the division.
        if (total > 0)
            std::fprintf(stderr, "\r%-16s %3d%%", names[int(stage)], int(done * 100 / total));
        else
            std::fprintf(stderr, "\r%-16s     ", names[int(stage)]);
        std::fflush(stderr);
    };
}
// Blanks 24 columns, enough for the 21 of a progress line, and goes back to the start. It has to
// run before any closing message, which would otherwise be written over the leftover text.
void EndProgressLine() {
    if (isatty(STDERR_FILENO))
        std::fprintf(stderr, "\r%-24s\r", "");
}

// Filled by DeviceOptions and then used to set up a LinkClient and address its calls.
struct DeviceArguments {
    Endpoint endpoint;
    QByteArray password;
};

// The address is checked first, so nobody is asked for a password when the host cannot be used.
// The reason for a refusal is reported further down, and callers just return kUsageError.
bool DeviceOptions(const QString& host, const QString& passwordFile, DeviceArguments* device) {
    const auto endpoint = ParseDeviceAddress(host);
    if (!endpoint) {
        Usage(QStringLiteral("--device HOST[:PORT] is required"));
        return false;
    }
    device->endpoint = *endpoint;
    return ReadPassword(passwordFile, &device->password);
}
// Looks the options up by name, so the names must match kDeviceOption and kPasswordOption. A
// missing --password-file gives an empty string, which makes ReadPassword ask on the terminal.
bool DeviceOptions(QCommandLineParser& parser, DeviceArguments* device) {
    return DeviceOptions(parser.value(QStringLiteral("device")),
                         parser.value(QStringLiteral("password-file")), device);
}

const QCommandLineOption kDeviceOption(QStringLiteral("device"), QStringLiteral("Device address"),
                                       QStringLiteral("HOST"));
const QCommandLineOption kPasswordOption(QStringLiteral("password-file"),
                                         QStringLiteral("Password file"), QStringLiteral("F"));

int RunSearch(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption broadcast(QStringLiteral("broadcast"), QStringLiteral("Addresses"),
                                       QStringLiteral("LIST"));
    const QCommandLineOption wait(QStringLiteral("wait"), QStringLiteral("Listening time"),
                                  QStringLiteral("MS"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("JSON lines"));
    parser.addOptions({broadcast, wait, json});
    const QString usage =
        QStringLiteral("usage: search [--broadcast ADDR[,ADDR...]] [--wait MS] [--json]");
    if (!ParseArguments(parser, arguments) || !parser.positionalArguments().isEmpty())
        return Usage(usage);
    int windowMs = SearchWindowMs();
    if (parser.isSet(wait)) {
        // A search is bounded: at most a minute of listening.
        bool ok = false;
        // toInt gives 0 and clears ok for text that is no number or does not fit an int, so "5s"
        // is refused rather than read as 5.
        windowMs = parser.value(wait).toInt(&ok);
        if (!ok || windowMs < 1 || windowMs > 60000)
            return Usage(QStringLiteral("--wait takes 1 to 60000 milliseconds"));
    }
    // The stored setting is consulted only when --broadcast is absent; an option given with an
    // empty value still replaces it.
    const QString setting = parser.isSet(broadcast) ? parser.value(broadcast) : ReadSearchSetting();
    const QList<QHostAddress> targets = BroadcastTargets(setting);
    if (targets.isEmpty())
        return Usage(QStringLiteral("no broadcast address to search on"));
    const bool asJson = parser.isSet(json);
    // Each device is printed the moment its answer is in.
    const auto print = [asJson](const FoundDevice& device) {
        QByteArray line;
        if (asJson)
            line =
                QJsonDocument(QJsonObject{{QStringLiteral("host"), device.hostName},
                                          {QStringLiteral("ip"), device.ipAddress},
                                          {QStringLiteral("port"), int(device.port)},
                                          {QStringLiteral("class"), int(device.deviceClass)},
                                          {QStringLiteral("address"), SearchResultAddress(device)}})
                    .toJson(QJsonDocument::Compact);
        else
            line = SearchResultLine(device);
        line += '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        // When stdout is a pipe it is buffered in blocks, and without the flush a reader would see
        // the devices only at the end.
        std::fflush(stdout);
        return true;
    };
    std::vector<FoundDevice> found;
    const int result =
        SearchDevices(targets, kDefaultDiscoveryPort, windowMs, nullptr, &found, print);
    if (result != kSuccess)
        return Failure(result);
    // Goes to stderr so that stdout holds device lines alone and can be parsed. Finding no device
    // is still a success as long as the search itself succeeded.
    std::fprintf(stderr, "%zu device(s) found\n", found.size());
    return 0;
}

int RunReceive(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Output file"), QStringLiteral("FILE"));
    parser.addOptions({kDeviceOption, kPasswordOption, output});
    if (!ParseArguments(parser, arguments) || !parser.positionalArguments().isEmpty() ||
        parser.value(output).isEmpty())
        return Usage(
            QStringLiteral("usage: receive --device HOST[:PORT] --password-file F -o FILE"));
    return dialmap::tool::ReceiveDeviceData(parser.value(kDeviceOption),
                                            parser.value(kPasswordOption), parser.value(output));
}

// Does the local work first: the file is read, the items marked and the image built before a
// password is asked for or the device contacted. A bad file or an unknown KIND therefore ends the
// command with no traffic.
int RunSend(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption items(QStringLiteral("items"), QStringLiteral("Items"),
                                   QStringLiteral("KIND"), QStringLiteral("all"));
    parser.addOptions({kDeviceOption, kPasswordOption, items});
    const QString usage = QStringLiteral("usage: send --device HOST[:PORT] --password-file F "
                                         "[--items own|netfax|abbr|dial|box|keys|all] FILE");
    if (!ParseArguments(parser, arguments) || parser.positionalArguments().size() != 1)
        return Usage(usage);
    const auto kind = SendKinds().find(parser.value(items));
    if (kind == SendKinds().end())
        return Usage(usage);
    const QString input = parser.positionalArguments().first();
    // A data file read into an image of its own.
    auto file = std::make_unique<dialmap::SeparateImage>();
    // Capped and regular files only, as every reader of data files.
    const dialmap::DataFileStatus status = dialmap::ReadDataFile(input, file->Context());
    if (status != dialmap::DataFileStatus::Ok) {
        std::fprintf(stderr, "dialmap-tool: %s\n",
                     qPrintable(dialmap::DataFileStatusText(input, status)));
        return kWorkFileError;
    }
    // Clears marks that may have come with the file, so that only the chosen kind decides what is
    // sent.
    for (dialmap::ItemSlot& slot : file->image.items)
        slot.toSend = 0;
    // Copies the slot's received value instead of setting a fixed mark, so an item with 0 received
    // stays at 0. For "keys" only slot 71 can become non-zero. Ids index the array directly; the
    // highest in the table is 81, so it needs at least 82 slots.
    for (int id : kind->second.carried)
        file->image.items[size_t(id)].toSend = file->image.items[size_t(id)].received;
    // The header's password field stays empty: the link authenticates by key.
    const QByteArray image = dialmap::ImageBytes(file->image, false, std::time(nullptr));
    DeviceArguments device;
    if (!DeviceOptions(parser, &device))
        return kUsageError;

    LinkClient client(device.password, TerminalProgress());
    DeviceIdentity identity;
    QString ip;
    // Identify comes first because the later steps need its answers: the device class for the
    // check and the request, and the IP address to connect to.
    int result = client.Identify(device.endpoint, {}, &identity, &ip);
    // Data of another device class is stopped here, before Send is called. The result then takes
    // the ordinary failure path, so the general text for kWrongModel follows this more exact
    // message.
    if (result == kSuccess && identity.deviceClass != file->profile.deviceClass) {
        std::fprintf(stderr,
                     "dialmap-tool: the file holds data of device class %d, the device "
                     "is of class %u\n",
                     file->profile.deviceClass, unsigned(identity.deviceClass));
        result = kWrongModel;
    }
    // Uses the address Identify returned, not the host name again, together with the port the user
    // gave.
    if (result == kSuccess)
        result = client.Send({ip, device.endpoint.port},
                             {identity.deviceClass, kind->second.requested, image});
    EndProgressLine();
    if (result != kSuccess)
        return Failure(result, &client);
    std::fprintf(stderr, "sent %lld bytes to %s\n", static_cast<long long>(image.size()),
                 qPrintable(PrintableText(identity.hostName)));
    return 0;
}

} // namespace

// Entry for callers outside this file. The device name appears in the terminal question, and a
// non-null failure receives the reason for a refusal instead of stderr.
bool dialmap::tool::ReadDevicePassword(const QString& passwordFile, const QString& deviceName,
                                       QByteArray* password, QString* failure) {
    return ReadPassword(passwordFile, password, deviceName, failure);
}

// Leaves the image in memory and writes no file; ReceiveDeviceData adds that step. On failure the
// error has already been printed and *summary is untouched, so a caller only needs to pass the
// status on.
int dialmap::tool::ReceiveDeviceImage(const QString& host, const QString& passwordFile,
                                      QByteArray* image, QString* summary) {
    DeviceArguments device;
    if (!DeviceOptions(host, passwordFile, &device))
        return kUsageError;

    LinkClient client(device.password, TerminalProgress());
    DeviceIdentity identity;
    QString ip;
    int result = client.Identify(device.endpoint, {}, &identity, &ip);
    // The request repeats the class the device has just reported. Its last field, which holds the
    // image in a send, is empty here.
    if (result == kSuccess)
        result = client.Receive({ip, device.endpoint.port}, {identity.deviceClass, kReceiveIds, {}},
                                image);
    EndProgressLine();
    if (result != kSuccess)
        return Failure(result, &client);
    *summary = QStringLiteral("received %1 bytes from %2 (class %3)")
                   .arg(image->size())
                   .arg(PrintableText(identity.hostName))
                   .arg(identity.deviceClass);
    return 0;
}

int dialmap::tool::ReceiveDeviceData(const QString& host, const QString& passwordFile,
                                     const QString& path) {
    QByteArray image;
    QString summary;
    // Already reported by the call, so nothing more is printed and no output file is touched.
    if (const int status = ReceiveDeviceImage(host, passwordFile, &image, &summary); status != 0)
        return status;
    // The image holds box passwords and keys: readable by its owner only.
    const dialmap::FileWriteResult written =
        dialmap::WriteFileChecked(path, image, {dialmap::kPrivateFileMode, false});
    // Overwritten before the result is looked at, so the bytes are cleared whether or not the
    // write succeeded.
    image.fill('\0');
    if (!written) {
        std::fprintf(stderr, "dialmap-tool: %s\n", qPrintable(written.message));
        return kWorkFileError;
    }
    // Held back until the file is written, so that a failed write is not preceded by a message
    // that sounds like success.
    std::fprintf(stderr, "%s\n", qPrintable(summary));
    return 0;
}

// Each entry ties a command name and its help text to the function that runs it. The KIND list in
// the help is typed by hand here and again in RunSend's usage text, so a new entry in SendKinds
// must be added to both.
std::vector<ToolCommand> LinkCommands() {
    return {
        {"search", "[--broadcast ADDR[,ADDR...]] [--wait MS] [--json]",
         "Searches devices (the \"Search\" setting) for MS milliseconds; prints a host name,IP "
         "address line (--json: a JSON object) for each device as it answers.",
         RunSearch},
        {"receive", "--device HOST[:PORT] [--password-file F] -o FILE",
         "Receives everything a device holds into a data file.", RunReceive},
        {"send", "--device HOST[:PORT] [--password-file F] [--items KIND] FILE",
         "Sends the items of a data file (KIND own|netfax|abbr|dial|box|keys|all).", RunSend},
    };
}
