/*
 * Edits the fields of one confidential or encryption box in a dialog. The caller passes the book,
 * the box's index and its current fields; on OK the accept override runs CheckConfBox or
 * CheckEncBox against the book. Only a result without a fault closes the dialog; a fault shows a
 * message and focuses the field concerned. Neither dialog writes to the book: the caller reads
 * fields() after exec and stores them itself. The book is held by reference, so it must outlive
 * the dialog.
 */
#include "gui/views/box/BoxDialogs.h"

#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "gui/views/common/CDlgEncKeySel.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"

#include "ui_CDlgConfBoxReg.h"
#include "ui_CDlgEncBox.h"

#include <QPushButton>
#include <cstdio>

using namespace dialmap;

namespace {

// Turns the index, counted from 0, into the number shown, counted from 1 and padded to four
// digits: index 0 gives "0001", index 41 gives "0042".
QString BoxNumberText(size_t box) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", int(box) + 1);
    return QString::fromLatin1(buf);
}

void NameButtons(QDialogButtonBox* buttons) {
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
}

// Four characters is the limit for every field set up here; the encryption box's key number takes
// two and is set up on its own.
void SetField(QLineEdit* edit, InputKind kind, const std::string& value) {
    AttachInputFilter(edit, kind, FieldLength::Characters(4));
    edit->setText(ToUnicode(value));
}

void FocusField(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
}

} // namespace

CDlgConfBoxReg::CDlgConfBoxReg(const BoxBook& boxes, size_t box, const ConfBoxFields& fields,
                               MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgConfBoxReg>()), m_boxes(boxes), m_box(box),
      m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("confBoxDialog"));
    NameButtons(m_ui->buttonBox);
    m_ui->numberText->setText(BoxNumberText(box));
    SetField(m_ui->subAddressEdit, InputKind::Digits, fields.subAddress);
    SetField(m_ui->passwordEdit, InputKind::Subaddress, fields.password);
    m_ui->passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData);
    m_ui->netfaxRxCheck->setChecked(fields.netfaxRx);
    // Without the column the tick cannot be changed, but fields() still reads it, so the value the
    // box came with is handed back unaltered.
    m_ui->netfaxRxCheck->setEnabled(boxes.netfaxRxColumn());
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgConfBoxReg::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallHelpTopic(this, kDialogId);
}

// Defined here because the header only forward-declares the Ui class, and the unique_ptr needs the
// complete type to delete it.
CDlgConfBoxReg::~CDlgConfBoxReg() = default;

ConfBoxFields CDlgConfBoxReg::fields() const {
    return {FromUnicode(m_ui->subAddressEdit->text()), FromUnicode(m_ui->passwordEdit->text()),
            m_ui->netfaxRxCheck->isChecked()};
}

void CDlgConfBoxReg::accept() {
    QLineEdit* field = nullptr;
    MessageCode message = MessageCode::DataInvalid;
    switch (CheckConfBox(m_boxes, m_box, fields())) {
    case ConfBoxFault::None:
        QDialog::accept();
        return;
    case ConfBoxFault::SubAddress:
        field = m_ui->subAddressEdit;
        break;
    case ConfBoxFault::Password:
        field = m_ui->passwordEdit;
        break;
    case ConfBoxFault::SubAddressTaken:
        field = m_ui->subAddressEdit;
        message = MessageCode::AlreadyRegistered;
        break;
    }
    // Only faults get here, and each case above has set the field. A new fault value needs its own
    // case, or FocusField would be called with a null pointer.
    ShowMessage(m_messages, message);
    FocusField(field);
}

CDlgEncBox::CDlgEncBox(const BoxBook& boxes, size_t box, const EncBoxFields& fields,
                       DeviceImage& image, std::function<void()> keysWritten,
                       MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgEncBox>()), m_boxes(boxes), m_box(box),
      m_image(image), m_keysWritten(std::move(keysWritten)), m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("encBoxDialog"));
    NameButtons(m_ui->buttonBox);
    m_ui->numberText->setText(BoxNumberText(box));
    SetField(m_ui->boxNumberEdit, InputKind::Digits, fields.boxNumber);
    SetField(m_ui->boxIdEdit, InputKind::Digits, fields.boxId);
    AttachInputFilter(m_ui->keyNumberEdit, InputKind::Digits, FieldLength::Characters(2));
    m_ui->keyNumberEdit->setText(ToUnicode(fields.keyNumber));
    m_ui->printOnRxCheck->setChecked(fields.printOnRx);
    m_ui->netfaxRxCheck->setChecked(fields.netfaxRx);
    m_ui->netfaxRxCheck->setEnabled(boxes.netfaxRxColumn());
    connect(m_ui->keyButton, &QPushButton::clicked, this, &CDlgEncBox::OnChooseKey);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgEncBox::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallHelpTopic(this, kDialogId);
}

CDlgEncBox::~CDlgEncBox() = default;

EncBoxFields CDlgEncBox::fields() const {
    return {FromUnicode(m_ui->boxNumberEdit->text()), FromUnicode(m_ui->boxIdEdit->text()),
            FromUnicode(m_ui->keyNumberEdit->text()), m_ui->printOnRxCheck->isChecked(),
            m_ui->netfaxRxCheck->isChecked()};
}

// The chooser works on the image directly, so keys it has written stay there even if this dialog
// is cancelled afterwards. Only the chosen number waits for OK, as text in the field; cancelling
// the chooser leaves that text alone.
void CDlgEncBox::OnChooseKey() {
    CDlgEncKeySel chooser(m_image, FromUnicode(m_ui->keyNumberEdit->text()), m_keysWritten,
                          m_messages, this);
    if (chooser.exec() == QDialog::Accepted)
        m_ui->keyNumberEdit->setText(ToUnicode(chooser.chosenNumber()));
}

// Works as in the confidential box dialog: DataInvalid is the message unless the box number is
// already taken, and the dialog stays open with the text selected for retyping.
void CDlgEncBox::accept() {
    QLineEdit* field = nullptr;
    MessageCode message = MessageCode::DataInvalid;
    switch (CheckEncBox(m_boxes, m_box, fields())) {
    case EncBoxFault::None:
        QDialog::accept();
        return;
    case EncBoxFault::BoxNumber:
        field = m_ui->boxNumberEdit;
        break;
    case EncBoxFault::BoxId:
        field = m_ui->boxIdEdit;
        break;
    case EncBoxFault::KeyNumber:
        field = m_ui->keyNumberEdit;
        break;
    case EncBoxFault::BoxNumberTaken:
        field = m_ui->boxNumberEdit;
        message = MessageCode::AlreadyRegistered;
        break;
    }
    ShowMessage(m_messages, message);
    FocusField(field);
}
