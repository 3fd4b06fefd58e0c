#include "directory/RecentDirectories.h"

#include "core/platform/ProfileFile.h"

namespace dialmap {

namespace {

QString Key(const char* name, int index) {
    return QLatin1String(name) + QString::number(index + 1);
}

} // namespace

std::vector<RecentDirectory> ReadRecentDirectories(const ProfileFile& settings) {
    const QString section = QLatin1String(kRecentDirectorySection);
    std::vector<RecentDirectory> list;
    for (int i = 0; i < kRecentDirectoryCount; ++i) {
        RecentDirectory directory;
        directory.address = settings.ReadString(section, Key("Address", i)).trimmed();
        if (directory.address.isEmpty())
            continue;
        directory.filter = settings.ReadString(section, Key("Filter", i));
        directory.nameAttributes = settings.ReadString(section, Key("NameAttributes", i));
        directory.faxAttribute = settings.ReadString(section, Key("FaxAttribute", i));
        directory.readingAttributes = settings.ReadString(section, Key("ReadingAttributes", i));
        directory.bindDn = settings.ReadString(section, Key("BindDN", i));
        directory.caFile = settings.ReadString(section, Key("CAFile", i));
        directory.plain = settings.ReadInt(section, Key("Plain", i), 0) != 0;
        list.push_back(directory);
    }
    return list;
}

void SaveRecentDirectory(ProfileFile& settings, const RecentDirectory& directory) {
    if (directory.address.trimmed().isEmpty())
        return;
    std::vector<RecentDirectory> list{directory};
    for (const RecentDirectory& stored : ReadRecentDirectories(settings))
        if (stored.address.compare(directory.address, Qt::CaseInsensitive) != 0 &&
            list.size() < size_t(kRecentDirectoryCount))
            list.push_back(stored);
    const QString section = QLatin1String(kRecentDirectorySection);
    for (int i = 0; i < kRecentDirectoryCount; ++i) {
        if (size_t(i) >= list.size()) {
            for (const char* name : {"Address", "Filter", "NameAttributes", "FaxAttribute",
                                     "BindDN", "CAFile", "Plain"})
                settings.RemoveKey(section, Key(name, i));
            continue;
        }
        const RecentDirectory& entry = list[size_t(i)];
        settings.WriteString(section, Key("Address", i), entry.address);
        settings.WriteString(section, Key("Filter", i), entry.filter);
        settings.WriteString(section, Key("NameAttributes", i), entry.nameAttributes);
        settings.WriteString(section, Key("FaxAttribute", i), entry.faxAttribute);
        settings.WriteString(section, Key("ReadingAttributes", i), entry.readingAttributes);
        settings.WriteString(section, Key("BindDN", i), entry.bindDn);
        settings.WriteString(section, Key("CAFile", i), entry.caFile);
        settings.WriteInt(section, Key("Plain", i), entry.plain ? 1 : 0);
    }
}

} // namespace dialmap
