/*
 * Shows the state of one device exchange at a time as a line of text, a bar and a Cancel button.
 * The caller brackets each exchange with BeginActivity and EndActivity and feeds ShowProgress in
 * between; the window can serve further exchanges until Dismiss. Cancel only emits a signal, so
 * ending the work is up to the receiver. Whether the button is enabled also decides whether
 * closing the window counts as a cancel.
 */
#include "orx/CProgressWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using dialmap::link::Stage;

CProgressWindow::CProgressWindow(QWidget* parent, int language)
    : QDialog(parent), japanese_(language == 1041) {
    setObjectName(QStringLiteral("orxProgressWindow"));
    setWindowTitle(japanese_ ? QStringLiteral("通信中") : QStringLiteral("Communicating"));
    setModal(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("orxStatus"));
    status_->setMinimumWidth(320);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("orxProgress"));
    cancel_ =
        new QPushButton(japanese_ ? QStringLiteral("キャンセル") : QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("orxCancel"));
    cancel_->setEnabled(false);
    // Disabled at the first click, so one exchange emits the signal once; BeginActivity enables
    // the button again.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancel_->setEnabled(false);
        emit cancelRequested();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    showTimer_ = new QTimer(this);
    showTimer_->setSingleShot(true);
    connect(showTimer_, &QTimer::timeout, this, [this] {
        show();
        raise();
    });
    status_->setText(japanese_ ? QStringLiteral("準備完了") : QStringLiteral("Ready"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
}

void CProgressWindow::BeginActivity(Activity activity) {
    activity_ = activity;
    cancel_->setEnabled(true);
    ShowProgress(activity == Activity::Searching ? Stage::Waiting : Stage::Connecting, 0, 0);
}

void CProgressWindow::EndActivity() {
    cancel_->setEnabled(false);
    // The range may still be 0 to 0 from the busy state, in which a value of 100 could not show.
    bar_->setRange(0, 100);
    bar_->setValue(100);
}

void CProgressWindow::ShowProgress(Stage stage, qint64 done, qint64 total) {
    status_->setText(Text(stage));
    if (total > 0) {
        bar_->setRange(0, 100);
        // Multiplied in 64 bits before dividing: 512 of 2048 gives 51200 / 2048 = 25.
        bar_->setValue(int(done * 100 / total));
    } else {
        bar_->setRange(0, 0); // busy indicator while the amount is unknown
    }
}

void CProgressWindow::ShowSoon(int ms) {
    // A timer already running is not restarted, so repeated calls keep the first deadline.
    if (!isVisible() && !showTimer_->isActive())
        showTimer_->start(ms);
}

void CProgressWindow::Dismiss() {
    // Without this a pending timer could show the window again before the deferred deletion.
    showTimer_->stop();
    hide();
    deleteLater();
}

// QDialog::reject is not called, so the window stays open; with no exchange running or a cancel
// already sent, the request is ignored.
void CProgressWindow::reject() {
    if (cancel_->isEnabled())
        cancel_->click();
}

QString CProgressWindow::Text(Stage stage) const {
    if (activity_ == Activity::Searching)
        return japanese_ ? QStringLiteral("機器を検索しています...")
                         : QStringLiteral("Searching for devices...");
    switch (stage) {
    case Stage::Resolving:
    case Stage::Connecting:
        return japanese_ ? QStringLiteral("機器に接続しています...")
                         : QStringLiteral("Connecting to the device...");
    case Stage::Authenticating:
        return japanese_ ? QStringLiteral("管理者パスワードを確認しています...")
                         : QStringLiteral("Checking the administrator password...");
    case Stage::Receiving:
        return japanese_ ? QStringLiteral("データを受信しています...")
                         : QStringLiteral("Receiving data...");
    case Stage::Sending:
        return japanese_ ? QStringLiteral("データを送信しています...")
                         : QStringLiteral("Sending data...");
    // Goes on to the code below the switch, because what is waited for depends on the activity.
    case Stage::Waiting:
        break;
    }
    if (activity_ == Activity::Sending)
        return japanese_ ? QStringLiteral("機器がデータを保存しています...")
                         : QStringLiteral("Waiting for the device to store the data...");
    return japanese_ ? QStringLiteral("機器の応答を待っています...")
                     : QStringLiteral("Waiting for the device...");
}
