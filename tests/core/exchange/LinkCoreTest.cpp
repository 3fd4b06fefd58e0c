/*
 * Drives receives and sends, the compare before a send, the recent device list and the start page
 * rules with no device present. A scripted library plays the device and a scripted host plays the
 * windows; tests set their answer fields first, run the exchange to its end with a list of message
 * answers, then check the records. Data passes through a work file: on a receive the library
 * writes it and the exchange reads it, on a send the other way round. Image, link state and
 * settings are shared by all steps of a test, so later steps build on earlier ones.
 */
#include "core/document/ImageDiff.h"
#include "core/exchange/Exchange.h"
#include "core/exchange/ExchangeKinds.h"
#include "core/exchange/RecentDevices.h"
#include "core/exchange/StartPageRules.h"
#include "core/format/ImageFile.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/ProfileFile.h"
#include "support/DialBookFixtures.h"
#include "support/SaidMessages.h"
#include "support/StandaloneLinkDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/stat.h>

using namespace dialmap;
using dialmap::testing::RunToEnd;
using dialmap::testing::Said;

namespace {

using TestImage = SeparateImage;

// A communication library that answers as scripted and records what it was given.
class ScriptedLibrary : public ComLibrary {
public:
    int Search(int, const QString&) override { return 1; }
    // Counted even when the window is refused, so windows at 0 proves that the exchange stopped
    // before it got this far.
    bool CreateStateDlg(int) override {
        ++windows;
        return createWindow;
    }
    // The device class goes back through the request block, and the exchange compares it with the
    // class of the book. It is filled in even when the scripted result is a failure.
    int GetVersion(ConnectionRequest& block) override {
        versionPasswords.push_back(block.password);
        block.deviceClass = deviceClass;
        return versionResult;
    }
    void SetWorkFileName(const QString& path) override { workFile = path; }
    // Works on the path given to SetWorkFileName, which must have been called before. With no
    // device image the file is left as it is, and an image is written even if the scripted result
    // is a failure.
    int Get(const ItemRequest& request) override {
        requests.push_back(request.itemIds);
        if (removeWorkFile)
            QFile::remove(workFile);
        if (deviceImage && !deviceImage->isEmpty()) {
            QFile file(workFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(*deviceImage);
        }
        return transferResult;
    }
    // The file is examined inside the call because the exchange deletes it afterwards; a test
    // could not look at it later.
    int Regist(const ItemRequest& request) override {
        requests.push_back(request.itemIds);
        struct stat info {};
        // The mask keeps the permission bits and drops the file type, so the value can be compared
        // with 0600 directly.
        if (::stat(QFile::encodeName(workFile).constData(), &info) == 0)
            sentMode = int(info.st_mode & 0777);
        QFile file(workFile);
        if (file.open(QIODevice::ReadOnly)) {
            // These bytes, 107 to 122 of the file, are read raw, so the test sees what is on disk
            // and not what ReadImage makes of it.
            constexpr qint64 kPasswordAt = 107, kPasswordBytes = 16;
            file.seek(kPasswordAt);
            sentHeaderPassword = file.read(kPasswordBytes);
            // Back to the start, or ReadImage would begin at byte 123 and not find an image.
            file.seek(0);
            TestImage sent;
            // The slots marked as received after reading the file back are the items it carried.
            // They are added to the set, so a test that sends twice has to clear it to see the
            // second send alone.
            if (ReadImage(file, sent.Context()))
                for (int id = 0; id < kItemSlotCount; ++id)
                    if (sent.image.items[size_t(id)].received)
                        sentItems.insert(id);
        }
        // Counts transfers that were tried, including those that end with a failure.
        ++sends;
        return transferResult;
    }
    int CloseStateDlg() override { return 1; }

    bool createWindow = true;
    int versionResult = 1;
    uint16_t deviceClass = 1;
    int transferResult = 1;
    // Not owned: the bytes must outlive every exchange that may read them.
    const QByteArray* deviceImage = nullptr;
    bool removeWorkFile = false;
    int windows = 0;
    int sends = 0;
    int sentMode = -1;
    QString workFile;
    std::vector<std::string> versionPasswords;
    std::vector<std::vector<int>> requests;
    std::set<int> sentItems;
    QByteArray sentHeaderPassword;
};

// Stands in for the program's windows. Each question is answered at once from a field and counted,
// so a test can tell a question that was refused from one that was not asked.
class ScriptedHost : public ExchangeHost {
public:
    bool ChooseSendTarget(std::string& name, std::string& ip, std::string& password) override {
        ++searches;
        // A cancelled search leaves the three output values untouched.
        if (!answerSearch)
            return false;
        name = "found";
        ip = "127.0.0.1";
        password = "pw";
        return true;
    }
    bool AskPassword(const std::string&, std::string& password) override {
        ++passwordDialogs;
        // The password is filled in even when the dialog is cancelled, so the exchange has to go
        // by the return value.
        password = typedPassword;
        return answerPassword;
    }
    void SetMainWindowEnabled(bool enabled) override {
        windowEnabled = enabled;
        // Counts the disabling calls alone; together with windowEnabled it shows that each
        // exchange disabled the window once and enabled it again.
        if (!enabled)
            ++disabled;
    }
    void SetOfflineMode(bool offline) override { offlineMode = offline; }
    void ExchangeEnded(const std::string& name) override { endedWith.push_back(name); }
    void ShowOwnInformation() override { ++ownInformation; }
    int ApplyViewEdits(int) override { return applyAnswer; }
    Language InterfaceLanguage() const override { return Language::English; }
    bool ConfirmSend(const ImageDiff& diff, bool sendAll) override {
        confirmed.push_back(diff);
        confirmedAll.push_back(sendAll);
        return answerConfirm;
    }

