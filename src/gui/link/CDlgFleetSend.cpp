/*
 * Sends one address book to several devices, or compares it with theirs, and shows each result as
 * it comes in. Start() collects the ticked rows, prepares the book and starts a worker thread that
 * carries out the FleetRun. The worker queues ShowOutcome() and Finished() to the dialog's own
 * thread, so widgets and m_outcomes are touched there alone. The device vectors run parallel to
 * the rows of the device list, while m_chosen translates an index of the run into such a row. One
 * run must have ended before the next begins, and closing the dialog during a run only cancels it.
 */
#include "gui/link/CDlgFleetSend.h"
#include "ui_CDlgFleetSend.h"

#include "core/image/ItemIds.h"
#include "core/navigation/HelpTopics.h"
#include "core/platform/CodePage.h"
#include "gui/widgets/HelpWindow.h"

#include <QPushButton>
#include <QTreeWidgetItem>
#include <algorithm>
#include <array>

using namespace dialmap;

namespace {

// Column 0 also carries the check mark, which UpdateButtons() and ChooseDevices() read as
// checkState(0); if the name column moves, those calls must follow.
enum DeviceColumn { kDeviceName, kDeviceIp, kDevicePassword };
enum ProgressColumn { kProgressDevice, kProgressState, kProgressChanged, kProgressReason };

// Each list's check box, the list it stands for, and the book's items that enable it.
struct ListCheck {
    QCheckBox* check;
    int bit;
    std::vector<int> items;
};
// One row for each check box, pointing at the live widgets. The row of boxCheck names three items,
// of which one is enough: a book that holds just IMG_CONF_BOX still offers it.
std::array<ListCheck, 4> ListChecks(const Ui::CDlgFleetSend& ui) {
    return {{
        {ui.abbrCheck, kFleetAbbr, {IMG_ABBR}},
        {ui.dialCheck, kFleetDial, {IMG_DIAL}},
        {ui.boxCheck, kFleetBox, {IMG_ENC_BOX, IMG_CONF_BOX, IMG_RELAY_BOX}},
        {ui.keyCheck, kFleetKeys, {IMG_ENC_KEY}},
    }};
}

bool Holds(const SeparateImage& book, const std::vector<int>& items) {
    return std::any_of(items.begin(), items.end(),
                       [&](int id) { return book.image.items[size_t(id)].received != 0; });
}

// QT_TRANSLATE_NOOP only marks the titles for translation; tr() translates the one that is found.
// A name outside the table is returned as it is, so a new limit still shows, untranslated.
QString LimitTitle(const QString& limit) {
    static const std::pair<const char*, const char*> titles[] = {
        {"abbrCount", QT_TRANSLATE_NOOP("CDlgFleetSend", "abbreviated dials")},
        {"dialCount", QT_TRANSLATE_NOOP("CDlgFleetSend", "dials")},
        {"compositeCount", QT_TRANSLATE_NOOP("CDlgFleetSend", "group and program dials")},
        {"memberListLen", QT_TRANSLATE_NOOP("CDlgFleetSend", "member list length")},
        {"maxMembers", QT_TRANSLATE_NOOP("CDlgFleetSend", "members per list")},
        {"dialNameLen", QT_TRANSLATE_NOOP("CDlgFleetSend", "name length")},
        {"faxNumberDigits", QT_TRANSLATE_NOOP("CDlgFleetSend", "fax number digits")},
        {"encBoxCount", QT_TRANSLATE_NOOP("CDlgFleetSend", "encryption boxes")},
        {"confBoxCount", QT_TRANSLATE_NOOP("CDlgFleetSend", "confidential boxes")},
        {"relayBoxCount", QT_TRANSLATE_NOOP("CDlgFleetSend", "relay boxes")},
        {"encKeyCount", QT_TRANSLATE_NOOP("CDlgFleetSend", "encryption keys")},
        {"encKeyDigits", QT_TRANSLATE_NOOP("CDlgFleetSend", "encryption key digits")},
    };
    for (const auto& [name, title] : titles)
        if (limit == QLatin1String(name))
            return CDlgFleetSend::tr(title);
    return limit;
}

QString LinkResultText(int result) {
    switch (result) {
    case 4:
        return CDlgFleetSend::tr("The device name cannot be resolved.");
    case 5:
        return CDlgFleetSend::tr("No connection to the device.");
    case 6:
        return CDlgFleetSend::tr("The administrator password was refused.");
    case 7:
        return CDlgFleetSend::tr("The device is of another model.");
    case 8:
        return CDlgFleetSend::tr("The device did not answer in time.");
    case 9:
        return CDlgFleetSend::tr("The device is busy.");
    case 10:
        return CDlgFleetSend::tr("The connection broke during the transfer.");
    case 11:
        return CDlgFleetSend::tr("The device refused the data.");
    case 16:
        return CDlgFleetSend::tr("The device's answer cannot be understood.");
    // A result without a text of its own still reaches the user by its number: 12 gives "The
    // transfer failed (result 12)."
    default:
        return CDlgFleetSend::tr("The transfer failed (result %1).").arg(result);
    }
}

} // namespace

