#pragma once

#include "core/navigation/Placement.h"

namespace dialmap {

class ProfileFile;

// The window placement kept in a profile file (the program's settings file by default).
class ProfilePlacement : public PlacementProfile {
public:
    explicit ProfilePlacement(ProfileFile& profile) : m_profile(profile) {}

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) override;
    int ReadInt(const std::string& section, const std::string& key, int fallback) override;
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;

private:
    ProfileFile& m_profile;
};

} // namespace dialmap
