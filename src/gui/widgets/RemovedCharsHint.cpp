/*
 * Shows a tooltip at a line edit whose filter removed characters, keeping the on/off switch and
 * the count as dynamic properties of the edit itself.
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
    // A property that was never set reads as false, so the hint is off by default.
    return edit->property(kEnabledProperty).toBool();
}

QString RemovedCharsHintText() {
    return QCoreApplication::translate("RemovedCharsHint",
                                       "Characters that the device cannot store were removed.");
}

void NoteRemovedChars(QLineEdit* edit) {
    if (!RemovedCharsHintEnabled(edit))
        return;
    // Counted before the visibility test, so the count of a hidden edit rises too.
    edit->setProperty(kCountProperty, edit->property(kCountProperty).toInt() + 1);
    if (!edit->isVisible())
        return;
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), RemovedCharsHintText(), edit,
                       {}, kShownMs);
}