CDlgFleetSend::CDlgFleetSend(const SeparateImage& book, FleetSendServices services, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgFleetSend>()), m_services(std::move(services)),
      m_book(std::make_unique<SeparateImage>(book)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("fleetSendDialog"));
    // Read from m_services, because the parameter was moved into it. These devices start
    // unchecked, so none of them takes part until the user ticks it.
    for (const FleetDevice& device : FleetFromRecent(m_services.recent))
        AddDevice(device, false);
    ui->deviceList->resizeColumnToContents(kDeviceName);

    for (const ListCheck& list : ListChecks(*ui)) {
        const bool held = Holds(*m_book, list.items);
        list.check->setEnabled(held);
        list.check->setChecked(held);
        connect(list.check, &QCheckBox::toggled, this, &CDlgFleetSend::UpdateButtons);
    }

    // Connected after the rows were added, so filling the list does not run UpdateButtons() for
    // each row; the call at the end covers them.
    connect(ui->deviceList, &QTreeWidget::itemChanged, this, &CDlgFleetSend::UpdateButtons);
    connect(ui->deviceList, &QTreeWidget::currentItemChanged, this, &CDlgFleetSend::UpdateButtons);
    connect(ui->addButton, &QPushButton::clicked, this, &CDlgFleetSend::OnAdd);
    connect(ui->passwordButton, &QPushButton::clicked, this, &CDlgFleetSend::OnPassword);
    connect(ui->compareButton, &QPushButton::clicked, this,
            [this] { Start(FleetOperation::Compare); });
    connect(ui->sendButton, &QPushButton::clicked, this, [this] { Start(FleetOperation::Send); });
    connect(ui->backButton, &QPushButton::clicked, this, [this] {
        ui->pages->setCurrentWidget(ui->devicePage);
        UpdateButtons();
    });
    connect(ui->closeButton, &QPushButton::clicked, this, &CDlgFleetSend::reject);
    connect(ui->helpButton, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(kHelpDialogBase + kDialogId, this); });
    InstallHelpTopic(this, kDialogId);
    ui->pages->setCurrentWidget(ui->devicePage);
    ui->deviceList->setFocus();
    if (ui->deviceList->topLevelItemCount() > 0)
        ui->deviceList->setCurrentItem(ui->deviceList->topLevelItem(0));
    UpdateButtons();
}

// The order counts: the worker uses m_run and the passwords, so it is told to stop and joined
// before either goes. Destroying a thread that is still joinable would end the program. Calls the
// worker had queued for the dialog are dropped by Qt together with the dialog.
CDlgFleetSend::~CDlgFleetSend() {
    if (m_run)
        m_run->Cancel();
    if (m_worker.joinable())
        m_worker.join();
    for (QByteArray& password : m_passwords)
        password.fill('\0');
}

// Row i of the list and element i of the four vectors describe the same device, so they must grow
// together, and rows must not be sorted or removed on their own. CHECKED doubles as the mark of a
// device added by hand: the constructor passes false, OnAdd() true.
void CDlgFleetSend::AddDevice(const FleetDevice& device, bool checked) {
    auto* item = new QTreeWidgetItem(ui->deviceList, {device.name, device.fallbackIp, {}});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kDeviceName, checked ? Qt::Checked : Qt::Unchecked);
    m_devices.push_back(device);
    m_passwords.emplace_back();
    m_added.push_back(checked);
    m_answered.push_back(false);
    item->setText(kDevicePassword, tr("Not given"));
}

