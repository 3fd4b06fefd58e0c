/*
 * Moves one record of own names, telephone numbers and ID between the device image and five line
 * edits. The working copy m_record is what the steps share: LoadRecord fills it from the image,
 * RecordToControls shows it, ControlsToRecord reads the edits back, CheckRecord judges it and
 * StoreRecord writes it to the image. The layout flag and the enabled state of the port 2 edit
 * decide which values are read back, so they affect the stored data as well as the look.
 */
#include "gui/views/own/CDlgOwnInfo.h"

#include "core/image/DeviceImage.h"
#include "core/platform/CodePage.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"
#include "gui/widgets/UiResources.h"

#include "ui_CDlgOwnInfo.h"

using namespace dialmap;
using form::Bytes;
using form::BytesFor;
using form::CharactersFor;
using form::SetText;

CDlgOwnInfo::CDlgOwnInfo(const ViewServices& services, QWidget* parent)
    : RecordFormView(services, parent), m_ui(std::make_unique<Ui::CDlgOwnInfo>()),
      m_japanese(IsJapaneseInterface()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("ownInfoView"));
    m_ui->titleLabel->setFont(ui::TitleFont());
    ApplyLayout();
    // m_record is still as constructed here. The limits depend on the values in the record, so
    // they have to be set again once one is loaded.
    SetUpLimits();
    for (QLineEdit* edit : {m_ui->ownNameEdit, m_ui->ownName2Edit, m_ui->ownTel1Edit,
                            m_ui->ownTel2Edit, m_ui->ownIdEdit}) {
        // textChanged fires for changes made by code as well as for typing, unlike textEdited.
        connect(edit, &QLineEdit::textChanged, this, [this] { NoteEdit(); });
        EnableRemovedCharsHint(edit);
    }
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
CDlgOwnInfo::~CDlgOwnInfo() = default;

// The Japanese layout shows the half-width and the full-width name and both ports; the English
// layout the single-byte name and port 1 only. Hidden fields keep their values all the same.
void CDlgOwnInfo::ApplyLayout() {
    m_ui->ownName2Label->setVisible(m_japanese);
    m_ui->ownName2Edit->setVisible(m_japanese);
    m_ui->ownTel2Label->setVisible(m_japanese);
    m_ui->ownTel2Edit->setVisible(m_japanese);
    // The other layout keeps the label texts that setupUi gave.
    if (m_japanese) {
        m_ui->ownNameLabel->setText(tr("Own &Name (Half-width)"));
        m_ui->ownName2Label->setText(tr("Own Name (F&ull-width)"));
        m_ui->ownTel1Label->setText(tr("Own &Tel (Port 1)"));
        m_ui->ownTel2Label->setText(tr("Own Tel (&Port 2)"));
    }
}

// Input kinds and lengths; a stored value longer than its limit is shown whole.
void CDlgOwnInfo::SetUpLimits() {
    const OwnInfoLimits limits = OwnInfoInputLimits(ViewLimits());
    const NameRule nameRule = NameRuleOf(ViewLimits());
    // Name limits count bytes; the number and ID limits below count characters.
    AttachInputFilter(m_ui->ownNameEdit, InputKind::StationName,
                      BytesFor(m_record.name, limits.nameBytes), nameRule);
    AttachInputFilter(m_ui->ownName2Edit, InputKind::Name,
                      BytesFor(m_record.name2, limits.nameBytes), nameRule);
    AttachInputFilter(m_ui->ownTel1Edit, InputKind::TelephoneNumber,
                      CharactersFor(m_record.number1, limits.numberChars));
    AttachInputFilter(m_ui->ownTel2Edit, InputKind::TelephoneNumber,
                      CharactersFor(m_record.number2, limits.numberChars));
    AttachInputFilter(m_ui->ownIdEdit, InputKind::Digits,
                      CharactersFor(m_record.ownId, limits.idChars));
}

void CDlgOwnInfo::LoadRecord() {
    PrepareOwnInfo(ViewImage(), m_record);
    ShowOwnInfo(ViewImage(), m_record);
}

void CDlgOwnInfo::AfterFill() {
    // ControlsToRecord tests this state: with secondPort at 0 the edit is disabled and number2
    // stays as loaded.
    m_ui->ownTel2Edit->setEnabled(ViewLimits().secondPort != 0);
    m_ui->ownTel2Label->setEnabled(ViewLimits().secondPort != 0);
}

std::optional<RecordFormView::Refusal> CDlgOwnInfo::CheckRecord() {
    // The starting value decides which edit the refusal names if the check fails without setting a
    // field.
    OwnInfoField bad = OwnInfoField::OwnId;
    if (CheckOwnInfo(m_record, &bad))
        return std::nullopt;
    return Refusal{MessageCode::DataInvalid, EditOf(bad)};
}

void CDlgOwnInfo::StoreRecord() {
    StoreOwnInfo(m_record, ViewImage());
}

void CDlgOwnInfo::ReleaseEditArrays() {
    ReleaseOwnInfo(m_record);
}

void CDlgOwnInfo::RecordToControls() {
    SetText(m_ui->ownNameEdit, m_record.name);
    SetText(m_ui->ownName2Edit, m_record.name2);
    SetText(m_ui->ownTel1Edit, m_record.number1);
    SetText(m_ui->ownTel2Edit, m_record.number2);
    SetText(m_ui->ownIdEdit, m_record.ownId);
}

// Fields the operator cannot change (hidden in the English layout, or port 2 of a device without
// a second port) keep what Show read, so they are written back exactly as they were.
void CDlgOwnInfo::ControlsToRecord() {
    m_record.name = Bytes(m_ui->ownNameEdit);
    if (m_japanese)
        m_record.name2 = Bytes(m_ui->ownName2Edit);
    m_record.number1 = Bytes(m_ui->ownTel1Edit);
    // isEnabled is also false while a parent widget is disabled; number2 is then kept too.
    if (m_japanese && m_ui->ownTel2Edit->isEnabled())
        m_record.number2 = Bytes(m_ui->ownTel2Edit);
    m_record.ownId = Bytes(m_ui->ownIdEdit);
}

QLineEdit* CDlgOwnInfo::EditOf(OwnInfoField field) const {
    // Without a default case, compilers can warn when a new field has no edit here.
    switch (field) {
    case OwnInfoField::Name:
        return m_ui->ownNameEdit;
    case OwnInfoField::Name2:
        return m_ui->ownName2Edit;
    case OwnInfoField::Number1:
        return m_ui->ownTel1Edit;
    case OwnInfoField::Number2:
        return m_ui->ownTel2Edit;
    case OwnInfoField::OwnId:
        return m_ui->ownIdEdit;
    }
    return nullptr;
}
