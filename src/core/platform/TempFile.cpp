/*
 * Creates private files in the temp folder and ties their deletion to the life of a TempFile
 * object.
 */
#include "core/platform/TempFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace dialmap {

QString CreatePrivateTempFile(const QString& prefix) {
    // The prefix names the file, never the folder it goes into.
    QString safePrefix = prefix;
    safePrefix.replace('/', '_');
    QTemporaryFile file(QDir::tempPath() + '/' + safePrefix + "XXXXXX");
    // Otherwise the file would vanish when this local object is destroyed on return.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.fileName();
}

TempFile::TempFile(const QString& prefix) : m_path(CreatePrivateTempFile(prefix)) {}

TempFile::~TempFile() {
    Remove();
}

void TempFile::Remove() {
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    // An empty path makes a second Remove, or the destructor after it, do nothing.
    m_path.clear();
}

} // namespace dialmap
