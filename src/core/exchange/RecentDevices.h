#pragma once

#include <QString>
#include <vector>

namespace dialmap {

class ProfileFile;

// The recently used devices of the settings file, section "Scanner Address": Address00 to
// Address09 hold the names, IP Address00 to IP Address09 the IP address stored with each name,
// the most recent first. A missing key reads as kEmptyRecentName, which stands for no entry.
inline constexpr int kRecentDeviceCount = 10;
inline constexpr char kRecentDeviceSection[] = "Scanner Address";
inline constexpr char kEmptyRecentName[] = "Default_Name_Default_Name_Default_Name";

struct RecentDevice {
    QString name; // empty: no entry
    QString ip;
};

QString RecentNameKey(int index); // "Address00"
QString RecentIpKey(int index);   // "IP Address00"

// The ten stored pairs in order; an entry whose name is the default text (or empty) has an
// empty name and IP address.
std::vector<RecentDevice> ReadRecentDevices(const ProfileFile& settings);

// Puts NAME with IP first; the stored pairs follow in order without those whose name equals
// NAME ignoring case, ten at most. Keys after the last pair are removed so that an entry that
// moved cannot show up twice. An empty name changes nothing.
void SaveRecentDevice(ProfileFile& settings, const QString& name, const QString& ip);

// The entries of an address list after its first entry: each non-empty name once (exact text),
// in stored order, leaving out names equal to SKIPNAME.
std::vector<RecentDevice> AddressListEntries(const std::vector<RecentDevice>& stored,
                                             const QString& skipName = QString());

} // namespace dialmap
