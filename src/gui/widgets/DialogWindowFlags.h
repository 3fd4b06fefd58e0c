#pragma once

#include <QObject>

class QWidget;

// Gives DIALOG a title bar with the close button only: a dialog is no window to maximise. Done
// before the dialog is first shown; a file dialog keeps the platform's buttons.
void RemoveMaximizeButton(QWidget* dialog);

// Installed on the application: does RemoveMaximizeButton for every dialog as it is polished,
// so that dialogs built anywhere in the program get the same title bar; and when a dialog
// closes and no window is left active, gives the keyboard back to the window it belongs to.
class DialogWindowFlags : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
