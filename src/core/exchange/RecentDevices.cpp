/*
 * Keeps a short most-recent-first list of devices in numbered name and IP address keys of the
 * settings file. Saving reads the stored list, rebuilds it in memory behind the new pair and
 * writes it all back, while the address list is filtered from the pairs read.
 */
#include "core/exchange/RecentDevices.h"

#include "core/platform/ProfileFile.h"

namespace dialmap {

namespace {
const QString& Section() {
    static const QString section = QString::fromLatin1(kRecentDeviceSection);
    return section;
}
} // namespace

// Two digits padded with zero: index 3 gives "Address03".
QString RecentNameKey(int index) {
    return QStringLiteral("Address%1").arg(index, 2, 10, QLatin1Char('0'));
}

QString RecentIpKey(int index) {
    return QStringLiteral("IP Address%1").arg(index, 2, 10, QLatin1Char('0'));
}

std::vector<RecentDevice> ReadRecentDevices(const ProfileFile& settings) {
    const QString empty = QString::fromLatin1(kEmptyRecentName);
    // All slots exist from the start, so an index here matches the key number and a missing entry
    // leaves a gap instead of moving later ones up.
    std::vector<RecentDevice> devices(kRecentDeviceCount);
    for (int i = 0; i < kRecentDeviceCount; ++i) {
        const QString name = settings.ReadString(Section(), RecentNameKey(i), empty);
        if (name.isEmpty() || name == empty)
            continue;
        devices[size_t(i)].name = name;
        devices[size_t(i)].ip = settings.ReadString(Section(), RecentIpKey(i), empty);
        // A name stored without an address stays in the list; the default text must not pass for
        // an address.
        if (devices[size_t(i)].ip == empty)
            devices[size_t(i)].ip.clear();
    }
    return devices;
}

void SaveRecentDevice(ProfileFile& settings, const QString& name, const QString& ip) {
    if (name.isEmpty())
        return;
    // The new pair takes the first place and counts toward the limit, so at most nine stored pairs
    // follow. The list is complete before the first key is written, since writing overwrites the
    // keys it was read from.
    std::vector<RecentDevice> list{{name, ip}};
    for (const RecentDevice& stored : ReadRecentDevices(settings)) {
        if (list.size() >= size_t(kRecentDeviceCount))
            break;
        if (stored.name.isEmpty() || stored.name.compare(name, Qt::CaseInsensitive) == 0)
            continue;
        list.push_back(stored);
    }
    for (int i = 0; i < kRecentDeviceCount; ++i) {
        if (size_t(i) < list.size()) {
            settings.WriteString(Section(), RecentNameKey(i), list[size_t(i)].name);
            settings.WriteString(Section(), RecentIpKey(i), list[size_t(i)].ip);
        } else {
            settings.RemoveKey(Section(), RecentNameKey(i));
            settings.RemoveKey(Section(), RecentIpKey(i));
        }
    }
}

std::vector<RecentDevice> AddressListEntries(const std::vector<RecentDevice>& stored,
                                             const QString& skipName) {
    std::vector<RecentDevice> entries;
    for (const RecentDevice& device : stored) {
        // Names are compared with case here, unlike in SaveRecentDevice.
        if (device.name.isEmpty() || (!skipName.isEmpty() && device.name == skipName))
            continue;
        bool known = false;
        for (const RecentDevice& entry : entries)
            known = known || entry.name == device.name;
        if (!known)
            entries.push_back(device);
    }
    return entries;
}

} // namespace dialmap
