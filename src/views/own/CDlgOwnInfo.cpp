/*
 * Lets the operator view and change the device's own names, telephone numbers and ID. Fill reads
 * them from the image into m_record and from there into the edit fields; Apply goes the other way,
 * checking the record before it is stored. m_filling is set while the code itself writes the
 * fields, so that only the operator's typing marks the view as edited. The interface language and
 * the device's limits decide which fields are shown, enabled and read back.
 */
#include "views/own/CDlgOwnInfo.h"

#include "app/CRmtDiagApp.h"
#include "data/DeviceImage.h"
#include "frame/FrameHooks.h"
#include "platform/CodePage.h"
#include "rules/LineEditFilter.h"
#include "rules/messages/MessageCatalogue.h"

#include "ui_CDlgOwnInfo.h"

#include <algorithm>

using namespace dialmap;

namespace {

QString Text(const std::string& bytes) {
    return ToUnicode(bytes);
}
std::string Bytes(const QLineEdit* edit) {
    return FromUnicode(edit->text());
}

} // namespace

CDlgOwnInfo::CDlgOwnInfo(QWidget* parent)
    : FormView(kEntryIndex, parent), m_ui(std::make_unique<Ui::CDlgOwnInfo>()),
      m_japanese(IsJapaneseInterface()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("ownInfoView"));
    m_ui->titleLabel->setFont(CRmtDiagApp::TitleFont());
    ApplyLayout();
    // The record has not been filled yet, so this sets the plain limits; Fill calls it again once
    // the stored lengths are known.
    SetUpLimits();
    for (QLineEdit* edit : {m_ui->ownNameEdit, m_ui->ownName2Edit, m_ui->ownTel1Edit,
                            m_ui->ownTel2Edit, m_ui->ownIdEdit})
        connect(edit, &QLineEdit::textChanged, this, &CDlgOwnInfo::OnEdited);
}

CDlgOwnInfo::~CDlgOwnInfo() = default;

// The Japanese layout shows the half-width and the full-width name and both ports; the English
// layout the single-byte name and port 1 only. Hidden fields keep their values all the same.
void CDlgOwnInfo::ApplyLayout() {
    m_ui->ownName2Label->setVisible(m_japanese);
    m_ui->ownName2Edit->setVisible(m_japanese);
    m_ui->ownTel2Label->setVisible(m_japanese);
    m_ui->ownTel2Edit->setVisible(m_japanese);
    if (m_japanese) {
        m_ui->ownNameLabel->setText(tr("Own Name (Half-width)"));
        m_ui->ownName2Label->setText(tr("Own Name (Full-width)"));
        m_ui->ownTel1Label->setText(tr("Own Tel (Port 1)"));
        m_ui->ownTel2Label->setText(tr("Own Tel (Port 2)"));
    }
}

// Input kinds and lengths. A stored value longer than the limit is shown whole: the limit of its
// field grows to its length, so filling never cuts data.
void CDlgOwnInfo::SetUpLimits() {
    const OwnInfoLimits limits = OwnInfoInputLimits(ViewLimits());
    // Names are limited in bytes, as a full-width character takes more than one. With a limit of
    // 20, a stored name of 24 bytes raises the limit to 24.
    auto bytes = [](const std::string& value, int limit) {
        return FieldLength::Bytes(std::max(limit, int(value.size())));
    };
    // size() counts bytes, which are never fewer than the characters, so the raised limit cannot
    // be too short for the stored value.
    auto chars = [](const std::string& value, int limit) {
        return FieldLength::Characters(std::max(limit, int(value.size())));
    };
    AttachInputFilter(m_ui->ownNameEdit, InputKind::StationName,
                      bytes(m_record.name, limits.nameBytes));
    AttachInputFilter(m_ui->ownName2Edit, InputKind::Name, bytes(m_record.name2, limits.nameBytes));
    AttachInputFilter(m_ui->ownTel1Edit, InputKind::TelephoneNumber,
                      chars(m_record.number1, limits.numberChars));
    AttachInputFilter(m_ui->ownTel2Edit, InputKind::TelephoneNumber,
                      chars(m_record.number2, limits.numberChars));
    AttachInputFilter(m_ui->ownIdEdit, InputKind::Digits, chars(m_record.ownId, limits.idChars));
}

