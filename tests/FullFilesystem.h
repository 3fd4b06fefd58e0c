#pragma once

#include <QByteArray>
#include <QString>

// A small private tmpfs for tests of what the programs do when the disk is full. Mounting needs
// the right to mount (root, or a user namespace); tests skip when it is not granted.
class FullFilesystem {
public:
    FullFilesystem() = default;
    ~FullFilesystem();
    FullFilesystem(const FullFilesystem&) = delete;
    FullFilesystem& operator=(const FullFilesystem&) = delete;

    // Mounts a tmpfs of `bytes` on a new folder; false (with why()) when that is not permitted.
    bool Mount(qint64 bytes = 512 * 1024);
    const QString& why() const { return why_; }
    QString path() const { return mountPoint_; }
    QString filePath(const QString& name) const { return mountPoint_ + '/' + name; }

    // Writes a file the usual way (before the disk is full).
    bool Put(const QString& name, const QByteArray& bytes) const;
    QByteArray Contents(const QString& name) const;
    // Uses up every byte that is left, so that the next byte written anywhere fails.
    bool Fill() const;
    // Leaves about `bytes` free (after Fill: frees that much again).
    bool LeaveFree(qint64 bytes) const;
    // Names in the folder, hidden ones too (to see that no scratch file stays behind).
    QStringList Entries() const;

private:
    QString mountPoint_;
    QString why_;
    bool mounted_ = false;
};
