/*
 * Edits one netfax record: receive and transmit file names and folders, host, mail, account and
 * password, plus a few choices. LoadRecord takes the record from the image into m_record,
 * RecordToControls shows it, ControlsToRecord reads it back and StoreRecord writes it to the
 * image. ControlsToRecord has to run before CheckRecord and StoreRecord, which look at m_record
 * and not at the controls. m_stored keeps the record as last loaded or stored. Edits go to
 * NoteEdit(), and the enabling is refreshed when it returns true.
 */
#include "gui/views/netfax/CDlgPcFax.h"

#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"
#include "gui/widgets/UiResources.h"

#include "ui_CDlgPcFax.h"

#include <QButtonGroup>

using namespace dialmap;
using form::Bytes;
using form::BytesFor;
using form::CharactersFor;
using form::SetText;

namespace {

QButtonGroup* MakeGroup(QWidget* owner, QAbstractButton* on, QAbstractButton* off) {
    auto* group = new QButtonGroup(owner);
    // The ids are the values kept in the record, 1 for on and 0 for off, so checkedId() can be
    // stored as it is. The owner deletes the group.
    group->addButton(on, 1);
    group->addButton(off, 0);
    return group;
}

// Checks the button of a choice; any other value leaves the pair with no button checked.
void SetChoice(QButtonGroup* group, int32_t choice) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the buttons are set. With choice 0 the off button is checked; with 2 both end up
    // unchecked.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == choice);
    group->setExclusive(true);
}

} // namespace

CDlgPcFax::CDlgPcFax(const ViewServices& services, QWidget* parent)
    : RecordFormView(services, parent), m_ui(std::make_unique<Ui::CDlgPcFax>()),
      m_japanese(IsJapaneseInterface()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("pcFaxView"));
    m_ui->titleLabel->setFont(ui::CaptionFont());
    m_orvexRx = MakeGroup(this, m_ui->orvexRxOnRadio, m_ui->orvexRxOffRadio);
    m_printHere = MakeGroup(this, m_ui->printHereOnRadio, m_ui->printHereOffRadio);
    m_saveTxOriginal = MakeGroup(this, m_ui->saveTxOnRadio, m_ui->saveTxOffRadio);
    ApplyLayout();
    SetUpLimits();

    for (QLineEdit* edit :
         {m_ui->rxFileNameEdit, m_ui->rxFolder1Edit, m_ui->rxFolder2Edit, m_ui->txFileNameEdit,
          m_ui->txFolder1Edit, m_ui->txFolder2Edit, m_ui->hostEdit, m_ui->mailEdit,
          m_ui->accountEdit, m_ui->passwordEdit}) {
        // textChanged also fires when RecordToControls sets a new text, so OnEdited leaves it to
        // NoteEdit() whether the change counts.
        connect(edit, &QLineEdit::textChanged, this, &CDlgPcFax::OnEdited);
        EnableRemovedCharsHint(edit);
    }
    // Only the operator's clicks count as edits (Fill sets the buttons as well).
    connect(m_orvexRx, &QButtonGroup::buttonClicked, this, &CDlgPcFax::OnEdited);
    // m_saveTxOriginal has no connection: ApplyLayout hides its buttons, so the operator cannot
    // click them.
    connect(m_printHere, &QButtonGroup::buttonClicked, this, &CDlgPcFax::OnEdited);
    connect(m_ui->fileTypeCombo, &QComboBox::currentIndexChanged, this,
            &CDlgPcFax::OnFileTypeChanged);
}

CDlgPcFax::~CDlgPcFax() = default;

// The top "Save TX Original" pair and the file type are carried, never shown. The port-2 folders
// are shown in the Japanese layout only.
void CDlgPcFax::ApplyLayout() {
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             m_ui->saveTxLabel, m_ui->saveTxOnRadio, m_ui->saveTxOffRadio, m_ui->fileTypeLabel,
             m_ui->fileTypeCombo})
        hidden->setVisible(false);
    // Visibility depends on the interface language alone; UpdateEnabling separately disables these
    // fields when secondPort is not 1.
    for (QWidget* port2 : std::initializer_list<QWidget*>{
             m_ui->rxFolder2Label, m_ui->rxFolder2Edit, m_ui->txFolder2Label, m_ui->txFolder2Edit})
        port2->setVisible(m_japanese);
    m_ui->passwordEdit->setEchoMode(QLineEdit::Password);
}

