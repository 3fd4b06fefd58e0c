/*
 * Keeps a bounded list of distinct file paths in memory; the profile file is touched only by Load
 * and Save.
 */
#include "core/document/RecentFileList.h"

#include <QDir>

namespace dialmap {

// A size below 1 is raised to 1, so a path just added always has a place.
RecentFileList::RecentFileList(ProfileFile& profile, int size)
    : m_profile(profile), m_size(std::max(size, 1)) {}

void RecentFileList::Load() {
    m_entries.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = m_profile.ReadString(kSection, KeyName(i)).trimmed();
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries.append(path);
    }
}

bool RecentFileList::Save() {
    bool ok = true;
    for (int i = 0; i < m_size; ++i) {
        // The call stands before "&& ok" so that one failed key does not stop the remaining ones
        // from being written.
        if (i < m_entries.size())
            ok = m_profile.WriteString(kSection, KeyName(i), m_entries[i]) && ok;
        else
            ok = m_profile.RemoveKey(kSection, KeyName(i)) && ok;
    }
    return ok;
}

void RecentFileList::Add(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (clean.isEmpty() || clean == ".")
        return;
    m_entries.removeAll(clean);
    m_entries.prepend(clean);
    while (m_entries.size() > m_size)
        m_entries.removeLast();
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

} // namespace dialmap
