/*
 * Lets the user settle on one device, either from the recent-device combo box or from the rows
 * that a network search fills in. Both routes leave text in the address combo and may set m_host
 * and m_ip, which Confirm checks against each other before it accepts the dialog. The search runs
 * inside StartSearching: AddFound is called back for the answers, and EndSearching closes the
 * round. While m_searching is set, closing and confirming are only noted in m_afterSearch, and
 * EndSearching carries them out once the library call has returned.
 */
#include "gui/link/CDlgSearch.h"

#include "core/exchange/ComLibrary.h"
#include "core/exchange/RecentDevices.h"
#include "core/exchange/StartPageRules.h"
#include "core/platform/CodePage.h"
#include "core/platform/SettingsFile.h"
#include "core/platform/TempFile.h"
#include "core/strings/StringLibrary.h"
#include "gui/link/CDlgPassword.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/HelpWindow.h"
#include "ui_CDlgSearch.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <utility>

#include <algorithm>

using namespace dialmap;

namespace {
// Holds the bare IP address of a row, because the text in column 0 may carry a port as well.
constexpr int kIpRole = Qt::UserRole + 1;

// 10 character widths, and never narrower than the longest address.
int IpColumnWidth(const QFontMetrics& metrics) {
    constexpr int kCellMargin = 12;
    return std::max(metrics.averageCharWidth() * 10,
                    metrics.horizontalAdvance(QStringLiteral("255.255.255.255")) + kCellMargin);
}
constexpr int kIndexRole = Qt::UserRole + 2; // the device's place in the order of answers
} // namespace

// LIBRARY is kept by reference, so it must outlive the dialog. CLOSEDATA may be empty, and then no
// question is asked.
CDlgSearch::CDlgSearch(Mode mode, ComLibrary& library, const QString& currentAddress,
                       std::function<bool()> closeData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgSearch>()), m_mode(mode), m_library(library),
      m_closeData(std::move(closeData)), m_currentAddress(currentAddress) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("searchDialog"));
    switch (mode) {
    case Mode::ChangeConnection:
        setWindowTitle(StrText(StrId::stChangeCnc));
        ui->confirmButton->setText(StrText(StrId::stOK));
        break;
    case Mode::StartPage:
        setWindowTitle(StrText(StrId::stScannerRet));
        ui->confirmButton->setText(StrText(StrId::stEditBeg));
        break;
    case Mode::Send:
        setWindowTitle(StrText(StrId::stSetDes));
        ui->confirmButton->setText(StrText(StrId::stDataTsm));
        break;
    }
    // The list control of every list: a header click sorts. The IP column is 10 character
    // widths, and never narrower than the longest address; the host name takes the rest.
    ui->orvexList->setHeaderLabels({StrText(StrId::stIPAddr), StrText(StrId::stHostName)});
    ui->orvexList->header()->setStretchLastSection(true);
    ui->orvexList->setColumnWidth(0, IpColumnWidth(ui->orvexList->fontMetrics()));
    ui->addressCombo->lineEdit()->setMaxLength(32);
    FillAddressList(currentAddress);

    connect(ui->searchButton, &QPushButton::clicked, this, &CDlgSearch::StartSearching);
    connect(ui->confirmButton, &QPushButton::clicked, this, &CDlgSearch::Confirm);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->orvexList, &QTreeWidget::itemClicked, this, &CDlgSearch::OnRowClicked);
    // The arrow keys choose a row as a click does; Enter then reaches the default button
    // (Start Editing), as after a click.
    connect(ui->orvexList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) {
                // CURRENT is null when the list is emptied. Without the focus test, a change of
                // current row made by code could overwrite the address the user typed.
                if (current && ui->orvexList->hasFocus())
                    OnRowClicked(current);
            });
    connect(ui->orvexList, &QTreeWidget::itemDoubleClicked, this, &CDlgSearch::OnRowDoubleClicked);
    connect(ui->addressCombo, &QComboBox::activated, this, &CDlgSearch::OnEntryChosen);
    // textEdited fires for typing only, not for setEditText, so code that fills the field has to
    // set the confirm button itself.
    connect(ui->addressCombo->lineEdit(), &QLineEdit::textEdited, this, &CDlgSearch::OnTextEdited);
    InstallHelpTopic(this, kDialogId);
}

