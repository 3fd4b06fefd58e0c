// info, dump, new and resave: dialmap-tool's commands on data files, on the core layer.
#include "FileCommands.h"
#include "ToolCommand.h"

#include "core/book/DemoBook.h"
#include "core/book/EncKeyTable.h"
#include "core/format/DataFile.h"
#include "core/format/NewData.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"
#include "core/strings/StringLibrary.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace dialmap::tool {

namespace {

// clang-format off
#define DIALMAP_LIMIT_FIELDS(X) \
    X(ownNumberDigits) X(ownNameLen) X(faxNumberDigits) X(dialNameLen) X(reportAddressLen) \
    X(encKeyDigits) X(ownNumberBytes) X(faxNumberBytes) X(netfaxFileNameLen) X(netfaxHostLen) \
    X(netfaxMailLen) X(netfaxAccountLen) X(netfaxPasswordLen) X(ownCount) X(permitNumberCount) \
    X(permitIdCount) X(permitNumber2Count) X(encBoxCount) X(confBoxCount) X(relayBoxCount) \
    X(encKeyCount) X(abbrCount) X(dialCount) X(memberListLen) X(maxMembers) X(compositeCount) \
    X(item133Size) X(hexTokenIndex) X(secondPort) X(boxNetfaxRx) X(encryptionSupported) \
    X(searchCharMode) X(abbrSupported) X(dialKind2Tag) X(autoGroupName) X(netfaxExtended) \
    X(deviceFlag108_3) X(deviceFlag46_4) X(settingLimit1) X(settingLimit2) X(settingLimit3) \
    X(settingLimit4) X(settingLimit5) X(settingLimit6) X(settingLimit7) X(settingFlag1) \
    X(settingFlag2) X(settingFlag3) X(settingFlag4) X(settingCount1) X(settingCount3) \
    X(settingCount4) X(logCount1) X(logCount2) X(logCount3) X(paperCode) X(item36Count)
// clang-format on

struct Decoder {
    int codePage;
    bool reveal;
    int charSet;
    bool hexTokenIndex;
    int32_t keyDigits;
    int32_t firstKeyNumber;

