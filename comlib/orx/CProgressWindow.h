#pragma once

#include "protocol/LinkClient.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The library's progress window: what is happening, a progress bar and Cancel. Non-modal;
// the caller disables its main window for the duration of the exchange.
class CProgressWindow : public QDialog {
    Q_OBJECT
public:
    enum class Activity { Searching, Identifying, Receiving, Sending };

    CProgressWindow(QWidget* parent, int language);

    void BeginActivity(Activity activity);
    void ShowProgress(dialmap::link::Stage stage, qint64 done, qint64 total);
    void EndActivity();
    // Shows the window once MS have passed, unless it is dismissed before: an exchange that
    // is over sooner does not flash a window.
    void ShowSoon(int ms);
    // Hides and deletes the window (closing it by the user only cancels).
    void Dismiss();

signals:
    void cancelRequested();

protected:
    void reject() override; // Escape and the close box cancel like the button

private:
    QString Text(dialmap::link::Stage stage) const;

    bool japanese_;
    Activity activity_ = Activity::Identifying;
    QLabel* status_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QTimer* showTimer_;
};