CDlgSearch::~CDlgSearch() {
    WipeText(m_password);
}

std::string CDlgSearch::takePassword() {
    std::string password = std::move(m_password);
    // A moved-from string has an unspecified value, so the member is wiped as well.
    WipeText(m_password);
    return password;
}

// Each entry carries its IP address as item data, which OnEntryChosen reads back when the entry is
// picked.
void CDlgSearch::FillAddressList(const QString& currentAddress) {
    const QString offline = StrText(StrId::stOffLine);
    for (const RecentDevice& device : AddressListEntries(ReadRecentDevices(AppProfile()), offline))
        ui->addressCombo->addItem(device.name, device.ip);
    if (m_mode == Mode::ChangeConnection) {
        ui->addressCombo->setEditText(currentAddress);
        ui->confirmButton->setEnabled(!currentAddress.isEmpty());
    } else {
        ui->addressCombo->setCurrentIndex(ui->addressCombo->count() > 0 ? 0 : -1);
        ui->confirmButton->setEnabled(ui->addressCombo->count() > 0);
        // setCurrentIndex does not emit activated, so the host and IP address of the first entry
        // are taken over by a direct call.
        if (ui->addressCombo->count() > 0)
            OnEntryChosen(0);
    }
    ui->statusLabel->clear();
}

// SearchAsAnswered returns only when the search is over, and the button can be clicked meanwhile.
// This method is then entered a second time, and m_searching tells the two calls apart.
void CDlgSearch::StartSearching() {
    if (m_searching) { // the button is Stop while the search runs
        m_library.StopSearch();
        return;
    }
    ui->orvexList->DeleteAllRows();
    m_found.clear();
    m_awaited = ReadRecentDevices(AppProfile());
    const QString path = CreatePrivateTempFile(QStringLiteral("~fe"));
    // Without a temporary file no search starts; m_searching is still false here, so the dialog
    // stays usable.
    if (path.isEmpty()) {
        ui->statusLabel->setText(StrText(StrId::stScnFindFail));
        return;
    }
    // Must be set before the library call, since the Stop click, reject and Confirm all test it
    // while the call runs.
    m_searching = true;
    m_afterSearch = AfterSearch::Nothing;
    const QString startText = ui->searchButton->text();
    ui->searchButton->setText(tr("&Stop"));
    ui->statusLabel->setText(StrText(StrId::stSeaching));
    // Devices are listed as they answer; the search ends early once every recent device has.
    const int answer = m_library.SearchAsAnswered(
        int(InterfaceLanguage()), path, [this](const QByteArray& line) { return AddFound(line); });
    // The file and the button label are dealt with first, because EndSearching may close the
    // dialog or open the password dialog.
    QFile::remove(path);
    ui->searchButton->setText(startText);
    EndSearching(answer);
}

// A line that does not parse is skipped and the search goes on. Of a line that does, the first
// device is taken.
bool CDlgSearch::AddFound(const QByteArray& line) {
    const std::vector<FoundDevice> parsed = ParseSearchResult(line);
    if (parsed.empty())
        return false;
    m_found.push_back(parsed.front());
    const std::vector<QString> addresses = SearchListAddresses(m_found);
    // Rows already shown keep their place and selection; only their address text may change.
    for (int i = 0; i < ui->orvexList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ui->orvexList->topLevelItem(i);
        // Sorting moves rows, so the position in m_found comes from the row's data. The third
        // device to answer keeps index 2 even when it is shown on top.
        const size_t index = row->data(0, kIndexRole).toULongLong();
        if (index < addresses.size())
            row->setText(0, addresses[index]);
    }
    const FoundDevice& device = m_found.back();
    // In the order the devices answer; a header click sorts what has come so far.
    CSortListCtrl* list = ui->orvexList;
    // The row count before adding is the new row's index, and the item is fetched by it straight
    // away to receive its data.
    const int added = list->RowCount();
    list->AddRow(added, {addresses.back(), device.host});
    QTreeWidgetItem* row = list->topLevelItem(added);
    row->setData(0, kIpRole, device.ip);
    row->setData(0, kIndexRole, qulonglong(m_found.size() - 1));
    // An address with its port is longer than the column was made for.
    const int least = IpColumnWidth(ui->orvexList->fontMetrics());
    ui->orvexList->resizeColumnToContents(0);
    if (ui->orvexList->columnWidth(0) < least)
        ui->orvexList->setColumnWidth(0, least);
    return AllRecentDevicesAnswered(m_awaited, m_found);
}

