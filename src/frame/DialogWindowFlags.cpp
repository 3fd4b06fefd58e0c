#include "frame/DialogWindowFlags.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>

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
    return QObject::eventFilter(watched, event);
}
