/*
 * Replaces files so that a reader finds either the old content or the whole new one, and reads
 * files up to a size limit. WriteFileChecked settles the target and its mode, then prepares the
 * content under no name or a scratch name in the same folder, and gives it the target's name only
 * after WriteSyncClose has succeeded. Rewriting in place is a last resort that the caller must ask
 * for. Errors travel as errno values, which have to be saved before the next system call can
 * change them.
 */
#include "core/platform/CheckedFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dialmap {

namespace {

QString Reason(int error) {
    // strerror answers in the encoding of the locale, hence the local 8-bit conversion.
    return QString::fromLocal8Bit(std::strerror(error));
}

FileWriteResult Failed(const QString& path, int error, const QString& reason = {}) {
    FileWriteResult result;
    result.error = error;
    result.message =
        QStringLiteral("cannot write %1: %2").arg(path, reason.isEmpty() ? Reason(error) : reason);
    return result;
}

mode_t CurrentUmask() {
    // The mask can only be read by setting another one, so it is put back at once. It belongs to
    // the whole process, not to this thread.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Qt's permission flags have other values than the mode bits, so they are mapped one by one:
// ReadOwner with WriteOwner gives 0600. Only the Owner, Group and Other flags count; the User
// flags add nothing.
mode_t ModeOf(QFileDevice::Permissions permissions) {
    mode_t mode = 0;
    if (permissions & QFileDevice::ReadOwner)
        mode |= S_IRUSR;
    if (permissions & QFileDevice::WriteOwner)
        mode |= S_IWUSR;
    if (permissions & QFileDevice::ExeOwner)
        mode |= S_IXUSR;
    if (permissions & QFileDevice::ReadGroup)
        mode |= S_IRGRP;
    if (permissions & QFileDevice::WriteGroup)
        mode |= S_IWGRP;
    if (permissions & QFileDevice::ExeGroup)
        mode |= S_IXGRP;
    if (permissions & QFileDevice::ReadOther)
        mode |= S_IROTH;
    if (permissions & QFileDevice::WriteOther)
        mode |= S_IWOTH;
    if (permissions & QFileDevice::ExeOther)
        mode |= S_IXOTH;
    return mode;
}

// Writes every byte, going on after short writes and interruptions; answers 0 or an errno.
int WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress and no error would make the loop run forever, so it is reported as an I/O
        // error.
        if (written == 0)
            return EIO;
        // After 4 of 10 bytes the next round starts 4 bytes further on with 6 left.
        data += written;
        size -= written;
    }
    return 0;
}

// Writes, syncs and closes FD; answers 0 or the errno of the first step that failed.
int WriteSyncClose(int fd, QByteArrayView bytes) {
    int error = WriteAll(fd, bytes.data(), bytes.size());
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // The descriptor is closed on every path, so the caller must not use it again. A close can be
    // the first step to report a failed write, but it must not hide an earlier error.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void SyncFolder(const QByteArray& folder) {
    // Called only once the new content has its final name, so a failure here is not reported.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename itself reaches the disk; where folders cannot be synced, no matter
    ::close(fd);
}

FileWriteResult WriteInPlace(const QString& path, const QByteArray& target, QByteArrayView bytes) {
    // O_TRUNC drops the old content before the first new byte is written, so a failure after this
    // point cannot bring it back. Without O_CREAT the file must already exist.
    const int fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return Failed(path, errno);
    if (const int error = WriteSyncClose(fd, bytes); error != 0)
        return Failed(path, error);
    return {true, 0, {}};
}

} // namespace

bool FileWriteResult::diskFull() const {
    return error == ENOSPC || error == EDQUOT;
}

FileWriteResult WriteFileChecked(const QString& path, QByteArrayView bytes,
                                 const FileWriteOptions& options) {
    if (path.isEmpty())
        return Failed(path, ENOENT);
    // A link is followed so that the file it names is replaced, not the link.
    QString targetPath = path;
    const QFileInfo info(path);
    // canonicalFilePath is empty for a link that leads nowhere, so only a link to something
    // existing is resolved.
    if (info.isSymLink() && info.exists())
        targetPath = info.canonicalFilePath();
    const QByteArray target = QFile::encodeName(targetPath);

    // The mode of a new file: a umask of 022 gives 0644.
    mode_t mode = 0666 & ~CurrentUmask();
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return Failed(path, EINVAL, QStringLiteral("not a regular file"));
        // 07777 also keeps the set-id and sticky bits.
        mode = existing.st_mode & 07777;
    }
    if (options.permissions)
        mode = ModeOf(*options.permissions);

    const QFileInfo targetInfo(targetPath);
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
    // The scratch file sits in the target's own folder because rename cannot cross file systems.
    // For /a/b.ini the pattern is /a/.b.ini.XXXXXX, and mkostemp fills in the last six characters.
    QByteArray scratch = QFile::encodeName(targetInfo.absolutePath() + QStringLiteral("/.") +
                                           targetInfo.fileName() + QStringLiteral(".XXXXXX"));
