/*
 * Edits several dial entries at once: each check box decides whether its field is written to the
 * selected entries. EditEntries prefills one set of values from the selection, runs the dialog
 * and, after OK, passes the ticked fields and their values to the apply function for abbreviated
 * or one-touch dials. The name, number, speed and search character stay in their widgets until
 * accept, whereas the dial mode and its key, box and sub-address values go into m_values as soon
 * as the detail dialog is accepted.
 */
#include "gui/views/dial/CDlgMultiEdit.h"

#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "core/strings/PhraseBreaks.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CSearchCharRow.h"
#include "gui/views/common/EntryDialogSupport.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"
#include "gui/widgets/WaitCursor.h"

#include "ui_CDlgMultiEdit.h"

using namespace dialmap;
using form::Bytes;
using form::BytesFor;
using form::CharactersFor;
using form::SetText;

namespace {

// Bounds both the rows put into the speed combo and the speeds that can be selected in it, 0 to 2.
constexpr int kSpeedRows = 3;

} // namespace

CDlgMultiEdit::CDlgMultiEdit(EntryTwin twin, const MultiEditValues& values,
                             const MultiEditAvailability& available, const Display& display,
                             const EncKeyRange& keys, MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgMultiEdit>()), m_twin(twin), m_values(values),
      m_available(available), m_display(display), m_keys(keys), m_messages(messages) {
    m_ui->setupUi(this);
    m_ui->hintLabel->setText(KeepPhrasesTogether(m_ui->hintLabel->text()));
    setObjectName(QStringLiteral("multiEditDialog"));
    if (twin == EntryTwin::Abbr)
        setWindowTitle(tr("Edit multiple Abbreviated Dials"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgMultiEdit::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->detailButton, &QPushButton::clicked, this, &CDlgMultiEdit::OpenDetail);
    for (QCheckBox* box : {m_ui->nameCheck, m_ui->searchCharCheck, m_ui->faxCheck, m_ui->speedCheck,
                           m_ui->modeCheck})
        connect(box, &QCheckBox::toggled, this, &CDlgMultiEdit::UpdateEnabling);

    // The limits here and for the fax number depend on the prefilled text as well as the device's
    // length, so both need the prefilled values.
    AttachInputFilter(m_ui->nameEdit, InputKind::Name, BytesFor(values.name, display.nameBytes),
                      display.nameRule);
    AttachInputFilter(m_ui->faxEdit, InputKind::FaxNumber,
                      CharactersFor(values.faxNumber, display.faxDigits));
    for (QLineEdit* edit : {m_ui->nameEdit, m_ui->faxEdit})
        EnableRemovedCharsHint(edit);
    for (int row = 0; row < kSpeedRows; ++row)
        m_ui->speedCombo->addItem(ToUnicode(TableRow(TableId::SpeedStr, row)).trimmed());

    // The search character is a field of the Japanese interface only.
    m_searchChar = new CSearchCharRow({m_ui->searchCharCheck, m_ui->tagCombo, m_ui->searchCharText,
                                       m_ui->searchCharButton, nullptr, tr("T&ag")},
                                      display.japaneseInterface, display.japaneseInterface,
                                      display.style, values.searchChar, this);

    SetText(m_ui->nameEdit, values.name);
    SetText(m_ui->faxEdit, values.faxNumber);
    // A speed outside the rows selects nothing: 2 picks the last row, while 3 or -1 gives index -1
    // and an empty combo. accept then passes the old speed to ChoiceOrKept next to the index.
    m_ui->speedCombo->setCurrentIndex(values.speed >= 0 && values.speed < kSpeedRows ? values.speed
                                                                                     : -1);
    ShowDetail();

    // A field that the selection does not offer gets a disabled check box, so the user cannot tick
    // it. Name and search character have no such condition.
    m_ui->faxCheck->setEnabled(available.faxNumber);
    m_ui->speedCheck->setEnabled(available.speed);
    m_ui->modeCheck->setEnabled(available.dialMode);
    // The connections act only when a box changes, so the first state of the edits has to be set
    // by a direct call.
    UpdateEnabling();
    m_ui->nameCheck->setFocus();
    InstallHelpTopic(this, twin == EntryTwin::Abbr ? kAbbrDialogId : kDialDialogId);
}

CDlgMultiEdit::~CDlgMultiEdit() = default;

// Runs on each toggle and sets all the fields anew from their boxes, so it does not matter which
// box sent the signal.
void CDlgMultiEdit::UpdateEnabling() {
    m_ui->nameEdit->setEnabled(m_ui->nameCheck->isChecked());
    m_searchChar->setEnabled(m_ui->searchCharCheck->isChecked());
    m_ui->faxEdit->setEnabled(m_ui->faxCheck->isChecked());
    m_ui->speedCombo->setEnabled(m_ui->speedCheck->isChecked());
    m_ui->detailButton->setEnabled(m_ui->modeCheck->isChecked());
    m_ui->detailText->setEnabled(m_ui->modeCheck->isChecked());
}

void CDlgMultiEdit::ShowDetail() {
    m_ui->detailText->setText(DialModeText(m_values.dialMode));
}

void CDlgMultiEdit::OpenDetail() {
    // The braces follow the member order of DialDetail. The copy back below goes by name, so a
    // member added to DialDetail needs a line in both places.
    DialDetail shown{m_values.dialMode, m_values.encKeyNo, m_values.encBoxNo, m_values.subAddress,
                     m_values.subPassword};
    CDlgDialDetail detail(m_twin == EntryTwin::Abbr ? CDlgDialDetail::kAbbrDialogId
                                                    : CDlgDialDetail::kOneTouchDialogId,
                          shown, m_keys, m_messages, this);
    // The chooser is optional; without one the detail dialog keeps its own default.
    if (m_keyChooser)
        detail.setKeyChooser(m_keyChooser);
    if (detail.exec() != QDialog::Accepted)
        return;
    const DialDetail& d = detail.detail();
    // Written straight to m_values, so reopening the detail dialog shows these values. If the main
    // dialog is then cancelled, EditEntries returns without reading them.
    m_values.dialMode = d.dialMode;
    m_values.encKeyNo = d.encKeyNo;
    m_values.encBoxNo = d.encBoxNo;
    m_values.subAddress = d.subAddress;
    m_values.subPassword = d.subPassword;
    ShowDetail();
}

void CDlgMultiEdit::accept() {
    // Starting from m_values brings along the dial mode and the other detail values, which have no
    // edit of their own on this form.
    MultiEditValues values = m_values;
    values.name = Bytes(m_ui->nameEdit);
    values.faxNumber = Bytes(m_ui->faxEdit);
    values.speed = ChoiceOrKept(m_ui->speedCombo->currentIndex(), values.speed);
    values.searchChar = m_searchChar->value();
    MultiEditFields fields;
    fields.name = m_ui->nameCheck->isChecked();
    // Outside the Japanese interface the search character is never marked for writing, whatever
    // its check box says.
    fields.searchChar = m_display.japaneseInterface && m_ui->searchCharCheck->isChecked();
    // A tick counts only while the box is enabled, so a field ruled out by the availability flags
    // is not written even if its box is checked. Speed and dial mode follow the same rule.
    fields.faxNumber = m_ui->faxCheck->isEnabled() && m_ui->faxCheck->isChecked();
    fields.speed = m_ui->speedCheck->isEnabled() && m_ui->speedCheck->isChecked();
    fields.dialMode = m_ui->modeCheck->isEnabled() && m_ui->modeCheck->isChecked();
    // The check gets the ticked fields together with the values. On a fax number fault the dialog
    // stays open, and m_values and m_fields keep their earlier contents.
    if (CheckMultiEdit(fields, values) == MultiEditFault::FaxNumber) {
        ShowEntryMessage(m_messages, MessageCode::DataInvalid);
        FocusAndSelect(m_ui->faxEdit);
        return;
    }
    m_values = values;
    m_fields = fields;
    QDialog::accept();
}

// Returns false on Cancel and otherwise the result of the apply function. The indexes are used for
// the prefill and again after the dialog closes, so the caller's array must stay alive and
// unchanged meanwhile.
bool CDlgMultiEdit::EditEntries(QWidget* parent, const EntryEditContext& edit, EntryTwin twin,
                                std::span<const int> indexes) {
    DialBook& book = edit.book;
    const bool abbr = twin == EntryTwin::Abbr;
    const MultiEditValues values =
        abbr ? PrefillAbbrMultiEdit(book, indexes) : PrefillDialMultiEdit(book, indexes);
    // Abbreviated dials take the default flags, while for one-touch dials the flags are worked out
    // from the selected entries.
    const MultiEditAvailability available =
        abbr ? MultiEditAvailability{} : DialMultiEditAvailability(book, indexes);
    // The values go in by position, so they must keep the order of Display's members. Both lengths
    // are one less than the device limit: a faxNumberDigits of 33 allows 32 digits.
    const Display display{book.japaneseInterface,
                          {book.limits.searchCharMode != 0, edit.tagMode},
                          book.limits.dialNameLen - 1,
                          book.limits.faxNumberDigits - 1,
                          NameRuleOf(book.limits)};
    CDlgMultiEdit dialog(twin, values, available, display, EncKeyRangeOf(book.limits),
                         edit.messages, parent);
    dialog.setKeyChooser(edit.keyChooser);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A named object lives until the function returns and so spans the apply call; an unnamed
    // temporary would be gone before it.
    const WaitCursor wait;
    return abbr ? ApplyAbbrMultiEdit(book, edit.image, indexes, dialog.fields(), dialog.values())
                : ApplyDialMultiEdit(book, edit.image, indexes, dialog.fields(), dialog.values());
}
