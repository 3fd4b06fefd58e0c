#pragma once

#include "directory/DirectorySource.h"

#include <QString>

#include <vector>

// The directories imported from before, in the settings file (section "Directory Import"):
// Address1.. with their filter, attribute map, bind DN, certificate file and security, the most
// recent first.
// Passwords are never stored.
namespace dialmap {

class ProfileFile;

inline constexpr int kRecentDirectoryCount = 8;
inline constexpr char kRecentDirectorySection[] = "Directory Import";

struct RecentDirectory {
    QString address; // "ldap://host[:port]/base"
    QString filter;
    QString nameAttributes;    // "displayName/cn"; empty (settings of older versions): the default
    QString faxAttribute;      // empty: the default
    QString readingAttributes; // "displayName;lang-ja;phonetic"; empty: the default
    QString bindDn;
    QString caFile;
    bool plain = false; // ldap:// without StartTLS
    bool operator==(const RecentDirectory&) const = default;
};

// What the settings keep of QUERY: everything but the password and the limits.
RecentDirectory RecentDirectoryOf(const DirectoryQuery& query);
// The attribute map DIRECTORY keeps; a field it does not hold as attribute names is the default.
DirectoryMap RecentDirectoryMap(const RecentDirectory& directory);

std::vector<RecentDirectory> ReadRecentDirectories(const ProfileFile& settings);
// Puts DIRECTORY first; the others follow without the one of the same address, eight at most.
void SaveRecentDirectory(ProfileFile& settings, const RecentDirectory& directory);

} // namespace dialmap