    QString Text(std::span<const uint8_t> bytes) const {
        size_t n = 0;
        while (n < bytes.size() && bytes[n] != 0)
            ++n;
        return ToUnicode(std::string_view(reinterpret_cast<const char*>(bytes.data()), n),
                         codePage);
    }
    QString Name(std::span<const uint8_t> field) const {
        return ToUnicode(UnpackName(field, charSet), codePage);
    }
    QJsonValue Number(std::span<const uint8_t> packed, int mode = kUnpackPlain) const {
        std::string text;
        if (!UnpackNumber(packed, mode, text, hexTokenIndex))
            return QJsonValue::Null; // no end mark: not a number
        return QString::fromStdString(text);
    }
    QJsonValue Secret(const QJsonValue& value) const {
        if (reveal || value.isNull() || value.toString().isEmpty())
            return value;
        return QString::fromLatin1(kMaskedSecret);
    }
};

QString Code(uint16_t code) {
    return QString::fromStdString(UnpackCode(code));
}

QJsonValue OptionalByte(uint32_t value, uint32_t none) {
    return value == none ? QJsonValue(QJsonValue::Null) : QJsonValue(qint64(value));
}

QJsonObject DialEntryJson(ConstDialEntryRef entry, size_t position, const Decoder& d) {
    QJsonObject o;
    const uint32_t kind = entry.kind();
    o["index"] = qint64(position);
    o["kind"] = qint64(kind);
    o["name"] = d.Name(entry.name());
    switch (kind) {
    case kKindGroup:
    case kKindProgram:
        o["number"] = d.Number(entry.number(), kUnpackMemberList);
        break;
    case kKindText:
        o["number"] = d.Text(entry.number());
        break;
    default:
        o["number"] = d.Number(entry.number());
        break;
    }
    o["searchChar"] = int(entry.searchChar() & 0xFF);
    o["speed"] = qint64(entry.speed());
    o["dialMode"] = qint64(entry.dialMode());
    o["encKeyNo"] = OptionalByte(entry.encKeyNo(), 0xFF);
    o["encBox"] = Code(entry.encBoxNo());
    o["subAddress"] = d.Number(entry.subAddress());
    o["subPassword"] = d.Secret(d.Number(entry.subPassword()));
    if (kind == kKindProgram) {
        QJsonObject program;
        program["subType"] = qint64(entry.speed());
        program["code1"] = QString::fromStdString(UnpackCodeMid(entry.reserved1()));
        program["code2"] = QString::fromStdString(UnpackCodeMid(entry.dialMode()));
        program["code3"] = Code(entry.reserved2First());
        program["code4"] = Code(entry.reserved2Second());
        program["value"] = int(entry.encKeyNo());
        o["program"] = program;
    }
    return o;
}

template <typename Count, typename Get>
QJsonArray Registered(size_t count, Get get, const Decoder& d) {
    QJsonArray list;
    for (size_t i = 0; i < count; ++i) {
        auto entry = get(i);
        if (entry.registered() == 1)
            list.append(Count{}(entry, i, d));
    }
    return list;
}

struct DialJson {
    QJsonObject operator()(ConstDialEntryRef e, size_t i, const Decoder& d) const {
        return DialEntryJson(e, i, d);
    }
};
struct EncBoxJson {
    QJsonObject operator()(ConstEncBoxRef b, size_t i, const Decoder&) const {
        return {{"index", qint64(i)},
                {"boxNumber", Code(b.boxNumber())},
                {"boxId", Code(b.boxId())},
                {"setting32", qint64(b.setting32())},
                {"setting16", int(b.setting16())},
                {"keyNo", OptionalByte(b.keyNo(), 0xFF)},
                {"flags", int(b.flags())}};
    }
};
struct ConfBoxJson {
    QJsonObject operator()(ConstConfBoxRef b, size_t i, const Decoder& d) const {
        return {{"index", qint64(i)},
                {"subAddress", Code(b.subAddress())},
                {"password", d.Secret(Code(b.password()))},
                {"setting", int(b.setting())},
                {"flags", int(b.flags())}};
    }
};
struct RelayBoxJson {
    QJsonObject operator()(ConstRelayBoxRef b, size_t i, const Decoder& d) const {
        return {{"index", qint64(i)},
                {"subAddress", Code(b.subAddress())},
                {"password", d.Secret(Code(b.password()))},
                {"setting1", qint64(b.setting1())},
                {"setting2", qint64(b.setting2())},
                {"reportAddress", d.Number(b.reportAddress(), kUnpackMemberList)},
                {"destinations", d.Number(b.destinations(), kUnpackMemberList)}};
    }
};
struct EncKeyJson {
    QJsonObject operator()(ConstEncKeyRef k, size_t i, const Decoder& d) const {
        // Every digit of a key counts, F included: read as the editor reads it.
        return {{"index", qint64(i)},
                {"number", qint64(d.firstKeyNumber + int64_t(i))},
                {"key", d.Secret(QString::fromStdString(ReadKeyText(k, d.keyDigits)))}};
    }
};

bool Has(const DeviceImage& image, int id) {
    return image.hasItems() && image.items[size_t(id)].received == 1;
}

// The own-station items the image holds; a file may hold some of them only.
QJsonObject OwnJson(const DeviceImage& image, const Decoder& d) {
    QJsonObject own;
    if (Has(image, IMG_OWN_NUMBER)) {
        const ConstOwnNumberRef numbers = image.ownNumber();
        own["numbers"] =
            QJsonArray{numbers.set1() == 1 ? d.Number(numbers.number1()) : QJsonValue(""),
                       numbers.set2() == 1 ? d.Number(numbers.number2()) : QJsonValue("")};
    }
    if (Has(image, IMG_OWN_NAME)) {
        QJsonArray names;
        const size_t nameLen = size_t(image.layout().ownNameLen);
        for (size_t i = 0; i < image.ownCount(); ++i) {
            const ConstOwnNameRef name = image.ownName(i);
            const auto second = name.name2().first(std::min(nameLen, name.name2().size()));
            names.append(name.set() == 1 ? QJsonArray{d.Name(name.name()), d.Name(second)}
                                         : QJsonArray{"", ""});
        }
        own["names"] = names;
    }
    if (Has(image, IMG_OWN_ID)) {
        QJsonArray ids;
        for (size_t i = 0; i < image.item(IMG_OWN_ID).size() / 8; ++i) {
            const ConstCodeRecordRef id = image.ownId(i);
            ids.append(id.set() == 1 ? Code(id.code()) : QString());
        }
        own["id"] = ids;
    }
    if (Has(image, IMG_REMOTE_SW) && !image.item(IMG_REMOTE_SW).empty())
        own["remoteSwitch"] = OptionalByte(image.item(IMG_REMOTE_SW)[0], 0xFF);
    const auto permitNumbers = [&](size_t count, auto get) {
        QJsonArray list;
        for (size_t i = 0; i < count; ++i) {
            const ConstPermitNumberRef record = get(i);
            list.append(record.set() == 1 ? d.Number(record.number()) : QJsonValue::Null);
        }
        return list;
    };
    if (Has(image, IMG_PERMIT_NUMBER))
        own["permitNumbers"] = permitNumbers(image.permitNumberCount(),
                                             [&](size_t i) { return image.permitNumber(i); });
    if (Has(image, IMG_PERMIT_NUMBER_2))
        own["permitNumbers2"] = permitNumbers(image.permitNumber2Count(),
                                              [&](size_t i) { return image.permitNumber2(i); });
    if (Has(image, IMG_PERMIT_ID)) {
        QJsonArray permitIds;
        for (size_t i = 0; i < image.permitIdCount(); ++i) {
            const ConstCodeRecordRef record = image.permitId(i);
            permitIds.append(record.set() == 1 ? QJsonValue(Code(record.code()))
                                               : QJsonValue::Null);
        }
        own["permitIds"] = permitIds;
    }
    return own;
}

QJsonObject NetfaxJson(const DeviceImage& image, const Decoder& d) {
    using namespace layout;
    const ConstNetfaxRef netfax = image.netfax();
    const auto text = [&](NetfaxText which) {
        const std::string bytes = netfax.text(which);
        return ToUnicode(bytes, d.codePage);
    };
    return {{"host", text(NetfaxHost)},
            {"mail", text(NetfaxMail)},
            {"txFileName", text(NetfaxTxName)},
            {"rxFileName", text(NetfaxRxName)},
            {"account", text(NetfaxAccount)},
            {"password", d.Secret(text(NetfaxPassword))},
            {"txFolder1", int(netfax.txFolder1())},
            {"rxFolder1", int(netfax.rxFolder1())},
            {"txFolder2", int(netfax.txFolder2())},
            {"rxFolder2", int(netfax.rxFolder2())}};
}

template <typename F> QJsonValue IfPresent(const DeviceImage& image, int id, F make) {
    return Has(image, id) ? QJsonValue(make()) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject DumpImage(const DeviceImage& image, const DeviceLimits& limits,
                      const ProfileState& profile, const DumpOptions& options) {
    Decoder d{options.codePage ? options.codePage : InterfaceCodePage(),
              options.revealSecrets,
              Has(image, IMG_SETTINGS) ? int(image.charSetRow()) : 0,
              limits.hexTokenIndex != 0,
              image.layout().encKeyDigits,
              FirstKeyNumber(image.layout())};
    QJsonObject root;
    QJsonObject header{
        {"modelCode", int(image.modelCode)},
        {"deviceAddress", d.Text({reinterpret_cast<const uint8_t*>(image.deviceAddress.data()),
                                  image.deviceAddress.size()})},
        {"text", d.Text({reinterpret_cast<const uint8_t*>(image.headerText.data()),
                         image.headerText.size()})}};
    if (image.adminPassword[0] != 0)
        header["adminPassword"] =
            d.Secret(d.Text({reinterpret_cast<const uint8_t*>(image.adminPassword.data()),
                             image.adminPassword.size()}));
    root["header"] = header;
    root["deviceClass"] = int(profile.deviceClass);
    QJsonObject limitsJson;
#define DIALMAP_LIMIT_JSON(name) limitsJson[#name] = int(limits.name);
    DIALMAP_LIMIT_FIELDS(DIALMAP_LIMIT_JSON)
#undef DIALMAP_LIMIT_JSON
    root["limits"] = limitsJson;
    QJsonArray switches;
    for (int32_t value : profile.featureSwitches)
        switches.append(int(value));
    root["featureSwitches"] = switches;
    QJsonArray received;
    for (int id = 0; id < kItemSlotCount; ++id)
        if (image.items[size_t(id)].received == 1)
            received.append(id);
    root["received"] = received;

    root["abbr"] = IfPresent(image, IMG_ABBR, [&] {
        return Registered<DialJson>(
            image.abbrCount(), [&](size_t i) { return image.abbr(i); }, d);
    });
    root["dial"] = IfPresent(image, IMG_DIAL, [&] {
        return Registered<DialJson>(
            image.dialCount(), [&](size_t i) { return image.dial(i); }, d);
    });
    const QJsonObject own = OwnJson(image, d);
    root["own"] = own.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(own);
    root["netfax"] = IfPresent(image, IMG_NETFAX, [&] { return NetfaxJson(image, d); });
    root["network"] = IfPresent(image, IMG_NETWORK, [&] {
        QJsonArray words;
        for (size_t word = 1; word <= 4; ++word)
            words.append(qint64(int32_t(image.networkWord(word))));
        return words;
    });
    root["encBoxes"] = IfPresent(image, IMG_ENC_BOX, [&] {
        return Registered<EncBoxJson>(
            image.encBoxCount(), [&](size_t i) { return image.encBox(i); }, d);
    });
    root["confBoxes"] = IfPresent(image, IMG_CONF_BOX, [&] {
        return Registered<ConfBoxJson>(
            image.confBoxCount(), [&](size_t i) { return image.confBox(i); }, d);
    });
    root["relayBoxes"] = IfPresent(image, IMG_RELAY_BOX, [&] {
        return Registered<RelayBoxJson>(
            image.relayBoxCount(), [&](size_t i) { return image.relayBox(i); }, d);
    });
    root["encKeys"] = IfPresent(image, IMG_ENC_KEY, [&] {
        return Registered<EncKeyJson>(
            image.encKeyCount(), [&](size_t i) { return image.encKey(i); }, d);
    });
    return root;
}

namespace {

template <typename Get> size_t CountRegistered(size_t count, Get get) {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i)
        n += get(i).registered() == 1 ? 1 : 0;
    return n;
}

} // namespace

QString ImageSummary(const QString& path, const DeviceImage& image, const DeviceLimits& limits,
                     const ProfileState& profile) {
    QString out;
    out += QStringLiteral("file: %1\n").arg(path);
    out += QStringLiteral("model code: %1\n").arg(image.modelCode);
    out += QStringLiteral("device class: %1\n").arg(profile.deviceClass);
    out += QStringLiteral("limits: abbreviated dials %1, dials %2, own records %3, encryption "
                          "boxes %4, confidential boxes %5, relay boxes %6, encryption keys %7, "
                          "member list %8 bytes, fax number %9 digits, name %10 bytes\n")
               .arg(limits.abbrCount)
               .arg(limits.dialCount)
               .arg(limits.ownCount)
               .arg(limits.encBoxCount)
               .arg(limits.confBoxCount)
               .arg(limits.relayBoxCount)
               .arg(limits.encKeyCount)
               .arg(limits.memberListLen)
               .arg(limits.faxNumberDigits)
               .arg(limits.dialNameLen);
    QStringList items;
    for (int id = 0; id < kItemSlotCount; ++id)
        if (image.items[size_t(id)].received == 1)
            items.append(QString::number(id));
    out += QStringLiteral("items: %1\n")
               .arg(items.isEmpty() ? QStringLiteral("none") : items.join(' '));
    if (!image.hasItems())
        return out;
    const auto line = [&](const char* what, int id, size_t registered, size_t count) {
        if (Has(image, id))
            out += QStringLiteral("%1: %2 of %3 registered\n").arg(what).arg(registered).arg(count);
    };
    line("abbreviated dials", IMG_ABBR,
         CountRegistered(image.abbrCount(), [&](size_t i) { return image.abbr(i); }),
         image.abbrCount());
    if (Has(image, IMG_DIAL)) {
        size_t kinds[6] = {};
        for (size_t i = 0; i < image.dialCount(); ++i)
            if (image.dial(i).registered() == 1 && image.dial(i).kind() <= 5)
                ++kinds[image.dial(i).kind()];
        out += QStringLiteral("dials: %1 of %2 registered (one-touch %3, chain %4, group %5, "
                              "program %6, text %7)\n")
                   .arg(kinds[0] + kinds[1] + kinds[2] + kinds[3] + kinds[4] + kinds[5])
                   .arg(image.dialCount())
                   .arg(kinds[1])
                   .arg(kinds[2])
                   .arg(kinds[3])
                   .arg(kinds[4])
                   .arg(kinds[5]);
    }
    line("encryption boxes", IMG_ENC_BOX,
         CountRegistered(image.encBoxCount(), [&](size_t i) { return image.encBox(i); }),
         image.encBoxCount());
    line("confidential boxes", IMG_CONF_BOX,
         CountRegistered(image.confBoxCount(), [&](size_t i) { return image.confBox(i); }),
         image.confBoxCount());
    line("relay boxes", IMG_RELAY_BOX,
         CountRegistered(image.relayBoxCount(), [&](size_t i) { return image.relayBox(i); }),
         image.relayBoxCount());
    line("encryption keys", IMG_ENC_KEY,
         CountRegistered(image.encKeyCount(), [&](size_t i) { return image.encKey(i); }),
         image.encKeyCount());
    return out;
}

bool SetCodePage(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option))
        return true;
    const int codePage = parser.value(option).toInt();
    if (codePage != 932 && codePage != 1250 && codePage != 1252)
        return false;
    SetInterfaceCodePage(codePage);
    return true;
}

