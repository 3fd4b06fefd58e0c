/*
 * Both reading and writing a remembered folder go through KeyName, so a kind without a key is
 * neither stored nor looked up. A stored value is checked again at each reading, and the caller's
 * fallback stands in when it no longer names a folder.
 */
#include "core/document/FileFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dialmap {

QString FileFolders::KeyName(FileKind kind) {
    switch (kind) {
    case FileKind::DataFile:
        return QStringLiteral("Data");
    case FileKind::Import:
        return QStringLiteral("Import");
    case FileKind::Export:
        return QStringLiteral("Export");
    case FileKind::Pdf:
        return QStringLiteral("PDF");
    case FileKind::Unspecified:
        break;
    }
    return {};
}

QString FileFolders::DefaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform can name a documents folder that does not exist on disk.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString FileFolders::Folder(FileKind kind, const QString& fallback) const {
    const QString key = KeyName(kind);
    if (key.isEmpty())
        return fallback;
    const QString folder = m_profile.ReadString(kSection, key).trimmed();
    // A folder that was removed or renamed since, or a value edited by hand into something
    // relative, falls back.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return fallback;
    return folder;
}

void FileFolders::Remember(FileKind kind, const QString& chosen) {
    const QString key = KeyName(kind);
    if (key.isEmpty() || chosen.isEmpty())
        return;
    // A relative path is resolved against the current directory, since Folder rejects relative
    // values; "/data/a.kvb" gives "/data".
    const QString folder = QFileInfo(chosen).absolutePath();
    // An unchanged folder causes no write to the profile.
    if (m_profile.ReadString(kSection, key) != folder)
        m_profile.WriteString(kSection, key, folder);
}

} // namespace dialmap
