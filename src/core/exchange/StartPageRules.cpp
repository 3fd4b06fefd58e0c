/*
 * Rules behind the start page: which controls are usable, how found and recent devices are read
 * and matched, and what happens to document and connection when data is closed, created or about
 * to be received. The functions keep no state of their own and work on the LinkDocument, LinkState
 * and DeviceImage the caller passes. BeginStartEditing puts the data state to receiving, which is
 * one of the two states in which StartPageCloseData may empty the document.
 */
#include "core/exchange/StartPageRules.h"

#include "core/document/UnsavedDataQuestion.h"
#include "core/exchange/Exchange.h"
#include "core/image/DeviceImage.h"

#include <algorithm>

namespace dialmap {

// Without the offline choice only startEditing is set here. Offline, exactly one of modelList and
// savedFile is on, and starting needs the new data choice as well as an address text.
StartPageControls StartPageControlStates(const QString& addressText, bool offlineChosen,
                                         bool newDataChecked) {
    StartPageControls controls;
    controls.startEditing = !addressText.isEmpty() && (!offlineChosen || newDataChecked);
    if (!offlineChosen)
        return controls;
    controls.offlineGroup = true;
    controls.modelList = newDataChecked;
    controls.savedFile = !newDataChecked;
    return controls;
}

std::vector<FoundDevice> ParseSearchResult(const QByteArray& contents) {
    std::vector<FoundDevice> devices;
    for (const QByteArray& raw : contents.split('\n')) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        if (line.isEmpty())
            continue;
        // Only the first comma separates: "a , b,c" gives "a" and "b,c". A line without a comma is
        // a host with no IP address. Trimming also removes the carriage return of Windows line
        // ends.
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            devices.push_back({line, QString()});
        else
            devices.push_back({line.left(comma).trimmed(), line.mid(comma + 1).trimmed()});
    }
    return devices;
}

namespace {

// The port of a device address "host:port", empty without one.
QString PortOfAddress(const QString& address) {
    // The last colon counts, and what follows must fit 16 bits: "office:9100" gives "9100", while
    // "office:", "office:abc" and "office:70000" give none.
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || colon + 1 >= address.size())
        return {};
    const QString port = address.mid(colon + 1);
    bool number = false;
    port.toUShort(&number);
    return number ? port : QString();
}

} // namespace

// The result matches DEVICES index by index. The port is added only where several devices share
// one IP address and could not be told apart otherwise; the count includes the device itself,
// hence the test for more than 1.
std::vector<QString> SearchListAddresses(const std::vector<FoundDevice>& devices) {
    std::vector<QString> shown;
    shown.reserve(devices.size());
    for (const FoundDevice& device : devices) {
        const auto sameAddress =
            std::count_if(devices.begin(), devices.end(), [&device](const FoundDevice& other) {
                return !device.ip.isEmpty() && other.ip == device.ip;
            });
        const QString port = sameAddress > 1 ? PortOfAddress(device.host) : QString();
        shown.push_back(port.isEmpty() ? device.ip : device.ip + QLatin1Char(':') + port);
    }
    return shown;
}

// Entries without an IP address are skipped, and if no others exist the answer is false. Ports
// must agree as well, so a recent "office" is not answered by a found "office:9100".
bool AllRecentDevicesAnswered(const std::vector<RecentDevice>& recent,
                              const std::vector<FoundDevice>& found) {
    bool any = false;
    for (const RecentDevice& device : recent) {
        if (device.ip.isEmpty())
            continue;
        any = true;
        const QString port = PortOfAddress(device.name);
        const bool answered =
            std::any_of(found.begin(), found.end(), [&device, &port](const FoundDevice& other) {
                return other.ip == device.ip && PortOfAddress(other.host) == port;
            });
        if (!answered)
            return false;
    }
    return any;
}

Outcome StartPageCloseData(LinkDocument& document, const LinkState& state, const QString& pathField,
                           const std::function<void()>& clearPathField) {
    const auto reset = [&document, &state] {
        // While data is being sent the document is left alone, yet the step still counts as done.
        if (state.dataState == kDataStateNone || state.dataState == kDataStateReceive) {
            document.ResetData();
            document.DataReplaced();
        }
        return Outcome::Done();
    };
    if (!document.IsModified())
        return reset();
    // The caller resumes at once, while the document and the state it passed are there.
    return Outcome::Ask(
        UnsavedDataQuestion(pathField), [&document, clearPathField, reset](MessageAnswer answer) {
            if (answer != MessageAnswer::Yes && answer != MessageAnswer::No)
                return Outcome::Stopped();
            // Saving has to come before ClearPaths, as it needs the file path that is emptied
            // there.
            Outcome saved = answer == MessageAnswer::Yes ? document.Save() : Outcome::Done();
            document.ClearPaths();
            clearPathField();
            // A document still modified after Yes was not saved, so its data must not be dropped.
            // After No it is modified too, but there the user agreed to lose it.
            if (answer == MessageAnswer::Yes && document.IsModified()) {
                saved.done = false;
                return saved;
            }
            return std::move(saved).Then(reset());
        });
}

// On failure the image connection and the state stay as they were. DataReplaced comes last, so
// that the main window rebuilds from the finished state.
bool StartOfflineNewData(int profile, LinkDocument& document, LinkState& state,
                         DeviceImage& image) {
    if (!document.CreateNewData(profile))
        return false;
    image.clearConnection();
    state.connectionChanged = 0;
    state.askPassword = 0;
    state.connected = 0;
    document.SetUntitled();
    document.SetModified();
    document.SetDataLoaded();
    document.DataReplaced();
    return true;
}

// Returns whether the paths were emptied; a modified document keeps its paths.
bool BeginStartEditing(LinkDocument& document, LinkState& state) {
    state.dataState = kDataStateReceive;
    const bool forgetPaths = !document.IsModified();
    if (forgetPaths)
        document.ClearPaths();
    document.ClearViewEdited();
    return forgetPaths;
}

void ChangeConnectionTo(const std::string& address, const std::string& ip, DeviceImage& image,
                        LinkState& state) {
    SetConnectionField(image.deviceAddress, address);
    SetConnectionField(image.ipAddress, ip);
    // The stored password belonged to the previous device, so it is dropped and the next exchange
    // asks again.
    image.clearAdminPassword();
    state.connectionChanged = 1;
    state.askPassword = 1;
}

// An empty entry is no change, and neither is a difference in case: "Office" equals "office".
bool ConnectionAddressChanged(const QString& current, const QString& typed) {
    return !typed.isEmpty() && typed.compare(current, Qt::CaseInsensitive) != 0;
}

// Unlike ConnectionAddressChanged, this compares by the rules of the locale and has no exception
// for empty text.
bool SearchTextDiffersFromHost(const QString& text, const QString& host) {
    return QString::localeAwareCompare(text.toLower(), host.toLower()) != 0;
}

} // namespace dialmap
