#include "gui/link/CDlgPassword.h"

#include "core/exchange/RecentDevices.h"
#include "core/platform/CodePage.h"
#include "core/platform/SettingsFile.h"
#include "gui/widgets/HelpWindow.h"
#include "ui_CDlgPassword.h"

#include <algorithm>

CDlgPassword::CDlgPassword(const QString& address, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgPassword>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("passwordDialog"));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ui->passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                          Qt::ImhSensitiveData);
    if (!address.isEmpty()) {
        ui->addressText->setText(address);
        ui->addressCombo->hide();
        ui->addressLabel->setBuddy(ui->addressText);
        ui->passwordEdit->setFocus();
    } else {
        ui->addressText->hide();
        ui->addressCombo->lineEdit()->setMaxLength(32);
        for (const auto& device :
             dialmap::AddressListEntries(dialmap::ReadRecentDevices(dialmap::AppProfile())))
            ui->addressCombo->addItem(device.name);
    }
    InstallHelpTopic(this, kDialogId);
    // Wide enough for the whole title beside the window manager's buttons.
    constexpr int kTitleBarButtons = 120;
    setMinimumWidth(std::max(minimumSizeHint().width(),
                             fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons));
}

CDlgPassword::~CDlgPassword() {
    ui->passwordEdit->clear();
}

QString CDlgPassword::address() const {
    return ui->addressText->isHidden() ? ui->addressCombo->currentText() : ui->addressText->text();
}

std::string CDlgPassword::takePassword() {
    QString text = ui->passwordEdit->text();
    std::string bytes = dialmap::FromUnicode(text);
    text.fill(QChar(0));
    ui->passwordEdit->clear();
    return bytes;
}
