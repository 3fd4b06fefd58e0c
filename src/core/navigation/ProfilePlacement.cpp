/*
 * Lets the placement code, which works with std::string, use a ProfileFile, which takes QString.
 * Each call converts its texts as UTF-8 and passes straight on to the profile, with nothing cached
 * in between. Only a reference is held, so the profile must outlive this object.
 */
#include "core/navigation/ProfilePlacement.h"

#include "core/platform/ProfileFile.h"

namespace dialmap {

std::string ProfilePlacement::ReadString(const std::string& section, const std::string& key,
                                         const std::string& fallback) {
    // The fallback makes the same round trip through QString, so it must be UTF-8 too.
    return m_profile
        .ReadString(QString::fromStdString(section), QString::fromStdString(key),
                    QString::fromStdString(fallback))
        .toStdString();
}

int ProfilePlacement::ReadInt(const std::string& section, const std::string& key, int fallback) {
    return m_profile.ReadInt(QString::fromStdString(section), QString::fromStdString(key),
                             fallback);
}

void ProfilePlacement::WriteString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    m_profile.WriteString(QString::fromStdString(section), QString::fromStdString(key),
                          QString::fromStdString(value));
}

void ProfilePlacement::WriteInt(const std::string& section, const std::string& key, int value) {
    m_profile.WriteInt(QString::fromStdString(section), QString::fromStdString(key), value);
}

} // namespace dialmap