    bool answerSearch = true;
    bool answerConfirm = true;
    std::vector<ImageDiff> confirmed;
    std::vector<bool> confirmedAll;
    bool answerPassword = true;
    std::string typedPassword = "typed";
    bool windowEnabled = true;
    int disabled = 0;
    int searches = 0;
    int passwordDialogs = 0;
    int ownInformation = 0;
    // 0 lets a send go on, and -1 refuses it and keeps the user on the view.
    int applyAnswer = 0;
    // Starts as true, so a receive has to clear it for the test to see a change.
    bool offlineMode = true;
    std::vector<std::string> endedWith;
};

// Wires one exchange to the scripted library and host, a document without windows and a settings
// file in a temporary folder, which goes away with the fixture.
class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<ProfileFile>(dir.filePath("Telvane.ini"));
        // The document is built first, because the exchange is given a reference to it.
        document = std::make_unique<StandaloneLinkDocument>(data.Context(), state);
        exchange = std::make_unique<DeviceExchange>(
            ExchangeContext{library, host, *document, state, data.Context(), *settings});
        // The send tests look at the send itself; the compare before it has tests of its own.
        SetCompareBeforeSend(*settings, true, false);
    }
    // Offline new data of profile 3 that looks as if it came from device "dev".
    void LoadNewData() {
        ASSERT_TRUE(document->CreateNewData(3));
        SetConnectionField(data.image.deviceAddress, "dev");
        SetConnectionField(data.image.adminPassword, "secret");
        // Follows CreateNewData, which sets the profile. With another class a send would end in
        // message 7 instead of reaching the transfer.
        library.deviceClass = uint16_t(data.profile.deviceClass);
    }
    // Gives the bytes a device with new data of this profile would deliver. They are built in an
    // image of their own, so the data under test stays as it was.
    QByteArray ImageOfProfile(int profile) {
        TestImage source;
        StandaloneLinkDocument doc(source.Context(), state);
        EXPECT_TRUE(doc.CreateNewData(profile));
        for (ItemSlot& slot : source.image.items)
            slot.toSend = slot.received;
        return ImageBytes(source.image, false, 0);
    }

    QTemporaryDir dir;
    std::unique_ptr<ProfileFile> settings;
    TestImage data;
    LinkState state;
    ScriptedLibrary library;
    ScriptedHost host;
    // Members are destroyed in reverse order, so the exchange goes before the document, and both
    // go before the image, state, library and host they refer to.
    std::unique_ptr<StandaloneLinkDocument> document;
    std::unique_ptr<DeviceExchange> exchange;
};

} // namespace

TEST(ExchangeKindsTest, RequestAndWorkFileItemsPerKind) {
    // The ids asked for and the items written can differ: kind 12 names 65 and 71 to the library
    // but puts just 65 into the work file.
    EXPECT_EQ(RequestItemIds(12), (std::vector<int>{65, 71}));
    EXPECT_EQ(WorkFileItems(12), (std::vector<int>{65}));
    EXPECT_EQ(RequestItemIds(2), (std::vector<int>{33, 34, 35, 68, 69, 70, 65, 66, 81, 71, 4, 43}));
    // The order counts, as vectors are compared. Kind 1, used by a receive, has item 3 in addition
    // to the twelve of kind 2, which a send of everything uses.
    EXPECT_EQ(RequestItemIds(1),
              (std::vector<int>{3, 4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71}));
    EXPECT_TRUE(WorkFileItems(1).empty());
    EXPECT_EQ(WorkFileItems(13), (std::vector<int>{66, 81, 71}));
    EXPECT_TRUE(RequestItemIds(5).empty());
    EXPECT_TRUE(WorkFileItems(18).empty());
    for (int entry : {0, 1, 2, 3, 11, 16})
        EXPECT_TRUE(EntryHasNothingToSend(entry)) << entry;
    EXPECT_FALSE(EntryHasNothingToSend(15));
    EXPECT_FALSE(EntryAppliesBeforeSend(15));
}

