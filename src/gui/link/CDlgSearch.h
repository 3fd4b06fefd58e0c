#pragma once

#include "core/exchange/StartPageRules.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CDlgSearch;
}
namespace dialmap {
class ComLibrary;
}
class QTreeWidgetItem;

// The device search dialog (152): searches the network through the communication library,
// lists the devices found, and hands back the chosen address with its IP address and, except
// when changing the connection, the administrator password.
class CDlgSearch : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 152;
    enum class Mode { StartPage, Send, ChangeConnection };

    // CURRENTADDRESS is shown when changing the connection. CLOSEDATA is the start page's
    // question about unsaved data, asked before a device is confirmed (not when changing the
    // connection); false keeps the dialog open.
    CDlgSearch(Mode mode, dialmap::ComLibrary& library, const QString& currentAddress,
               std::function<bool()> closeData, QWidget* parent = nullptr);
    ~CDlgSearch() override;

    QString address() const { return m_address; }
    QString hostName() const { return m_host; }
    QString ipAddress() const { return m_ip; }
    // The password typed (code-page bytes); emptied by taking it.
    std::string takePassword();
    // Change-connection mode: another address was chosen.
    bool changed() const { return m_changed; }

    // Runs the search (the "Start Searching" button).
    void StartSearching();
    // The confirm button.
    void Confirm();
    // Escape and Cancel while searching stop the search, then close.
    void reject() override;

private:
    void FillAddressList(const QString& currentAddress);
    // One more device answered: its row is added and the address column brought up to date
    // (the ports show once several devices share an address). True when every device of the
    // recent-device list has answered.
    bool AddFound(const QByteArray& line);
    void EndSearching(int answer);
    void OnRowClicked(QTreeWidgetItem* item);
    void OnRowDoubleClicked(QTreeWidgetItem* item);
    void OnEntryChosen(int index);
    void OnTextEdited(const QString& text);

    std::unique_ptr<Ui::CDlgSearch> ui;
    Mode m_mode;
    dialmap::ComLibrary& m_library;
    std::function<bool()> m_closeData;
    QString m_currentAddress;
    QString m_address;
    QString m_host;
    QString m_ip;
    std::string m_password;
    bool m_changed = false;
    std::vector<dialmap::FoundDevice> m_found;
    // The recent devices as the search began: when all of them have answered, it ends.
    std::vector<dialmap::RecentDevice> m_awaited;
    bool m_searching = false;
    // What the user asked for while the search was ending.
    enum class AfterSearch { Nothing, Confirm, Reject } m_afterSearch = AfterSearch::Nothing;
};
