/*
 * Runs one form as either the group dial or the program dial dialog, chosen by m_programKind,
 * which is 0 for a group. EditGroup reads an entry of the book into CompositeFields, runs the
 * dialog on that copy and hands the result to StoreGroupDial after OK. Inside the dialog the
 * values go from m_fields to the widgets in ShowFields and come back in accept, which checks them
 * before they replace m_fields. The start-time widgets exist in both forms and are hidden for a
 * group.
 */
#include "gui/views/composite/CDlgGroupDial.h"

#include "core/book/DestinationPicker.h"
#include "core/book/DialBook.h"
#include "core/book/EntryChecks.h"
#include "core/image/DeviceImage.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CSearchCharRow.h"
#include "gui/views/common/EntryDialogSupport.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/CTextSpinBox.h"
#include "gui/widgets/FormFields.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"
#include "gui/widgets/RemovedCharsHint.h"

#include "ui_CDlgGroupDial.h"

#include <QLineEdit>

using namespace dialmap;
using form::Bytes;
using form::BytesFor;
using form::SetText;

namespace {

constexpr int kNumberDigits = 4;
constexpr int kTimeDigits = 2;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;

} // namespace

CDlgGroupDial::Display CDlgGroupDial::DisplayOf(const DialBook& book, const DeviceImage& image,
                                                int tagMode) {
    // The braces fill Display in the order its members are declared, so a member added in the
    // header before abbreviatedTab needs its value at the same place here. A dialNameLen of 21
    // gives a nameBytes of 20.
    Display display{book.japaneseInterface,
                    {book.limits.searchCharMode != 0, tagMode},
                    book.limits.dialNameLen - 1,
                    book.limits.autoGroupName == 1,
                    HasAbbreviatedTab(image)};
    display.nameRule = NameRuleOf(book.limits);
    return display;
}

// Kind 0 is the value IsProgram() takes for a group, so the constructor below does all the
// building for both forms.
CDlgGroupDial::CDlgGroupDial(const DialBook& book, const CompositeContext& context,
                             const CompositeFields& fields, const Display& display,
                             MessagePresenter* messages, QWidget* parent)
    : CDlgGroupDial(0, book, context, fields, display, messages, parent) {}

// setupUi has to run first, because the later steps use the widgets it creates. SetUp comes before
// ShowFields so that the destination list has its source, messages and columns, and the spin boxes
// their ranges, by the time the entry's values arrive.
CDlgGroupDial::CDlgGroupDial(int programKind, const DialBook& book, const CompositeContext& context,
                             const CompositeFields& fields, const Display& display,
                             MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgGroupDial>()), m_programKind(programKind),
      m_context(context), m_fields(fields), m_display(display), m_messages(messages) {
    m_ui->setupUi(this);
    if (IsProgram()) {
        setObjectName(QStringLiteral("programDialDialog"));
        setWindowTitle(ToUnicode(TableRow(TableId::q_1tchfunc, programKind)).trimmed());
        m_ui->nameLabel->setText(tr("Program Na&me:"));
    } else {
        setObjectName(QStringLiteral("groupDialDialog"));
        setWindowTitle(tr("Group Dial Registration"));
    }
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgGroupDial::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SetUp(book);
    ShowFields();
    // Starts from the caller's search character. ShowFields does not touch this row, so accept
    // reads its value separately.
    m_searchChar = new CSearchCharRow({m_ui->searchCharLabel,
                                       m_ui->tagCombo,
                                       m_ui->searchCharText,
                                       m_ui->searchCharButton,
                                       m_ui->nameEdit,
                                       {}},
                                      display.japaneseInterface, display.japaneseInterface,
                                      display.style, fields.searchChar, this);
    m_ui->numberEdit->setFocus();
    InstallHelpTopic(this, IsProgram() ? kProgramDialogId : kDialogId);
}

CDlgGroupDial::~CDlgGroupDial() = default;

void CDlgGroupDial::SetUp(const DialBook& book) {
    AttachInputFilter(m_ui->numberEdit, InputKind::Digits, FieldLength::Characters(kNumberDigits));
    // The byte limit is worked out from the loaded name as well as nameBytes, so m_fields must
    // already hold the entry when SetUp runs.
    AttachInputFilter(m_ui->nameEdit, InputKind::Name, BytesFor(m_fields.name, m_display.nameBytes),
                      m_display.nameRule);
    m_ui->hourSpin->setRange(0, kLastHour);
    m_ui->minuteSpin->setRange(0, kLastMinute);
    m_ui->hourSpin->edit()->setObjectName(QStringLiteral("hourEdit"));
    m_ui->minuteSpin->edit()->setObjectName(QStringLiteral("minuteEdit"));
    for (QLineEdit* edit : {HourEdit(), MinuteEdit()})
        AttachInputFilter(edit, InputKind::Digits, FieldLength::Characters(kTimeDigits));
    for (QLineEdit* edit : {m_ui->numberEdit, m_ui->nameEdit, HourEdit(), MinuteEdit()})
        EnableRemovedCharsHint(edit);

    for (QWidget* w :
         std::initializer_list<QWidget*>{m_ui->timeLabel, m_ui->timerOffRadio, m_ui->timerOnRadio,
                                         m_ui->hourSpin, m_ui->timeSeparator, m_ui->minuteSpin})
        w->setVisible(IsProgram());
    // toggled fires when the button is checked and when it is unchecked, so listening to one of
    // the two radio buttons covers both directions.
    connect(m_ui->timerOnRadio, &QRadioButton::toggled, this, [this] { ShowTimer(); });

    SetBuddy(m_ui->listLabel, m_ui->destinations->listControl());
    m_ui->destinations->setSource(&book, CapacityOf(book.limits));
    m_ui->destinations->setMessages(m_messages);
    m_ui->destinations->setColumns(CDestinationList::Columns::Group);
    // The purpose is a plain int that carries either the program kind or PickerPurpose::Group, so
    // the kinds and that enum share one range of values.
    m_ui->destinations->setPickerPurpose(IsProgram() ? m_programKind : int(PickerPurpose::Group),
                                         m_display.abbreviatedTab);
}

