// The fleet run's decisions without a device: the inventory, the lists, the fit check, and the
// scheduling of devices (jobs at a time, time limit, cancel) on a scripted link.
#include "core/exchange/FleetRun.h"
#include "core/format/ImageFile.h"
#include "core/format/NewData.h"
#include "core/image/ItemIds.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace dialmap;

// One good text packs in what the parser has to skip or tidy: a header row, a comment, a blank
// line, spaces around fields, a CRLF ending and a row with no password file. The refused texts
// below each break one rule.
TEST(FleetInventory, ReadsDevicesAndRefusesWhatCannotBeUsed) {
    const FleetInventory good = ParseInventory("name,host,password-file\n"
                                               "# the branch offices\n"
                                               "\n"
                                               "osaka, 127.0.0.1:5731 , keys/osaka.pw\n"
                                               "kobe,127.0.0.2,/etc/kobe.pw\r\n"
                                               "nagoya,127.0.0.3\n",
                                               QStringLiteral("/home/fleet"));
    // These two checks are ASSERTs because the lines after them index the vector; going on with
    // fewer than three devices would read past its end.
    ASSERT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    ASSERT_EQ(good.devices.size(), 3u);
    EXPECT_EQ(good.devices[0].name, QStringLiteral("osaka"));
    EXPECT_EQ(good.devices[0].address, QStringLiteral("127.0.0.1:5731"));
    // A relative password file is resolved against the folder given as the second argument, while
    // the absolute path of kobe below stays as written.
    EXPECT_EQ(good.devices[0].passwordFile, QStringLiteral("/home/fleet/keys/osaka.pw"));
    EXPECT_EQ(good.devices[0].line, 4);
    EXPECT_EQ(good.devices[1].passwordFile, QStringLiteral("/etc/kobe.pw"));
    EXPECT_TRUE(good.devices[2].passwordFile.isEmpty()); // asked on the terminal

    const struct {
        const char* text;
        // Just the start of the expected message, so a case need not spell out the rest.
        const char* error;
    } refused[] = {
        {"", "holds no devices"},
        {"# nothing\n", "holds no devices"},
        {"a\n", "line 1: expected name,host[:port],password-file"},
        {"a,h,p,extra\n", "line 1: expected"},
        {"../up,127.0.0.1,p\n", "line 1: the name \"../up\" is not usable"},
        {".hidden,127.0.0.1,p\n", "line 1: the name \".hidden\" is not usable"},
        {"a b,127.0.0.1,p\n", "line 1: the name \"a b\" is not usable"},
        {"a,,p\n", "line 1: no usable device address"},
        {"a,127.0.0.1,p\nA,127.0.0.2,q\n", "line 2: the name A is used twice"},
    };
    for (const auto& c : refused) {
        const FleetInventory inventory = ParseInventory(c.text, QStringLiteral("/x"));
        EXPECT_TRUE(inventory.devices.empty()) << c.text;
        EXPECT_TRUE(inventory.error.startsWith(QLatin1String(c.error)))
            << c.text << " -> " << inventory.error.toStdString();
    }
}