// Input kinds and lengths; a stored text longer than its limit is shown whole.
void CDlgPcFax::SetUpLimits() {
    // The limits depend on both the view's limits and the device class. File names and folders are
    // limited in characters, the host, mail, account and password in bytes, so a multi-byte
    // character uses up more of the latter.
    const NetfaxLimits limits =
        NetfaxInputLimits(ViewLimits(), Services().image.profile.deviceClass);
    const NetfaxRecord& r = m_record;
    AttachInputFilter(m_ui->rxFileNameEdit, InputKind::NoForbiddenChars,
                      CharactersFor(r.rxFileName, limits.fileNameChars));
    AttachInputFilter(m_ui->txFileNameEdit, InputKind::NoForbiddenChars,
                      CharactersFor(r.txFileName, limits.fileNameChars));
    AttachInputFilter(m_ui->rxFolder1Edit, InputKind::Digits,
                      CharactersFor(r.rxFolder1, limits.folderChars));
    AttachInputFilter(m_ui->rxFolder2Edit, InputKind::Digits,
                      CharactersFor(r.rxFolder2, limits.folderChars));
    AttachInputFilter(m_ui->txFolder1Edit, InputKind::Digits,
                      CharactersFor(r.txFolder1, limits.folderChars));
    AttachInputFilter(m_ui->txFolder2Edit, InputKind::Digits,
                      CharactersFor(r.txFolder2, limits.folderChars));
    AttachInputFilter(m_ui->hostEdit, InputKind::HostName, BytesFor(r.host, limits.hostBytes));
    AttachInputFilter(m_ui->mailEdit, InputKind::MailAddress, BytesFor(r.mail, limits.mailBytes));
    AttachInputFilter(m_ui->accountEdit, InputKind::NoComma,
                      BytesFor(r.account, limits.accountBytes));
    AttachInputFilter(m_ui->passwordEdit, InputKind::NoComma,
                      BytesFor(r.password, limits.passwordBytes));
}

void CDlgPcFax::LoadRecord() {
    ShowNetfax(ViewImage(), m_record);
    // This copy is the record before any edit; CheckRecord passes it to CheckNetfax beside the
    // edited one.
    m_stored = m_record;
    m_port2Editable = NetfaxPort2Editable(ViewLimits(), m_japanese);
    // Cleared first so that a repeated load does not add the two rows twice. Filling an empty
    // combo selects its first row, which fires currentIndexChanged before RecordToControls sets
    // the record's own index.
    m_ui->fileTypeCombo->clear();
    for (int row = 0; row < 2; ++row)
        m_ui->fileTypeCombo->addItem(ToUnicode(TableRow(TableId::FileTypeStr, row)));
}

std::optional<RecordFormView::Refusal> CDlgPcFax::CheckRecord() {
    // A start value only: on failure CheckNetfax reports the field through it, and EditOf turns
    // that into the edit the refusal points at.
    NetfaxField bad = NetfaxField::RxFileName;
    if (CheckNetfax(m_record, m_port2Editable, &bad, &m_stored))
        return std::nullopt;
    return Refusal{MessageCode::DataInvalid, EditOf(bad)};
}

void CDlgPcFax::StoreRecord() {
    StoreNetfax(m_record, ViewImage(), m_port2Editable);
    // From here on the stored record is the reference for the next check.
    m_stored = m_record;
}

void CDlgPcFax::RecordToControls() {
    SetChoice(m_orvexRx, m_record.orvexRx);
    SetChoice(m_printHere, m_record.printHere);
    SetChoice(m_saveTxOriginal, m_record.saveTxOriginal);
    // The combo must already have its rows, so LoadRecord has to run first; an empty combo cannot
    // take an index.
    m_ui->fileTypeCombo->setCurrentIndex(m_record.fileType);
    SetText(m_ui->rxFileNameEdit, m_record.rxFileName);
    SetText(m_ui->rxFolder1Edit, m_record.rxFolder1);
    SetText(m_ui->rxFolder2Edit, m_record.rxFolder2);
    SetText(m_ui->txFileNameEdit, m_record.txFileName);
    SetText(m_ui->txFolder1Edit, m_record.txFolder1);
    SetText(m_ui->txFolder2Edit, m_record.txFolder2);
    SetText(m_ui->hostEdit, m_record.host);
    SetText(m_ui->mailEdit, m_record.mail);
    SetText(m_ui->accountEdit, m_record.account);
    SetText(m_ui->passwordEdit, m_record.password);
}

