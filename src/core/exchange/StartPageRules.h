#pragma once

#include "core/exchange/LinkDocument.h"
#include "core/exchange/LinkState.h"
#include "core/exchange/RecentDevices.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace dialmap {

class DeviceImage;

// Which start page controls are enabled.
struct StartPageControls {
    bool startEditing = false;
    bool offlineGroup = false; // the group box and both radio buttons
    bool modelList = false;
    bool savedFile = false; // the path field and "..."
};
// ADDRESSTEXT is the combo box text; OFFLINECHOSEN tells that the offline entry is chosen.
StartPageControls StartPageControlStates(const QString& addressText, bool offlineChosen,
                                         bool newDataChecked);

// One device of the search result file.
struct FoundDevice {
    QString host;
    QString ip;
};
// "host name,IP address" lines, split at the first comma; blank lines are passed over and a
// line without a comma is a host name without address.
std::vector<FoundDevice> ParseSearchResult(const QByteArray& contents);
// The address column of the search list, one text per device: its IP address, and where
// several devices answered from one address, with the port its host name carries ("name:port";
// a device on the default port has none and shows the address alone).
std::vector<QString> SearchListAddresses(const std::vector<FoundDevice>& devices);
// Whether every device of the recent-device list that has an IP address is among FOUND: the same
// IP address, and the same port where the stored name carries one ("name:port"). False when no
// recent device has an address: the search then listens for its whole window.
bool AllRecentDevicesAnswered(const std::vector<RecentDevice>& recent,
                              const std::vector<FoundDevice>& found);

// The start page's question about unsaved data (69, when the data is modified) before other data
// is loaded. PATHFIELD is the "Saved File" text; CLEARPATHFIELD empties it. Data dropped is
// reported to the document. Not done when the user cancelled or the save did not happen.
Outcome StartPageCloseData(LinkDocument& document, const LinkState& state, const QString& pathField,
                           const std::function<void()>& clearPathField);

// "Start Editing" with the offline entry and "New Data": new data of PROFILE, the connection
// forgotten, the document untitled and modified, the new data reported. False when no storage
// could be created (the data stays empty).
bool StartOfflineNewData(int profile, LinkDocument& document, LinkState& state, DeviceImage& image);

// "Start Editing" before any question: the exchange will receive, pending view edits are
// dropped, and data that is not modified forgets its paths. True when the page's "Saved File"
// field is to be emptied as well.
bool BeginStartEditing(LinkDocument& document, LinkState& state);

// The connection the operator confirmed with "Change connection": the image's device address
// and IP address (interface code-page bytes), its administrator password forgotten, and the
// next send warned about and asking for the password.
void ChangeConnectionTo(const std::string& address, const std::string& ip, DeviceImage& image,
                        LinkState& state);

// Whether "Change connection" to TYPED replaces CURRENT: a non-empty text that differs
// ignoring case.
bool ConnectionAddressChanged(const QString& current, const QString& typed);
// Whether the confirmed text names another device than the one chosen (locale order, ignoring
// case); the IP address of the chosen one is then dropped.
bool SearchTextDiffersFromHost(const QString& text, const QString& host);

} // namespace dialmap