TEST(FleetInventory, RecentDevicesBecomeAFleetWithTheirAddresses) {
    const std::vector<FleetDevice> fleet = FleetFromRecent(
        {{"dev-a:4000", "127.0.0.1"}, {}, {"dev-b", "127.0.0.2"}, {"dev-a:4000", "127.0.0.9"}});
    ASSERT_EQ(fleet.size(), 2u);
    EXPECT_EQ(fleet[0].address, QStringLiteral("dev-a:4000"));
    EXPECT_EQ(fleet[0].fallbackIp, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(fleet[1].name, QStringLiteral("dev-b"));
}

TEST(FleetLists, NamesAndTheItemsTheyCarry) {
    EXPECT_EQ(ParseFleetLists(QStringLiteral("abbr,dial,box,keys")), kFleetAllLists);
    // The lists are bits of one value, so the order of the names and the space after a comma make
    // no difference.
    EXPECT_EQ(ParseFleetLists(QStringLiteral("keys, abbr")), kFleetAbbr | kFleetKeys);
    // A single unusable name refuses the whole text. That includes the empty name after the comma
    // in "abbr,", and ABBR, since names are matched by case.
    for (const char* bad : {"", "own", "netfax", "abbr,", "all", "ABBR"})
        EXPECT_EQ(ParseFleetLists(QString::fromLatin1(bad)), std::nullopt) << bad;
    EXPECT_EQ(FleetListsText(kFleetDial | kFleetBox), QStringLiteral("dial,box"));
    // Own information and network fax settings belong to each device: never carried.
    for (int id : FleetCarriedItems(kFleetAllLists))
        EXPECT_TRUE(id != IMG_OWN_NUMBER && id != IMG_OWN_NAME && id != IMG_OWN_ID &&
                    id != IMG_NETFAX && id != IMG_NETWORK)
            << id;
    EXPECT_EQ(FleetCarriedItems(kFleetAbbr), std::vector<int>{IMG_ABBR});
    // The request names one item more than the fleet carries: asking for the abbreviated dials
    // also names IMG_ENC_KEY.
    EXPECT_EQ(FleetRequestIds(kFleetAbbr), (std::vector<int>{IMG_ABBR, IMG_ENC_KEY}));
}

// Each case starts from default limits on both sides and changes at most one of them, so the
// reason found can come from that limit alone. A class or list size that differs is named with
// both values; another limit gives a general text.
TEST(FleetFit, ClassAndListSizesDecide) {
    const DeviceLimits book;
    struct Case {
        const char* what;
        int deviceClass;
        // A pointer to member lets the table choose which limit to change; null leaves the device
        // equal to the book.
        int32_t DeviceLimits::*limit;
        int32_t value;
        FleetReason reason;
        const char* text;
    };
    const Case cases[] = {
        {"same", 2, nullptr, 0, FleetReason::None, ""},
        {"class", 3, nullptr, 0, FleetReason::DeviceClass,
         "the device is of class 3, the book of class 2"},
        {"abbr", 2, &DeviceLimits::abbrCount, 100, FleetReason::ListSize,
         "abbrCount is 100 on the device, 200 in the book"},
        {"dials", 2, &DeviceLimits::dialCount, 600, FleetReason::ListSize,
         "dialCount is 600 on the device, 32 in the book"},
        {"members", 2, &DeviceLimits::memberListLen, 601, FleetReason::ListSize,
         "memberListLen is 601"},
        {"other", 2, &DeviceLimits::logCount1, 7, FleetReason::OtherLimits,
         "the device's limits differ from the book's"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a limit changed by one case does not reach the next. The
        // dials case shows that sizes must be equal and not just large enough: 600 on the device
        // is refused against 32 in the book.
        DeviceLimits device;
        if (c.limit)
            device.*c.limit = c.value;
        FleetOutcome outcome;
        // This call fills the outcome that the checks after it read, so it has to come first.
        EXPECT_EQ(FleetFits(2, book, c.deviceClass, device, &outcome),
                  c.reason == FleetReason::None)
            << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        EXPECT_TRUE(FleetReasonText(outcome).startsWith(QLatin1String(c.text)) ||
                    (!*c.text && FleetReasonText(outcome).isEmpty()))
            << c.what << ": " << FleetReasonText(outcome).toStdString();
    }
}

namespace {

// A device that answers with DATA, fails its send with a result, or takes its time.
struct ScriptedDevice {
    // For both results 1 is success; the run takes another number as a failure and keeps it as the
    // link result.
    int receiveResult = 1;
    int sendResult = 1;
    int delayMs = 0;
    bool waitForStop = false; // holds the exchange until the run stops it
};

// Shared by all links of a run. The counters are atomic because links work on several threads at
// once. The vector of devices must not be resized during a run, since each link holds a reference
// to its element.
struct ScriptedFleet {
    QByteArray data;
    std::vector<ScriptedDevice> devices;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> sends{0};
};

// The lifetime of a link stands for a device being worked on: the constructor counts it in and the
// destructor counts it out, so mostAtOnce shows how many links existed together.
class ScriptedLink : public FleetLink {
public:
    ScriptedLink(ScriptedFleet& fleet, size_t index, const std::atomic<bool>* stop)
        : fleet_(fleet), device_(fleet.devices[index]), stop_(stop) {
        const int now = ++fleet_.running;
        int most = fleet_.mostAtOnce.load();
        // Raises the maximum without a lock. When another thread was faster, the failed exchange
        // loads its value into most and the loop tests again: with now 3 and most 1, a thread
        // storing 2 causes one more round, and one storing 3 ends the loop.
        while (now > most && !fleet_.mostAtOnce.compare_exchange_weak(most, now)) {
        }
    }
    ~ScriptedLink() override { --fleet_.running; }

    int Receive(int, const std::vector<int>&, QByteArray* image) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(device_.delayMs));
        // Bounded to 200 waits of 10 ms, about two seconds, so a run that does not raise the stop
        // flag fails the test instead of hanging it.
        for (int i = 0; device_.waitForStop && i < 200 && !stop_->load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A stopped exchange ends with result 14 and leaves the image untouched.
        if (stop_->load())
            return 14;
        *image = fleet_.data;
        // The image was filled even if this result is a failure, so the run has to go by the
        // result and not by the bytes.
        return device_.receiveResult;
    }
    int Send(int, const std::vector<int>&, const QByteArray&) override {
        // Counted before the result is known, so a send that breaks counts as well.
        ++fleet_.sends;
        return device_.sendResult;
    }
    QString FailureText() const override { return QStringLiteral("scripted failure"); }

private:
    ScriptedFleet& fleet_;
    const ScriptedDevice& device_;
    const std::atomic<bool>* stop_;
};

// SetUp prepares a book that differs from every device in one dial. A test then sizes and scripts
// fleet.devices, may prepare the book again with other lists, and calls Run, which gives one
// outcome per device in the same order.
class FleetRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateNewData(3, book->Context()));
        for (ItemSlot& slot : book->image.items)
            slot.toSend = slot.received;
        // Taken before the dial below is changed. Taken afterwards, the devices would hold the
        // same data as the book and nothing would be sent.
        fleet.data = ImageBytes(book->image, false, 0); // the devices hold new data
        // The book differs from the devices in one dial.
        DialEntryRef entry = book->image.dial(4);
        entry.setRegistered(1);
        entry.setKind(1);
        const char name[] = "Fleet";
        // The range of the array includes the closing zero, so six characters are copied and the
        // name is terminated.
        std::copy(std::begin(name), std::end(name), entry.name().begin());
        prepared = PrepareFleetBook(*book, kFleetAllLists, false);
    }
    // The run is a local object, so the pointer put into handle is good only until this function
    // returns; a progress callback may use it, the test afterwards may not.
    std::vector<FleetOutcome> Run(FleetRunOptions options, FleetRun** handle = nullptr) {
        std::vector<FleetOutcome> outcomes(fleet.devices.size());
        FleetRun run(
            prepared,
            [&](size_t index, const std::atomic<bool>* stop) {
                return std::make_unique<ScriptedLink>(fleet, index, stop);
            },
            options);
        // Set before the run starts, because the first progress call may already need it.
        if (handle)
            *handle = &run;
        run.Run(outcomes, progress);
        return outcomes;
    }
    std::unique_ptr<SeparateImage> book = std::make_unique<SeparateImage>();
    FleetBook prepared;
    ScriptedFleet fleet;
    FleetRun::Progress progress;
};

} // namespace