// Port-2 folders the operator cannot change keep what Show read (StoreNetfax leaves them alone).
void CDlgPcFax::ControlsToRecord() {
    m_record.orvexRx = m_orvexRx->checkedId();
    m_record.printHere = m_printHere->checkedId();
    m_record.saveTxOriginal = m_saveTxOriginal->checkedId();
    m_record.fileType = m_ui->fileTypeCombo->currentIndex();
    m_record.rxFileName = Bytes(m_ui->rxFileNameEdit);
    m_record.rxFolder1 = Bytes(m_ui->rxFolder1Edit);
    m_record.txFileName = Bytes(m_ui->txFileNameEdit);
    m_record.txFolder1 = Bytes(m_ui->txFolder1Edit);
    if (m_port2Editable) {
        m_record.rxFolder2 = Bytes(m_ui->rxFolder2Edit);
        m_record.txFolder2 = Bytes(m_ui->txFolder2Edit);
    }
    m_record.host = Bytes(m_ui->hostEdit);
    m_record.mail = Bytes(m_ui->mailEdit);
    m_record.account = Bytes(m_ui->accountEdit);
    m_record.password = Bytes(m_ui->passwordEdit);
}

void CDlgPcFax::UpdateEnabling() {
    // The print choice is usable only while the first pair is on. A pair with no button checked,
    // whose id is -1, disables it too.
    const bool printHere = m_orvexRx->checkedId() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->printHereLabel, m_ui->printHereOnRadio,
                                                      m_ui->printHereOffRadio})
        w->setEnabled(printHere);
    // Account and password are disabled unless netfaxExtended is exactly 1; their texts stay and
    // are still read by ControlsToRecord.
    const bool smtp = ViewLimits().netfaxExtended == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->accountLabel, m_ui->accountEdit,
                                                      m_ui->passwordLabel, m_ui->passwordEdit})
        w->setEnabled(smtp);
    const bool port2 = ViewLimits().secondPort == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->rxFolder2Label, m_ui->rxFolder2Edit,
                                                      m_ui->txFolder2Label, m_ui->txFolder2Edit})
        w->setEnabled(port2);
}

QLineEdit* CDlgPcFax::EditOf(NetfaxField field) const {
    switch (field) {
    case NetfaxField::RxFileName:
        return m_ui->rxFileNameEdit;
    case NetfaxField::RxFolder1:
        return m_ui->rxFolder1Edit;
    case NetfaxField::RxFolder2:
        return m_ui->rxFolder2Edit;
    case NetfaxField::TxFileName:
        return m_ui->txFileNameEdit;
    case NetfaxField::TxFolder1:
        return m_ui->txFolder1Edit;
    case NetfaxField::TxFolder2:
        return m_ui->txFolder2Edit;
    case NetfaxField::Host:
        return m_ui->hostEdit;
    case NetfaxField::Mail:
        return m_ui->mailEdit;
    case NetfaxField::Account:
        return m_ui->accountEdit;
    case NetfaxField::Password:
        return m_ui->passwordEdit;
    }
    // Reached only by a value that no case names; the refusal then carries no edit.
    return nullptr;
}

void CDlgPcFax::OnEdited() {
    // A click on the first pair changes what may be used, so the enabling is worked out again
    // after each edit that NoteEdit() accepts.
    if (NoteEdit())
        UpdateEnabling();
}

void CDlgPcFax::OnFileTypeChanged() {
    // A false from NoteEdit() ends the call here, so such a change neither refreshes the enabling
    // nor moves the focus.
    if (!NoteEdit())
        return;
    UpdateEnabling();
    m_ui->orvexRxOffRadio->setFocus();
}
