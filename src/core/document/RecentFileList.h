#pragma once

#include "core/platform/ProfileFile.h"

#include <QStringList>

namespace dialmap {

// The list of recently used data files, newest first, kept in the profile file under
// "Recent File List" with the keys File1, File2, ...
class RecentFileList {
public:
    static constexpr int kDefaultSize = 4;

    explicit RecentFileList(ProfileFile& profile, int size = kDefaultSize);

    // Reads the entries from the profile file; empty keys are skipped.
    void Load();
    // Writes the entries as File1.. and removes the keys of unused places.
    bool Save();

    // Puts PATH first (moving it up when it is already listed) and drops the oldest entry
    // beyond the size.
    void Add(const QString& path);
    void Remove(int index);

    const QStringList& Entries() const { return m_entries; }
    int Size() const { return m_size; }

    static constexpr const char* kSection = "Recent File List";
    static QString KeyName(int index) { return QStringLiteral("File%1").arg(index + 1); }

private:
    ProfileFile& m_profile;
    int m_size;
    QStringList m_entries;
};

} // namespace dialmap
