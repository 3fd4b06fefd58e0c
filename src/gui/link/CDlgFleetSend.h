#pragma once

#include "core/exchange/FleetRun.h"
#include "core/exchange/RecentDevices.h"
#include "gui/link/CDlgSendCompare.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace Ui {
class CDlgFleetSend;
}
class QTreeWidgetItem;

// What the fleet dialog needs from around it; tests script each part.
struct FleetSendServices {
    std::vector<dialmap::RecentDevice> recent;
    // Add...: another device's address and its password. False: cancelled.
    std::function<bool(QString* address, QByteArray* password)> askAddress;
    // The password of the device NAME. False: cancelled.
    std::function<bool(const QString& name, QByteArray* password)> askPassword;
    // The link to one device (on a worker thread).
    std::function<std::unique_ptr<dialmap::FleetLink>(
        const dialmap::FleetDevice& device, QByteArray password, const std::atomic<bool>* stop)>
        makeLink;
    int codePage = 1252;
    int jobs = 4;
};

// "Send to Several Devices": the address book on hand to the devices checked in the list (the
// recent devices and those added), with the lists chosen; a compare step that shows what each
// device would change, and a progress list with one row per device. Cancel stops before the
// next device; a device that runs finishes its exchange.
class CDlgFleetSend : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 2040;

    // BOOK is copied: the dialog sends what the data held when it opened.
    CDlgFleetSend(const dialmap::SeparateImage& book, FleetSendServices services,
                  QWidget* parent = nullptr);
    ~CDlgFleetSend() override;

    bool running() const { return m_worker.joinable() && !m_finished; }
    // The outcome of device INDEX (in list order) of the last compare or send.
    const std::vector<dialmap::FleetOutcome>& outcomes() const { return m_outcomes; }

    // The devices added with Add... that answered a compare or a send, for the recent list.
    std::vector<dialmap::FleetDevice> answeredAddedDevices() const;

    void reject() override;

private:
    void AddDevice(const dialmap::FleetDevice& device, bool checked);
    void OnAdd();
    void OnPassword();
    void UpdateButtons();
    int CheckedLists() const;
    // The checked devices, each with a password (asked for where there is none). False:
    // nothing to do, or the user cancelled a question.
    bool ChooseDevices();
    void Start(dialmap::FleetOperation operation);
    void ShowOutcome(size_t index, const dialmap::FleetOutcome& outcome);
    void Finished();
    QString StateText(const dialmap::FleetOutcome& outcome) const;
    QString ReasonText(const dialmap::FleetOutcome& outcome) const;

    std::unique_ptr<Ui::CDlgFleetSend> ui;
    FleetSendServices m_services;
    std::unique_ptr<dialmap::SeparateImage> m_book;
    dialmap::FleetBook m_prepared;
    std::vector<dialmap::FleetDevice> m_devices;   // the list's rows
    std::vector<QByteArray> m_passwords;           // per row; empty: not given yet
    std::vector<bool> m_added;                     // per row: added with Add...
    std::vector<bool> m_answered;                  // per row: answered a compare or send
    std::vector<size_t> m_chosen;                  // rows of the run
    std::vector<dialmap::FleetOutcome> m_outcomes; // per chosen row
    dialmap::FleetOperation m_operation = dialmap::FleetOperation::Compare;
    std::unique_ptr<dialmap::FleetRun> m_run;
    std::thread m_worker;
    bool m_finished = true;
};
