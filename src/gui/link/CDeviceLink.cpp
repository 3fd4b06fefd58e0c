/*
 * Connects an exchange with a device to the program's windows, standing between the main frame,
 * the start page and the document. A command from the frame either builds a DeviceExchange here or
 * goes to the start page, which comes back through Receive(). The exchange gets this object as its
 * host and calls back for dialogs, for edits still on screen and when it ends. Exchange, start
 * page and the document's resets share one connection state, m_state. The frame and the start page
 * may each be absent, so methods that need them test for them first.
 */
#include "gui/link/CDeviceLink.h"

#include "core/document/Document.h"
#include "core/exchange/AppDocumentLink.h"
#include "core/exchange/StartPageRules.h"
#include "core/image/DeviceProfile.h"
#include "core/navigation/CommandIds.h"
#include "core/navigation/Navigation.h"
#include "core/platform/CodePage.h"
#include "core/platform/SettingsFile.h"
#include "fleet/LinkFleet.h"
#include "gui/link/CDlgDiagRx.h"
#include "gui/link/CDlgFleetSend.h"
#include "gui/link/CDlgPassword.h"
#include "gui/link/CDlgSearch.h"
#include "gui/link/CDlgSendCompare.h"
#include "gui/link/COrxLibrary.h"
#include "gui/shell/FrameControl.h"

using namespace dialmap;

// The pointers in use start at the link's own objects. Members are initialised in the order of
// their declaration, so m_ownLibrary and m_ownDocument must stay declared before m_library and
// m_document, which are read from them.
CDeviceLink::CDeviceLink(dialmap::Document& document, MessagePresenter* messages)
    : m_image(document.Context()), m_ownLibrary(std::make_unique<COrxLibrary>()),
      m_ownDocument(std::make_unique<AppDocumentLink>(document)), m_library(m_ownLibrary.get()),
      m_document(m_ownDocument.get()), m_messages(messages) {}

// Defined here because the header only forward-declares COrxLibrary, and unique_ptr needs the
// complete type to delete it.
CDeviceLink::~CDeviceLink() = default;

void CDeviceLink::SetFrame(FrameControl* frame) {
    m_frame = frame;
    // Owner() reads m_frame, so the frame must be set first. The window goes to the link's own
    // library even while SetLibrary() has put another in use.
    m_ownLibrary->SetOwner(Owner());
}

// The page is held by a QPointer, which turns null when the page is destroyed, so the methods here
// test it before they call the page. A second call tracks the new page in place of the first.
FormView* CDeviceLink::CreateStartPage(const ViewServices& services, QWidget* parent) {
    auto* page = new CDlgDiagRx(*this, services, parent);
    m_startPage = page;
    return page;
}

CDlgDiagRx* CDeviceLink::StartPage() const {
    return m_startPage;
}

QWidget* CDeviceLink::Owner() const {
    return m_frame ? m_frame->Window() : nullptr;
}

bool CDeviceLink::Connected() const {
    return m_state.connected == 1;
}

QString CDeviceLink::DeviceAddress() const {
    return ToUnicode(m_image.image.deviceAddress.data());
}

void CDeviceLink::SetLibrary(ComLibrary* library) {
    m_library = library ? library : m_ownLibrary.get();
}

void CDeviceLink::SetDocument(LinkDocument* document) {
    m_document = document ? document : m_ownDocument.get();
}

ComLibrary& CDeviceLink::Library() const {
    return *m_library;
}
LinkDocument& CDeviceLink::Document() const {
    return *m_document;
}
LinkState& CDeviceLink::State() {
    return m_state;
}

DeviceExchange CDeviceLink::Exchange() {
    return DeviceExchange(
        ExchangeContext{*m_library, *this, *m_document, m_state, m_image, AppProfile()});
}

bool CDeviceLink::Receive(const std::string& name, const std::string& ip,
                          const std::string& password) {
    // The exchange lives until its outcome is settled.
    DeviceExchange exchange = Exchange();
    return Settle(m_messages, exchange.Receive(name, ip, password));
}

void CDeviceLink::SendData(int entryOnScreen, bool sendAll) {
    // The exchange lives until its questions are answered and its outcome is settled.
    DeviceExchange exchange = Exchange();
    Settle(m_messages, exchange.SendData(entryOnScreen, sendAll));
}

void CDeviceLink::ReceiveFromDevice() {
    CDlgDiagRx* page = m_startPage;
    if (!page)
        return;
    // Without a connection the name is empty, and the page then opens its search instead of asking
    // for the password of a known device.
    page->ReceiveFromDevice(m_state.connected == 1 ? DeviceAddress() : QString());
}

void CDeviceLink::ChangeConnection() {
    DeviceImage& image = m_image.image;
    const QString current = ToUnicode(ConnectionField(image.deviceAddress.data(), 33));
    CDlgSearch dialog(CDlgSearch::Mode::ChangeConnection, *m_library, current, {}, Owner());
    if (dialog.exec() != QDialog::Accepted || !dialog.changed())
        return;
    ChangeConnectionTo(FromUnicode(dialog.address()), FromUnicode(dialog.ipAddress()), image,
                       m_state);
    if (m_frame)
        m_frame->SetConnectionText(dialog.address());
}

QString CDeviceLink::SavedFile() const {
    CDlgDiagRx* page = m_startPage;
    return page ? page->SavedFile() : QString();
}

void CDeviceLink::SetSavedFile(const QString& path) {
    if (CDlgDiagRx* page = m_startPage)
        page->SetSavedFile(path);
}

