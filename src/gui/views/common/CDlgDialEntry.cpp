#include "gui/views/common/CDlgDialEntry.h"

#include "core/image/DeviceImage.h"
#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CSearchCharRow.h"
#include "gui/views/common/EntryDialogSupport.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"

#include "ui_CDlgDialEntry.h"

#include <QInputMethodEvent>
#include <utility>

using namespace dialmap;
using form::Bytes;
using form::BytesFor;
using form::CharactersFor;
using form::SetText;

namespace {

constexpr int kNumberDigits = 4;
// Both the number of speed texts loaded and the upper bound for showing a stored speed, so the two
// cannot drift apart.
constexpr int kSpeedRows = 3;

} // namespace

// Both lengths from the device limits are reduced by one to get what the user may type: a
// dialNameLen of 21 allows 20 bytes, and faxNumberDigits of 33 allows 32 digits.
CDlgDialEntry::Display CDlgDialEntry::DisplayOf(const DeviceLimits& limits, bool japanese,
                                                int tagMode) {
    return {japanese,
            {limits.searchCharMode != 0, tagMode},
            limits.dialNameLen - 1,
            limits.faxNumberDigits - 1,
            NameRuleOf(limits)};
}

CDlgDialEntry::CDlgDialEntry(const EntryDialogContext& context, const DialEntryFields& fields,
                             const Display& display, MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgDialEntry>()), m_context(context),
      m_fields(fields), m_display(display), m_messages(messages) {
    m_ui->setupUi(this);
    // m_context is the dialog's own copy. It keeps the fax number the dialog opened with, so that
    // CheckEntryFields has it beside the edited one.
    m_context.storedFaxNumber = fields.faxNumber;
    const bool abbr = context.twin == EntryTwin::Abbr;
    setObjectName(QStringLiteral("dialEntryDialog"));
    setWindowTitle(abbr ? tr("Abbreviated Dial Registration") : tr("One-Touch Dial Registration"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgDialEntry::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->detailButton, &QPushButton::clicked, this, &CDlgDialEntry::OpenDetail);
    // Must run before ShowFields, because the speed combo cannot select a row that has not been
    // added yet.
    SetUpFields();
    ShowFields();
    // Created after ShowFields, so the name edit it is given already holds the entry's name.
    m_searchChar = new CSearchCharRow({m_ui->searchCharLabel, m_ui->tagCombo, m_ui->searchCharText,
                                       m_ui->searchCharButton, m_ui->nameEdit, tr("T&ag:")},
                                      display.japaneseInterface, display.japaneseInterface,
                                      display.style, fields.searchChar, this);
    (context.numberLocked ? m_ui->nameEdit : m_ui->numberEdit)->setFocus();
    InstallHelpTopic(this, abbr ? kAbbrDialogId : kOneTouchDialogId);
}

CDlgDialEntry::~CDlgDialEntry() = default;

void CDlgDialEntry::SetUpFields() {
    AttachInputFilter(m_ui->numberEdit, InputKind::Digits, FieldLength::Characters(kNumberDigits));
    // Names are limited in bytes and fax numbers in characters. Both limits are worked out from
    // the stored text together with the device limit, so this must run while m_fields still holds
    // the original values.
    AttachInputFilter(m_ui->nameEdit, InputKind::Name, BytesFor(m_fields.name, m_display.nameBytes),
                      m_display.nameRule);
    AttachInputFilter(m_ui->faxEdit, InputKind::FaxNumber,
                      CharactersFor(m_fields.faxNumber, m_display.faxDigits));
    for (QLineEdit* edit : {m_ui->numberEdit, m_ui->nameEdit, m_ui->faxEdit})
        EnableRemovedCharsHint(edit);
    // A disabled edit cannot take the focus, which is why the constructor starts in the name when
    // the number is locked.
    m_ui->numberEdit->setEnabled(!m_context.numberLocked);

    // Rows are added in table order, so the combo index is the stored speed value itself.
    for (int row = 0; row < kSpeedRows; ++row)
        m_ui->speedCombo->addItem(ToUnicode(TableRow(TableId::SpeedStr, row)).trimmed());
}

void CDlgDialEntry::ShowFields() {
    SetText(m_ui->numberEdit, m_fields.number);
    SetText(m_ui->nameEdit, m_fields.name);
    SetText(m_ui->faxEdit, m_fields.faxNumber);
    // A value the list does not hold shows nothing and is kept at OK.
    m_ui->speedCombo->setCurrentIndex(
        m_fields.speed >= 0 && m_fields.speed < kSpeedRows ? m_fields.speed : -1);
    ShowDetail();
}

void CDlgDialEntry::ShowDetail() {
    m_ui->detailText->setText(DialModeText(m_fields.detail.dialMode));
}

// The accepted detail goes into m_fields at once, before this dialog's own OK. That is harmless on
// Cancel, because m_fields is a copy and EditEntry then never reads it.
void CDlgDialEntry::OpenDetail() {
    const bool abbr = m_context.twin == EntryTwin::Abbr;
    CDlgDialDetail detail(abbr ? CDlgDialDetail::kAbbrDialogId : CDlgDialDetail::kOneTouchDialogId,
                          m_fields.detail, m_context.keys, m_messages, this);
    // Without a chooser the detail dialog keeps its key button disabled.
    if (m_keyChooser)
        detail.setKeyChooser(m_keyChooser);
    if (detail.exec() != QDialog::Accepted)
        return;
    m_fields.detail = detail.detail();
    ShowDetail();
}

// Detail problems lead to the button that opens the detail dialog, since those strings have no
// field here. Anything not listed goes to the name.
QWidget* CDlgDialEntry::WidgetOf(EntryField field) const {
    switch (field) {
    case EntryField::Number:
        return m_ui->numberEdit;
    case EntryField::FaxNumber:
        return m_ui->faxEdit;
    case EntryField::Detail:
        return m_ui->detailButton;
    default:
        return m_ui->nameEdit;
    }
}

void CDlgDialEntry::accept() {
    DialEntryFields fields = m_fields;
    fields.number = Bytes(m_ui->numberEdit);
    fields.name = Bytes(m_ui->nameEdit);
    fields.faxNumber = Bytes(m_ui->faxEdit);
    const EntryCheck check = CheckEntryFields(fields, m_context);
    if (!check.ok()) {
        ShowEntryMessage(m_messages, *check.message, EntryRuleText(check, fields, m_context));
        FocusAndSelect(WidgetOf(check.focus));
        return;
    }
    ClearUnusedDetail(fields.detail);
    fields.speed = ChoiceOrKept(m_ui->speedCombo->currentIndex(), fields.speed);
    fields.searchChar = m_searchChar->value();
    m_fields = fields;
    QDialog::accept();
}

// Begins the edit, runs the dialog and stores the result. The store functions get the start index
// from the context rather than the INDEX argument, since a new entry comes in as -1 and has its
// place found by BeginEntryEdit.
std::optional<int> CDlgDialEntry::EditEntry(QWidget* parent, const EntryEditContext& edit,
                                            EntryTwin twin, int index) {
    DialBook& book = edit.book;
    const bool abbr = twin == EntryTwin::Abbr;
    // Gives nothing when no edit can begin, and then no dialog appears.
    const std::optional<EntryEdit> begun = BeginEntryEdit(book, twin, index);
    if (!begun)
        return std::nullopt;
    // Refers into begun, which lives to the end of the function, so it is still valid for the
    // store after the dialog closes.
    const EntryDialogContext& context = begun->context;
    CDlgDialEntry dialog(context, begun->fields,
                         DisplayOf(book.limits, book.japaneseInterface, edit.tagMode),
                         edit.messages, parent);
    dialog.setKeyChooser(edit.keyChooser);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int stored =
        abbr ? StoreAbbrEntry(book, edit.image, dialog.fields(), context.startIndex)
             : StoreOneTouchEntry(book, edit.image, dialog.fields(), context.startIndex);
    // A negative result from the store means nothing was stored, and callers see it just like
    // Cancel.
    return stored >= 0 ? std::optional<int>(stored) : std::nullopt;
}
