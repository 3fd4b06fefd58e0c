/*
 * Edits the fields of one relay box in its controls and leaves the book as it is; the caller takes
 * the result from fields() after OK. OK passes the shown fields to CheckRelayBox: a refusal shows
 * a message and moves the focus, while an accepted check supplies the fields that are kept in
 * m_accepted. From then on fields() returns those and no longer reads the controls. The box book
 * is held by reference and has to outlive the dialog.
 */
#include "gui/views/box/CDlgRelayBox.h"

#include "core/book/BoxBook.h"
#include "core/book/DestinationPicker.h"
#include "core/platform/CodePage.h"
#include "gui/views/common/CDestinationList.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"

#include "ui_CDlgRelayBox.h"

#include <QPushButton>
#include <cstdio>

using namespace dialmap;

namespace {

// The report list shows one destination (with its chain): a few rows are enough.
constexpr int kReportListHeight = 90;

// Finds the button by its object name inside the list widget. If the name is not there, the text
// is silently left as it was, so a renamed button shows up as a wrong label, not as an error.
void SetButtonText(CDestinationList* list, const char* name, const QString& text) {
    if (auto* button = list->findChild<QPushButton*>(QLatin1String(name)))
        button->setText(text);
}

} // namespace

// BOX is an index from 0. The incoming fields are copied into the controls, so Cancel has nothing
// to undo.
CDlgRelayBox::CDlgRelayBox(const BoxBook& boxes, size_t box, const RelayBoxFields& fields,
                           bool abbreviatedTab, MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgRelayBox>()), m_boxes(boxes), m_box(box),
      m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("relayBoxDialog"));
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)
        ->setObjectName(QStringLiteral("cancelButton"));

    char number[16];
    // The number shown is one above the index, padded to four digits: box 0 gives 0001, box 11
    // gives 0012.
    std::snprintf(number, sizeof number, "%04d", int(box) + 1);
    m_ui->numberText->setText(QString::fromLatin1(number));
    AttachInputFilter(m_ui->subAddressEdit, InputKind::Digits, FieldLength::Characters(4));
    AttachInputFilter(m_ui->passwordEdit, InputKind::Subaddress, FieldLength::Characters(4));
    // These are hints to the input method, for example not to keep the typed text in its
    // dictionary; they do not change how the field itself draws its text.
    m_ui->passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData);
    m_ui->subAddressEdit->setText(ToUnicode(fields.subAddress));
    m_ui->passwordEdit->setText(ToUnicode(fields.password));
    (fields.printHere == 1 ? m_ui->printHereOnRadio : m_ui->printHereOffRadio)->setChecked(true);
    (fields.reportSetting == 1 ? m_ui->reportOnRadio : m_ui->reportOffRadio)->setChecked(true);

    const DialBook& book = boxes.book;
    CDestinationList* destinations = m_ui->destinationList;
    destinations->setColumns(CDestinationList::Columns::RelayBox);
    destinations->setSource(&book, CapacityOf(book.limits));
    destinations->setMessages(m_messages);
    destinations->setPickerPurpose(int(PickerPurpose::RelayDestinations), abbreviatedTab);
    destinations->setList(fields.destinations);
    // Both lists are the same kind of widget with the same buttons, so their texts are set here
    // with different access keys: A, E and H for the destinations, D, T and C for the report list.
    SetButtonText(destinations, "addButton", tr("&Add"));
    SetButtonText(destinations, "deleteButton", tr("D&elete"));
    SetButtonText(destinations, "chainDeleteButton", tr("C&hain Deletion"));
    SetBuddy(m_ui->destinationLabel, destinations->listControl());

    CDestinationList* report = m_ui->reportList;
    report->setColumns(CDestinationList::Columns::RelayBox);
    // The report list has its own capacity, separate from that of the destinations, though both
    // are worked out from the same limits of the book.
    report->setSource(&book, ReportCapacityOf(book.limits));
    report->setMessages(m_messages);
    report->setPickerPurpose(int(PickerPurpose::RelayReport), abbreviatedTab);
    report->setList(fields.report);
    const TokenNumbering numbering = book.numbering();
    // Gives the report list its own delete commands, first for the address, then for its chain. A
    // handler returns false when the check refuses, before the list is touched, and true once it
    // has changed the list. The handlers run after the constructor has ended, so they capture the
    // presenter pointer and the numbering by value.
    report->setListCommands(
        [messages = m_messages](DestinationList& list, const std::vector<int>& rows) {
            // The check is told whether anything is selected, not which rows: the list holds one
            // destination, so the deletion needs no row number.
            if (!PassCheck(messages, CheckDeleteReportAddress(!rows.empty())))
                return false;
            DeleteReportAddress(list);
            return true;
        },
        [messages = m_messages, numbering](DestinationList& list, const std::vector<int>& rows) {
            if (!PassCheck(messages, CheckDeleteReportChain(list, !rows.empty())))
                return false;
            DeleteReportChain(list, numbering);
            return true;
        });
    SetButtonText(report, "addButton", tr("A&dd"));
    SetButtonText(report, "deleteButton", tr("Dele&te"));
    SetButtonText(report, "chainDeleteButton", tr("&Chain Deletion"));
    // Keeps the list between 90 and 180 pixels high, so that a taller dialog gives its extra room
    // to other widgets.
    report->listControl()->setMinimumHeight(kReportListHeight);
    report->listControl()->setMaximumHeight(kReportListHeight * 2);
    SetBuddy(m_ui->reportLabel, report->listControl());

    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgRelayBox::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallHelpTopic(this, kDialogId);
}