void CDeviceLink::ResetToInitialState() {
    if (CDlgDiagRx* page = m_startPage)
        page->ResetToInitialState();
}

void CDeviceLink::ClearConnected() {
    m_state.connected = 0;
}

void CDeviceLink::ClearConnectionState() {
    m_state.connected = 0;
    m_state.connectionChanged = 0;
}

bool CDeviceLink::ChooseSendTarget(std::string& name, std::string& ip, std::string& password) {
    // The question about unsaved data came before the exchange started; the search only
    // chooses the device and asks its password.
    CDlgSearch dialog(CDlgSearch::Mode::Send, *m_library, QString(), {}, Owner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = FromUnicode(dialog.address());
    ip = FromUnicode(dialog.ipAddress());
    // Overwritten first, because assigning a new string may release the old buffer with its bytes
    // still in it.
    WipeText(password);
    password = dialog.takePassword();
    return true;
}

// The answer is the return value. The state of the compare box is stored in either case, so it is
// remembered after Cancel too.
bool CDeviceLink::ConfirmSend(const ImageDiff& diff, bool sendAll) {
    CDlgSendCompare dialog(diff, sendAll, dialmap::CompareBeforeSend(AppProfile(), sendAll),
                           InterfaceCodePage(),
                           {m_image.limits.searchCharMode != 0, m_image.tagMode}, Owner());
    const bool send = dialog.exec() == QDialog::Accepted;
    SetCompareBeforeSend(sendAll, dialog.compareChecked());
    return send;
}

bool CDeviceLink::CompareBeforeSend(bool sendAll) const {
    return dialmap::CompareBeforeSend(AppProfile(), sendAll);
}

void CDeviceLink::SetCompareBeforeSend(bool sendAll, bool on) {
    // Writes only a changed value, so confirming with the box untouched leaves the settings alone.
    // The dialmap:: prefix is needed because the member of the same name hides the free function.
    if (dialmap::CompareBeforeSend(AppProfile(), sendAll) != on)
        dialmap::SetCompareBeforeSend(AppProfile(), sendAll, on);
}

void CDeviceLink::SendToSeveralDevices() {
    // The edits on screen are part of the book that goes out.
    if (m_frame && m_frame->SettlePendingEdits() == -1)
        return;
    if (!m_image.image.hasItems())
        return;
    const SeparateImage book{m_image.image, m_image.limits, m_image.profile, m_image.tagMode};
    FleetSendServices services;
    services.recent = ReadRecentDevices(AppProfile());
    services.codePage = InterfaceCodePage();
    // Hands a dialog's password on as a QByteArray. fromStdString() makes its own copy of the
    // bytes, so the local string can be overwritten afterwards.
    const auto take = [](CDlgPassword& dialog, QByteArray* password) {
        std::string bytes = dialog.takePassword();
        *password = QByteArray::fromStdString(bytes);
        std::fill(bytes.begin(), bytes.end(), '\0');
    };
    services.askAddress = [this, take](QString* address, QByteArray* password) {
        CDlgPassword dialog(QString(), Owner());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *address = dialog.address();
        take(dialog, password);
        return true;
    };
    services.askPassword = [this, take](const QString& name, QByteArray* password) {
        CDlgPassword dialog(name, Owner());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        take(dialog, password);
        return true;
    };
    services.makeLink = [](const FleetDevice& device, QByteArray password,
                           const std::atomic<bool>* stop) {
        return link::MakeLinkFleet(device, std::move(password), stop);
    };
    CDlgFleetSend dialog(book, std::move(services), Owner());
    dialog.exec();
    // A device added by hand that answered is offered again next time, as after a send.
    for (const FleetDevice& device : dialog.answeredAddedDevices())
        SaveRecentDevice(AppProfile(), device.address, QString());
}

bool CDeviceLink::AskPassword(const std::string& name, std::string& password) {
    CDlgPassword dialog(ToUnicode(name), Owner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.takePassword();
    return true;
}

void CDeviceLink::SetMainWindowEnabled(bool enabled) {
    if (m_frame)
        m_frame->SetInputEnabled(enabled);
}

void CDeviceLink::BrowseDataFile() {
    if (m_frame)
        m_frame->ExecuteCommand(cmd::kFileOpen);
}

void CDeviceLink::SetOfflineMode(bool offline) {
    if (CDlgDiagRx* page = m_startPage)
        page->SetOfflineMode(offline);
}

// The order matters: FillAddressList() puts its own first choice into the box, so the device's
// name has to be shown after it. ShowDeviceName() does not refresh the controls, although they
// depend on the text in the box, hence the call at the end.
void CDeviceLink::ExchangeEnded(const std::string& name) {
    CDlgDiagRx* page = m_startPage;
    if (!page)
        return;
    page->FillAddressList();
    page->UpdateControls();
    page->ShowDeviceName(ToUnicode(name));
    page->SetOfflineMode(false);
    // The list was filled for the data on hand; the controls follow the device shown now.
    page->UpdateControls();
}

void CDeviceLink::ShowOwnInformation() {
    if (!m_frame)
        return;
    m_frame->SelectEntry(entry::kOwnInfo);
    m_frame->ExpandFolders();
}

int CDeviceLink::ApplyViewEdits(int entryIndex) {
    return m_frame ? m_frame->ApplyViewEdits(entryIndex) : 0;
}

// The qualified call reaches the free function; an unqualified one would find this method and call
// itself without end.
Language CDeviceLink::InterfaceLanguage() const {
    return dialmap::InterfaceLanguage();
}
