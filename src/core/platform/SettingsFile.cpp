#include "core/platform/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dialmap {

namespace {

QString ConfigHome() {
    // Relative values are invalid by the XDG rules and are ignored.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome);
    return QDir::homePath() + "/.config";
}

} // namespace

QString SettingsFilePath() {
    return ConfigHome() + "/Veltrin Dovo/TELVane/Telvane.ini";
}

QString PrepareSettingsFile() {
    const QString path = SettingsFilePath();
    QFile file(path);
    // Something else in its place (a folder, a FIFO) is left alone and never opened: reading
    // a FIFO would wait for a writer.
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
        return path;
    if (file.open(QIODevice::ReadOnly))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Append mode creates the file without truncating one that appeared meanwhile.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.close();
    return path;
}

ProfileFile& AppProfile() {
    static ProfileFile profile(SettingsFilePath());
    return profile;
}

void SetAppProfilePath(const QString& path) {
    AppProfile() = ProfileFile(path);
}

} // namespace dialmap