void CDlgFleetSend::OnAdd() {
    QString address;
    QByteArray password;
    if (!m_services.askAddress || !m_services.askAddress(&address, &password))
        return;
    address = address.trimmed();
    if (address.isEmpty())
        return;
    FleetDevice device;
    device.name = address;
    device.address = address;
    AddDevice(device, true);
    // Without a password the row stays at "Not given" and ChooseDevices() asks later. The new row
    // is the last one: when it is the fourth device, it is row 3.
    if (!password.isEmpty()) {
        m_passwords.back() = password;
        ui->deviceList->topLevelItem(int(m_devices.size() - 1))
            ->setText(kDevicePassword, tr("Given"));
    }
    password.fill('\0');
    ui->deviceList->setCurrentItem(ui->deviceList->topLevelItem(int(m_devices.size() - 1)));
    ui->deviceList->resizeColumnToContents(kDeviceName);
    UpdateButtons();
}

void CDlgFleetSend::OnPassword() {
    const int row = ui->deviceList->indexOfTopLevelItem(ui->deviceList->currentItem());
    if (row < 0 || !m_services.askPassword)
        return;
    QByteArray password;
    // Cancel and an empty answer both keep the password given before.
    if (!m_services.askPassword(m_devices[size_t(row)].name, &password) || password.isEmpty())
        return;
    m_passwords[size_t(row)].fill('\0');
    m_passwords[size_t(row)] = password;
    password.fill('\0');
    ui->deviceList->topLevelItem(row)->setText(kDevicePassword, tr("Given"));
}

int CDlgFleetSend::CheckedLists() const {
    int lists = 0;
    for (const ListCheck& list : ListChecks(*ui))
        if (list.check->isChecked())
            lists |= list.bit;
    return lists;
}

void CDlgFleetSend::UpdateButtons() {
    const bool busy = running();
    const QWidget* page = ui->pages->currentWidget();
    bool anyChecked = false;
    for (int i = 0; i < ui->deviceList->topLevelItemCount(); ++i)
        anyChecked = anyChecked || ui->deviceList->topLevelItem(i)->checkState(0) == Qt::Checked;
    const bool ready = !busy && anyChecked && CheckedLists() != 0;
    ui->backButton->setVisible(page == ui->comparePage);
    ui->backButton->setEnabled(!busy);
    ui->compareButton->setVisible(page == ui->devicePage);
    ui->compareButton->setEnabled(ready);
    ui->sendButton->setVisible(page != ui->progressPage);
    ui->sendButton->setEnabled(ready);
    // The run's link factory reads m_devices and m_passwords by row, so both must stay unchanged
    // until the run ends; disabling Password and Add keeps them so.
    ui->passwordButton->setEnabled(!busy && ui->deviceList->currentItem() != nullptr);
    ui->addButton->setEnabled(!busy);
    // During a run this button is the way to cancel. Once that is requested it is disabled, until
    // Finished() refreshes the buttons.
    if (busy)
        ui->closeButton->setText(m_run && m_run->Cancelled() ? tr("Cancelling...") : tr("Cancel"));
    else
        ui->closeButton->setText(page == ui->progressPage ? tr("Close") : tr("Cancel"));
    ui->closeButton->setEnabled(!(busy && m_run && m_run->Cancelled()));
}

