#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <optional>

// The one way the programs write and read their files.
//
// A write goes to a new file beside the target; it is written whole, flushed and synced, every
// step checked, and only then renamed over the target. Any failure (a full disk, a quota, a
// file-size limit, an I/O error) removes the new file and leaves the previous one untouched.
namespace dialmap {

struct FileWriteResult {
    bool ok = false;
    int error = 0;   // errno of the step that failed (0 on success)
    QString message; // "cannot write PATH: reason"; empty on success

    bool diskFull() const;
    explicit operator bool() const { return ok; }
};

struct FileWriteOptions {
    // Mode of the written file. Without it a file that is replaced keeps its mode and a new
    // file gets the usual one (0666 less the umask).
    std::optional<QFileDevice::Permissions> permissions;
    // Where no new file can be made beside the target (a folder the user may not write in,
    // with a file that is writable), the target is rewritten in place instead. Not atomic;
    // only for files that are cheap to lose, such as the settings.
    bool directWriteFallback = false;
};

// Owner read and write only: every file that may hold keys or passwords.
constexpr QFileDevice::Permissions kPrivateFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Replaces the file at PATH by BYTES as described above. A PATH that exists and is not a
// regular file (a folder, a device node, a FIFO, a socket) is refused: it is never replaced by
// a regular file. A symbolic link is followed; the file it names is replaced.
FileWriteResult WriteFileChecked(const QString& path, QByteArrayView bytes,
                                 const FileWriteOptions& options = {});

enum class FileReadStatus {
    Ok,
    NotFound,
    NotRegular, // a folder, a device node, a FIFO or a socket
    TooLarge,   // more than the caller's limit
    CannotRead, // permissions or an I/O error
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::CannotRead;
    QByteArray bytes; // the whole file when status is Ok
    int error = 0;
};

// Reads the whole regular file at PATH when it holds at most maxBytes. The size is checked
// before anything is read, and a file that grows while it is read stops at maxBytes + 1, so no
// file can make the caller hold more than that. FIFOs are never opened for reading (that could
// wait for a writer forever).
FileReadResult ReadFileCapped(const QString& path, qint64 maxBytes);

// Whether users other than the owner may read or write PATH (its group or others bits). A file
// that holds a secret, such as a password file, is refused when they may, as private keys are.
bool OpenToOtherUsers(const QString& path);

} // namespace dialmap
