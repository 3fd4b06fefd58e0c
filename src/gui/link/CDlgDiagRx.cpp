/*
 * Decides from the text in the address box whether Start edits offline or receives from a device,
 * and carries out either. Text equal to the list's first entry means offline; other text is taken
 * as a device name. CloseDataStep() asks about unsaved data before a document is replaced, and the
 * search dialog gets it as a callback. Name, IP address and password wait in members until
 * Receive() passes them to the host. The enabling of the controls is worked out from the widgets,
 * so a change made by code has to be followed by UpdateControls().
 */
#include "gui/link/CDlgDiagRx.h"

#include "core/exchange/ComLibrary.h"
#include "core/exchange/RecentDevices.h"
#include "core/exchange/StartPageRules.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/CodePage.h"
#include "core/platform/SettingsFile.h"
#include "core/strings/StringLibrary.h"
#include "gui/link/CDlgPassword.h"
#include "gui/link/CDlgSearch.h"
#include "gui/link/StartPageHost.h"
#include "gui/widgets/UiResources.h"
#include "ui_CDlgDiagRx.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace dialmap;

CDlgDiagRx::CDlgDiagRx(StartPageHost& link, const ViewServices& services, QWidget* parent)
    : FormView(services, parent), m_link(link), ui(std::make_unique<Ui::CDlgDiagRx>()) {
    // The page scrolls rather than forcing its size on a small main window.
    auto* content = new QWidget;
    ui->setupUi(content);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("startPageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab goes through the page's controls, never to the scrolling frame (it shows no focus).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    setObjectName(QStringLiteral("startPage"));
    ui->titleLabel->setFont(dialmap::ui::TitleFont());
    ui->addressCombo->lineEdit()->setMaxLength(32);
    FillModelList();
    FillAddressList();

    connect(ui->addressCombo, &QComboBox::activated, this, [this](int index) {
        ui->addressCombo->setEditText(ui->addressCombo->itemText(index));
        UpdateControls();
    });
    // textEdited comes only from typing, so names put in the box by ShowDeviceName() do not
    // overwrite m_deviceName.
    connect(ui->addressCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) {
                m_deviceName = text;
                UpdateControls();
            });
    connect(ui->searchButton, &QPushButton::clicked, this, &CDlgDiagRx::Search);
    // clicked does not come from setChecked(), so code that switches a radio button refreshes the
    // controls itself. textChanged on the path does come from setText() and clear().
    connect(ui->newDataRadio, &QRadioButton::clicked, this, &CDlgDiagRx::UpdateControls);
    connect(ui->savedFileRadio, &QRadioButton::clicked, this, &CDlgDiagRx::UpdateControls);
    connect(ui->pathEdit, &QLineEdit::textChanged, this, &CDlgDiagRx::UpdateControls);
    connect(ui->browseButton, &QPushButton::clicked, this, [this] {
        m_link.BrowseDataFile();
        UpdateControls();
    });
    connect(ui->startButton, &QPushButton::clicked, this, &CDlgDiagRx::StartEditing);
    ui->searchButton->setToolTip(tr("Searches the network for devices"));
    ui->browseButton->setToolTip(tr("Chooses a saved data file"));
    ui->startButton->setToolTip(tr("Receives the data of the chosen device, or opens the new "
                                   "data or the saved file of the offline edit"));
    UpdateControls();
}

CDlgDiagRx::~CDlgDiagRx() {
    WipeText(m_adminPassword);
}

// StartEditing() turns the chosen row back into a profile by its position, so the rows must stay
// in the order of ModelChoices() for the interface language.
void CDlgDiagRx::FillModelList() {
    ui->modelList->clear();
    for (const ModelChoice& model : ModelChoices(InterfaceLanguage()))
        ui->modelList->addItem(StrText(model.name));
    ui->modelList->setCurrentRow(0);
}

