/*
 * Asks for a fax number and, in subaddress mode, a subaddress with an optional password. The radio
 * buttons decide which fields are enabled, which ones accept() checks and which ones values()
 * reads. Input filters limit the fields while typing, so accept() only has to look for empty ones.
 */
#include "gui/views/common/CDlgInputFaxNo.h"

#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"
#include "ui_CDlgInputFaxNo.h"

#include <algorithm>

using namespace dialmap;

namespace {

constexpr int kSubaddressLength = 20;
constexpr MessageCode kMessageInvalid = MessageCode::DataInvalid;

void FocusAll(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
}

} // namespace

CDlgInputFaxNo::CDlgInputFaxNo(int faxNumberDigits, MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgInputFaxNo>()), m_messages(messages) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("inputFaxNoDialog"));
    // The limit never falls below one byte: a 21-digit field allows 20, while 1 or 0 still allows
    // 1.
    AttachInputFilter(ui->faxNumberEdit, InputKind::FaxNumber,
                      FieldLength::Bytes(std::max(faxNumberDigits - 1, 1)));
    AttachInputFilter(ui->subaddressEdit, InputKind::Subaddress,
                      FieldLength::Bytes(kSubaddressLength));
    AttachInputFilter(ui->passwordEdit, InputKind::Subaddress,
                      FieldLength::Bytes(kSubaddressLength));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgInputFaxNo::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // One signal covers both directions, because toggled fires when the button is checked and when
    // it is unchecked.
    connect(ui->normalRadio, &QRadioButton::toggled, this, &CDlgInputFaxNo::showMode);
    showMode();
    ui->faxNumberEdit->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgInputFaxNo::~CDlgInputFaxNo() = default;

// The subaddress fields are read only in their own mode, so text left in the disabled fields never
// reaches the caller.
TypedNumber CDlgInputFaxNo::values() const {
    TypedNumber v;
    v.faxNumber = FromUnicode(ui->faxNumberEdit->text());
    v.subaddressMode = ui->subaddressRadio->isChecked();
    if (v.subaddressMode) {
        v.subAddress = FromUnicode(ui->subaddressEdit->text());
        v.password = FromUnicode(ui->passwordEdit->text());
    }
    return v;
}

void CDlgInputFaxNo::showMode() {
    const bool subaddress = ui->subaddressRadio->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(ui->subaddressLabel), static_cast<QWidget*>(ui->subaddressEdit),
          static_cast<QWidget*>(ui->passwordLabel), static_cast<QWidget*>(ui->passwordEdit)})
        w->setEnabled(subaddress);
}

// Normal mode drops whatever was typed for the subaddress. In subaddress mode an empty subaddress
// is refused, but an empty password passes.
void CDlgInputFaxNo::accept() {
    if (ui->faxNumberEdit->text().isEmpty()) {
        ShowMessage(m_messages, kMessageInvalid);
        FocusAll(ui->faxNumberEdit);
        return;
    }
    if (ui->normalRadio->isChecked()) {
        ui->subaddressEdit->clear();
        ui->passwordEdit->clear();
    } else if (ui->subaddressEdit->text().isEmpty()) {
        ShowMessage(m_messages, kMessageInvalid);
        FocusAll(ui->subaddressEdit);
        return;
    }
    QDialog::accept();
}