void PrintError(const QString& message) {
    std::fprintf(stderr, "dialmap-tool: %s\n", qPrintable(message));
}

bool WritesOverInput(const QString& output, const QStringList& inputs) {
    struct stat out {};
    if (output == QLatin1String("-") || ::stat(QFile::encodeName(output).constData(), &out) != 0)
        return false;
    for (const QString& input : inputs) {
        struct stat in {};
        if (input == QLatin1String("-") || ::stat(QFile::encodeName(input).constData(), &in) != 0)
            continue;
        if (in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
            PrintError(QStringLiteral("%1: is the input %2; choose another output file")
                           .arg(output, input));
            return true;
        }
    }
    return false;
}

QString MessageText(MessageCode code, const std::string& text) {
    const auto message = FindMessage(int(code));
    return message ? ToUnicode(text + Str(message->text)) : QString();
}

void PrintMessage(MessageCode code, const std::string& text) {
    if (const QString shown = MessageText(code, text); !shown.isEmpty())
        std::printf("%s\n", qPrintable(shown));
}

bool SaveImage(const QString& path, DeviceImage& image) {
    MarkReceivedToSend(image);
    try {
        SaveDataFile(path, image);
    } catch (const FileWriteError& error) {
        PrintError(QStringLiteral("%1: cannot be written%2: %3")
                       .arg(path,
                            error.kind == FileWriteError::DiskFull ? QStringLiteral(" (disk full)")
                                                                   : QString(),
                            QString::fromStdString(error.what())));
        return false;
    }
    return true;
}

} // namespace dialmap::tool