// Fills m_chosen with the ticked rows in list order: ticks on rows 1 and 3 give {1, 3}, so index 1
// of the run is row 3. Missing passwords are asked for here, before the run. One refused or empty
// answer stops the whole start, but passwords already entered are kept, so a send after a
// comparison does not ask for them again.
bool CDlgFleetSend::ChooseDevices() {
    m_chosen.clear();
    for (int i = 0; i < ui->deviceList->topLevelItemCount(); ++i) {
        if (ui->deviceList->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        if (m_passwords[size_t(i)].isEmpty()) {
            QByteArray password;
            if (!m_services.askPassword ||
                !m_services.askPassword(m_devices[size_t(i)].name, &password) || password.isEmpty())
                return false;
            m_passwords[size_t(i)] = password;
            password.fill('\0');
            ui->deviceList->topLevelItem(i)->setText(kDevicePassword, tr("Given"));
        }
        m_chosen.push_back(size_t(i));
    }
    return !m_chosen.empty();
}

void CDlgFleetSend::Start(FleetOperation operation) {
    if (running() || !ChooseDevices())
        return;
    // A thread must be joined before another is assigned to the same object, and the old worker
    // must be done before m_run is replaced.
    if (m_worker.joinable())
        m_worker.join();
    m_operation = operation;
    m_prepared = PrepareFleetBook(*m_book, CheckedLists(), m_services.codePage == 932);
    m_outcomes.assign(m_chosen.size(), {});

    const bool send = operation == FleetOperation::Send;
    QTreeWidget* list = send ? ui->progressList : ui->compareTree;
    list->clear();
    // The rows are made in the order of m_chosen, since ShowOutcome() finds a row by the run's
    // index.
    for (size_t row : m_chosen) {
        auto* item = new QTreeWidgetItem(list, {m_devices[row].name, tr("Waiting")});
        if (!send) {
            item->setText(0, tr("%1: %2").arg(m_devices[row].name, tr("Waiting")));
            item->setFirstColumnSpanned(true);
        }
    }
    list->resizeColumnToContents(0);
    ui->compareLabel->setText(tr("Receiving the data of each device to compare..."));
    ui->progressLabel->setText(tr("Sending the address book..."));
    ui->pages->setCurrentWidget(send ? ui->progressPage : ui->comparePage);
    list->setFocus();
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));

    FleetRunOptions options;
    options.operation = operation;
    options.jobs = m_services.jobs;
    m_run = std::make_unique<FleetRun>(
        m_prepared,
        [this](size_t index, const std::atomic<bool>* stop) -> std::unique_ptr<FleetLink> {
            const size_t row = m_chosen[index];
            if (!m_services.makeLink)
                return nullptr;
            return m_services.makeLink(m_devices[row], m_passwords[row], stop);
        },
        options);
    m_finished = false;
    UpdateButtons();
    // The worker touches no widget. It works on a vector of its own and posts copies of the
    // outcomes to the dialog's thread, where ShowOutcome() stores them, so m_outcomes needs no
    // lock. The count is taken before the thread starts.
    m_worker = std::thread([this, count = m_chosen.size()] {
        std::vector<FleetOutcome> outcomes(count);
        m_run->Run(outcomes, [this](size_t index, const FleetOutcome& outcome) {
            QMetaObject::invokeMethod(
                this, [this, index, outcome] { ShowOutcome(index, outcome); },
                Qt::QueuedConnection);
        });
        // Posted after Run() has returned, so it is handled after the outcomes queued before it.
        QMetaObject::invokeMethod(
            this, [this] { Finished(); }, Qt::QueuedConnection);
    });
}

void CDlgFleetSend::ShowOutcome(size_t index, const FleetOutcome& outcome) {
    if (index >= m_outcomes.size())
        return;
    m_outcomes[index] = outcome;
    // The mark is not taken back, so a device that earned it in one run keeps it when a later run
    // fails.
    if (FleetSucceeded(outcome) || outcome.state == FleetState::Skipped)
        m_answered[m_chosen[index]] = true;
    QTreeWidget* list = m_operation == FleetOperation::Send ? ui->progressList : ui->compareTree;
    QTreeWidgetItem* item = list->topLevelItem(int(index));
    if (!item)
        return;
    if (m_operation == FleetOperation::Send) {
        item->setText(kProgressState, StateText(outcome));
        // A negative count shows as a blank, while 0 is shown as 0.
        item->setText(kProgressChanged,
                      outcome.changed < 0 ? QString() : QString::number(outcome.changed));
        item->setText(kProgressReason, ReasonText(outcome));
        item->setToolTip(kProgressReason, ReasonText(outcome));
    } else {
        // The device's row spans the columns; its entries use them below it.
        item->setText(0, tr("%1: %2").arg(m_devices[m_chosen[index]].name, StateText(outcome)));
        item->setFirstColumnSpanned(true);
        // The outcome replaces what the row showed before; without this, a further outcome for the
        // same device would add its entries below the old ones.
        qDeleteAll(item->takeChildren());
        if (outcome.reason != FleetReason::None)
            new QTreeWidgetItem(item, {ReasonText(outcome)});
        for (const EntryDiff& e : outcome.diff.entries) {
            auto* row =
                new QTreeWidgetItem(item, CDlgSendCompare::EntryColumns(e, m_services.codePage));
            for (const FieldDiff& f : e.fields)
                new QTreeWidgetItem(row, {QString(), QString(), QString(),
                                          CDlgSendCompare::FieldLine(f, m_services.codePage)});
        }
        ui->compareTree->expandAll();
    }
}