TEST_F(FleetRunTest, JobsAtATimeAndAFailedDeviceStopsNoOther) {
    // The 20 ms delay keeps links alive long enough to overlap; without it one job might finish
    // before the next starts and three at once would not be reached.
    fleet.devices.resize(9, ScriptedDevice{1, 1, 20});
    fleet.devices[1].receiveResult = 5; // unreachable
    fleet.devices[4].sendResult = 10;   // broke during the send
    FleetRunOptions options;
    options.jobs = 3;
    const std::vector<FleetOutcome> outcomes = Run(options);
    EXPECT_EQ(fleet.mostAtOnce.load(), 3);
    // Nine devices less the one whose receive failed. The broken send of device 4 is among the
    // eight.
    EXPECT_EQ(fleet.sends.load(), 8);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const bool fails = i == 1 || i == 4;
        EXPECT_EQ(outcomes[i].state, fails ? FleetState::Failed : FleetState::Sent) << i;
        // The count of changes is -1 where no comparison took place. Device 4 still shows 1,
        // because it was compared before its send failed.
        EXPECT_EQ(outcomes[i].changed, i == 1 ? -1 : 1) << i;
    }
    EXPECT_EQ(outcomes[1].linkResult, 5);
    EXPECT_EQ(FleetReasonText(outcomes[4]), QStringLiteral("scripted failure"));
}

TEST_F(FleetRunTest, AnUnchangedDeviceIsNotSentTo) {
    fleet.devices.resize(1);
    // With the boxes alone carried, the dial changed in SetUp is outside the comparison, so the
    // book counts as equal to the device.
    prepared = PrepareFleetBook(*book, kFleetBox, false); // the boxes are the same
    const std::vector<FleetOutcome> outcomes = Run({});
    EXPECT_EQ(outcomes[0].state, FleetState::Unchanged);
    EXPECT_EQ(outcomes[0].changed, 0);
    EXPECT_EQ(fleet.sends.load(), 0);
}

TEST_F(FleetRunTest, ADeviceBeyondItsTimeLimitIsBrokenOffAndTheOthersFinish) {
    fleet.devices.resize(3);
    fleet.devices[1].waitForStop = true;
    FleetRunOptions options;
    // Far below the two seconds the link would hold out, so the limit is what ends device 1. The
    // stop arrives during its receive, hence the text that nothing was sent.
    options.deviceLimitMs = 100;
    const std::vector<FleetOutcome> outcomes = Run(options);
    EXPECT_EQ(outcomes[0].state, FleetState::Sent);
    EXPECT_EQ(outcomes[1].state, FleetState::Failed);
    EXPECT_EQ(outcomes[1].reason, FleetReason::TimeLimit);
    EXPECT_EQ(FleetReasonText(outcomes[1]),
              QStringLiteral("time limit reached before anything was sent"));
    EXPECT_EQ(outcomes[2].state, FleetState::Sent);
}