void CDlgGroupDial::ShowFields() {
    SetText(m_ui->numberEdit, m_fields.number);
    SetText(m_ui->nameEdit, m_fields.name);
    m_ui->destinations->setList(m_fields.list);
    SetText(HourEdit(), m_fields.hour);
    SetText(MinuteEdit(), m_fields.minute);
    (m_fields.timer ? m_ui->timerOnRadio : m_ui->timerOffRadio)->setChecked(true);
    // setChecked emits toggled only when the state changes, so an entry without a timer may send
    // no signal. This call brings the spin boxes into line either way.
    ShowTimer();
}

void CDlgGroupDial::ShowTimer() {
    const bool on = m_ui->timerOnRadio->isChecked();
    m_ui->hourSpin->setEnabled(on);
    m_ui->minuteSpin->setEnabled(on);
}

QLineEdit* CDlgGroupDial::HourEdit() const {
    return m_ui->hourSpin->edit();
}

QLineEdit* CDlgGroupDial::MinuteEdit() const {
    return m_ui->minuteSpin->edit();
}

// Turns the field reported by a failed check into the widget to focus. A field without a case of
// its own ends at the name edit, so a new CompositeField with another widget needs a case here.
QWidget* CDlgGroupDial::WidgetOf(CompositeField field) const {
    switch (field) {
    case CompositeField::Number:
        return m_ui->numberEdit;
    case CompositeField::List:
        return m_ui->destinations->listControl();
    case CompositeField::Hour:
        return HourEdit();
    case CompositeField::Minute:
        return MinuteEdit();
    default:
        return m_ui->nameEdit;
    }
}

void CDlgGroupDial::accept() {
    // The edits are gathered in a copy, so a failed check leaves m_fields, and with it fields(),
    // as it was. Members that no widget supplies keep their loaded values.
    CompositeFields fields = m_fields;
    fields.number = Bytes(m_ui->numberEdit);
    fields.name = Bytes(m_ui->nameEdit);
    fields.list = m_ui->destinations->list();
    // A group gets false here whatever state its hidden radio buttons have.
    fields.timer = IsProgram() && m_ui->timerOnRadio->isChecked();
    fields.hour = Bytes(HourEdit());
    fields.minute = Bytes(MinuteEdit());
    const CompositeCheck check =
        IsProgram() ? CheckProgramFields(fields, m_context) : CheckGroupFields(fields, m_context);
    if (!check.ok()) {
        ShowEntryMessage(m_messages, *check.message, CompositeRuleText(check, m_context));
        FocusAndSelect(WidgetOf(check.focus));
        return;
    }
    if (m_display.autoName && fields.name.empty()) {
        // This runs after the check because the dereference needs a number text that converts to
        // an index. Indexes count from 0 and dial numbers from 1, so index 4 gives the automatic
        // name of dial 5.
        const int dialNumber = *EntryIndexFromText(fields.number, EntryTwin::OneTouch) + 1;
        fields.name =
            IsProgram()
                ? AutomaticProgramName(dialNumber, m_display.nameBytes, m_display.japaneseInterface)
                : AutomaticGroupName(dialNumber, m_display.nameBytes, m_display.japaneseInterface);
    }
    // Taken after the check, which therefore works with the search character already held in
    // m_fields.
    fields.searchChar = m_searchChar->value();
    m_fields = fields;
    // Puts the accepted values back into the widgets, so a name generated above appears there too.
    ShowFields();
    QDialog::accept();
}

std::optional<int> CDlgGroupDial::EditGroup(QWidget* parent, DialBook& book,
                                            const DeviceImage& image, int index, int tagMode,
                                            MessagePresenter* messages) {
    CompositeContext context;
    context.registered = DialRegisteredFlags(book);
    // Index -1 and an index past the end both leave startIndex at its default, so both open the
    // dialog as for a new group.
    if (index >= 0 && size_t(index) < book.dials.size())
        context.startIndex = index;
    const CompositeFields fields = CompositeFieldsOf(book, context.startIndex);
    if (fields.loadNotice)
        ShowMessage(messages, *fields.loadNotice);
    CDlgGroupDial dialog(book, context, fields, DisplayOf(book, image, tagMode), messages, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Cancel has returned by now, so the store runs only for checked fields. A negative result
    // becomes nullopt, which looks the same as Cancel to the caller.
    const int stored = StoreGroupDial(book, dialog.fields(), context.startIndex);
    return stored >= 0 ? std::optional<int>(stored) : std::nullopt;
}