void CDlgFleetSend::Finished() {
    if (m_worker.joinable())
        m_worker.join();
    m_finished = true;
    int done = 0, skipped = 0, failed = 0;
    for (const FleetOutcome& outcome : m_outcomes) {
        if (FleetSucceeded(outcome))
            ++done;
        else if (outcome.state == FleetState::Skipped)
            ++skipped;
        else
            ++failed;
    }
    // arg() fills the lowest-numbered marker left. In the plural text the number of devices takes
    // %1 first, so the same three calls fill %1 to %3 in one text and %2 to %4 in the other, as in
    // "3 devices: 1 done, 1 skipped, 1 failed."
    const QString summary =
        (m_outcomes.size() == 1
             ? tr("1 device: %1 done, %2 skipped, %3 failed.")
             : tr("%1 devices: %2 done, %3 skipped, %4 failed.").arg(m_outcomes.size()))
            .arg(done)
            .arg(skipped)
            .arg(failed);
    if (m_operation == FleetOperation::Send) {
        ui->progressLabel->setText(summary);
        for (int c = 0; c < 3; ++c)
            ui->progressList->resizeColumnToContents(c);
    } else {
        ui->compareLabel->setText(tr("What sending changes on each device. %1").arg(summary));
        for (int c = 0; c < ui->compareTree->columnCount(); ++c)
            ui->compareTree->resizeColumnToContents(c);
    }
    UpdateButtons();
}

QString CDlgFleetSend::StateText(const FleetOutcome& o) const {
    switch (o.state) {
    case FleetState::Waiting:
        return tr("Waiting");
    case FleetState::Running:
        return m_operation == FleetOperation::Send ? tr("Sending") : tr("Comparing");
    case FleetState::Received:
    case FleetState::Sent:
        return tr("Done");
    case FleetState::Unchanged:
        return tr("Done (no changes)");
    case FleetState::Compared:
        // The count picks the wording: 0 gives "No changes", 1 gives "1 entry changes" and 5 gives
        // "5 entries change".
        if (o.changed == 0)
            return tr("No changes");
        return o.changed == 1 ? tr("1 entry changes") : tr("%1 entries change").arg(o.changed);
    case FleetState::Skipped:
        return tr("Skipped");
    case FleetState::Failed:
        return tr("Failed");
    }
    return {};
}

QString CDlgFleetSend::ReasonText(const FleetOutcome& o) const {
    switch (o.reason) {
    case FleetReason::None:
        return {};
    case FleetReason::Link:
        return LinkResultText(o.linkResult);
    case FleetReason::Password:
        return tr("No password was given.");
    case FleetReason::DeviceClass:
        return tr("The device is of class %1, the address book of class %2.")
            .arg(o.deviceClass)
            .arg(o.bookClass);
    // Names the limit and both values. With the limit "dialCount", 500 on the device and 1000 in
    // the book, the text reads "The device's lists have other sizes (dials: 500 on the device,
    // 1000 here)."
    case FleetReason::ListSize:
        return tr("The device's lists have other sizes (%1: %2 on the device, %3 here).")
            .arg(LimitTitle(o.limit))
            .arg(o.deviceValue)
            .arg(o.bookValue);
    case FleetReason::OtherLimits:
        return tr("The device is of another model.");
    case FleetReason::UnreadableData:
        return tr("The device's data cannot be read.");
    case FleetReason::BookLists:
        return tr("The address book holds none of the lists to send.");
    case FleetReason::TimeLimit:
        return tr("The time limit was reached.");
    case FleetReason::Cancelled:
        return tr("Cancelled before this device began.");
    case FleetReason::NotStored:
        return o.detail;
    }
    return {};
}

// Both marks are needed: devices from the recent list are left out even if they answered, and so
// are added ones that did not.
std::vector<FleetDevice> CDlgFleetSend::answeredAddedDevices() const {
    std::vector<FleetDevice> devices;
    for (size_t i = 0; i < m_devices.size(); ++i)
        if (m_added[i] && m_answered[i])
            devices.push_back(m_devices[i]);
    return devices;
}

// Escape and the window's close button come here as well as the Cancel button. During a run the
// request only cancels it and the dialog stays open, so that the worker can end and Finished() can
// show the summary; a request after that closes the dialog.
void CDlgFleetSend::reject() {
    if (running()) {
        if (m_run)
            m_run->Cancel();
        UpdateButtons();
        return;
    }
    QDialog::reject();
}