CDlgRelayBox::~CDlgRelayBox() = default;

// After an accepted OK the result comes from the check, whose fields may differ from what the
// controls show.
RelayBoxFields CDlgRelayBox::fields() const {
    if (m_accepted)
        return *m_accepted;
    RelayBoxFields fields;
    fields.subAddress = FromUnicode(m_ui->subAddressEdit->text());
    fields.password = FromUnicode(m_ui->passwordEdit->text());
    // The radio buttons know just on and off. A value other than 1 was shown as off, so it comes
    // back as 0.
    fields.printHere = m_ui->printHereOnRadio->isChecked() ? 1 : 0;
    fields.reportSetting = m_ui->reportOnRadio->isChecked() ? 1 : 0;
    fields.destinations = m_ui->destinationList->list();
    fields.report = m_ui->reportList->list();
    return fields;
}

void CDlgRelayBox::accept() {
    // Has to come before the check: with a result of an earlier OK still held, fields() would
    // return that and the controls would not be read.
    m_accepted.reset();
    RelayBoxCheck check = CheckRelayBox(m_boxes, m_box, fields());
    if (check.accepted()) {
        // Kept before the dialog closes, because QDialog::accept ends exec and signals, and
        // whoever reacts may ask for fields() at once.
        m_accepted = std::make_unique<RelayBoxFields>(std::move(check.fields));
        QDialog::accept();
        return;
    }
    // The dialog stays open after a refusal. The message comes before the focus change, so the
    // field has the focus once the message is closed.
    ShowMessage(m_messages, check.message);
    switch (check.focus) {
    case RelayBoxField::SubAddress:
        m_ui->subAddressEdit->setFocus();
        m_ui->subAddressEdit->selectAll();
        break;
    case RelayBoxField::Password:
        m_ui->passwordEdit->setFocus();
        m_ui->passwordEdit->selectAll();
        break;
    case RelayBoxField::Destinations:
        m_ui->destinationList->listControl()->setFocus();
        break;
    // Here the focus goes to the Add button instead of the list, so that the user can add the
    // report destination straight away.
    case RelayBoxField::ReportAdd:
        m_ui->reportList->addButton()->setFocus();
        break;
    case RelayBoxField::Report:
    // A refusal that names no field shares the place of the report list, so the focus has a
    // defined target in this case too.
    case RelayBoxField::None:
        m_ui->reportList->listControl()->setFocus();
        break;
    }
}