int PrintUsage(const QString& message, const char* command, const char* synopsis) {
    if (!message.isEmpty())
        dialmap::tool::PrintError(message);
    std::fprintf(stderr, "usage: dialmap-tool %s %s\n", command, synopsis);
    return kUsageError;
}

namespace {

using namespace dialmap;
using dialmap::SeparateImage;
using tool::PrintError;

int Usage(const char* synopsis) {
    std::fprintf(stderr, "usage: dialmap-tool %s\n", synopsis);
    return kUsageError;
}

// Reads PATH; on failure prints one line naming the file and answers false.
bool Load(const QString& path, SeparateImage& loaded) {
    const DataFileStatus status = ReadDataFile(path, loaded.Context());
    if (status == DataFileStatus::Ok)
        return true;
    PrintError(DataFileStatusText(path, status));
    return false;
}

bool Parse(QCommandLineParser& parser, const QStringList& arguments) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("dialmap-tool")} + arguments)) {
        PrintError(parser.errorText());
        return false;
    }
    return true;
}

constexpr const char* kInfoUsage = "FILE";
constexpr const char* kDumpUsage = "FILE [--codepage 932|1250|1252] [--reveal-secrets]";
constexpr const char* kNewUsage = "--profile N [--demo] -o FILE";
constexpr const char* kResaveUsage = "IN OUT";

