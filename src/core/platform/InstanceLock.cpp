#include "core/platform/InstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dialmap {

InstanceLock::InstanceLock(QString name) : m_name(std::move(name)) {}

InstanceLock::~InstanceLock() {
    Release();
}

QString InstanceLock::LockFilePath(const QString& name) {
    // The runtime folder is private to the user (mode 0700); the temp folder is shared, so
    // the user id goes into the file name there.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime + '/' + name + ".lock";
    return QDir::tempPath() + '/' + name + '-' + QString::number(getuid()) + ".lock";
}

bool InstanceLock::TryAcquire() {
    if (IsHeld())
        return true;
    const QByteArray path = QFile::encodeName(LockFilePath(m_name));
    // No following of links: in a shared temp folder another user could plant one.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || info.st_uid != getuid() || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        m_heldWithoutFile = true;
        return true;
    }
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        if (heldElsewhere)
            return false;
        m_heldWithoutFile = true; // a file system without locks
        return true;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::Release() {
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
    m_heldWithoutFile = false;
}

} // namespace dialmap
