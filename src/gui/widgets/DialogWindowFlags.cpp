#include "gui/widgets/DialogWindowFlags.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace {

// The window a closed DIALOG belongs to: the nearest visible window up its parents, else the
// visible main window.
QWidget* OwnerWindow(const QWidget* dialog) {
    for (QWidget* parent = dialog->parentWidget(); parent; parent = parent->parentWidget())
        if (parent->window()->isVisible())
            return parent->window();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

// Once the dialog is gone and no window is active (nothing, no window manager, gave the
// keyboard to another window), its owner takes the keyboard back.
void GiveFocusBack(QDialog* dialog) {
    QPointer<QWidget> owner = OwnerWindow(dialog);
    if (!owner)
        return;
    QTimer::singleShot(0, owner, [owner] {
        const QWidget* active = QApplication::activeWindow();
        if (owner && owner->isVisible() && (!active || !active->isVisible()))
            owner->activateWindow();
    });
}

} // namespace

void RemoveMaximizeButton(QWidget* dialog) {
    if (!dialog || !dialog->isWindow() || qobject_cast<QFileDialog*>(dialog))
        return;
    Qt::WindowFlags flags = dialog->windowFlags();
    if (!(flags & Qt::WindowMaximizeButtonHint) && (flags & Qt::CustomizeWindowHint))
        return;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Before the native window exists the flags only need to be recorded; setWindowFlags would
    // re-parent the dialog in the middle of its show.
    if (dialog->testAttribute(Qt::WA_WState_Created))
        dialog->setWindowFlags(flags);
    else
        dialog->overrideWindowFlags(flags);
}

bool DialogWindowFlags::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish)
        if (auto* dialog = qobject_cast<QDialog*>(watched))
            RemoveMaximizeButton(dialog);
    if (event->type() == QEvent::Hide)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            GiveFocusBack(dialog);
    return QObject::eventFilter(watched, event);
}
