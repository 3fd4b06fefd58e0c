#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Driving modal dialogs from a widget test: queue the step before the action that opens the
// dialog; it runs as soon as the dialog is on screen.
//
//     WhenShown<QDialog>("passwordDialog", [](QDialog* dialog) { ... dialog->accept(); });
//     startButton->click();   // opens the dialog and returns when it is closed
namespace dialmap::testing {

// The visible top-level widget of type T named NAME; with an empty name, the active modal
// widget when it is a T. Null when there is none.
template <class T = QDialog> T* FindShown(const QString& name) {
    if (name.isEmpty())
        return qobject_cast<T*>(QApplication::activeModalWidget());
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget);
            found && found->objectName() == name && found->isVisible())
            return found;
    return nullptr;
}

// Runs STEP on that widget once it shows: looks at once and then every 10 ms, for about four
// seconds; a widget that never shows is a test failure.
template <class T = QDialog>
void WhenShown(const QString& name, std::function<void(T*)> step, int attempts = 400) {
    QTimer::singleShot(attempts == 400 ? 0 : 10, [=] {
        if (T* widget = FindShown<T>(name)) {
            step(widget);
            return;
        }
        if (attempts > 0)
            WhenShown<T>(name, step, attempts - 1);
        else
            ADD_FAILURE() << "never shown: " << name.toStdString();
    });
}

} // namespace dialmap::testing
