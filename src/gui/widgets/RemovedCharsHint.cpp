/*
 * Keeps the opt-in switch and the hint counts of a line edit as dynamic properties on the widget
 * itself, so the state lives and dies with the field and needs no table here. Both notes go
 * through the same steps: leave if not enabled, count, leave if not visible, then show a tooltip.
 */
#include "gui/widgets/RemovedCharsHint.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolTip>

namespace {
constexpr const char* kEnabledProperty = "removedCharsHint";
constexpr const char* kCountProperty = "removedCharsHints";
constexpr int kShownMs = 5000;
} // namespace

void EnableRemovedCharsHint(QLineEdit* edit, bool on) {
    edit->setProperty(kEnabledProperty, on);
}

bool RemovedCharsHintEnabled(const QLineEdit* edit) {
    // A field that was never switched on has no such property; the invalid QVariant reads as
    // false, so hints are off by default.
    return edit->property(kEnabledProperty).toBool();
}

QString RemovedCharsHintText() {
    return QCoreApplication::translate("RemovedCharsHint",
                                       "Characters that the device cannot store were removed.");
}

void NoteCutText(QLineEdit* edit, int max, bool bytes) {
    if (!RemovedCharsHintEnabled(edit))
        return;
    // Counted before the visibility test, so a hidden field counts too; an unset property reads as
    // 0, making the first count 1.
    edit->setProperty("cutHints", edit->property("cutHints").toInt() + 1);
    if (!edit->isVisible())
        return;
    const QString text =
        bytes ? QCoreApplication::translate("RemovedCharsHint",
                                            "The device keeps %1 bytes: the rest was cut.")
                    .arg(max)
              : QCoreApplication::translate("RemovedCharsHint",
                                            "The device keeps %1 characters: the rest was cut.")
                    .arg(max);
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit, {}, kShownMs);
}

void NoteRemovedChars(QLineEdit* edit) {
    if (!RemovedCharsHintEnabled(edit))
        return;
    edit->setProperty(kCountProperty, edit->property(kCountProperty).toInt() + 1);
    if (!edit->isVisible())
        return;
    // The point (0, height) puts the tip at the field's lower left corner.
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), RemovedCharsHintText(), edit,
                       {}, kShownMs);
}
