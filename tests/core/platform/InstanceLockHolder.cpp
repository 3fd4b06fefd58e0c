// Test helper: takes the instance lock named on the command line, says so, and waits to be
// killed. Exits 2 when the lock is taken already.
#include "core/platform/InstanceLock.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 1;
    dialmap::InstanceLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.TryAcquire())
        return 2;
    std::puts("locked");
    std::fflush(stdout);
    for (int i = 0; i < 600; ++i) // ends by itself after ten minutes at most
        sleep(1);
    return 0;
}
