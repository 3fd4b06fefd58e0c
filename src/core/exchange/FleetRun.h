#pragma once

#include "core/document/ImageDiff.h"
#include "core/exchange/FleetInventory.h"
#include "core/image/ImageContext.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// One address book to many devices: what a fleet run does with each device (receive its data,
// compare it with the book, send the book when the device can hold it), several devices at a
// time, and the report of the run. The link itself is behind FleetLink.
namespace dialmap {

// The lists a fleet send carries, as bits.
enum FleetListBit : int {
    kFleetAbbr = 1,
    kFleetDial = 2,
    kFleetBox = 4,
    kFleetKeys = 8,
    kFleetAllLists = 15,
};
// "abbr,dial,box,keys" (any subset, any order); nullopt for an unknown name or an empty list.
std::optional<int> ParseFleetLists(const QString& text);
QString FleetListsText(int lists);
// The item ids a send of LISTS names in its request, and the items of the book it carries.
std::vector<int> FleetRequestIds(int lists);
std::vector<int> FleetCarriedItems(int lists);

// One device's exchanges, each on a connection of its own. Made for one device and used on one
// worker thread. Results are the link's (1 success, 3 cancelled, 14 cancelled before anything
// was sent, ...).
class FleetLink {
public:
    virtual ~FleetLink() = default;
    // The device's data of the items IDS (with its capability block) in the data-file format.
    // EXPECTEDCLASS (0: not known) is the class the caller expects, to ask for it directly; a
    // device of another class still answers with its data.
    virtual int Receive(int expectedClass, const std::vector<int>& ids, QByteArray* image) = 0;
    virtual int Send(int deviceClass, const std::vector<int>& ids, const QByteArray& image) = 0;
    // The text of the last failure for the report (the link's words and the device's reply).
    virtual QString FailureText() const = 0;
};
// Makes the link of device INDEX; *STOP breaks its exchanges off (time limit).
using FleetLinkFactory =
    std::function<std::unique_ptr<FleetLink>(size_t index, const std::atomic<bool>* stop)>;

enum class FleetOperation { Receive, Compare, Send };
enum class FleetState { Waiting, Running, Received, Compared, Sent, Unchanged, Skipped, Failed };
enum class FleetReason {
    None,
    Link,           // the link failed: linkResult, detail
    Password,       // no password: the password file cannot be used (detail) or none was given
    DeviceClass,    // the device is of another class than the book
    ListSize,       // a list of the device has another size: limit, bookValue, deviceValue
    OtherLimits,    // the device's other limits differ (it would refuse the book)
    UnreadableData, // the device's data cannot be read
    BookLists,      // the book holds none of the lists to send
    TimeLimit,      // the device's time limit passed (linkResult tells whether before sending)
    Cancelled,      // the run was cancelled before this device began
    NotStored,      // the received data could not be stored (detail)
};

struct FleetOutcome {
    FleetState state = FleetState::Waiting;
    FleetReason reason = FleetReason::None;
    int linkResult = 0;
    QString detail;
    QString limit; // ListSize: the list's stable name ("abbrCount", ...)
    int bookValue = 0;
    int deviceValue = 0;
    int deviceClass = 0; // as the device reported it; 0 before it did
    int bookClass = 0;
    int changed = -1; // entries a send changes (changed); -1 when not compared
    qint64 milliseconds = 0;
    ImageDiff diff;      // Compare and Send: what sending the book changes
    QByteArray received; // Receive: the device's data (holds secrets: wipe when done)
};

// Whether OUTCOME is a success of its operation.
bool FleetSucceeded(const FleetOutcome& outcome);

// The book of a send or compare, prepared once for every device.
struct FleetBook {
    const SeparateImage* book = nullptr; // null for a receive
    QByteArray sendImage;                // the carried lists in the data-file format
    std::vector<int> requestIds;
    std::set<int> comparedItems;
    int lists = kFleetAllLists;
    bool japanese = false;
};
// Marks the carried lists of BOOK to send and builds the image. The reason is BookLists when
// the book holds none of LISTS.
FleetBook PrepareFleetBook(SeparateImage& book, int lists, bool japanese,
                           FleetReason* refused = nullptr);

// Whether a book of BOOKCLASS and BOOKLIMITS can be sent to a device of DEVICECLASS and
// DEVICELIMITS: the reason (DeviceClass, ListSize, OtherLimits) in OUTCOME when not.
bool FleetFits(int bookClass, const DeviceLimits& bookLimits, int deviceClass,
               const DeviceLimits& deviceLimits, FleetOutcome* outcome);

// One device: receive, compare, send as OPERATION asks. STOP breaks off (the outcome then tells).
FleetOutcome RunFleetDevice(FleetOperation operation, const FleetBook& book, FleetLink& link,
                            const std::atomic<bool>* stop);

struct FleetRunOptions {
    int jobs = 4;                  // devices at a time, 1 to 64
    int deviceLimitMs = 3 * 60000; // each device's whole run
    FleetOperation operation = FleetOperation::Send;
    // Receive: stores device INDEX's data as it arrives (on the worker thread); false with the
    // reason when it cannot. The data is wiped afterwards. Without it the outcome keeps the data.
    std::function<bool(size_t index, const QByteArray& data, QString* why)> store;
};

// Runs the devices JOBS at a time. A device whose outcome is not Waiting when Run begins (its
// password could not be read) is not started. Cancel lets the devices that run finish and starts
// no other; those are reported Failed/Cancelled. A failed or unreachable device never stops the
// others.
class FleetRun {
public:
    // Called on a worker thread when device INDEX begins (Running) and when it ends.
    using Progress = std::function<void(size_t index, const FleetOutcome& outcome)>;

    FleetRun(const FleetBook& book, FleetLinkFactory links, FleetRunOptions options);
    // Blocks until every device is done. OUTCOMES has one entry per device.
    void Run(std::vector<FleetOutcome>& outcomes, const Progress& progress = {});
    void Cancel() { cancelled_.store(true); }
    bool Cancelled() const { return cancelled_.load(); }

private:
    const FleetBook& book_;
    FleetLinkFactory links_;
    FleetRunOptions options_;
    std::atomic<bool> cancelled_{false};
};

// The report: one line per device, tab-separated: name, result, entries changed (- when not
// compared), seconds, reason. The reason is English text.
const char* FleetStateName(FleetState state);
QString FleetReasonText(const FleetOutcome& outcome);
QString FleetReportLine(const FleetDevice& device, const FleetOutcome& outcome);
QJsonObject FleetReportJson(const FleetDevice& device, const FleetOutcome& outcome);
// "fleet send: 5 devices, 3 sent, 1 skipped, 1 failed (office-4, office-5) in 2.4 s"
QString FleetSummaryLine(FleetOperation operation, const std::vector<FleetDevice>& devices,
                         const std::vector<FleetOutcome>& outcomes, qint64 milliseconds);
QJsonObject FleetSummaryJson(FleetOperation operation, const std::vector<FleetDevice>& devices,
                             const std::vector<FleetOutcome>& outcomes, qint64 milliseconds);

} // namespace dialmap
