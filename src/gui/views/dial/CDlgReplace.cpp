/*
 * Collects a search text and a replacement for up to four fields and packs them into a
 * ReplaceRequest. It changes no entry itself: the caller reads request() after OK and does the
 * replacing. Each check box governs a pair of edits through UpdateEnabling. On OK, accept passes
 * the request to CheckReplaceRequest and uses EditOf to turn a fault back into the edit to
 * correct.
 */
#include "gui/views/dial/CDlgReplace.h"

#include "core/book/EntryChecks.h"
#include "core/strings/PhraseBreaks.h"
#include "gui/views/common/EntryDialogSupport.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"

#include "ui_CDlgReplace.h"

using namespace dialmap;
using form::Bytes;

namespace {

// Shared by the four subaddress and password edits; unlike the name and fax limits, it does not
// come from the caller.
constexpr int kSubFieldChars = 20;

} // namespace

CDlgReplace::CDlgReplace(int nameBytes, int faxDigits, NameRule nameRule,
                         MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgReplace>()), m_messages(messages) {
    m_ui->setupUi(this);
    m_ui->hintLabel->setText(KeepPhrasesTogether(m_ui->hintLabel->text()));
    setObjectName(QStringLiteral("replaceDialog"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgReplace::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QCheckBox* box : {m_ui->nameCheck, m_ui->faxCheck, m_ui->subCheck, m_ui->passwordCheck})
        connect(box, &QCheckBox::toggled, this, &CDlgReplace::UpdateEnabling);
    // Both edits of a pair get the same filter and limit. Names are limited in bytes, the other
    // fields in characters.
    for (QLineEdit* edit : {m_ui->nameFromEdit, m_ui->nameToEdit})
        AttachInputFilter(edit, InputKind::Name, FieldLength::Bytes(nameBytes), nameRule);
    for (QLineEdit* edit : {m_ui->faxFromEdit, m_ui->faxToEdit})
        AttachInputFilter(edit, InputKind::FaxNumber, FieldLength::Characters(faxDigits));
    for (QLineEdit* edit :
         {m_ui->subFromEdit, m_ui->subToEdit, m_ui->passwordFromEdit, m_ui->passwordToEdit})
        AttachInputFilter(edit, InputKind::Subaddress, FieldLength::Characters(kSubFieldChars));
    // findChildren searches the whole dialog, so this has to come after setupUi has created the
    // edits.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        EnableRemovedCharsHint(edit);
    // The headers name the columns for the keyboard too.
    m_ui->searchHeader->setBuddy(m_ui->nameFromEdit);
    m_ui->replaceHeader->setBuddy(m_ui->nameToEdit);
    UpdateEnabling();
    m_ui->nameCheck->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgReplace::~CDlgReplace() = default;

// Unticking disables a pair but keeps its texts, so ticking it again brings them back.
void CDlgReplace::UpdateEnabling() {
    const auto enable = [](QCheckBox* box, QLineEdit* from, QLineEdit* to) {
        from->setEnabled(box->isChecked());
        to->setEnabled(box->isChecked());
    };
    enable(m_ui->nameCheck, m_ui->nameFromEdit, m_ui->nameToEdit);
    enable(m_ui->faxCheck, m_ui->faxFromEdit, m_ui->faxToEdit);
    enable(m_ui->subCheck, m_ui->subFromEdit, m_ui->subToEdit);
    enable(m_ui->passwordCheck, m_ui->passwordFromEdit, m_ui->passwordToEdit);
}

// There is no fault for the replacement name, since that one may be left empty. None gives a null
// pointer, so callers ask only after a real fault.
QLineEdit* CDlgReplace::EditOf(ReplaceFault fault) const {
    switch (fault) {
    case ReplaceFault::NameFrom:
        return m_ui->nameFromEdit;
    case ReplaceFault::FaxFrom:
        return m_ui->faxFromEdit;
    case ReplaceFault::FaxTo:
        return m_ui->faxToEdit;
    case ReplaceFault::SubFrom:
        return m_ui->subFromEdit;
    case ReplaceFault::SubTo:
        return m_ui->subToEdit;
    case ReplaceFault::PasswordFrom:
        return m_ui->passwordFromEdit;
    case ReplaceFault::PasswordTo:
        return m_ui->passwordToEdit;
    case ReplaceFault::None:
        break;
    }
    return nullptr;
}

// The texts of unticked pairs are copied into the request as well; the four flags tell which pairs
// count. On a fault the dialog stays open and m_request keeps its former content.
void CDlgReplace::accept() {
    ReplaceRequest q;
    q.name = m_ui->nameCheck->isChecked();
    q.faxNumber = m_ui->faxCheck->isChecked();
    q.subAddress = m_ui->subCheck->isChecked();
    q.password = m_ui->passwordCheck->isChecked();
    q.nameFrom = Bytes(m_ui->nameFromEdit);
    q.nameTo = Bytes(m_ui->nameToEdit);
    q.faxFrom = Bytes(m_ui->faxFromEdit);
    q.faxTo = Bytes(m_ui->faxToEdit);
    q.subFrom = Bytes(m_ui->subFromEdit);
    q.subTo = Bytes(m_ui->subToEdit);
    q.passwordFrom = Bytes(m_ui->passwordFromEdit);
    q.passwordTo = Bytes(m_ui->passwordToEdit);
    const ReplaceFault fault = CheckReplaceRequest(q);
    if (fault != ReplaceFault::None) {
        ShowEntryMessage(m_messages, MessageCode::DataInvalid);
        FocusAndSelect(EditOf(fault));
        return;
    }
    m_request = std::move(q);
    QDialog::accept();
}
