#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace dialmap::testing {

// Runs STEP on the visible modal dialog of class DIALOG named NAME once it shows; the timer is
// queued before the action that opens the dialog and gives up after ATTEMPTS tries of 10 ms.
template <class Dialog>
void OnModal(const QString& name, std::function<void(Dialog*)> step, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        const QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(const_cast<QWidget*>(modal));
        if (dialog && dialog->objectName() == name) {
            step(dialog);
            return;
        }
        if (attempts > 0)
            OnModal<Dialog>(name, step, attempts - 1);
    });
}

} // namespace dialmap::testing