// The offline text must be the first item, since OfflineChosen() tests for position 0. A name
// already in the list is skipped and the first one's IP address kept; case counts, so "Hall" and
// "HALL" are two entries. Each device's IP address is its item data, which StartEditing() reads.
void CDlgDiagRx::FillAddressList() {
    m_filling = true;
    ui->addressCombo->clear();
    const QString offline = StrText(StrId::stOffLine);
    ui->addressCombo->addItem(offline);
    const std::vector<RecentDevice> stored = ReadRecentDevices(AppProfile());
    for (const RecentDevice& device : AddressListEntries(stored))
        if (ui->addressCombo->findText(device.name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            ui->addressCombo->addItem(device.name, device.ip);
    const QString first = m_offlineMode || stored[0].name.isEmpty() ? offline : stored[0].name;
    ShowDeviceName(first);
    m_filling = false;
}

void CDlgDiagRx::ShowDeviceName(const QString& name) {
    const int index = ui->addressCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->addressCombo->setCurrentIndex(index);
    ui->addressCombo->setEditText(name);
}

// Looks the text up instead of asking for the current index, which need not follow typing. With
// the offline text, "Hall" and "Office" in the list, "Office" gives 2 and an unlisted "Lab" gives
// -1, which still counts as a device name.
int CDlgDiagRx::ChosenIndex() const {
    return ui->addressCombo->findText(ui->addressCombo->currentText(),
                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
}

bool CDlgDiagRx::OfflineChosen() const {
    return ChosenIndex() == 0;
}

void CDlgDiagRx::UpdateControls() {
    const bool offline = OfflineChosen();
    const StartPageControls controls = StartPageControlStates(
        ui->addressCombo->currentText(), offline, ui->newDataRadio->isChecked());
    ui->startButton->setEnabled(controls.startEditing);
    ui->offlineGroup->setEnabled(controls.offlineGroup);
    ui->newDataRadio->setEnabled(controls.offlineGroup);
    // "Saved File" stays choosable with an empty path: it is the way to the "..." button.
    ui->savedFileRadio->setEnabled(controls.offlineGroup);
    ui->modelList->setEnabled(controls.modelList);
    ui->pathEdit->setEnabled(controls.savedFile);
    ui->browseButton->setEnabled(controls.savedFile);
}

void CDlgDiagRx::Fill() {
    // Another copy of the program or an exchange may have stored devices since the last showing.
    FillAddressList();
    if (!ui->pathEdit->text().isEmpty()) {
        ui->savedFileRadio->setChecked(true);
    } else {
        ui->newDataRadio->setChecked(true);
    }
    // FillAddressList() has just put its own choice in the box; the page's state now overrides it,
    // offline mode before the device name. A name typed before the page was left thus comes back.
    if (m_offlineMode)
        ShowDeviceName(StrText(StrId::stOffLine));
    else if (!m_deviceName.isEmpty())
        ShowDeviceName(m_deviceName);
    UpdateControls();
}

QString CDlgDiagRx::SavedFile() const {
    return ui->pathEdit->text();
}

// An empty path leaves the choice of radio button as it is. The last call is needed because the
// refresh set off by setText() comes before the button is switched.
void CDlgDiagRx::SetSavedFile(const QString& path) {
    ui->pathEdit->setText(path);
    if (!path.isEmpty())
        ui->savedFileRadio->setChecked(true);
    UpdateControls();
}

// The path and the flag are reset first, because Fill() picks the radio button and the shown name
// from them. m_deviceName is kept.
void CDlgDiagRx::ResetToInitialState() {
    ui->pathEdit->clear();
    m_offlineMode = false;
    Fill();
}

bool CDlgDiagRx::CloseDataStep() {
    return Settle(Services().messages,
                  StartPageCloseData(m_link.Document(), m_link.State(), ui->pathEdit->text(),
                                     [this] { ui->pathEdit->clear(); }));
}

void CDlgDiagRx::Search() {
    StartPageHost& link = m_link;
    // Set before the dialog opens, because its callback CloseDataStep() hands this state on.
    link.State().dataState = kDataStateReceive;
    CDlgSearch dialog(
        CDlgSearch::Mode::StartPage, link.Library(), QString(), [this] { return CloseDataStep(); },
        window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_deviceName = dialog.address();
    m_deviceIp = dialog.ipAddress();
    WipeText(m_adminPassword);
    m_adminPassword = dialog.takePassword();
    Receive();
}

void CDlgDiagRx::StartEditing() {
    StartPageHost& link = m_link;
    LinkDocument& document = link.Document();
    if (BeginStartEditing(document, link.State()))
        ui->pathEdit->clear();
    const QString text = ui->addressCombo->currentText();
    const int chosen = ChosenIndex();
    // 0 is the offline entry. A listed device, say at position 2, brings its stored IP address;
    // text not in the list (-1) is passed on by name, with an empty address.
    if (chosen != 0) {
        ReceiveFrom(text, chosen > 0 ? ui->addressCombo->itemData(chosen).toString() : QString());
        return;
    }
    m_offlineMode = true;
    if (!CloseDataStep())
        return;
    if (!ui->newDataRadio->isChecked())
        return;
    const int profile = ProfileForModelPosition(ui->modelList->currentRow(), InterfaceLanguage());
    if (!StartOfflineNewData(profile, document, link.State(), Services().image.image))
        return;
    m_deviceName = StrText(StrId::stOffLine);
    link.ShowOwnInformation();
}

// The password is asked first; only then the unsaved-data question, so that Cancel in either
// keeps the document on hand as it was.
void CDlgDiagRx::ReceiveFrom(const QString& name, const QString& ip) {
    CDlgPassword password(name, window());
    if (password.exec() != QDialog::Accepted)
        return;
    // Kept in a local until the question is answered, so that the device's name, address and
    // password in the members change together, and only when the exchange goes ahead.
    std::string typed = password.takePassword();
    if (!CloseDataStep()) {
        WipeText(typed);
        return;
    }
    m_offlineMode = false;
    BeginStartEditing(m_link.Document(), m_link.State());
    m_link.Document().SetUntitled();
    m_deviceName = name;
    m_deviceIp = ip;
    WipeText(m_adminPassword);
    m_adminPassword = std::move(typed);
    Receive();
}

void CDlgDiagRx::ReceiveFromDevice(const QString& name) {
    if (name.isEmpty() || name == StrText(StrId::stOffLine))
        Search();
    else
        ReceiveFrom(name, QString());
}

// The wipe must follow the call, which takes the password by reference.
void CDlgDiagRx::Receive() {
    m_link.Receive(FromUnicode(m_deviceName), FromUnicode(m_deviceIp), m_adminPassword);
    // The password was copied into the image for the next send; this copy is not needed.
    WipeText(m_adminPassword);
}
