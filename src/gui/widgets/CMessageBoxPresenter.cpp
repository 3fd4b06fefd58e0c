/*
 * Turns a catalogue message request into a modal QMessageBox and the pressed button back into a
 * catalogue answer. Present picks one ButtonSet from the request, uses it to build the box and
 * hands the same set to ToAnswer, so that a box closed without a known button still gets a valid
 * answer.
 */
#include "gui/widgets/CMessageBoxPresenter.h"

#include "core/platform/CodePage.h"
#include "core/strings/PhraseBreaks.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

namespace {

using dialmap::MessageButtons;
using dialmap::MessageIcon;

constexpr const char* kCaption = "Dialmap";

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    // Shares the Warning result below with values outside the enumeration.
    case MessageIcon::Exclamation:
        break;
    }
    return QMessageBox::Warning;
}

// Both single buttons have to be among the buttons shown, since they are set on the box as its
// default and escape button.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;  // default button
    QMessageBox::StandardButton escape; // Escape and the close box answer this one
};

ButtonSet ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                QMessageBox::Cancel};
    case MessageButtons::Ok:
        break;
    }
    // With OK alone, closing the box also counts as OK.
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

dialmap::MessageAnswer ToAnswer(int pressed, const ButtonSet& set) {
    switch (pressed) {
    case QMessageBox::Ok:
        return dialmap::MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return dialmap::MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return dialmap::MessageAnswer::Yes;
    case QMessageBox::No:
        return dialmap::MessageAnswer::No;
    default:
        // Recurses once at most: the escape button of each set above is Ok, Cancel or No, and all
        // of these have a case.
        return ToAnswer(set.escape, set);
    }
}

} // namespace

// The active window may itself be a dialog, which places the box above it. With null the box has
// no parent.
QWidget* CMessageBoxPresenter::ParentWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

dialmap::MessageAnswer CMessageBoxPresenter::Present(const dialmap::MessageRequest& request) {
    const ButtonSet set = ToQtButtons(request.buttons);
    // Japanese lines wrap between phrases, not inside a word.
    QMessageBox box(ToQtIcon(request.icon), QString::fromLatin1(kCaption),
                    dialmap::KeepPhrasesTogether(dialmap::ToUnicode(request.text)), set.buttons,
                    ParentWindow());
    box.setObjectName(QStringLiteral("messageBox%1").arg(request.code));
    box.setDefaultButton(set.first);
    box.setEscapeButton(set.escape);
    return ToAnswer(box.exec(), set);
}
