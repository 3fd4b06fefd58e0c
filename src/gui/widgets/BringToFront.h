#pragma once

#include <QWidget>

// Brings WINDOW in front of the others for the user, as a file handed over by a second copy of
// the program does: a minimised window comes back in the state it had (maximised, full screen or
// normal), and one on screen keeps its state.
inline void BringToFront(QWidget* window) {
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
