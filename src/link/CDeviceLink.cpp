/*
 * Connects device exchanges to the main window, the start page and the document. Commands arrive
 * through the frame hooks; sending and receiving build a temporary DeviceExchange over the current
 * library, document and shared link state, and the exchange calls back here for dialogs and window
 * changes. The frame and the start page are looked up at each call, and a callback that needs a
 * missing one does nothing or answers a neutral value. The connected, connectionChanged and
 * askPassword flags live in AppLinkState(), not in this object.
 */
#include "link/CDeviceLink.h"

#include "data/DeviceProfile.h"
#include "file/Document.h"
#include "frame/CMainFrame.h"
#include "frame/CMenuFormPane.h"
#include "frame/CMenuTreePane.h"
#include "frame/FormView.h"
#include "frame/FrameHooks.h"
#include "frame/Navigation.h"
#include "link/CDlgDiagRx.h"
#include "link/CDlgPassword.h"
#include "link/CDlgSearch.h"
#include "link/COrxLibrary.h"
#include "link/AppDocumentLink.h"
#include "platform/CodePage.h"
#include "platform/SettingsFile.h"

#include <QTreeWidgetItem>

using namespace dialmap;

CDeviceLink& CDeviceLink::Instance() {
    static CDeviceLink link;
    return link;
}

// Members are initialised in the order the class declares them, so the owning pointers must stay
// declared before the raw pointers that are taken from them here.
CDeviceLink::CDeviceLink()
    : m_ownLibrary(std::make_unique<COrxLibrary>()),
      m_ownDocument(std::make_unique<AppDocumentLink>(AppDocument())),
      m_library(m_ownLibrary.get()), m_document(m_ownDocument.get()) {}

// The pointer is borrowed: the caller keeps ownership and has to pass null before destroying its
// library. The default library stays alive meanwhile.
void CDeviceLink::SetLibrary(ComLibrary* library) {
    m_library = library ? library : m_ownLibrary.get();
}

void CDeviceLink::SetDocument(LinkDocument* document) {
    m_document = document ? document : m_ownDocument.get();
}

ComLibrary& CDeviceLink::Library() const { return *m_library; }
LinkDocument& CDeviceLink::Document() const { return *m_document; }
LinkState& CDeviceLink::State() const { return AppLinkState(); }

// The exchange is bound to the library and document in use at this moment; a later SetLibrary() or
// SetDocument() does not redirect it.
DeviceExchange CDeviceLink::Exchange() {
    return DeviceExchange(ExchangeContext{*m_library, *this, *m_document, AppLinkState(),
                                          ApplicationImageContext(), AppProfile()});
}

bool CDeviceLink::Receive(const std::string& name, const std::string& ip,
                          const std::string& password) {
    return Exchange().Receive(name, ip, password);
}

void CDeviceLink::SendData() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame)
        return;
    // Both send hooks end here, so the tree pane's sendAll flag alone tells sending everything
    // from sending the current pane.
    Exchange().SendData(frame->formPane()->currentIndex(), frame->treePane()->sendAll == 1);
}

void CDeviceLink::ChangeConnection() {
    DeviceImage& image = Image();
    const QString current = ToUnicode(ConnectionField(image.deviceAddress.data(), 33));
    CDlgSearch dialog(CDlgSearch::Mode::ChangeConnection, *m_library, current, {},
                      CMainFrame::Instance());
    // Accepting without a change leaves the stored addresses and the admin password as they are.
    if (dialog.exec() != QDialog::Accepted || !dialog.changed())
        return;
    SetConnectionField(image.deviceAddress, FromUnicode(dialog.address()));
    SetConnectionField(image.ipAddress, FromUnicode(dialog.ipAddress()));
    // The password belonged to the former connection, so it goes together with the old addresses,
    // and askPassword is raised below.
    image.clearAdminPassword();
    AppLinkState().connectionChanged = 1;
    AppLinkState().askPassword = 1;
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->SetConnectionText(dialog.address());
}

