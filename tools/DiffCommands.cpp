// diff: the differences between two data files, or between a data file and a device.
#include "FileCommands.h"
#include "LinkCommands.h"
#include "ToolCommand.h"

#include "core/document/ImageDiff.h"
#include "core/format/DataFile.h"
#include "core/format/ImageFile.h"
#include "core/image/ItemIds.h"
#include "core/platform/CodePage.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

using namespace dialmap;
using dialmap::SeparateImage;

// Exit statuses: as diff(1), 0 equal, 1 different, 2 trouble (a file or the device).
constexpr int kEqual = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// The lists diff compares, by item, as its text names them.
constexpr std::pair<int, const char*> kComparedLists[] = {
    {IMG_ABBR, "abbreviated dials"},      {IMG_DIAL, "dials"},
    {IMG_RELAY_BOX, "relay boxes"},       {IMG_CONF_BOX, "confidential boxes"},
    {IMG_ENC_BOX, "encryption boxes"},    {IMG_ENC_KEY, "encryption keys"},
    {IMG_OWN_NAME, "own information"},    {IMG_NETWORK, "network settings"},
    {IMG_NETFAX, "network fax settings"},
};

constexpr const char* kDiffUsage = "diff A.kvb B.kvb [--json] [--codepage 932|1250|1252]\n"
                                   "       dialmap-tool diff --device HOST[:PORT] "
                                   "[--password-file F] A.kvb [--json]";

int Usage() {
    std::fprintf(stderr, "usage: dialmap-tool %s\n", kDiffUsage);
    return kUsageError;
}

bool Load(const QString& path, SeparateImage& loaded) {
    const DataFileStatus status = ReadDataFile(path, loaded.Context());
    if (status == DataFileStatus::Ok)
        return true;
    tool::PrintError(DataFileStatusText(path, status));
    return false;
}

int RunDiff(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("JSON"));
    const QCommandLineOption device(QStringLiteral("device"), QStringLiteral("Device"),
                                    QStringLiteral("HOST"));
    const QCommandLineOption password(QStringLiteral("password-file"),
                                      QStringLiteral("Password file"), QStringLiteral("F"));
    const QCommandLineOption codePage(QStringLiteral("codepage"), QStringLiteral("Code page"),
                                      QStringLiteral("N"));
    parser.addOptions({json, device, password, codePage});
    if (!parser.parse(QStringList{QStringLiteral("dialmap-tool")} + arguments))
        return Usage();
    const QStringList files = parser.positionalArguments();
    const bool fromDevice = parser.isSet(device);
    if (files.size() != (fromDevice ? 1 : 2))
        return Usage();
    int page = InterfaceCodePage();
    if (parser.isSet(codePage)) {
        page = parser.value(codePage).toInt();
        if (page != 932 && page != 1250 && page != 1252)
            return Usage();
    }

    // The device's data is the first image: the diff shows what sending the file changes.
    auto first = std::make_unique<SeparateImage>();
    auto second = std::make_unique<SeparateImage>();
    if (fromDevice) {
        // The device's data stays in memory: no file holds its keys and box passwords, whatever
        // ends the program.
        QByteArray received;
        QString summary;
        if (tool::ReceiveDeviceImage(parser.value(device), parser.value(password), &received,
                                     &summary) != 0)
            return kTrouble;
        std::fprintf(stderr, "%s\n", qPrintable(summary));
        const bool read =
            ReadImage(std::span(reinterpret_cast<const uint8_t*>(received.constData()),
                                size_t(received.size())),
                      first->Context());
        received.fill('\0');
        if (!read) {
            tool::PrintError(QStringLiteral("the device's data cannot be read"));
            return kTrouble;
        }
    } else if (!Load(files[0], *first)) {
        return kTrouble;
    }
    if (!Load(files.back(), *second))
        return kTrouble;

    // The lists both hold are compared entry by entry. Of two files, a list only one of them
    // holds is reported as such (a file cut short holds none), never as equal; a send changes
    // only the lists the file holds, so against the device the others are not reported.
    const std::set<int> items = ItemsHeldByBoth(first->image, second->image);
    const ImageDiff diff = CompareImages(first->image, second->image, page == 932, &items);
    QStringList onlyFirst, onlySecond;
    for (const auto& [id, name] : kComparedLists) {
        const bool a = first->image.items[size_t(id)].received != 0;
        const bool b = second->image.items[size_t(id)].received != 0;
        if (a != b && !fromDevice)
            (a ? onlyFirst : onlySecond) << QLatin1String(name);
    }
    QByteArray out;
    if (parser.isSet(json)) {
        QJsonObject root = DiffJson(diff, page);
        root["onlyInFirst"] = QJsonArray::fromStringList(onlyFirst);
        root["onlyInSecond"] = QJsonArray::fromStringList(onlySecond);
        root["equal"] = diff.empty() && onlyFirst.isEmpty() && onlySecond.isEmpty();
        out = QJsonDocument(root).toJson();
    } else {
        for (const QString& name : onlyFirst)
            out += QStringLiteral("%1 holds the %2, %3 does not\n")
                       .arg(files.front(), name, files.back())
                       .toUtf8();
        for (const QString& name : onlySecond)
            out += QStringLiteral("%1 holds the %2, %3 does not\n")
                       .arg(files.back(), name, files.front())
                       .toUtf8();
        out += DiffText(diff, page).toUtf8();
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return diff.empty() && onlyFirst.isEmpty() && onlySecond.isEmpty() ? kEqual : kDifferent;
}

} // namespace

std::vector<ToolCommand> DiffCommands() {
    return {{"diff", "A.kvb B.kvb | --device HOST[:PORT] [--password-file F] A.kvb [--json]",
             "What changes from A to B (from the device to A): exit 0 equal, 1 different, "
             "2 trouble.",
             RunDiff}};
}