TEST(RecentDevicesTest, NewNameGoesFirstAndKnownNameMovesWithTenAtMost) {
    QTemporaryDir dir;
    ProfileFile settings(dir.filePath("Telvane.ini"));
    // With nothing stored the list still has entries, their names empty, so reading index 0 is
    // allowed.
    EXPECT_TRUE(ReadRecentDevices(settings)[0].name.isEmpty());
    for (int i = 0; i < 10; ++i)
        SaveRecentDevice(settings, QStringLiteral("dev%1").arg(i),
                         QStringLiteral("10.0.0.%1").arg(i));
    // dev9 is first, dev0 last.
    SaveRecentDevice(settings, QStringLiteral("DEV3"), QString());
    auto devices = ReadRecentDevices(settings);
    ASSERT_EQ(devices.size(), 10u);
    // The match ignores case, and the entry takes the new spelling and the new address, here an
    // empty one, rather than keeping those of dev3.
    EXPECT_EQ(devices[0].name, "DEV3");
    EXPECT_EQ(devices[0].ip, "");
    EXPECT_EQ(devices[1].name, "dev9");
    EXPECT_EQ(devices[9].name, "dev0");
    for (const RecentDevice& device : devices)
        EXPECT_NE(device.name, "dev3");

    // An eleventh name. The order was DEV3, dev9 to dev4, dev2, dev1, dev0; all move down one
    // place and the last is dropped.
    SaveRecentDevice(settings, QStringLiteral("typed"), QString());
    devices = ReadRecentDevices(settings);
    EXPECT_EQ(devices[0].name, "typed");
    EXPECT_EQ(devices[9].name, "dev1"); // dev0 fell off the end
    EXPECT_EQ(settings.ReadString(kRecentDeviceSection, "Address00"), "typed");
    // The keys count from 00, so dev9, now third, is found under 02 with the address it was saved
    // with.
    EXPECT_EQ(settings.ReadString(kRecentDeviceSection, "IP Address02"), "10.0.0.9");
}

TEST(RecentDevicesTest, DefaultTextIsEmptyAndListsSkipDuplicates) {
    QTemporaryDir dir;
    ProfileFile settings(dir.filePath("Telvane.ini"));
    settings.WriteString(kRecentDeviceSection, "Address00", "alpha");
    settings.WriteString(kRecentDeviceSection, "IP Address00", "10.0.0.1");
    // The placeholder text stored for an unused place has to be read back as an empty name, or it
    // would be offered as a device.
    settings.WriteString(kRecentDeviceSection, "Address01", kEmptyRecentName);
    settings.WriteString(kRecentDeviceSection, "Address02", "alpha");
    settings.WriteString(kRecentDeviceSection, "Address03", "Beta");
    const auto stored = ReadRecentDevices(settings);
    EXPECT_TRUE(stored[1].name.isEmpty());
    const auto entries = AddressListEntries(stored);
    // Four stored places give two entries: the placeholder is left out and the second alpha is a
    // duplicate. The first alpha stays, with its address.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].ip, "10.0.0.1");
    EXPECT_EQ(AddressListEntries(stored, "Beta").size(), 1u);

    // Moving alpha to the front does not leave a stale copy behind.
    SaveRecentDevice(settings, "Beta", "");
    const auto after = AddressListEntries(ReadRecentDevices(settings));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].name, "Beta");
    // Without a name nothing is stored, even if an address is given, so Beta stays first.
    SaveRecentDevice(settings, "", "1.2.3.4");
    EXPECT_EQ(ReadRecentDevices(settings)[0].name, "Beta");
}

