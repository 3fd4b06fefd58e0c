#pragma once

#include <QString>

namespace dialmap {

// A named, per-user lock that keeps a second copy of the program from running.
// It is an advisory lock (flock) on a lock file in the user's runtime folder (or, without
// one, a per-user file in the temp folder). The kernel drops the lock when the process ends,
// however it ends, so a crash never blocks the next start; the file itself may stay.
class InstanceLock {
public:
    explicit InstanceLock(QString name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object now holds the lock (or already held it); false when another
    // holder has it. When no lock file can be made at all, the lock counts as taken by us,
    // so a strange temp folder never keeps the program from starting.
    bool TryAcquire();
    void Release();
    bool IsHeld() const { return m_fd >= 0 || m_heldWithoutFile; }

    // Where the lock file of NAME lives.
    static QString LockFilePath(const QString& name);

private:
    QString m_name;
    int m_fd = -1;
    bool m_heldWithoutFile = false;
};

// The name of the program's instance lock.
inline constexpr const char* kInstanceLockName = "Telvaneor";

} // namespace dialmap
