/*
 * Edits a private copy of an entry's dial mode and its four transmission strings. The radio
 * buttons drive SetMode, which records the mode and enables the fields that belong to it, while
 * the strings stay in the edits until OK. OK gathers everything, checks it against the key range,
 * empties what the mode does not use and only then replaces the stored detail. Callers should read
 * detail() only after the dialog was accepted, since the mode is recorded as soon as it is chosen.
 */
#include "gui/views/common/CDlgDialDetail.h"

#include "gui/views/common/EntryDialogSupport.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"

#include "ui_CDlgDialDetail.h"

#include <QRadioButton>

using namespace dialmap;
using form::Bytes;
using form::SetText;

namespace {
constexpr int kKeyDigits = 2;
constexpr int kBoxDigits = 4;
// Serves both the subaddress and its password.
constexpr int kSubaddressDigits = 20;
} // namespace

CDlgDialDetail::CDlgDialDetail(int dialogId, const DialDetail& detail, const EncKeyRange& keys,
                               MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgDialDetail>()), m_detail(detail), m_keys(keys),
      m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dialDetailDialog"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgDialDetail::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    AttachInputFilter(m_ui->encKeyEdit, InputKind::Digits, FieldLength::Characters(kKeyDigits));
    AttachInputFilter(m_ui->encBoxEdit, InputKind::Digits, FieldLength::Characters(kBoxDigits));
    AttachInputFilter(m_ui->subAddressEdit, InputKind::Subaddress,
                      FieldLength::Characters(kSubaddressDigits));
    AttachInputFilter(m_ui->subPasswordEdit, InputKind::Subaddress,
                      FieldLength::Characters(kSubaddressDigits));
    for (QLineEdit* edit :
         {m_ui->encKeyEdit, m_ui->encBoxEdit, m_ui->subAddressEdit, m_ui->subPasswordEdit})
        EnableRemovedCharsHint(edit);
    SetText(m_ui->encKeyEdit, detail.encKeyNo);
    SetText(m_ui->encBoxEdit, detail.encBoxNo);
    SetText(m_ui->subAddressEdit, detail.subAddress);
    SetText(m_ui->subPasswordEdit, detail.subPassword);
    // The position in this array equals the mode number, which is what allows radios[mode] below.
    const std::pair<QRadioButton*, int> radios[] = {
        {m_ui->normalRadio, 0}, {m_ui->encryptionRadio, 1}, {m_ui->subaddressRadio, 2}};
    // Changing the choice toggles two buttons, the old one off and the new one on; only the one
    // going on sets the mode.
    for (const auto& radio : radios)
        connect(radio.first, &QRadioButton::toggled, this, [this, mode = radio.second](bool on) {
            if (on)
                SetMode(mode);
        });
    connect(m_ui->encKeyButton, &QPushButton::clicked, this, &CDlgDialDetail::ChooseKey);
    // A stored mode outside 0 to 2 opens as normal: 7 becomes 0, and OK then stores 0.
    const int mode = detail.dialMode >= 0 && detail.dialMode <= 2 ? detail.dialMode : 0;
    // setChecked emits toggled only if the button was not checked already, so SetMode is also
    // called directly to be sure that the fields match the mode.
    radios[mode].first->setChecked(true);
    SetMode(mode);
    radios[mode].first->setFocus();
    InstallHelpTopic(this, dialogId);
}

CDlgDialDetail::~CDlgDialDetail() = default;

// The chooser arrives after the constructor has already set the button's state, so the current
// mode is applied again to let the button become enabled.
void CDlgDialDetail::setKeyChooser(KeyChooser chooser) {
    m_keyChooser = std::move(chooser);
    SetMode(m_detail.dialMode);
}

// Fields are only disabled, not emptied, so switching from encryption to subaddress and back keeps
// what was typed. Emptying waits for OK.
void CDlgDialDetail::SetMode(int mode) {
    m_detail.dialMode = mode;
    const DetailEnabling on = DetailEnablingForMode(mode);
    const std::initializer_list<QWidget*> subaddress{m_ui->subAddressLabel, m_ui->subAddressEdit,
                                                     m_ui->subPasswordLabel, m_ui->subPasswordEdit};
    for (QWidget* w : subaddress)
        w->setEnabled(on.subaddress);
    const std::initializer_list<QWidget*> encryption{m_ui->encKeyLabel, m_ui->encKeyEdit,
                                                     m_ui->encBoxLabel, m_ui->encBoxEdit};
    for (QWidget* w : encryption)
        w->setEnabled(on.encryption);
    // The key chooser comes with the encryption key screens; until then the button stays off.
    m_ui->encKeyButton->setEnabled(on.encryption && m_keyChooser != nullptr);
}

// An empty answer from the chooser means Cancel and leaves the key as it is.
void CDlgDialDetail::ChooseKey() {
    if (!m_keyChooser)
        return;
    if (const auto key = m_keyChooser(this, Bytes(m_ui->encKeyEdit)))
        SetText(m_ui->encKeyEdit, *key);
}

// Maps the field named by a failed check to its edit; fields that this dialog does not have give
// nullptr.
QLineEdit* CDlgDialDetail::EditOf(EntryField field) const {
    switch (field) {
    case EntryField::EncKeyNo:
        return m_ui->encKeyEdit;
    case EntryField::EncBoxNo:
        return m_ui->encBoxEdit;
    case EntryField::SubAddress:
        return m_ui->subAddressEdit;
    case EntryField::SubPassword:
        return m_ui->subPasswordEdit;
    default:
        return nullptr;
    }
}

// Works on a local detail, so a failed check leaves m_detail untouched and the dialog open, with
// the focus on the field at fault.
void CDlgDialDetail::accept() {
    DialDetail detail{m_detail.dialMode, Bytes(m_ui->encKeyEdit), Bytes(m_ui->encBoxEdit),
                      Bytes(m_ui->subAddressEdit), Bytes(m_ui->subPasswordEdit)};
    const EntryCheck check = CheckDetail(detail, m_keys);
    if (!check.ok()) {
        ShowEntryMessage(m_messages, *check.message);
        FocusAndSelect(EditOf(check.focus));
        return;
    }
    // Follows the check, so that the check sees the strings as typed.
    ClearUnusedDetail(detail);
    m_detail = detail;
    QDialog::accept();
}