#ifdef O_TMPFILE
    // Written as a file without a name, which a kill at any moment leaves nowhere; it gets the
    // target's name (or, over an existing file, a scratch name renamed at once) only when it is
    // complete. Where the system has no unnamed files the named scratch file below serves.
    if (const int unnamed = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        unnamed >= 0) {
        // The mode given to open is cut by the umask; fchmod sets it exactly, before any content
        // is written.
        int error = ::fchmod(unnamed, mode) != 0 ? errno : 0;
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
        if (error == 0) {
            // WriteSyncClose closes what it is given, and an unnamed file vanishes with its last
            // descriptor. The duplicate is spent on writing while the first one keeps the file
            // alive for linkat.
            const int written = ::dup(unnamed);
            error = written < 0 ? errno : WriteSyncClose(written, bytes);
        }
        bool named = false;
        // linkat does not overwrite, so this succeeds only for a new target. The flag makes it
        // follow the /proc entry to the open file itself.
        if (error == 0 && ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(),
                                   AT_SYMLINK_FOLLOW) == 0) {
            named = true;
        } else if (error == 0 && errno == EEXIST) {
            // An existing target needs a named file that can be renamed over it. A scratch name
            // already taken only moves on to the next number; any other error ends the loop.
            for (int attempt = 0; attempt < 8 && !named && error == 0; ++attempt) {
                scratch = target + ".new" + QByteArray::number(qint64(::getpid())) + "." +
                          QByteArray::number(attempt);
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, scratch.constData(),
                             AT_SYMLINK_FOLLOW) == 0)
                    named = true;
                else if (errno != EEXIST)
                    error = errno;
            }
            if (named && ::rename(scratch.constData(), target.constData()) != 0) {
                error = errno;
                ::unlink(scratch.constData());
            }
        } else if (error == 0) {
            error = errno;
        }
        ::close(unnamed);
        if (error == 0 && named) {
            SyncFolder(folder);
            return {true, 0, {}};
        }
        // Without /proc (or links there) the named scratch file below is the way.
        if (error != ENOENT && error != EXDEV && error != EPERM && error != EOPNOTSUPP &&
            error != EINVAL)
            return Failed(path, error);
    }
#endif
    const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // Only a refusal to create a file in the folder leads to the direct write, and only when
        // the target itself is writable. A full disk, for example, still fails with the old
        // content intact.
        if (options.directWriteFallback && (error == EACCES || error == EPERM) &&
            ::access(target.constData(), W_OK) == 0)
            return WriteInPlace(path, target, bytes);
        return Failed(path, error);
    }
    int error = 0;
    if (::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0)
        error = WriteSyncClose(fd, bytes);
    else
        ::close(fd);
    // The rename comes after the sync and close, so the target's name never leads to half-written
    // content.
    if (error == 0 && ::rename(scratch.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(scratch.constData());
        return Failed(path, error);
    }
    SyncFolder(folder);
    return {true, 0, {}};
}

FileReadResult ReadFileCapped(const QString& path, qint64 maxBytes) {
    FileReadResult result;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        result.error = path.isEmpty() ? ENOENT : errno;
        // ENOTDIR means that a part of the path is not a folder, so the file cannot exist either.
        result.status = result.error == ENOENT || result.error == ENOTDIR
                            ? FileReadStatus::NotFound
                            : FileReadStatus::CannotRead;
        return result;
    }
    // Checked before opening: opening a FIFO or a device can wait or have effects of its own.
    if (!S_ISREG(st.st_mode)) {
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    // O_NONBLOCK keeps the open from waiting should the name have become a FIFO since the check
    // above.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    // Checked again on what was opened: the name may have changed meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    // The spare byte lets the end of the file show without growing the buffer: 100 bytes are read
    // into 101, and the next read answers 0.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes)
                break;
            // With a limit of 10000 and a full buffer of 101 bytes the size goes to 4298, then to
            // 10001. Filling that last byte proves that the file is over the limit.
            bytes.resize(std::min<qsizetype>(qsizetype(maxBytes) + 1, have * 2 + 4096));
        }
        const ssize_t count = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            result.error = errno;
            ::close(fd);
            return result;
        }
        if (count == 0)
            break;
        have += count;
    }
    ::close(fd);
    if (have > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    bytes.truncate(have);
    result.bytes = std::move(bytes);
    result.status = FileReadStatus::Ok;
    return result;
}

bool OpenToOtherUsers(const QString& path) {
    struct stat info {};
    // stat follows links, so the mode judged is that of the file named. False is also the answer
    // when the path cannot be examined.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return (info.st_mode & (S_IRWXG | S_IRWXO)) != 0;
}

} // namespace dialmap
