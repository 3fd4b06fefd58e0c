// Measured start of the editor (bench/scripts/startup.sh runs it under /usr/bin/time -v): the
// editor's own start-up steps, as `dialmap` runs them, until the main window is shown and the
// event loop is idle; then it prints the times of the steps (milliseconds since the process
// started) to stderr and ends.
//   dialmap_startup_run [FILE.kvb]        start the editor (with that data file) and end when idle
//   dialmap_startup_run --write-largest FILE   write the largest populated image to FILE
#include "gui/app/CRmtDiagApp.h"
#include "gui/frame/CMainFrame.h"
#include "support/DialBookFixtures.h"
#include "support/ImageFileFixtures.h"

#include "core/format/ImageFile.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// Milliseconds since this process started (its start time from /proc, in clock ticks since boot).
double SinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Fields after the command name: state is field 3, starttime field 22.
    const char* p = stat.c_str() + close + 2;
    for (int field = 3; field < 22 && *p; ++field)
        p = std::strchr(p, ' ') ? std::strchr(p, ' ') + 1 : "";
    const double startTicks = std::strtod(p, nullptr);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = double(boot.tv_sec) * 1000.0 + double(boot.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

void Step(const char* name) {
    std::fprintf(stderr, "startup %-22s %8.1f ms\n", name, SinceProcessStart());
}

int WriteLargest(const char* path) {
    dialmap::testing::ProfileImage largest(0);
    dialmap::testing::FillLargestBook(largest.image);
    dialmap::testing::MarkAllToSend(largest.image);
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    dialmap::WriteImage(file, largest.image, false);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-largest") == 0)
        return WriteLargest(argv[2]);
    Step("main");
    CRmtDiagApp app(argc, argv);
    Step("application");
    if (!app.Start())
        return 1;
    Step("started");
    // Idle: the main window is exposed (its first frame is on the screen) and the event loop is
    // about to wait for new events.
    QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
        [&app] {
            CMainFrame* frame = app.MainWindow();
            if (!frame || !frame->windowHandle() || !frame->windowHandle()->isExposed())
                return;
            static bool done = false;
            if (std::exchange(done, true))
                return;
            Step("shown and idle");
            std::fprintf(stderr, "startup window title: %s\n", qPrintable(frame->windowTitle()));
            app.quit();
        });
    return app.exec();
}
