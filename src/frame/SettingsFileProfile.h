#pragma once

#include "frame/Placement.h"

#include <QString>

// The program's settings file (INI format) for the window placement: keys of one section are
// read and written in place, every other line of the file is kept as it is. Section and key
// names compare without regard to case.
class SettingsFileProfile : public dialmap::PlacementProfile {
public:
    explicit SettingsFileProfile(QString path);

    // $XDG_CONFIG_HOME/Veltrin Dovo/TELVane/Telvane.ini (default ~/.config).
    static QString DefaultPath();

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) override;
    int ReadInt(const std::string& section, const std::string& key, int fallback) override;
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;

private:
    QString m_path;
};
