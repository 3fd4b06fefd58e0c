#pragma once

#include "gui/shell/FormView.h"

#include <memory>
#include <string>

class StartPageHost;
namespace Ui {
class CDlgDiagRx;
}

// The start page (entry 1): name a device and receive its data, or edit offline with new data
// for a model or a saved file.
class CDlgDiagRx : public FormView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 1;

    // The page works with LINK: its library, document and connection state.
    CDlgDiagRx(StartPageHost& link, const ViewServices& services, QWidget* parent = nullptr);
    ~CDlgDiagRx() override;

    // Refreshes the page when its entry is shown.
    void Fill() override;

    // The address list from the settings file, the enabling, the matching of the typed text.
    void FillAddressList();
    void UpdateControls();
    // Shows NAME in the address box, choosing the entry with that exact text when there is one.
    void ShowDeviceName(const QString& name);

    // The buttons.
    void Search();
    void StartEditing();
    // "Receive from Device": the device NAME again (its password first), or the search when
    // there is none.
    void ReceiveFromDevice(const QString& name);
    // The question about unsaved data before other data is loaded; false: stay.
    bool CloseDataStep();

    // State kept for the document and the exchange.
    QString SavedFile() const;
    void SetSavedFile(const QString& path);
    void ResetToInitialState();
    bool offlineMode() const { return m_offlineMode; }
    void SetOfflineMode(bool offline) { m_offlineMode = offline; }
    const QString& deviceName() const { return m_deviceName; }

private:
    bool OfflineChosen() const;
    int ChosenIndex() const;
    void ReceiveFrom(const QString& name, const QString& ip);
    void Receive();
    void FillModelList();

    StartPageHost& m_link;
    std::unique_ptr<Ui::CDlgDiagRx> ui;
    QString m_deviceName;
    QString m_deviceIp;
    std::string m_adminPassword;
    bool m_offlineMode = false;
    bool m_filling = false;
};