// The first five hooks are overwritten unconditionally, the last three only when empty. The
// lambdas capture nothing, so documentModified and viewEdited ask whichever document is set when
// they run.
void CDeviceLink::InstallFrameHooks() {
    FrameHooks& hooks = MainFrameHooks();
    hooks.connected = [] { return AppLinkState().connected == 1; };
    hooks.changeConnection = [] { Instance().ChangeConnection(); };
    hooks.changeConnectionEnabled = [] { return true; };
    hooks.sendData = [] { Instance().SendData(); };
    hooks.sendAllData = [] { Instance().SendData(); };
    AppDocument().SetStartPage(&Instance());
    // Where no document window installed them, the document's flags as the link sees them.
    if (!hooks.documentModified)
        hooks.documentModified = [] { return Instance().Document().IsModified(); };
    if (!hooks.viewEdited)
        hooks.viewEdited = [] { return Instance().Document().ViewEdited(); };
    if (!hooks.dataLoaded)
        hooks.dataLoaded = [] { return int(DataLoaded()); };
}

QString CDeviceLink::SavedFile() const {
    CDlgDiagRx* page = CDlgDiagRx::Instance();
    return page ? page->SavedFile() : QString();
}

// Without a start page the path is dropped, and a page created later is not told of it.
void CDeviceLink::SetSavedFile(const QString& path) {
    if (CDlgDiagRx* page = CDlgDiagRx::Instance())
        page->SetSavedFile(path);
}

void CDeviceLink::ResetToInitialState() {
    if (CDlgDiagRx* page = CDlgDiagRx::Instance())
        page->ResetToInitialState();
}

void CDeviceLink::ClearConnected() { AppLinkState().connected = 0; }

// Unlike ClearConnected(), this also takes back the connectionChanged flag raised by
// ChangeConnection(); askPassword stays set in both cases.
void CDeviceLink::ClearConnectionState() {
    AppLinkState().connected = 0;
    AppLinkState().connectionChanged = 0;
}

// The three outputs are written only after the dialog is accepted; on cancel the caller's values
// stay unchanged.
bool CDeviceLink::ChooseSendTarget(std::string& name, std::string& ip, std::string& password) {
    CDlgDiagRx* startPage = CDlgDiagRx::Instance();
    CDlgSearch dialog(
        CDlgSearch::Mode::Send, *m_library, QString(),
        [startPage] { return startPage ? startPage->CloseDataStep() : true; },
        CMainFrame::Instance());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = FromUnicode(dialog.address());
    ip = FromUnicode(dialog.ipAddress());
    // Wiped before the assignment, which by itself could release the old buffer with the
    // characters still in it.
    WipeText(password);
    password = dialog.takePassword();
    return true;
}

bool CDeviceLink::AskPassword(const std::string& name, std::string& password) {
    CDlgPassword dialog(ToUnicode(name), CMainFrame::Instance());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.takePassword();
    return true;
}

void CDeviceLink::SetMainWindowEnabled(bool enabled) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->setEnabled(enabled);
}

void CDeviceLink::SendFrameCommand(int command) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ExecuteCommand(command);
}

void CDeviceLink::SetOfflineMode(bool offline) {
    if (CDlgDiagRx* page = CDlgDiagRx::Instance())
        page->SetOfflineMode(offline);
}

// Only the start page is refreshed; the link state and the main window are not changed here.
void CDeviceLink::ExchangeEnded(const std::string& name) {
    CDlgDiagRx* page = CDlgDiagRx::Instance();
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
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame)
        return;
    frame->treePane()->SelectEntry(entry::kOwnInfo);
    for (int folder : {entry::kSettingsFolder, entry::kAddressFolder})
        if (QTreeWidgetItem* item = frame->treePane()->TreeItem(folder))
            item->setExpanded(true);
}

// The answer is also 0 when the frame or the entry's view does not exist, so 0 does not prove that
// a view was applied.
int CDeviceLink::ApplyViewEdits(int entryIndex) {
    CMainFrame* frame = CMainFrame::Instance();
    FormView* view = frame ? frame->formPane()->View(ViewOfEntry(entryIndex)) : nullptr;
    return view ? view->Apply() : 0;
}

// The qualifier is needed: the bare name would find this member and call itself without end.
int CDeviceLink::InterfaceLanguage() const { return dialmap::InterfaceLanguage(); }

void RegisterDeviceLink() {
    RegisterFormView(CDlgDiagRx::kEntryIndex,
                     [](QWidget* parent) { return new CDlgDiagRx(parent); });
    CDeviceLink::Instance().InstallFrameHooks();
}