// The order matters: the record is read first, the limits are then fitted to its lengths, and only
// after that are the texts set, so that a long stored value is not held to the smaller limit.
void CDlgOwnInfo::Fill() {
    m_filling = true;
    ClearViewEdited();
    PrepareOwnInfo(Image(), m_record);
    ShowOwnInfo(Image(), m_record);
    SetUpLimits();
    RecordToControls();
    // ControlsToRecord tests this enabled state to decide whether number 2 is taken from its
    // field.
    m_ui->ownTel2Edit->setEnabled(ViewLimits().secondPort != 0);
    m_ui->ownTel2Label->setEnabled(ViewLimits().secondPort != 0);
    m_filling = false;
}

// On a refused value it returns -1 with the image unchanged and the view still marked as edited; 0
// means the record was stored.
int CDlgOwnInfo::Apply() {
    ControlsToRecord();
    OwnInfoField bad = OwnInfoField::OwnId;
    if (!CheckOwnInfo(m_record, &bad)) {
        ShowMessage(4);
        // EditOf can return null, and then the message is shown without moving the focus.
        if (QLineEdit* edit = EditOf(bad))
            edit->setFocus();
        return -1;
    }
    ClearViewEdited();
    StoreOwnInfo(m_record, Image());
    // The fields are refilled from the record so that they show what it holds, including any text
    // altered by the conversion to bytes. The flag keeps this from marking the view as edited
    // again just after the mark was cleared.
    m_filling = true;
    RecordToControls();
    m_filling = false;
    return 0;
}

void CDlgOwnInfo::ReleaseEditArrays() {
    ReleaseOwnInfo(m_record);
}

void CDlgOwnInfo::RecordToControls() {
    m_ui->ownNameEdit->setText(Text(m_record.name));
    m_ui->ownName2Edit->setText(Text(m_record.name2));
    m_ui->ownTel1Edit->setText(Text(m_record.number1));
    m_ui->ownTel2Edit->setText(Text(m_record.number2));
    m_ui->ownIdEdit->setText(Text(m_record.ownId));
}

// Fields the operator cannot change (hidden in the English layout, or port 2 of a device without
// a second port) keep what Show read, so they are written back exactly as they were.
void CDlgOwnInfo::ControlsToRecord() {
    m_record.name = Bytes(m_ui->ownNameEdit);
    if (m_japanese)
        m_record.name2 = Bytes(m_ui->ownName2Edit);
    m_record.number1 = Bytes(m_ui->ownTel1Edit);
    // Both conditions are needed: the English layout hides this field but does not disable it,
    // while a device without a second port disables it in the Japanese layout too.
    if (m_japanese && m_ui->ownTel2Edit->isEnabled())
        m_record.number2 = Bytes(m_ui->ownTel2Edit);
    m_record.ownId = Bytes(m_ui->ownIdEdit);
}

QLineEdit* CDlgOwnInfo::EditOf(OwnInfoField field) const {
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
    // Reached only if the value matches none of the listed fields.
    return nullptr;
}

// setText emits textChanged just as typing does, so without the flag every Fill would mark the
// view as edited.
void CDlgOwnInfo::OnEdited() {
    if (!m_filling)
        MarkEdited();
}

// Registers a function that creates the view under its entry index; the view itself is built only
// when that function is called, and its Qt parent then owns it.
void RegisterOwnInfoView() {
    RegisterFormView(CDlgOwnInfo::kEntryIndex,
                     [](QWidget* parent) -> FormView* { return new CDlgOwnInfo(parent); });
}
