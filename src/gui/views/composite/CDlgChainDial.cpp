/*
 * Edits one chain dial: number, name, chain number and, where the device has it, the tag or search
 * character. EditChain reads the fields from the book, runs the dialog and stores the result after
 * OK. The dialog works on its own copy of the fields, and accept() replaces that copy only once
 * CheckChainFields passes, so a refused OK or a Cancel changes nothing in it.
 */
#include "gui/views/composite/CDlgChainDial.h"

#include "core/book/DialBook.h"
#include "core/book/EntryChecks.h"
#include "gui/views/common/CSearchCharRow.h"
#include "gui/views/common/EntryDialogSupport.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"

#include "ui_CDlgChainDial.h"

using namespace dialmap;
using form::Bytes;
using form::BytesFor;
using form::CharactersFor;
using form::SetText;

namespace {
constexpr int kNumberDigits = 4;
}

CDlgChainDial::Display CDlgChainDial::DisplayOf(const DialBook& book, int tagMode) {
    // The values are matched to Display by position, so their order must follow its declaration.
    // The two lengths lose one unit that cannot be typed: a dialNameLen of 21 allows 20 bytes of
    // name.
    return {book.japaneseInterface,
            book.limits.dialKind2Tag != 0,
            {book.limits.searchCharMode != 0, tagMode},
            book.limits.dialNameLen - 1,
            book.limits.faxNumberDigits - 1,
            NameRuleOf(book.limits)};
}

CDlgChainDial::CDlgChainDial(const CompositeContext& context, const ChainFields& fields,
                             const Display& display, MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgChainDial>()), m_context(context),
      m_fields(fields), m_display(display), m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("chainDialDialog"));
    setWindowTitle(tr("Chain Dial Registration"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgChainDial::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    AttachInputFilter(m_ui->numberEdit, InputKind::Digits, FieldLength::Characters(kNumberDigits));
    // The name is limited in bytes, the number and chain number in characters. Name and chain
    // number limits are worked out from the stored text together with the device's limit.
    AttachInputFilter(m_ui->nameEdit, InputKind::Name, BytesFor(fields.name, display.nameBytes),
                      display.nameRule);
    AttachInputFilter(m_ui->chainNumberEdit, InputKind::FaxNumber,
                      CharactersFor(fields.chainNumber, display.digits));
    for (QLineEdit* edit : {m_ui->numberEdit, m_ui->nameEdit, m_ui->chainNumberEdit})
        EnableRemovedCharsHint(edit);
    SetText(m_ui->numberEdit, fields.number);
    SetText(m_ui->nameEdit, fields.name);
    SetText(m_ui->chainNumberEdit, fields.chainNumber);
    // Without a tag for chain dials the row goes and the dialog is shorter.
    m_searchChar =
        new CSearchCharRow({m_ui->searchCharLabel,
                            m_ui->tagCombo,
                            m_ui->searchCharText,
                            m_ui->searchCharButton,
                            m_ui->nameEdit,
                            {}},
                           display.japaneseInterface && display.tagRow, display.japaneseInterface,
                           display.style, fields.searchChar, this);
    m_ui->numberEdit->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgChainDial::~CDlgChainDial() = default;

QWidget* CDlgChainDial::WidgetOf(CompositeField field) const {
    switch (field) {
    case CompositeField::Number:
        return m_ui->numberEdit;
    case CompositeField::ChainNumber:
        return m_ui->chainNumberEdit;
    // Any other field falls back to the name, so a refusal always has a widget to focus.
    default:
        return m_ui->nameEdit;
    }
}

void CDlgChainDial::accept() {
    // Starts from the current fields, so whatever has no widget here keeps its value.
    ChainFields fields = m_fields;
    fields.number = Bytes(m_ui->numberEdit);
    fields.name = Bytes(m_ui->nameEdit);
    fields.chainNumber = Bytes(m_ui->chainNumberEdit);
    const CompositeCheck check = CheckChainFields(fields, m_context);
    if (!check.ok()) {
        // The message may be dereferenced because a failed check carries one. The dialog stays
        // open with the refused text selected.
        ShowEntryMessage(m_messages, *check.message, CompositeRuleText(check, m_context));
        FocusAndSelect(WidgetOf(check.focus));
        return;
    }
    // Read after the check, which does not see a newly chosen tag or character.
    fields.searchChar = m_searchChar->value();
    m_fields = fields;
    QDialog::accept();
}

std::optional<int> CDlgChainDial::EditChain(QWidget* parent, DialBook& book, int index, int tagMode,
                                            MessagePresenter* messages) {
    CompositeContext context;
    context.registered = DialRegisteredFlags(book);
    // An index outside the book, such as -1, leaves startIndex at its default. The same startIndex
    // then serves for reading the fields and for storing them.
    if (index >= 0 && size_t(index) < book.dials.size())
        context.startIndex = index;
    CDlgChainDial dialog(context, ChainFieldsOf(book, context.startIndex), DisplayOf(book, tagMode),
                         messages, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int stored = StoreChainDial(book, dialog.fields(), context.startIndex);
    // A negative result means nothing was stored, and the caller gets the same empty answer as on
    // Cancel.
    return stored >= 0 ? std::optional<int>(stored) : std::nullopt;
}
