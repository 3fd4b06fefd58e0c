/*
 * Runs one address book against many devices and reports how each one ended. PrepareFleetBook
 * builds the image and id lists once, and the worker threads of FleetRun::Run then share them
 * read-only through RunFleetDevice, which receives, checks, compares and sends for a single
 * device. Each worker claims the next waiting entry under a mutex, while the calling thread
 * watches the time limits and raises a stop flag for a device that overruns. The outcome of each
 * device collects state, reason and link result, and the report functions at the end turn these
 * into text or JSON. The list table near the top drives parsing, naming, request ids and carried
 * items alike, so these agree with each other.
 */
#include "core/exchange/FleetRun.h"

#include "core/format/ImageFile.h"
#include "core/image/ItemIds.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <thread>

namespace dialmap {

namespace {

// Each list: its name, the ids its send names, the book's items it carries (as a single send of
// that list from the tool does: keys go with the lists that refer to them).
struct FleetListSpec {
    int bit;
    const char* name;
    std::vector<int> requested;
    std::vector<int> carried;
};
// The order of this table is the order of the names in FleetListsText and of the ids from Collect.
// "abbr" names the key item in its request but does not carry it, so the book's keys stay unmarked
// when abbr is sent alone.
const std::vector<FleetListSpec>& ListSpecs() {
    static const std::vector<FleetListSpec> specs = {
        {kFleetAbbr, "abbr", {IMG_ABBR, IMG_ENC_KEY}, {IMG_ABBR}},
        {kFleetDial,
         "dial",
         {IMG_DIAL, IMG_DIAL_MEMBERS, IMG_ENC_KEY},
         {IMG_DIAL, IMG_DIAL_MEMBERS, IMG_ENC_KEY}},
        {kFleetBox,
         "box",
         {IMG_ENC_BOX, IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY},
         {IMG_ENC_BOX, IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY}},
        {kFleetKeys, "keys", {IMG_ENC_KEY}, {IMG_ENC_KEY}},
    };
    return specs;
}

// Everything a device holds, as dialmap-tool receive asks for it.
const std::vector<int> kReceiveAllIds = {
    IMG_SETTINGS, IMG_NETWORK,   IMG_OWN_NUMBER, IMG_OWN_NAME,     IMG_OWN_ID,
    IMG_NETFAX,   IMG_ABBR,      IMG_DIAL,       IMG_DIAL_MEMBERS, IMG_ENC_BOX,
    IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY};

// The lists the diff compares among the carried items.
constexpr int kComparedItems[] = {IMG_ABBR,     IMG_DIAL,    IMG_RELAY_BOX,
                                  IMG_CONF_BOX, IMG_ENC_BOX, IMG_ENC_KEY};

// Joins the chosen id column of every selected list, keeping the first occurrence of an id. With
// lists = 3 (abbr and dial) the requested ids are IMG_ABBR, IMG_ENC_KEY, IMG_DIAL,
// IMG_DIAL_MEMBERS: the key item that dial also names is not added again.
std::vector<int> Collect(int lists, std::vector<int> FleetListSpec::*member) {
    std::vector<int> ids;
    for (const FleetListSpec& spec : ListSpecs())
        if (lists & spec.bit)
            for (int id : spec.*member)
                if (std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
    return ids;
}

// The list sizes named when a device differs from the book; the device takes an image of its
// own limits only, so any other difference refuses the book as well.
struct LimitSpec {
    const char* name;
    int32_t DeviceLimits::*limit;
};
// FleetFits reports the first entry that differs, so the order here decides which limit the user
// sees when several differ. The names appear in the report text.
constexpr LimitSpec kListLimits[] = {
    {"abbrCount", &DeviceLimits::abbrCount},
    {"dialCount", &DeviceLimits::dialCount},
    {"compositeCount", &DeviceLimits::compositeCount},
    {"memberListLen", &DeviceLimits::memberListLen},
    {"maxMembers", &DeviceLimits::maxMembers},
    {"dialNameLen", &DeviceLimits::dialNameLen},
    {"faxNumberDigits", &DeviceLimits::faxNumberDigits},
    {"encBoxCount", &DeviceLimits::encBoxCount},
    {"confBoxCount", &DeviceLimits::confBoxCount},
    {"relayBoxCount", &DeviceLimits::relayBoxCount},
    {"encKeyCount", &DeviceLimits::encKeyCount},
    {"encKeyDigits", &DeviceLimits::encKeyDigits},
};

// A null flag means that nobody can break the exchange off.
bool Stopped(const std::atomic<bool>* stop) {
    return stop && stop->load();
}

// A raised stop flag takes precedence over the link's own failure: the reason becomes TimeLimit
// whatever RESULT says. The link's text is kept in detail in both cases.
void LinkFailed(FleetOutcome& outcome, int result, const FleetLink& link,
                const std::atomic<bool>* stop) {
    outcome.state = FleetState::Failed;
    outcome.linkResult = result;
    outcome.detail = link.FailureText();
    outcome.reason = Stopped(stop) ? FleetReason::TimeLimit : FleetReason::Link;
}

} // namespace

// Spaces around a name are ignored and repeated names do no harm, as the bits are or-ed: "keys,
// abbr" gives 8 | 1 = 9. Empty text splits into one empty part, which matches no name, so it is
// refused, and so is a trailing comma.
std::optional<int> ParseFleetLists(const QString& text) {
    int lists = 0;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const auto spec =
            std::find_if(ListSpecs().begin(), ListSpecs().end(), [&](const FleetListSpec& s) {
                return part.trimmed() == QLatin1String(s.name);
            });
        if (spec == ListSpecs().end())
            return std::nullopt;
        lists |= spec->bit;
    }
    return lists;
}

QString FleetListsText(int lists) {
    QStringList names;
    for (const FleetListSpec& spec : ListSpecs())
        if (lists & spec.bit)
            names << QLatin1String(spec.name);
    return names.join(QLatin1Char(','));
}

std::vector<int> FleetRequestIds(int lists) {
    return Collect(lists, &FleetListSpec::requested);
}

std::vector<int> FleetCarriedItems(int lists) {
    return Collect(lists, &FleetListSpec::carried);
}

// Waiting and Running count as unsuccessful too, so this is meant for outcomes of a finished run.
bool FleetSucceeded(const FleetOutcome& outcome) {
    switch (outcome.state) {
    case FleetState::Received:
    case FleetState::Compared:
    case FleetState::Sent:
    case FleetState::Unchanged:
        return true;
    default:
        return false;
    }
}

// Changes the caller's book: the toSend marks are rewritten for this choice of lists. The result
// keeps a pointer to the book, which must therefore outlive it and stay unchanged while devices
// are run.
FleetBook PrepareFleetBook(SeparateImage& book, int lists, bool japanese, FleetReason* refused) {
    FleetBook prepared;
    prepared.book = &book;
    prepared.lists = lists;
    prepared.japanese = japanese;
    prepared.requestIds = FleetRequestIds(lists);
    // All marks are cleared first, so that a mark left from an earlier choice cannot bring an
    // unselected item into the image.
    for (ItemSlot& slot : book.image.items)
        slot.toSend = 0;
    bool holdsAny = false;
    for (int id : FleetCarriedItems(lists)) {
        ItemSlot& slot = book.image.items[size_t(id)];
        slot.toSend = slot.received;
        holdsAny = holdsAny || slot.received != 0;
        // Only items the book holds and the diff knows are compared. IMG_DIAL_MEMBERS is carried
        // with the dial list but is no compared item of its own.
        if (slot.received && std::find(std::begin(kComparedItems), std::end(kComparedItems), id) !=
                                 std::end(kComparedItems))
            prepared.comparedItems.insert(id);
    }
    if (refused)
        *refused = holdsAny ? FleetReason::None : FleetReason::BookLists;
    // When the book holds none of the lists, sendImage stays empty and REFUSED, if given, says
    // BookLists; the caller has to check it before starting a run.
    if (holdsAny)
        // The header's password field stays empty: the link authenticates by key.
        prepared.sendImage = ImageBytes(book.image, false, std::time(nullptr));
    return prepared;
}

// Both classes are recorded before any check, so the outcome has them even when the book fits. The
// checks go from class to named sizes to the rest. With an abbrCount of 200 in the book and 100 on
// the device, the outcome holds ListSize, "abbrCount", bookValue 200 and deviceValue 100.
bool FleetFits(int bookClass, const DeviceLimits& bookLimits, int deviceClass,
               const DeviceLimits& deviceLimits, FleetOutcome* outcome) {
    outcome->bookClass = bookClass;
    outcome->deviceClass = deviceClass;
    if (bookClass != deviceClass) {
        outcome->reason = FleetReason::DeviceClass;
        return false;
    }
    for (const LimitSpec& spec : kListLimits) {
        if (bookLimits.*spec.limit == deviceLimits.*spec.limit)
            continue;
        outcome->reason = FleetReason::ListSize;
        outcome->limit = QLatin1String(spec.name);
        outcome->bookValue = bookLimits.*spec.limit;
        outcome->deviceValue = deviceLimits.*spec.limit;
        return false;
    }
    // The device takes only an image of its own limits, as its store checks.
    if (std::memcmp(&bookLimits, &deviceLimits, sizeof bookLimits) != 0) {
        outcome->reason = FleetReason::OtherLimits;
        return false;
    }
    return true;
}

FleetOutcome RunFleetDevice(FleetOperation operation, const FleetBook& book, FleetLink& link,
                            const std::atomic<bool>* stop) {
    FleetOutcome outcome;
    QElapsedTimer clock;
    clock.start();
    // Every exit goes through here, so the elapsed time is set on success and failure alike. The
    // outcome is moved out, so it must not be used after this call; each caller returns at once.
    const auto finish = [&](FleetState state) {
        outcome.state = state;
        outcome.milliseconds = clock.elapsed();
        return std::move(outcome);
    };
    const bool receiveOnly = operation == FleetOperation::Receive;
    QByteArray received;
    const int result =
        receiveOnly ? link.Receive(0, kReceiveAllIds, &received)
                    : link.Receive(book.book->profile.deviceClass, book.requestIds, &received);
    if (result != 1) {
        LinkFailed(outcome, result, link, stop);
        // The data holds secrets, so the buffer is overwritten on each path that does not hand it
        // to the caller, even after a failed exchange that may have delivered a part.
        received.fill('\0');
        return finish(FleetState::Failed);
    }
    auto device = std::make_unique<SeparateImage>();
    const bool read = ReadImage(
        std::span(reinterpret_cast<const uint8_t*>(received.constData()), size_t(received.size())),
        device->Context());
    // Taken before the check of the read result, so that a report on unreadable data can still
    // name the class if it was found.
    outcome.deviceClass = device->profile.deviceClass;
    if (!read) {
        received.fill('\0');
        outcome.reason = FleetReason::UnreadableData;
        return finish(FleetState::Failed);
    }
    if (receiveOnly) {
        outcome.received = std::move(received);
        return finish(FleetState::Received);
    }
    received.fill('\0');
    if (!FleetFits(book.book->profile.deviceClass, book.book->limits, device->profile.deviceClass,
                   device->limits, &outcome))
        return finish(FleetState::Skipped);

    // An item missing on either side is left out of the diff. The comparison is further limited to
    // the selected lists, as the device's answer can hold items that are not carried.
    std::set<int> items;
    for (int id : ItemsHeldByBoth(device->image, book.book->image))
        if (book.comparedItems.count(id))
            items.insert(id);
    outcome.diff = CompareImages(device->image, book.book->image, book.japanese, &items);
    outcome.changed = int(outcome.diff.entries.size());
    if (operation == FleetOperation::Compare)
        return finish(FleetState::Compared);
    // A device that already matches the book is not written to. For example, 0 diff entries end as
    // Unchanged with changed = 0, while 3 entries lead on to the send.
    if (outcome.diff.empty())
        return finish(FleetState::Unchanged);
    // Last chance to stop without touching the device. Result 14 is the link's code for "cancelled
    // before anything was sent", and FleetReasonText relies on it to choose between its two time
    // limit texts.
    if (Stopped(stop)) {
        LinkFailed(outcome, 14, link, stop);
        return finish(FleetState::Failed);
    }
    const int sent = link.Send(device->profile.deviceClass, book.requestIds, book.sendImage);
    if (sent != 1) {
        LinkFailed(outcome, sent, link, stop);
        return finish(FleetState::Failed);
    }
    return finish(FleetState::Sent);
}

// The book is held by reference and must live as long as this object; the factory and the options
// are kept as members.
FleetRun::FleetRun(const FleetBook& book, FleetLinkFactory links, FleetRunOptions options)
    : book_(book), links_(std::move(links)), options_(options) {}

// OUTCOMES must not be resized or changed from outside during the run, since the workers write
// into its entries. Nothing clears the cancel flag, so after Cancel a later Run on the same object
// starts no device.
void FleetRun::Run(std::vector<FleetOutcome>& outcomes, const Progress& progress) {
    using Clock = std::chrono::steady_clock;
    struct Slot {
        std::atomic<bool> stop{false};
        Clock::time_point started;
        bool running = false;
    };
    const size_t count = outcomes.size();
    // Created at full size and never resized: an atomic cannot be moved, and the links hold
    // pointers to the stop flags in these slots.
    std::vector<Slot> states(count);
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;
    size_t active = 0;

    const auto work = [&] {
        for (;;) {
            size_t index = 0;
            {
                // The lock makes the claim unique: `next` only grows, so no two workers get the
                // same index. Entries that are not Waiting on entry are passed over and keep the
                // outcome they came with. Cancel is looked at only here, between devices, which
                // lets a running device finish.
                std::lock_guard lock(mutex);
                while (next < count && outcomes[next].state != FleetState::Waiting)
                    ++next;
                if (next == count || cancelled_.load())
                    return;
                index = next++;
                states[index].started = Clock::now();
                states[index].running = true;
                outcomes[index].state = FleetState::Running;
            }
            // Called without the lock, so a slow callback does not hold up the other workers.
            // Callbacks for different devices can therefore run at the same time and must cope
            // with that.
            if (progress)
                progress(index, outcomes[index]);
            FleetOutcome outcome;
            // The link lives only inside this if/else, so it is destroyed before the data is
            // stored.
            if (std::unique_ptr<FleetLink> link = links_(index, &states[index].stop)) {
                outcome = RunFleetDevice(options_.operation, book_, *link, &states[index].stop);
            } else { // no link without a password
                outcome.state = FleetState::Failed;
                outcome.reason = FleetReason::Password;
            }
            // A received device counts as successful only once its data is stored. The
            // milliseconds were set before this step, so they do not include the storing. Without
            // a store function the data stays in the outcome and wiping it falls to the caller.
            if (options_.store && outcome.state == FleetState::Received) {
                QString why;
                if (!options_.store(index, outcome.received, &why)) {
                    outcome.state = FleetState::Failed;
                    outcome.reason = FleetReason::NotStored;
                    outcome.detail = why;
                }
                outcome.received.fill('\0');
                outcome.received.clear();
            }
            {
                // The watching thread reads `running` under the same mutex. Clearing it here keeps
                // the time limit from being applied to a device that is done.
                std::lock_guard lock(mutex);
                states[index].running = false;
                outcomes[index] = std::move(outcome);
            }
            changed.notify_all();
            if (progress)
                progress(index, outcomes[index]);
        }
    };

    // Values outside the range are pulled in: 0 gives 1 worker and 200 gives 64. There are never
    // more workers than devices, so 3 devices with 4 jobs start 3 threads, and an empty list
    // starts none.
    const int jobs = std::clamp(options_.jobs, 1, 64);
    std::vector<std::thread> workers;
    // The number of workers is fixed before the first one starts: a worker that is done at once
    // lowers `active` while the others are still being started.
    const size_t workerCount = std::min(size_t(jobs), count);
    active = workerCount;
    for (size_t i = 0; i < workerCount; ++i)
        workers.emplace_back([&] {
            work();
            // Lowered under the lock, so the waiting thread cannot check the count and miss this
            // notification.
            std::lock_guard lock(mutex);
            --active;
            changed.notify_all();
        });
    // The time limit of each device: its exchanges are broken off once it has run too long.
    const auto limit = std::chrono::milliseconds(std::max(1, options_.deviceLimitMs));
    {
        std::unique_lock lock(mutex);
        while (active > 0) {
            // The timeout makes this a poll: with no worker reporting, the running devices are
            // still checked about every 50 ms, so a limit can be overrun by roughly that much.
            // Early wake-ups do no harm, as the loop checks `active` again.
            changed.wait_for(lock, std::chrono::milliseconds(50));
            const Clock::time_point now = Clock::now();
            for (Slot& slot : states)
                if (slot.running && now - slot.started > limit)
                    slot.stop.store(true);
        }
    }
    // The count reaching 0 does not mean the threads have ended. They must be joined before the
    // locals they refer to go away, and destroying an unjoined std::thread ends the program.
    for (std::thread& worker : workers)
        worker.join();
    // Only Cancel leaves entries Waiting, as the workers otherwise go on to the end of the list.
    // The workers are gone, so no lock is needed, and this callback comes on the calling thread,
    // once per device and without a Running call before it.
    for (size_t i = 0; i < count; ++i) {
        if (outcomes[i].state != FleetState::Waiting)
            continue;
        outcomes[i].state = FleetState::Failed;
        outcomes[i].reason = FleetReason::Cancelled;
        if (progress)
            progress(i, outcomes[i]);
    }
}

// These names are also the keys of "results" in the JSON summary, so changing one changes the
// report format.
const char* FleetStateName(FleetState state) {
    switch (state) {
    case FleetState::Waiting:
        return "waiting";
    case FleetState::Running:
        return "running";
    case FleetState::Received:
        return "received";
    case FleetState::Compared:
        return "compared";
    case FleetState::Sent:
        return "sent";
    case FleetState::Unchanged:
        return "unchanged";
    case FleetState::Skipped:
        return "skipped";
    case FleetState::Failed:
        return "failed";
    }
    return "failed";
}

// The texts use the fields that belong to the reason, so whoever sets a reason must fill them:
// ListSize needs limit and both values, TimeLimit needs linkResult.
QString FleetReasonText(const FleetOutcome& o) {
    switch (o.reason) {
    case FleetReason::None:
        return {};
    case FleetReason::Link:
        return o.detail;
    case FleetReason::Password:
        return o.detail.isEmpty() ? QStringLiteral("no administrator password") : o.detail;
    case FleetReason::DeviceClass:
        return QStringLiteral("the device is of class %1, the book of class %2")
            .arg(o.deviceClass)
            .arg(o.bookClass);
    case FleetReason::ListSize:
        return QStringLiteral("%1 is %2 on the device, %3 in the book")
            .arg(o.limit)
            .arg(o.deviceValue)
            .arg(o.bookValue);
    case FleetReason::OtherLimits:
        return QStringLiteral("the device's limits differ from the book's");
    case FleetReason::UnreadableData:
        return QStringLiteral("the device's data cannot be read");
    case FleetReason::BookLists:
        return QStringLiteral("the book holds none of the lists to send");
    case FleetReason::TimeLimit:
        return o.linkResult == 14
                   ? QStringLiteral("time limit reached before anything was sent")
                   : QStringLiteral("time limit reached while sending; the device holds either "
                                    "its old data or the whole book");
    case FleetReason::Cancelled:
        return QStringLiteral("cancelled before the device began");
    case FleetReason::NotStored:
        return o.detail;
    }
    return {};
}

namespace {
QString Seconds(qint64 milliseconds) {
    return QString::number(double(milliseconds) / 1000.0, 'f', 2);
}
} // namespace

QString FleetReportLine(const FleetDevice& device, const FleetOutcome& outcome) {
    // The one call with five strings replaces all markers in a single pass, so a "%2" inside a
    // device name stays as it is. Chained calls would replace it.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5")
        .arg(device.name, QLatin1String(FleetStateName(outcome.state)),
             outcome.changed < 0 ? QStringLiteral("-") : QString::number(outcome.changed),
             Seconds(outcome.milliseconds), FleetReasonText(outcome));
}

QJsonObject FleetReportJson(const FleetDevice& device, const FleetOutcome& outcome) {
    QJsonObject line{{"device", device.name},
                     {"address", device.address},
                     {"result", QLatin1String(FleetStateName(outcome.state))},
                     {"seconds", double(outcome.milliseconds) / 1000.0}};
    // Not compared (-1) is written as null, which keeps it apart from 0, compared and equal. The
    // fields below are left out when they have nothing to tell.
    line["changed"] = outcome.changed < 0 ? QJsonValue() : QJsonValue(outcome.changed);
    if (outcome.reason != FleetReason::None)
        line["reason"] = FleetReasonText(outcome);
    if (outcome.linkResult != 0)
        line["linkResult"] = outcome.linkResult;
    if (outcome.deviceClass != 0)
        line["deviceClass"] = outcome.deviceClass;
    return line;
}

namespace {
// A compare is reported under the name "diff".
const char* OperationName(FleetOperation operation) {
    switch (operation) {
    case FleetOperation::Receive:
        return "receive";
    case FleetOperation::Compare:
        return "diff";
    case FleetOperation::Send:
        return "send";
    }
    return "send";
}
} // namespace

QString FleetSummaryLine(FleetOperation operation, const std::vector<FleetDevice>& devices,
                         const std::vector<FleetOutcome>& outcomes, qint64 milliseconds) {
    QStringList parts;
    // Fixes the order of the parts; states no device ended in are left out. Names are paired by
    // index, so DEVICES needs an entry for every outcome.
    for (FleetState state : {FleetState::Received, FleetState::Compared, FleetState::Sent,
                             FleetState::Unchanged, FleetState::Skipped, FleetState::Failed}) {
        QStringList names;
        for (size_t i = 0; i < outcomes.size(); ++i)
            if (outcomes[i].state == state)
                names << devices[i].name;
        if (names.isEmpty())
            continue;
        QString part = QStringLiteral("%1 %2").arg(names.size()).arg(FleetStateName(state));
        if (state == FleetState::Skipped || state == FleetState::Failed)
            part += QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", ")));
        parts << part;
    }
    return QStringLiteral("fleet %1: %2 devices, %3 in %4 s")
        .arg(QLatin1String(OperationName(operation)))
        .arg(devices.size())
        .arg(parts.join(QStringLiteral(", ")), Seconds(milliseconds));
}

QJsonObject FleetSummaryJson(FleetOperation operation, const std::vector<FleetDevice>& devices,
                             const std::vector<FleetOutcome>& outcomes, qint64 milliseconds) {
    QJsonObject counts;
    QJsonArray unsuccessful;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const QString name = QLatin1String(FleetStateName(outcomes[i].state));
        // A name not yet counted reads as 0, so the first device of a state makes it 1.
        counts[name] = counts[name].toInt() + 1;
        if (!FleetSucceeded(outcomes[i]))
            unsuccessful.append(devices[i].name);
    }
    return QJsonObject{
        {"summary", QJsonObject{{"operation", QLatin1String(OperationName(operation))},
                                {"devices", int(devices.size())},
                                {"results", counts},
                                {"unsuccessful", unsuccessful},
                                {"seconds", double(milliseconds) / 1000.0}}}};
}

} // namespace dialmap