TEST_F(FleetRunTest, CancelLetsTheRunningDeviceFinishAndStartsNoOther) {
    fleet.devices.resize(4);
    FleetRun* run = nullptr;
    std::vector<FleetState> seen;
    std::mutex mutex;
    progress = [&](size_t index, const FleetOutcome& outcome) {
        // Progress may be reported from a worker thread, so the list is guarded. Cancel is called
        // with this lock held and from inside the callback: it would deadlock if it reported
        // progress itself or waited for the run to end.
        std::lock_guard lock(mutex);
        if (index == 0 && outcome.state == FleetState::Running)
            run->Cancel();
        seen.push_back(outcome.state);
    };
    FleetRunOptions options;
    // One job makes the order certain: device 0 is running at the cancel and the other three are
    // still waiting.
    options.jobs = 1;
    const std::vector<FleetOutcome> outcomes = Run(options, &run);
    // The link answers 14 once its stop flag is raised, so Sent also shows that a cancel leaves
    // the flag of the running device alone.
    EXPECT_EQ(outcomes[0].state, FleetState::Sent);
    for (size_t i = 1; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].state, FleetState::Failed) << i;
        EXPECT_EQ(outcomes[i].reason, FleetReason::Cancelled) << i;
    }
    EXPECT_EQ(fleet.sends.load(), 1);
    EXPECT_EQ(seen.size(), 5u); // running and sent, then the three cancelled
}

TEST_F(FleetRunTest, ADeviceWithoutPasswordIsNotStarted) {
    fleet.devices.resize(2);
    // The helper Run starts with fresh outcomes, so this test makes the run itself. An outcome
    // that is already Failed on entry tells the run to skip that device and keep its reason and
    // detail.
    std::vector<FleetOutcome> outcomes(2);
    outcomes[0].state = FleetState::Failed;
    outcomes[0].reason = FleetReason::Password;
    outcomes[0].detail = QStringLiteral("pw may be read by other users");
    FleetRun run(prepared,
                 [&](size_t index, const std::atomic<bool>* stop) {
                     return std::make_unique<ScriptedLink>(fleet, index, stop);
                 },
                 {});
    run.Run(outcomes);
    EXPECT_EQ(outcomes[0].detail, QStringLiteral("pw may be read by other users"));
    EXPECT_EQ(outcomes[1].state, FleetState::Sent);
    EXPECT_EQ(fleet.sends.load(), 1);
}

TEST_F(FleetRunTest, AReportLineAndItsJson) {
    fleet.devices.resize(2);
    fleet.devices[1].receiveResult = 6;
    const std::vector<FleetOutcome> outcomes = Run({});
    const std::vector<FleetDevice> devices = {{"a", "127.0.0.1:1", {}, {}, 1},
                                              {"b", "127.0.0.1:2", {}, {}, 2}};
    // The fields are split by tabs: name, state and number of changes come first, and the failure
    // text is last.
    EXPECT_TRUE(
        FleetReportLine(devices[0], outcomes[0]).startsWith(QStringLiteral("a\tsent\t1\t")));
    EXPECT_TRUE(
        FleetReportLine(devices[1], outcomes[1]).endsWith(QStringLiteral("\tscripted failure")));
    // The duration is passed in milliseconds, 1500 giving 1.50 s, and the failed devices are named
    // in brackets after their count.
    EXPECT_TRUE(
        FleetSummaryLine(FleetOperation::Send, devices, outcomes, 1500)
            .startsWith(QStringLiteral("fleet send: 2 devices, 1 sent, 1 failed (b) in 1.50 s")));
    const QJsonObject json = FleetReportJson(devices[1], outcomes[1]);
    EXPECT_EQ(json["result"].toString(), QStringLiteral("failed"));
    EXPECT_EQ(json["linkResult"].toInt(), 6);
    // The -1 of a device that was not compared becomes null in JSON, so a reader cannot take it
    // for a number of changes.
    EXPECT_TRUE(json["changed"].isNull());
    const QJsonObject summary =
        FleetSummaryJson(FleetOperation::Send, devices, outcomes, 1500)["summary"].toObject();
    EXPECT_EQ(summary["results"].toObject()["sent"].toInt(), 1);
    EXPECT_EQ(summary["unsuccessful"].toArray().size(), 1);
}
