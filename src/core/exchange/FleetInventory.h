#pragma once

#include "core/exchange/RecentDevices.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace dialmap {

// One device of a fleet run.
struct FleetDevice {
    // In an inventory file also the name of the device's file of a fleet receive: letters,
    // digits, '.', '-' and '_', not starting with '.'.
    QString name;
    QString address;    // host[:port]
    QString fallbackIp; // tried when the address cannot be resolved (recent devices)
    // Empty: the password is asked for. A relative path is taken from the inventory's folder.
    QString passwordFile;
    int line = 0; // in the inventory file, for messages; 0 for other sources
};

// The devices of an inventory, or why it cannot be used (error; devices then empty).
struct FleetInventory {
    std::vector<FleetDevice> devices;
    QString error;
};

inline constexpr int kMaxFleetDevices = 1000;
inline constexpr qint64 kMaxInventoryBytes = 1024 * 1024;

// Whether NAME may name a device of an inventory (and so a file in the output folder).
bool IsFleetDeviceName(const QString& name);

// An inventory in CSV: one device a line, "name,host[:port],password-file" (the password file
// may be left empty). Blank lines and lines starting with '#' are skipped, and so is a first
// line whose first field is "name". Names must be unique (ignoring case: they become file
// names). Relative password files are taken from BASEFOLDER.
FleetInventory ParseInventory(const QByteArray& text, const QString& baseFolder);
// Reads the inventory file PATH (a regular file of at most kMaxInventoryBytes).
FleetInventory ReadInventory(const QString& path);
// The recent devices as a fleet: each name once, its stored IP address as the fallback.
std::vector<FleetDevice> FleetFromRecent(const std::vector<RecentDevice>& recent);

} // namespace dialmap
