/*
 * Gives a test a tiny tmpfs that it can run out of space on. Mount makes a folder and mounts over
 * it, the file helpers work below that folder, and the destructor detaches the mount before
 * removing the folder. Fill puts the remaining space into one filler file, LeaveFree shortens that
 * same file, and Entries hides it.
 */
#include "FullFilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const char kFiller[] = ".filler";
}

// A failed mount also leaves a folder to remove, so the path is tested apart from the flag. The
// detach is lazy, so a file still open below it does not block it.
FullFilesystem::~FullFilesystem() {
    if (mounted_)
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
    if (!mountPoint_.isEmpty())
        QDir().rmdir(mountPoint_);
}

bool FullFilesystem::Mount(qint64 bytes) {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/dialmap-full-XXXXXX"));
    if (!folder.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return false;
    }
    // The folder must outlive this local object; from here on the destructor removes it.
    folder.setAutoRemove(false);
    mountPoint_ = folder.path();
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(mountPoint_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        why_ = QStringLiteral("cannot mount a tmpfs here: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    mounted_ = true;
    return true;
}

bool FullFilesystem::Put(const QString& name, const QByteArray& bytes) const {
    QFile file(filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray FullFilesystem::Contents(const QString& name) const {
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool FullFilesystem::Fill() const {
    const int fd = ::open(QFile::encodeName(filePath(kFiller)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    // Whole blocks go fast but may leave a remainder smaller than 4096 bytes, which the
    // single-byte round then uses up.
    static const char block[4096] = {};
    // Bounded by the size of the filesystem: every round writes at least one byte or stops.
    for (size_t chunk : {sizeof block, size_t(1)}) {
        for (;;) {
            const ssize_t written = ::write(fd, block, chunk);
            if (written <= 0)
                break;
        }
    }
    // Taken from the last failed write and read before close, which may change errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// With a filler of 8192 bytes, LeaveFree(4096) cuts it to 4096. Without a filler the size is 0, so
// a positive request returns false.
bool FullFilesystem::LeaveFree(qint64 bytes) const {
    const QString filler = filePath(kFiller);
    const qint64 size = QFileInfo(filler).size();
    return size >= bytes && ::truncate(QFile::encodeName(filler).constData(), size - bytes) == 0;
}

QStringList FullFilesystem::Entries() const {
    QStringList names =
        QDir(mountPoint_)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.removeAll(QString::fromLatin1(kFiller));
    return names;
}
