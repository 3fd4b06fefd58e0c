/*
 * Keeps a most-recent-first list of directories under numbered keys of one settings section.
 * RecentDirectoryOf reduces a query to what is stored, and RecentDirectoryMap turns the stored
 * attribute texts back into a map. SaveRecentDirectory reads the old list, puts the new entry in
 * front and then rewrites or clears each slot. Reading, writing and removing all loop over
 * kTextKeys, so a text field added there takes part in all three.
 */
#include "directory/RecentDirectories.h"

#include "core/platform/ProfileFile.h"

namespace dialmap {

namespace {

// The text keys of one directory, each followed by its number; "Plain" (0 or 1) is the last key.
struct TextKey {
    const char* name;
    QString RecentDirectory::*field;
};
constexpr TextKey kTextKeys[] = {
    {"Address", &RecentDirectory::address},
    {"Filter", &RecentDirectory::filter},
    {"NameAttributes", &RecentDirectory::nameAttributes},
    {"FaxAttribute", &RecentDirectory::faxAttribute},
    {"ReadingAttributes", &RecentDirectory::readingAttributes},
    {"BindDN", &RecentDirectory::bindDn},
    {"CAFile", &RecentDirectory::caFile},
};
constexpr char kPlainKey[] = "Plain";

// Slots count from 0 in the code and from 1 in the file: "Filter" with index 0 gives "Filter1".
QString Key(const char* name, int index) {
    return QLatin1String(name) + QString::number(index + 1);
}

} // namespace

RecentDirectory RecentDirectoryOf(const DirectoryQuery& query) {
    RecentDirectory recent;
    recent.address = query.address.Text();
    recent.filter = query.filter;
    recent.nameAttributes = query.map.nameAttributes.join(QLatin1Char('/'));
    recent.faxAttribute = query.map.faxAttribute;
    recent.readingAttributes = query.map.readingAttributes.join(QLatin1Char('/'));
    recent.bindDn = query.bindDn;
    recent.caFile = query.caFile;
    recent.plain = query.security == DirectorySecurity::Plain;
    return recent;
}

DirectoryMap RecentDirectoryMap(const RecentDirectory& directory) {
    DirectoryMap map;
    SetDirectoryMapField(map, DirectoryMapField::Name, directory.nameAttributes);
    SetDirectoryMapField(map, DirectoryMapField::Fax, directory.faxAttribute);
    SetDirectoryMapField(map, DirectoryMapField::Reading, directory.readingAttributes);
    return map;
}

std::vector<RecentDirectory> ReadRecentDirectories(const ProfileFile& settings) {
    const QString section = QLatin1String(kRecentDirectorySection);
    std::vector<RecentDirectory> list;
    for (int i = 0; i < kRecentDirectoryCount; ++i) {
        RecentDirectory directory;
        for (const TextKey& key : kTextKeys)
            directory.*key.field = settings.ReadString(section, Key(key.name, i));
        directory.address = directory.address.trimmed();
        // A slot without an address is skipped rather than taken as the end, so entries behind a
        // gap are still found and move up.
        if (directory.address.isEmpty())
            continue;
        directory.plain = settings.ReadInt(section, Key(kPlainKey, i), 0) != 0;
        list.push_back(directory);
    }
    return list;
}

void SaveRecentDirectory(ProfileFile& settings, const RecentDirectory& directory) {
    if (directory.address.trimmed().isEmpty())
        return;
    // The stored list is read completely before the first write, because the loop further down
    // overwrites the same slots.
    std::vector<RecentDirectory> list{directory};
    for (const RecentDirectory& stored : ReadRecentDirectories(settings))
        if (stored.address.compare(directory.address, Qt::CaseInsensitive) != 0 &&
            list.size() < size_t(kRecentDirectoryCount))
            list.push_back(stored);
    const QString section = QLatin1String(kRecentDirectorySection);
    for (int i = 0; i < kRecentDirectoryCount; ++i) {
        // The new list can be shorter than what the file held, for example when a gap closed up.
        // Slots behind its end are removed, or their old entries would come back at the next read.
        if (size_t(i) >= list.size()) {
            for (const TextKey& key : kTextKeys)
                settings.RemoveKey(section, Key(key.name, i));
            settings.RemoveKey(section, Key(kPlainKey, i));
            continue;
        }
        const RecentDirectory& entry = list[size_t(i)];
        for (const TextKey& key : kTextKeys)
            settings.WriteString(section, Key(key.name, i), entry.*key.field);
        settings.WriteInt(section, Key(kPlainKey, i), entry.plain ? 1 : 0);
    }
}

} // namespace dialmap
