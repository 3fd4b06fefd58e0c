#include "gui/widgets/BringToFront.h"

#include <QMainWindow>
#include <gtest/gtest.h>

namespace {

// A file handed over by a second copy brings the window forward in the state the user left it.
TEST(BringToFrontTest, KeepsTheWindowState) {
    const struct {
        Qt::WindowStates before;
        Qt::WindowStates after;
    } cases[] = {
        {Qt::WindowMaximized, Qt::WindowMaximized},
        {Qt::WindowMaximized | Qt::WindowMinimized, Qt::WindowMaximized},
        {Qt::WindowMinimized, Qt::WindowNoState},
        {Qt::WindowNoState, Qt::WindowNoState},
        {Qt::WindowFullScreen, Qt::WindowFullScreen},
    };
    for (const auto& c : cases) {
        QMainWindow window;
        window.setWindowState(c.before);
        window.show();
        BringToFront(&window);
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, c.after) << int(c.before);
        EXPECT_TRUE(window.isVisible());
    }
}

} // namespace
