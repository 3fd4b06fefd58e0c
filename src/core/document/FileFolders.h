#pragma once

#include "core/document/FileChooser.h"
#include "core/platform/ProfileFile.h"

#include <QString>

namespace dialmap {

// The folder of the last file chosen in a dialog of each kind (data files, import, export,
// PDF), kept in the profile file under "Folders", so that the next dialog of that kind starts
// there, also after a restart.
class FileFolders {
public:
    explicit FileFolders(ProfileFile& profile) : m_profile(profile) {}

    // The remembered folder of KIND while it exists, else FALLBACK.
    QString Folder(FileKind kind, const QString& fallback) const;
    // Remembers the folder of CHOSEN, a file chosen in a dialog of KIND.
    void Remember(FileKind kind, const QString& chosen);

    static constexpr const char* kSection = "Folders";
    // The key of KIND; empty for FileKind::Unspecified, which is not remembered.
    static QString KeyName(FileKind kind);
    // Where a dialog starts when nothing better is known: the documents folder, or home.
    static QString DefaultFolder();

private:
    ProfileFile& m_profile;
};

} // namespace dialmap
