/*
 * Builds the device list of a fleet run, either from a CSV inventory or from the recent devices.
 * ReadInventory loads the file with a size limit and hands its bytes and folder to ParseInventory,
 * which checks line by line. An inventory is taken whole or not at all: the first bad line ends
 * the parse with an error and no devices.
 */
#include "core/exchange/FleetInventory.h"

#include "core/platform/CheckedFile.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace dialmap {

// Since names become file names, only ASCII letters, digits and three marks pass, which rules out
// path separators. Refusing a leading dot also excludes "." and "..": "lobby-2.old" passes, ".old"
// and "a/b" do not.
bool IsFleetDeviceName(const QString& name) {
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : name) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('.') || c == QLatin1Char('-') ||
                             c == QLatin1Char('_');
        if (!allowed)
            return false;
    }
    return true;
}

namespace {

FleetInventory Refused(int line, const QString& why) {
    // The reason is inserted last, so a "%1" in a name quoted from the file is not taken for a
    // placeholder.
    return {{}, QStringLiteral("line %1: %2").arg(line).arg(why)};
}

} // namespace

FleetInventory ParseInventory(const QByteArray& text, const QString& baseFolder) {
    FleetInventory inventory;
    std::set<QString> names;
    const QList<QByteArray> lines = text.split('\n');
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Counts from 1 and includes blank and comment lines, so it matches what an editor shows.
        const int number = int(i + 1);
        // Trimming also removes the carriage return that files with CRLF line ends leave after the
        // split.
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char(','));
        for (QString& field : fields)
            field = field.trimmed();
        // Only the first line with content can be the header; further down, a device may be called
        // "name".
        const bool header =
            first && fields.first().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0;
        first = false;
        if (header)
            continue;
        if (fields.size() < 2 || fields.size() > 3)
            return Refused(number, QStringLiteral("expected name,host[:port],password-file"));
        FleetDevice device;
        device.name = fields[0];
        device.address = fields[1];
        device.line = number;
        if (!IsFleetDeviceName(device.name))
            return Refused(number, QStringLiteral("the name \"%1\" is not usable (letters, "
                                                  "digits, '.', '-' and '_')")
                                       .arg(device.name));
        if (device.address.isEmpty() || device.address.contains(QLatin1Char(' ')))
            return Refused(number, QStringLiteral("no usable device address"));
        if (!names.insert(device.name.toLower()).second)
            return Refused(number, QStringLiteral("the name %1 is used twice").arg(device.name));
        if (fields.size() == 3 && !fields[2].isEmpty())
            device.passwordFile =
                QDir::isAbsolutePath(fields[2]) ? fields[2] : QDir(baseFolder).filePath(fields[2]);
        // Tested before the device is added: the 1000th still fits, the 1001st refuses the
        // inventory.
        if (int(inventory.devices.size()) == kMaxFleetDevices)
            return Refused(number, QStringLiteral("more than %1 devices").arg(kMaxFleetDevices));
        inventory.devices.push_back(device);
    }
    // Reached by an empty file or one with only comments and a header; no single line is to blame,
    // so none is named.
    if (inventory.devices.empty())
        inventory.error = QStringLiteral("holds no devices");
    return inventory;
}

FleetInventory ReadInventory(const QString& path) {
    const FileReadResult read = ReadFileCapped(path, kMaxInventoryBytes);
    if (read.status != FileReadStatus::Ok) {
        const QString why = read.status == FileReadStatus::TooLarge ? QStringLiteral("too large")
                            : read.status == FileReadStatus::NotFound
                                ? QStringLiteral("not found")
                                : QStringLiteral("cannot be read");
        return {{}, why};
    }
    // The absolute folder ties relative password files to the inventory, not to the working
    // directory.
    return ParseInventory(read.bytes, QFileInfo(path).absolutePath());
}

// The stored name serves as both name and address. No password file is set, so the password is
// asked for, and line stays 0.
std::vector<FleetDevice> FleetFromRecent(const std::vector<RecentDevice>& recent) {
    std::vector<FleetDevice> devices;
    for (const RecentDevice& entry : AddressListEntries(recent)) {
        FleetDevice device;
        device.name = entry.name;
        device.address = entry.name;
        device.fallbackIp = entry.ip;
        devices.push_back(device);
    }
    return devices;
}

} // namespace dialmap