TEST(StartPageRulesTest, ControlStates) {
    struct Case {
        QString text;
        bool offline, newData;
        StartPageControls expected;
    };
    const Case cases[] = {
        {"dev", false, true, {true, false, false, false}},
        {"dev", false, false, {true, false, false, false}},
        {"", false, true, {false, false, false, false}},
        {"Offline", true, true, {true, true, true, false}},
        {"Offline", true, false, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        // The flag for new data makes a difference in offline mode alone: the two dev cases give
        // the same controls, the two Offline cases do not.
        const StartPageControls got = StartPageControlStates(c.text, c.offline, c.newData);
        EXPECT_EQ(got.startEditing, c.expected.startEditing) << c.text.toStdString();
        EXPECT_EQ(got.offlineGroup, c.expected.offlineGroup);
        EXPECT_EQ(got.modelList, c.expected.modelList);
        EXPECT_EQ(got.savedFile, c.expected.savedFile);
    }
}

TEST(StartPageRulesTest, SearchResultAndAddressComparisons) {
    const auto found = ParseSearchResult("fax1,127.0.0.1\n\nhost,with,commas\r\nlonely\n");
    // The blank line is skipped and the CR is cut off. The first comma alone splits a line, so
    // host keeps "with,commas" as its address, and a line without a comma is a host with no
    // address.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].host, "fax1");
    EXPECT_EQ(found[0].ip, "127.0.0.1");
    EXPECT_EQ(found[1].ip, "with,commas");
    EXPECT_EQ(found[2].host, "lonely");
    EXPECT_TRUE(found[2].ip.isEmpty());

    // Devices sharing an address show the port of their host name; others the address alone.
    const auto shared = ParseSearchResult("fax1,127.0.0.1\nfax2:5732,127.0.0.1\n"
                                          "lab:6000,10.0.0.5\nodd:x,10.0.0.6\nodd2:,10.0.0.6\n");
    // fax1 and fax2 share an address, so the port 5732 is shown. lab:6000 is alone on its address
    // and shows no port. odd:x and odd2: share one too, but have no usable port to show.
    EXPECT_EQ(
        SearchListAddresses(shared),
        (std::vector<QString>{"127.0.0.1", "127.0.0.1:5732", "10.0.0.5", "10.0.0.6", "10.0.0.6"}));
    EXPECT_EQ(SearchListAddresses(found), (std::vector<QString>{"127.0.0.1", "with,commas", ""}));

    EXPECT_FALSE(ConnectionAddressChanged("Fax-One", "fax-one"));
    // An empty new address does not count as a change, and letter case is ignored above.
    EXPECT_FALSE(ConnectionAddressChanged("fax", ""));
    EXPECT_TRUE(ConnectionAddressChanged("fax", "fax2"));
    EXPECT_FALSE(SearchTextDiffersFromHost("FAX1", "fax1"));
    EXPECT_TRUE(SearchTextDiffersFromHost("fax2", "fax1"));
}

// The search ends early once every recent device with an address has answered: the same IP
// address, and the port its stored name carries.
TEST(SearchRules, AllRecentDevicesAnsweredComparesAddressAndPort) {
    const auto found = ParseSearchResult("fax1,127.0.0.1\nfax2:5732,127.0.0.1\nlab,10.0.0.5\n");
    struct Case {
        const char* name;
        std::vector<RecentDevice> recent;
        bool answered;
    };
    // Entries without an address are ignored, as x in the case with several, but if none has an
    // address the answer is false and the search goes on. A name without a port matches an answer
    // without one, whatever the names are.
    const Case cases[] = {
        {"no recent device", {}, false},
        {"only entries without address", {{"typed-name", ""}}, false},
        {"one on the default port", {{"fax1", "127.0.0.1"}}, true},
        {"the name may differ", {{"127.0.0.1", "127.0.0.1"}}, true},
        {"one with its port", {{"fax2:5732", "127.0.0.1"}}, true},
        {"a port nobody answered on", {{"fax3:5733", "127.0.0.1"}}, false},
        {"all of several", {{"fax1", "127.0.0.1"}, {"lab", "10.0.0.5"}, {"x", ""}}, true},
        {"one of several missing", {{"fax1", "127.0.0.1"}, {"gone", "10.0.0.9"}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllRecentDevicesAnswered(c.recent, found), c.answered) << c.name;
}

TEST_F(ExchangeTest, NewDataOfSecondEnglishModelHas200AbbreviatedDials) {
    // Old traces are planted here, a received item, a device name and three flags, so the checks
    // can show that starting new data clears them.
    data.image.items[IMG_SETTINGS].received = 1;
    SetConnectionField(data.image.deviceAddress, "old");
    state.connected = state.askPassword = state.connectionChanged = 1;
    ASSERT_TRUE(StartOfflineNewData(ProfileForModelPosition(1, Language::English), *document, state,
                                    data.image));
    EXPECT_EQ(data.image.abbrCount(), 200u);
    EXPECT_EQ(data.image.items[IMG_ABBR].received, 1u);
    EXPECT_EQ(data.image.items[IMG_SETTINGS].received, 0u);
    EXPECT_EQ(data.image.deviceAddress[0], 0);
    EXPECT_EQ(state.connected + state.askPassword + state.connectionChanged, 0);
    EXPECT_TRUE(document->modified);
    EXPECT_EQ(document->dataLoaded, 1);
    EXPECT_EQ(document->replacements, 1);
    // Another model gets its own storage sizes.
    ASSERT_TRUE(StartOfflineNewData(ProfileForModelPosition(2, Language::English), *document, state,
                                    data.image));
    // The mark for the 200 dials of the model before must not survive the change of model.
    EXPECT_EQ(data.image.items[IMG_ABBR].received, 0u);
}

TEST_F(ExchangeTest, CloseDataAsksAndCancelKeepsTheData) {
    LoadNewData();
    document->modified = true;
    int cleared = 0;
    // Creating the data may have counted as a replacement, so the counter starts again for the
    // close alone.
    document->replacements = 0;
    // The answers in the list are used up in the order in which questions come. Cancel ends the
    // close before the callback that clears the path is run.
    const Said cancelled =
        RunToEnd(StartPageCloseData(*document, state, "/x/data.kvb", [&] { ++cleared; }),
                 {MessageAnswer::Cancel});
    EXPECT_FALSE(cancelled.done);
    EXPECT_EQ(cancelled.Codes(), std::vector<int>{69});
    EXPECT_EQ(cancelled.Last().text, "data.kvb");
    EXPECT_TRUE(data.image.hasItems());
    EXPECT_EQ(cleared, 0);

    // No gives up the unsaved changes: the close goes through, the data is gone, and the callback
    // and the document replacement happen once each. The empty path shows that the question does
    // not need a file name.
    EXPECT_TRUE(
        RunToEnd(StartPageCloseData(*document, state, "", [&] { ++cleared; }), {MessageAnswer::No})
            .done);
    EXPECT_FALSE(data.image.hasItems());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(document->replacements, 1);
}

TEST_F(ExchangeTest, ReceiveFillsTheImageAndDeletesTheWorkFile) {
    // Held in a local variable because the library keeps a pointer to it until the receive has
    // ended.
    const QByteArray device = ImageOfProfile(3);
    library.deviceImage = &device;
    state.askPassword = 1; // a receive from the start page has asked already
    const Said said = RunToEnd(exchange->Receive("Dev", "", "secret"));
    ASSERT_TRUE(said.done);
    EXPECT_TRUE(said.Empty());
    EXPECT_EQ(host.passwordDialogs, 0);
    // The first request is that of a full receive, kind 1.
    EXPECT_EQ(library.requests.front(), RequestItemIds(1));
    EXPECT_EQ(library.versionPasswords.front(), "secret");
    EXPECT_EQ(data.image.items[IMG_ABBR].received, 1u);
    EXPECT_EQ(state.connected, 1);
    EXPECT_EQ(host.ownInformation, 1);
    EXPECT_TRUE(host.windowEnabled);
    EXPECT_EQ(host.disabled, 1);
    EXPECT_FALSE(host.offlineMode);
    EXPECT_EQ(host.endedWith, std::vector<std::string>{"Dev"});
    EXPECT_TRUE(document->modified);
    EXPECT_EQ(document->replacements, 1);
    EXPECT_FALSE(QFile::exists(exchange->LastWorkFile()));
    EXPECT_EQ(ReadRecentDevices(*settings)[0].name, "Dev");
}

TEST_F(ExchangeTest, ReceiveOutcomesResetTheDataAndTellTheUser) {
    struct Case {
        int outcome;
        std::vector<int> boxes;
        int askPassword;
    };
    // Outcomes 3 and 14 end without a message, 5 and 6 show the message of their own number. Just
    // 6, the refused password, makes the next exchange ask; 5 runs after it on the same state and
    // has to end with the flag at 0.
    const Case cases[] = {{3, {}, 0}, {14, {}, 0}, {6, {6}, 1}, {5, {5}, 0}};
    for (const Case& c : cases) {
        // Loaded again for every case, since each failed receive leaves the image empty and there
        // would be nothing left to lose.
        LoadNewData();
        document->replacements = 0;
        library.transferResult = c.outcome;
        const Said said = RunToEnd(exchange->Receive("dev", "", "secret"));
        EXPECT_EQ(said.Codes(), c.boxes) << c.outcome;
        EXPECT_FALSE(data.image.hasItems()) << c.outcome;
        EXPECT_EQ(state.connected, 0);
        EXPECT_EQ(state.askPassword, c.askPassword) << c.outcome;
        EXPECT_EQ(document->replacements, 1) << c.outcome;
        EXPECT_EQ(host.ownInformation, 0);
        EXPECT_FALSE(QFile::exists(exchange->LastWorkFile()));
    }
}

TEST_F(ExchangeTest, BrokenWorkFileIsAFailedReceive) {
    const QByteArray garbage("not an image");
    library.deviceImage = &garbage;
    const Said said = RunToEnd(exchange->Receive("dev", "", "secret"));
    ASSERT_EQ(said.messages.size(), 1u);
    // The library reported success with 1, but the file could not be read. In a notice a
    // communication result of 1 is the general error, not success.
    EXPECT_EQ(said.Last().commResult, 1);
    EXPECT_EQ(state.connected, 0);
    EXPECT_FALSE(document->modified);
}

// A received file that is gone is named (message 12) before the general error; one larger than
// any image is only the general error.
TEST_F(ExchangeTest, UnreadableWorkFileIsNamedAndTooLargeOneIsNot) {
    // One byte above the limit, the smallest size that has to be refused.
    const QByteArray huge(int(kMaxImageFileSize) + 1, 'x');
    const struct {
        const QByteArray* written;
        bool removed;
        std::vector<int> boxes;
    } cases[] = {
        {nullptr, true, {12}},
        {&huge, false, {}},
    };
    for (const auto& c : cases) {
        library.deviceImage = c.written;
        library.removeWorkFile = c.removed;
        const Said said = RunToEnd(exchange->Receive("dev", "", "secret"));
        ASSERT_FALSE(said.messages.empty());
        EXPECT_EQ(said.Last().commResult, 1);
        std::vector<int> boxes;
        // Tests whether the notice has a communication result at all, not whether it is zero.
        // Notices that have one are the general error, so the list keeps the others.
        for (const Notice& n : said.messages)
            if (!n.commResult)
                boxes.push_back(int(n.code));
        EXPECT_EQ(boxes, c.boxes) << c.removed;
        EXPECT_EQ(state.connected, 0);
    }
}

// A work file that cannot be made stops the send before anything is handed to the library.
TEST_F(ExchangeTest, WorkFileThatCannotBeWrittenIsMessageTen) {
    LoadNewData();
    // Exchange takes its direction from this state; a send has to create the work file, and its
    // folder does not exist.
    state.dataState = kDataStateSend;
    EXPECT_EQ(exchange->Exchange("dev", "", "pw", dir.filePath("no-such-folder/w"), 12), 0);
    ASSERT_EQ(exchange->Notices().size(), 1u);
    EXPECT_EQ(exchange->Notices()[0], Notice(MessageCode::FileOpenFailed));
    EXPECT_EQ(library.sends, 0);
    // The way out after a failure must enable the window again as well, or the user would be
    // locked out.
    EXPECT_TRUE(host.windowEnabled);
}

TEST_F(ExchangeTest, SendOfAbbreviatedDialsNamesKeysButWritesOnlyTheDials) {
    LoadNewData();
    const Said said = RunToEnd(exchange->SendData(12, false));
    ASSERT_EQ(library.requests.size(), 1u);
    EXPECT_EQ(library.requests[0], (std::vector<int>{65, 71}));
    EXPECT_EQ(library.sentItems, std::set<int>{65});
    EXPECT_EQ(library.sentMode, 0600);
    // The password goes in the request block only, never into the work file on disk.
    EXPECT_EQ(library.versionPasswords.back(), "secret");
    EXPECT_EQ(library.sentHeaderPassword, QByteArray(16, '\0'));
    // Message 2 without a communication result reports success. The same number as a communication
    // error means that the progress window could not be made.
    EXPECT_EQ(said.Codes(), std::vector<int>{2});
    EXPECT_EQ(said.Last().commResult, std::nullopt); // "data written", not an error box
    EXPECT_FALSE(QFile::exists(exchange->LastWorkFile()));
    EXPECT_EQ(state.dataState, kDataStateSend);
}

TEST_F(ExchangeTest, SendOfOneScreenCarriesTheListsItsDeleteRepaired) {
    LoadNewData();
    data.image.repairedItems = {66, 70, 81};
    // A failed transfer must not forget the repaired lists, or the device would keep references
    // the delete has already removed from the book.
    library.transferResult = 4;
    RunToEnd(exchange->SendData(12, false));
    EXPECT_EQ(data.image.repairedItems, (std::set<int>{66, 70, 81})); // kept for the next try
    library.transferResult = 1;
    RunToEnd(exchange->SendData(12, false));
    ASSERT_EQ(library.requests.size(), 2u);
    // The repaired items follow the usual ones in the request and are written to the file too,
    // unlike 71, which is named but not written.
    EXPECT_EQ(library.requests[1], (std::vector<int>{65, 71, 66, 70, 81}));
    EXPECT_EQ(library.sentItems, (std::set<int>{65, 66, 70, 81}));
    EXPECT_TRUE(data.image.repairedItems.empty());
    // The library adds to this set on each send, so it is emptied to show what the third send
    // carries: with nothing left to repair, 65 alone.
    library.sentItems.clear();
    RunToEnd(exchange->SendData(12, false));
    EXPECT_EQ(library.sentItems, std::set<int>{65});
}

TEST_F(ExchangeTest, SendAllWithoutNetfaxWritesOnlyWhatWasReceived) {
    LoadNewData();
    data.image.items[IMG_NETWORK].received = 0;
    data.image.items[IMG_NETFAX].received = 0;
    RunToEnd(exchange->SendData(1, true));
    ASSERT_EQ(library.requests.size(), 1u);
    // The request still names all twelve items of kind 2, while the work file has ten: 4 and 43
    // are left out because the book does not hold them.
    EXPECT_EQ(library.requests[0], RequestItemIds(2));
    EXPECT_EQ(library.sentItems, (std::set<int>{33, 34, 35, 65, 66, 68, 69, 70, 71, 81}));
}

TEST_F(ExchangeTest, SendAllWithProblemsInTheBookAsksFirst) {
    LoadNewData();
    // A group of abbreviated dial 7, which is free: a dangling reference.
    dialmap::testing::PutGroup(data.image, 4, "E207");
    // No stops the send before the library gets a request. The question is code 80 and its text is
    // the number of problems found.
    Said said = RunToEnd(exchange->SendData(1, true), {MessageAnswer::No});
    EXPECT_TRUE(library.requests.empty());
    ASSERT_EQ(said.Codes(), std::vector<int>{80});
    EXPECT_EQ(said.Last().text, "1"); // the count, shown before the question's text

    // The problem is still in the book, so the question comes again; Yes sends all the same and
    // ends with message 2.
    said = RunToEnd(exchange->SendData(1, true), {MessageAnswer::Yes});
    EXPECT_EQ(library.requests.size(), 1u);
    EXPECT_EQ(said.Codes(), (std::vector<int>{80, 2}));
}

TEST_F(ExchangeTest, SendAllOfACleanBookAndSendOfOneScreenDoNotAsk) {
    LoadNewData();
    EXPECT_EQ(RunToEnd(exchange->SendData(1, true)).Codes(), std::vector<int>{2});
    dialmap::testing::PutGroup(data.image, 4, "E207");
    // The same dangling group as in the test before, but sent from one screen: the check of the
    // whole book belongs to sending everything.
    EXPECT_EQ(RunToEnd(exchange->SendData(13, false)).Codes(), std::vector<int>{2});
}

TEST_F(ExchangeTest, SendToAnotherModelIsRefusedBeforeAnythingIsWritten) {
    LoadNewData();
    library.deviceClass = uint16_t(data.profile.deviceClass + 1);
    const Said said = RunToEnd(exchange->SendData(13, false));
    // The class is known from the version query, which comes before the transfer, so the device is
    // not written to.
    EXPECT_EQ(library.sends, 0);
    EXPECT_EQ(said.Codes(), std::vector<int>{7});
    EXPECT_EQ(said.Last().commResult, 7);
    EXPECT_TRUE(host.windowEnabled);
}

TEST_F(ExchangeTest, RefusedPasswordAsksForItNextTime) {
    LoadNewData();
    library.transferResult = int(ComResult::PasswordRefused);
    EXPECT_EQ(RunToEnd(exchange->SendData(12, false)).Codes(), std::vector<int>{6});
    EXPECT_EQ(state.askPassword, 1);
    // The refused password is wiped from the image, so it cannot be used again by the next send.
    EXPECT_EQ(data.image.adminPassword[0], 0);
    EXPECT_TRUE(data.image.hasItems()); // a send keeps the data

    library.transferResult = 1;
    // The dialog still fills in a password when cancelled, so this also shows that the exchange
    // goes by the answer. The one send counted below is the refused one from before.
    host.answerPassword = false;
    RunToEnd(exchange->SendData(12, false));
    EXPECT_EQ(host.passwordDialogs, 1);
    EXPECT_EQ(library.sends, 1); // cancelled: nothing sent

    host.answerPassword = true;
    RunToEnd(exchange->SendData(12, false));
    EXPECT_EQ(host.passwordDialogs, 2);
    EXPECT_EQ(library.versionPasswords.back(), "typed");
}

TEST_F(ExchangeTest, SendStopsOnWarningRefusedApplyAndEmptyAddress) {
    LoadNewData();
    // Nothing to send on the start page.
    RunToEnd(exchange->SendData(1, false));
    // No window means that the send ended before contacting a device: entry 1 has nothing to send
    // unless everything is sent.
    EXPECT_EQ(library.windows, 0);
    // A refused apply keeps the user on the view.
    document->viewEdited = 1;
    host.applyAnswer = -1;
    RunToEnd(exchange->SendData(12, false));
    EXPECT_EQ(library.windows, 0);
    // Reset, or the next send would stop at the apply again and not reach the warning.
    host.applyAnswer = 0;
    // A changed connection warns first, naming the device; Cancel stops.
    state.connectionChanged = 1;
    const Said changed = RunToEnd(exchange->SendData(12, false), {MessageAnswer::Cancel});
    EXPECT_EQ(changed.Codes(), std::vector<int>{3});
    // The line with the IP address is left out because the image has none; the test below shows
    // the text with both.
    EXPECT_EQ(changed.messages[0].text, "Host Name: dev");
    EXPECT_EQ(library.windows, 0);
    EXPECT_FALSE(QFile::exists(exchange->LastWorkFile()));
}

// Sending data that came from a file: nothing is asked about a device before one was chosen.
// Unsaved data is asked about first (Cancel, or a save that did not happen, stops; No goes on
// unsaved), then the search chooses the device and takes its password, and only then the
// warning asks to check that device.
TEST_F(ExchangeTest, SendOfDataFromAFileAsksAboutSavingThenChoosesThenConfirmsTheDevice) {
    LoadNewData();
    // Keeps the book but removes the device, which is the state of data read from a file and makes
    // a send start with the search.
    data.image.clearConnection();
    host.answerSearch = false;
    // A cancelled search ends the send without a message.
    EXPECT_TRUE(RunToEnd(exchange->SendData(12, false)).Empty());
    EXPECT_EQ(host.searches, 1);
    EXPECT_EQ(library.windows, 0);

    host.answerSearch = true;
    const Said refused = RunToEnd(exchange->SendData(12, false), {MessageAnswer::Cancel});
    EXPECT_EQ(refused.Codes(), std::vector<int>{3});
    EXPECT_EQ(refused.messages[0].text, "Host Name: found\nIP Address: 127.0.0.1");
    // A device refused at the warning is not kept, so each further send has to search again; the
    // count reaches 3 at the end.
    EXPECT_EQ(host.searches, 2);
    EXPECT_EQ(library.windows, 0);

    document->modified = true;
    // Yes stops too, because the document in this test does not save. The number of searches stays
    // at 2, which shows that the question about saving comes first.
    for (MessageAnswer stop : {MessageAnswer::Cancel, MessageAnswer::Yes}) {
        EXPECT_EQ(RunToEnd(exchange->SendData(12, false), {stop}).Codes(), std::vector<int>{69});
        EXPECT_EQ(host.searches, 2);
    }
    // The search asked for the password: a refused one before does not ask it again.
    state.askPassword = 1;
    // No answers the question about saving, Ok the warning about the device, and message 2 reports
    // the finished send.
    const Said sent =
        RunToEnd(exchange->SendData(12, false), {MessageAnswer::No, MessageAnswer::Ok});
    EXPECT_EQ(sent.Codes(), (std::vector<int>{69, 3, 2}));
    EXPECT_EQ(host.searches, 3);
    EXPECT_EQ(host.passwordDialogs, 0);
    EXPECT_EQ(ConnectionField(data.image.deviceAddress.data(), 33), "found");
    EXPECT_EQ(library.sends, 1);
    // Sending is not saving: data the user chose to leave unsaved still counts as modified.
    EXPECT_TRUE(document->modified);
    EXPECT_FALSE(QFile::exists(exchange->LastWorkFile()));
}

TEST_F(ExchangeTest, NoProgressWindowIsOutcomeTwo) {
    LoadNewData();
    library.createWindow = false;
    // The path could be written here, so the refused window is the sole cause of the failure; the
    // return value 0 is that of a failed exchange.
    EXPECT_EQ(exchange->Exchange("dev", "", "pw", dir.filePath("w"), 12), 0);
    ASSERT_EQ(exchange->Notices().size(), 1u);
    EXPECT_EQ(exchange->Notices()[0], Notice::CommError(2));
}

TEST_F(ExchangeTest, StartEditingForgetsThePathsOfUnmodifiedDataOnly) {
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        document->modified = modified;
        document->currentPath = "/data/office.kvb";
        document->viewEdited = 1;
        state.dataState = kDataStateSend;
        // The result says whether the data may be left without asking, true if it is unmodified.
        // Modified data keeps its path, which a save would need, while the edit mark and the
        // direction are reset either way.
        EXPECT_EQ(BeginStartEditing(*document, state), !modified);
        EXPECT_EQ(document->currentPath.isEmpty(), !modified);
        EXPECT_EQ(document->viewEdited, 0);
        EXPECT_EQ(state.dataState, kDataStateReceive);
    }
}

TEST(StartPageRulesTest, ChangedConnectionForgetsThePasswordAndWarnsTheNextSend) {
    TestImage data;
    SetConnectionField(data.image.deviceAddress, "fax-one");
    SetConnectionField(data.image.ipAddress, "10.0.0.1");
    SetConnectionField(data.image.adminPassword, "secret");
    LinkState state;
    // The new device is given without an address, and the old address must go as well; kept, it
    // would lead the next send to the former device.
    ChangeConnectionTo("fax-two", "", data.image, state);
    EXPECT_EQ(ConnectionField(data.image.deviceAddress.data(), data.image.deviceAddress.size()),
              "fax-two");
    EXPECT_EQ(ConnectionField(data.image.ipAddress.data(), data.image.ipAddress.size()), "");
    EXPECT_EQ(ConnectionField(data.image.adminPassword.data(), data.image.adminPassword.size()),
              "");
    EXPECT_EQ(state.connectionChanged, 1);
    EXPECT_EQ(state.askPassword, 1);
    EXPECT_EQ(state.connected, 0);
}

TEST(ConnectionFieldTest, CutsAtTheFieldSize) {
    std::array<char, 16> field{};
    SetConnectionField(field, "0123456789abcdefXYZ");
    // A field of 16 characters holds 15 and a closing zero, so the f at position 16 is cut along
    // with XYZ.
    EXPECT_EQ(ConnectionField(field.data(), field.size()), "0123456789abcde");
    std::string secret = "secret";
    WipeText(secret);
    EXPECT_TRUE(secret.empty());
}

// The compare before a send receives the device's data of the items the send carries, shows
// what changes, and sends only when confirmed.
TEST_F(ExchangeTest, CompareBeforeSendShowsTheChangesAndSendsOnlyWhenConfirmed) {
    LoadNewData();
    const QByteArray device = ImageOfProfile(3); // the device holds new data
    library.deviceImage = &device;
    data.image.abbr(4).setRegistered(1); // an entry the device does not have
    data.image.abbr(4).setKind(kKindOneTouch);
    // The setting is kept apart for a send of everything and for a send of one screen. SetUp
    // touched the first; this one is off until the next line turns it on.
    EXPECT_FALSE(CompareBeforeSend(*settings, false));
    SetCompareBeforeSend(*settings, false, true);

    host.answerConfirm = false;
    RunToEnd(exchange->SendData(12, false));
    ASSERT_EQ(host.confirmed.size(), 1u);
    EXPECT_FALSE(host.confirmedAll[0]);
    ASSERT_EQ(host.confirmed[0].entries.size(), 1u);
    EXPECT_EQ(host.confirmed[0].entries[0].list, DiffList::Abbr);
    // Added is meant from the side of the device: the book has dial 4 and the device does not, so
    // the send would add it.
    EXPECT_EQ(host.confirmed[0].entries[0].kind, DiffKind::Added);
    // The compare receives from the device and does not write, so a refusal leaves it as it was.
    EXPECT_EQ(library.sends, 0);
    ASSERT_EQ(library.requests.size(), 1u);
    EXPECT_EQ(library.requests[0], (std::vector<int>{65, 71})); // what the send would carry
    // No send followed, so the path the library knows is still the one used by the compare.
    EXPECT_FALSE(QFile::exists(library.workFile));              // the scratch file is gone
    EXPECT_TRUE(host.windowEnabled);

    host.answerConfirm = true;
    RunToEnd(exchange->SendData(12, false));
    EXPECT_EQ(library.sends, 1);
    EXPECT_EQ(library.sentItems, std::set<int>{65});
}

TEST_F(ExchangeTest, FailedCompareSendsNothingAndSaysSoAsAnExchangeDoes) {
    LoadNewData();
    // Turned on for sending everything, which is how the cases below send.
    SetCompareBeforeSend(*settings, true, true);
    const QByteArray device = ImageOfProfile(3);
    struct Case {
        const char* name;
        int versionResult;
        int transferResult;
        const QByteArray* image;
        uint16_t classOffset;
        int message;
    };
    const QByteArray broken("not an image");
    // Each case spoils one step of the compare in the order in which they are reached: version
    // query, transfer, device class and reading the file. The last column is the expected message.
    const Case cases[] = {
        {"device unreachable", 4, 1, &device, 0, 4},
        {"password refused", 1, int(ComResult::PasswordRefused), &device, 0, 6},
        {"another model", 1, 1, &device, 1, 7},
        {"unreadable data", 1, 1, &broken, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        library.versionResult = c.versionResult;
        library.transferResult = c.transferResult;
        library.deviceImage = c.image;
        // Set again in each round, so the offset of one case does not carry over to the next.
        library.deviceClass = uint16_t(data.profile.deviceClass + c.classOffset);
        host.confirmed.clear();
        const Said said = RunToEnd(exchange->SendData(12, true));
        EXPECT_EQ(library.sends, 0);
        // The user is not asked to confirm changes that could not be worked out.
        EXPECT_TRUE(host.confirmed.empty());
        EXPECT_EQ(said.Codes(), std::vector<int>{c.message});
        // With a communication result the notice is an error box, the same form a failed send or
        // receive has.
        EXPECT_TRUE(said.Last().commResult.has_value());
        EXPECT_TRUE(host.windowEnabled);
    }
}
