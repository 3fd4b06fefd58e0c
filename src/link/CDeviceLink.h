#pragma once

#include "file/StartPageLink.h"
#include "link/Exchange.h"

#include <memory>

// The device link of the program: the communication library, the document the exchange works
// on, and the windows an exchange needs (search and password dialogs, the main window, the
// start page). Installs the main frame's connection and send commands.
class CDeviceLink : public dialmap::ExchangeHost, public dialmap::StartPageLink {
public:
    static CDeviceLink& Instance();

    // Replaces the library (tests script it) or the document; null puts the defaults back.
    void SetLibrary(dialmap::ComLibrary* library);
    void SetDocument(dialmap::LinkDocument* document);
    dialmap::ComLibrary& Library() const;
    dialmap::LinkDocument& Document() const;
    dialmap::LinkState& State() const;
    dialmap::DeviceExchange Exchange();

    // Commands.
    bool Receive(const std::string& name, const std::string& ip, const std::string& password);
    void SendData();
    void ChangeConnection();

    // Frame hooks: connected, changeConnection, sendData, sendAllData (and the document's
    // flags while no document installs them).
    void InstallFrameHooks();

    // ExchangeHost
    bool ChooseSendTarget(std::string& name, std::string& ip, std::string& password) override;
    bool AskPassword(const std::string& name, std::string& password) override;
    void SetMainWindowEnabled(bool enabled) override;
    void SendFrameCommand(int command) override;
    void SetOfflineMode(bool offline) override;
    void ExchangeEnded(const std::string& name) override;
    void ShowOwnInformation() override;
    int ApplyViewEdits(int entryIndex) override;
    int InterfaceLanguage() const override;

    // StartPageLink: what the document changes on the start page and in the connection state.
    QString SavedFile() const override;
    void SetSavedFile(const QString& path) override;
    void ResetToInitialState() override;
    void ClearConnected() override;
    void ClearConnectionState() override;

private:
    CDeviceLink();

    std::unique_ptr<dialmap::ComLibrary> m_ownLibrary;
    std::unique_ptr<dialmap::LinkDocument> m_ownDocument;
    dialmap::ComLibrary* m_library;
    dialmap::LinkDocument* m_document;
};

// Registers the start page for entry 1 and installs the frame hooks; call before the main
// window is created.
void RegisterDeviceLink();