// An ANSWER of 1 means the search ran, with or without devices found; other values show the
// failure text. m_searching is cleared first, otherwise Confirm would only postpone itself again.
void CDlgSearch::EndSearching(int answer) {
    m_searching = false;
    if (answer == 1)
        ui->statusLabel->setText(
            m_found.empty() ? StrText(StrId::stScnNotFind)
                            : StrText(StrId::stScnFind)
                                  .replace(QStringLiteral("%d"), QString::number(m_found.size())));
    else
        ui->statusLabel->setText(StrText(StrId::stScnFindFail));
    // The request is cleared before it is carried out, so it cannot run a second time.
    const AfterSearch after = std::exchange(m_afterSearch, AfterSearch::Nothing);
    if (after == AfterSearch::Reject)
        QDialog::reject();
    else if (after == AfterSearch::Confirm)
        Confirm();
}

// The dialog must not close while SearchAsAnswered is still running, because its callback uses
// this object and its list. The last request wins: Escape after a postponed confirm closes the
// dialog.
void CDlgSearch::reject() {
    if (m_searching) {
        m_afterSearch = AfterSearch::Reject;
        m_library.StopSearch();
        return;
    }
    QDialog::reject();
}

void CDlgSearch::OnRowClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString host = item->text(1);
    // The row shows the address with its port where devices share it; the IP address is kept
    // apart.
    const QString ip = item->data(0, kIpRole).toString();
    if (!host.isEmpty()) {
        m_host = host;
        m_ip = ip;
        ui->addressCombo->setEditText(host);
    } else {
        // A row without a host name leaves m_host and m_ip as they were; Confirm sorts them out
        // from the text.
        ui->addressCombo->setEditText(ip);
    }
    ui->confirmButton->setEnabled(true);
}

void CDlgSearch::OnRowDoubleClicked(QTreeWidgetItem* item) {
    if (ui->orvexList->selectedItems().size() != 1)
        return;
    OnRowClicked(item);
    Confirm();
}

void CDlgSearch::OnEntryChosen(int index) {
    if (index < 0)
        return;
    m_host = ui->addressCombo->itemText(index);
    m_ip = ui->addressCombo->itemData(index).toString();
    ui->confirmButton->setEnabled(true);
}

// Typing leaves m_host and m_ip alone; they are brought into line in Confirm.
void CDlgSearch::OnTextEdited(const QString& text) {
    ui->confirmButton->setEnabled(!text.isEmpty());
}

void CDlgSearch::Confirm() {
    const QString text = ui->addressCombo->currentText();
    if (text.isEmpty())
        return;
    if (m_searching) { // confirmed once the search has ended, a moment later
        m_afterSearch = AfterSearch::Confirm;
        m_library.StopSearch();
        return;
    }
    // Keeps an IP address from being paired with another name. If "office" was chosen and the user
    // then types "lab", the stored address is dropped and m_host becomes "lab".
    if (SearchTextDiffersFromHost(text, m_host)) {
        m_ip.clear();
        m_host = text;
    }
    // This mode asks neither about the data nor for a password. The dialog is accepted even if the
    // address is the same; m_address then stays empty, so callers must look at changed().
    if (m_mode == Mode::ChangeConnection) {
        if (ConnectionAddressChanged(m_currentAddress, text)) {
            m_address = text;
            WipeText(m_password);
            m_changed = true;
        }
        accept();
        return;
    }
    if (m_closeData && !m_closeData())
        return;
    CDlgPassword password(text, this);
    // Cancelling the password returns to this dialog, with m_address and m_password untouched.
    if (password.exec() != QDialog::Accepted)
        return;
    m_address = text;
    WipeText(m_password);
    m_password = password.takePassword();
    accept();
}
