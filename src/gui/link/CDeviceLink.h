#pragma once

#include "core/document/StartPageLink.h"
#include "core/exchange/Exchange.h"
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
// start page). Takes the main frame's connection and send commands.
class CDeviceLink : public dialmap::ExchangeHost, public dialmap::StartPageLink, public FrameLink {
public:
    // The exchange works on DOCUMENT (the program's document on the application's image); its
    // messages and questions go to MESSAGES.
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
    dialmap::ComLibrary& Library() const;
    dialmap::LinkDocument& Document() const;
    dialmap::LinkState& State() const;
    dialmap::DeviceExchange Exchange();

    // Commands.
    bool Receive(const std::string& name, const std::string& ip, const std::string& password);
    // A main-frame command (nothing before the frame exists).
    void SendFrameCommand(int command) override;

    // FrameLink
    bool Connected() const override;
    QString DeviceAddress() const override;
    void ChangeConnection() override;
    void SendData(int entryOnScreen, bool sendAll) override;
    bool CompareBeforeSend(bool sendAll) const override;
    void SetCompareBeforeSend(bool sendAll, bool on) override;

    // ExchangeHost
    bool ChooseSendTarget(std::string& name, std::string& ip, std::string& password) override;
    bool AskPassword(const std::string& name, std::string& password) override;
    void SetMainWindowEnabled(bool enabled) override;
    void SetOfflineMode(bool offline) override;
    void ExchangeEnded(const std::string& name) override;
    void ShowOwnInformation() override;
    int ApplyViewEdits(int entryIndex) override;
    dialmap::Language InterfaceLanguage() const override;
    bool ConfirmSend(const dialmap::ImageDiff& diff, bool sendAll) override;

    // StartPageLink: what the document changes on the start page and in the connection state.
    QString SavedFile() const override;
    void SetSavedFile(const QString& path) override;
    void ResetToInitialState() override;
    void ClearConnected() override;
    void ClearConnectionState() override;

private:
    QWidget* Owner() const;

    std::unique_ptr<COrxLibrary> m_ownLibrary;
    std::unique_ptr<dialmap::LinkDocument> m_ownDocument;
    dialmap::ComLibrary* m_library;
    dialmap::LinkDocument* m_document;
    dialmap::MessagePresenter* m_messages;
    FrameControl* m_frame = nullptr;
    QPointer<CDlgDiagRx> m_startPage;
};