int RunInfo(const QStringList& arguments) {
    if (arguments.size() != 1 || arguments[0].startsWith('-'))
        return Usage("info FILE");
    auto loaded = std::make_unique<SeparateImage>();
    if (!Load(arguments[0], *loaded))
        return 1;
    const QString text =
        tool::ImageSummary(arguments[0], loaded->image, loaded->limits, loaded->profile);
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}

int RunDump(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption codePage(QStringLiteral("codepage"), QString(), QStringLiteral("cp"));
    const QCommandLineOption reveal(QStringLiteral("reveal-secrets"));
    parser.addOptions({codePage, reveal});
    if (!Parse(parser, arguments))
        return kUsageError;
    if (parser.positionalArguments().size() != 1)
        return Usage((std::string("dump ") + kDumpUsage).c_str());
    tool::DumpOptions options;
    options.revealSecrets = parser.isSet(reveal);
    if (parser.isSet(codePage)) {
        options.codePage = parser.value(codePage).toInt();
        if (options.codePage != 932 && options.codePage != 1250 && options.codePage != 1252) {
            PrintError(QStringLiteral("--codepage must be 932, 1250 or 1252"));
            return kUsageError;
        }
    }
    const QString path = parser.positionalArguments().first();
    auto loaded = std::make_unique<SeparateImage>();
    if (!Load(path, *loaded))
        return 1;
    const QJsonObject dump =
        tool::DumpImage(loaded->image, loaded->limits, loaded->profile, options);
    const QByteArray json = QJsonDocument(dump).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

int RunNew(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption profile(QStringLiteral("profile"), QString(), QStringLiteral("N"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("FILE"));
    const QCommandLineOption demo(QStringLiteral("demo"));
    parser.addOptions({profile, output, demo});
    if (!Parse(parser, arguments))
        return kUsageError;
    if (!parser.isSet(profile) || !parser.isSet(output) || !parser.positionalArguments().isEmpty())
        return Usage("new --profile N [--demo] -o FILE");
    bool ok = false;
    const int number = parser.value(profile).toInt(&ok);
    if (!ok || number < 0 || number >= kBuiltInProfileCount) {
        PrintError(QStringLiteral("--profile must be 0 to %1").arg(kBuiltInProfileCount - 1));
        return kUsageError;
    }
    auto data = std::make_unique<SeparateImage>();
    if (!CreateNewData(number, data->Context())) {
        PrintError(QStringLiteral("profile %1: no storage could be created").arg(number));
        return 1;
    }
    // The demo device's address book, in the language of the interface code page.
    if (parser.isSet(demo)) {
        data->image.items[IMG_ABBR].received = 1;
        SeedDemoBook(data->image, InterfaceCodePage() == 932);
    }
    return tool::SaveImage(parser.value(output), data->image) ? 0 : 1;
}

int RunResave(const QStringList& arguments) {
    if (arguments.size() != 2 || arguments[0].startsWith('-') || arguments[1].startsWith('-'))
        return Usage("resave IN OUT");
    if (tool::WritesOverInput(arguments[1], {arguments[0]}))
        return 1;
    auto loaded = std::make_unique<SeparateImage>();
    if (!Load(arguments[0], *loaded))
        return 1;
    return tool::SaveImage(arguments[1], loaded->image) ? 0 : 1;
}

} // namespace

std::vector<ToolCommand> FileCommands() {
    return {
        {"info", kInfoUsage,
         "model, device class, limits, items and registered entries of a data file", RunInfo},
        {"dump", kDumpUsage, "the whole content of a data file as JSON (secrets masked)", RunDump},
        {"new", kNewUsage,
         "new data of built-in profile N (0 to 4) saved as a data file; --demo: with the demo "
         "address book",
         RunNew},
        {"resave", kResaveUsage, "read a data file and write it again as the editor saves it",
         RunResave},
    };
}
