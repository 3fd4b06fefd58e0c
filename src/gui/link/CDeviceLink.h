#pragma once

#include "core/document/StartPageLink.h"
#include "core/exchange/Exchange.h"
#include "gui/link/StartPageHost.h"
#include "gui/shell/FrameLink.h"
#include "gui/shell/ViewServices.h"

#include <QPointer>
#include <memory>

class CDlgDiagRx;
class COrxLibrary;
class FormView;
class FrameControl;
class QWidget;

namespace dialmap {
class Document;
}

// The device link of the program: the communication library, the document the exchange works
// on, and the windows an exchange needs (search and password dialogs, the main window, the
// start page). Takes the main frame's connection and send commands and hosts the start page.
class CDeviceLink : public dialmap::ExchangeHost,
                    public dialmap::StartPageLink,
                    public FrameLink,
                    public StartPageHost {
public:
    // The exchange works on DOCUMENT and the image it stands for; the link keeps the connection
    // state. Its messages and questions go to MESSAGES.
    CDeviceLink(dialmap::Document& document, dialmap::MessagePresenter* messages);
    ~CDeviceLink() override;
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;

    // The main frame the link reports to (null before it exists).
    void SetFrame(FrameControl* frame);
    // Creates the start page (entry 1) on this link; the link keeps track of it.
    FormView* CreateStartPage(const ViewServices& services, QWidget* parent);
    CDlgDiagRx* StartPage() const;

    // Replaces the library (tests script it) or the document; null puts the defaults back.
    void SetLibrary(dialmap::ComLibrary* library);
    void SetDocument(dialmap::LinkDocument* document);
    dialmap::DeviceExchange Exchange();

    // StartPageHost
    dialmap::ComLibrary& Library() const override;
    dialmap::LinkDocument& Document() const override;
    dialmap::LinkState& State() override;
    const dialmap::LinkState& State() const { return m_state; }
    bool Receive(const std::string& name, const std::string& ip,
                 const std::string& password) override;
    void BrowseDataFile() override;

    // FrameLink
    bool Connected() const override;
    QString DeviceAddress() const override;
    void ChangeConnection() override;
    void ReceiveFromDevice() override;
    void SendData(int entryOnScreen, bool sendAll) override;
    bool CompareBeforeSend(bool sendAll) const override;
    void SetCompareBeforeSend(bool sendAll, bool on) override;
    void SendToSeveralDevices() override;

    // ExchangeHost
    bool ChooseSendTarget(std::string& name, std::string& ip, std::string& password) override;
    bool AskPassword(const std::string& name, std::string& password) override;
    void SetMainWindowEnabled(bool enabled) override;
    void SetOfflineMode(bool offline) override;
    void ExchangeEnded(const std::string& name) override;
    // Also the start page's, after new data.
    void ShowOwnInformation() override;
    int ApplyViewEdits(int entryIndex) override;
    dialmap::Language InterfaceLanguage() const override;
    bool ConfirmSend(const dialmap::ImageDiff& diff, bool sendAll) override;
    QString UnsavedDataPath() const override { return SavedFile(); }

    // StartPageLink: what the document changes on the start page and in the connection state.
    QString SavedFile() const override;
    void SetSavedFile(const QString& path) override;
    void ResetToInitialState() override;
    void ClearConnected() override;
    void ClearConnectionState() override;

private:
    QWidget* Owner() const;

    dialmap::ImageContext m_image;
    dialmap::LinkState m_state;
    std::unique_ptr<COrxLibrary> m_ownLibrary;
    std::unique_ptr<dialmap::LinkDocument> m_ownDocument;
    dialmap::ComLibrary* m_library;
    dialmap::LinkDocument* m_document;
    dialmap::MessagePresenter* m_messages;
    FrameControl* m_frame = nullptr;
    QPointer<CDlgDiagRx> m_startPage;
};
