#include "gui/link/CDlgPassword.h"

#include "core/exchange/RecentDevices.h"
#include "core/platform/CodePage.h"
#include "core/platform/SecretText.h"
#include "core/platform/SettingsFile.h"
#include "gui/widgets/HelpWindow.h"
#include "ui_CDlgPassword.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace {

// The request block holds 15 bytes of password in the interface code page. A password that does
// not fit, or holds a character the code page cannot represent, could only be sent changed and
// would fail as a wrong password: such a keystroke or paste is refused where it is typed.
class PasswordValidator : public QValidator {
public:
    enum class Refusal { None, TooLong, NotRepresentable };

    explicit PasswordValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int&) const override {
        std::string bytes = dialmap::FromUnicode(input);
        m_refusal = Refusal::None;
        if (dialmap::ToUnicode(bytes) != input)
            m_refusal = Refusal::NotRepresentable;
        else if (bytes.size() > CDlgPassword::kMaxPasswordBytes)
            m_refusal = Refusal::TooLong;
        dialmap::WipeText(bytes);
        return m_refusal == Refusal::None ? Acceptable : Invalid;
    }
    Refusal lastRefusal() const { return m_refusal; }

private:
    mutable Refusal m_refusal = Refusal::None;
};

} // namespace

CDlgPassword::CDlgPassword(const QString& address, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgPassword>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("passwordDialog"));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ui->passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                          Qt::ImhSensitiveData);
    auto* validator = new PasswordValidator(ui->passwordEdit);
    ui->passwordEdit->setValidator(validator);
    connect(ui->passwordEdit, &QLineEdit::inputRejected, this, [this, validator] {
        // The field's length limit refuses without asking the validator: too long as well.
        ShowRefusal(validator->lastRefusal() != PasswordValidator::Refusal::NotRepresentable);
    });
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

// Says at the field why the keystroke was not taken; counted in its property "refusedHints".
void CDlgPassword::ShowRefusal(bool tooLong) {
    QLineEdit* edit = ui->passwordEdit;
    edit->setProperty("refusedHints", edit->property("refusedHints").toInt() + 1);
    const QString text =
        tooLong ? tr("The device takes a password of at most %1 bytes; a double-byte character "
                     "counts as two.")
                      .arg(int(kMaxPasswordBytes))
                : tr("The device's password cannot hold this character.");
    if (edit->isVisible())
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit);
}

// isHidden() reports only the explicit hide() from the constructor, so the answer stays right
// after the dialog has closed, when isVisible() would be false for both widgets.
QString CDlgPassword::address() const {
    return ui->addressText->isHidden() ? ui->addressCombo->currentText() : ui->addressText->text();
}

// A second call returns an empty string. The returned bytes belong to the caller, who has to wipe
// them after use.
std::string CDlgPassword::takePassword() {
    QString text = ui->passwordEdit->text();
    std::string bytes = dialmap::FromUnicode(text);
    text.fill(QChar(0));
    ui->passwordEdit->clear();
    return bytes;
}
