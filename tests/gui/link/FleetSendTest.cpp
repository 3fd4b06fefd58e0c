// The "Send to Several Devices" window on scripted devices: two devices, one of which cannot be
// reached; the compare step, the progress list, and Cancel before the next device.
#include "gui/link/CDlgFleetSend.h"

#include "core/format/ImageFile.h"
#include "core/format/NewData.h"
#include "core/image/ItemIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace dialmap;

namespace {

// A device that holds DATA; unreachable ones answer "no connection"; a held one waits for the
// test to let it go (or for the run to stop it).
struct FakeDevice {
    // When false, Receive returns 5 and hands over no data. Send doesn't look at it, so a run must
    // receive first to notice the failure.
    bool reachable = true;
    // Null means the device never waits. The flag belongs to the test and must outlive the run,
    // since Receive keeps reading it while it waits.
    std::atomic<bool>* hold = nullptr;
    // Atomic because the links work while the test's own thread goes on handling events.
    std::atomic<int> sends{0};
    // The password given to the latest link made for this device. It is a plain value, so the
    // tests read it only after the run has ended.
    QByteArray password;
};

// One connection to a FakeDevice. It keeps its own copy of the data but only a reference to the
// device, so sends and passwords are still there for the test after the link is gone.
class FakeLink : public FleetLink {
public:
    FakeLink(FakeDevice& device, const QByteArray& data, QByteArray password,
             const std::atomic<bool>* stop)
        : device_(device), data_(data), stop_(stop) {
        device_.password = password;
    }
    // Waits while the device is held, then answers by reachable alone: a stop ends the wait but
    // doesn't turn the answer into a failure.
    int Receive(int, const std::vector<int>&, QByteArray* image) override {
        // At most 500 waits of 10 ms, about 5 seconds, so a hold that is never released can't hang
        // the test. The null check on hold must come first. The stop flag is read only while a
        // hold is on.
        for (int i = 0; device_.hold && device_.hold->load() && i < 500 && !stop_->load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!device_.reachable)
            return 5;
        *image = data_;
        return 1;
    }
    // Counts the call and ignores the data, so the tests can tell whether a device was written to,
    // but not what was written.
    int Send(int, const std::vector<int>&, const QByteArray&) override {
        ++device_.sends;
        return 1;
    }
    // The rows expected below read "No connection to the device." instead, so this wording is not
    // what the tests look for.
    QString FailureText() const override { return QStringLiteral("no connection"); }

private:
    FakeDevice& device_;
    QByteArray data_;
    const std::atomic<bool>* stop_;
};

// Holds the book, the two devices and the record of password questions. The window's callbacks
// point back into this object, so a window must be destroyed before the fixture; as a local of the
// test body, it is.
class FleetSendDialog : public ::testing::Test {
protected:
    void SetUp() override {
        kobe.reachable = false;
        ASSERT_TRUE(CreateNewData(3, book.Context()));
        for (ItemSlot& slot : book.image.items)
            slot.toSend = slot.received;
        // Must be taken before the entry below is added. Taken later, the devices would hold the
        // same data as the book and the compare would find nothing to change.
        deviceData = ImageBytes(book.image, false, 0);
        // The book holds one dial more than the devices.
        DialEntryRef entry = book.image.dial(2);
        entry.setRegistered(1);
        entry.setKind(1);
        const char name[] = "Head office";
        // Copies 12 bytes, the 11 characters and the closing null, so the name field needs room
        // for at least that many.
        std::copy(std::begin(name), std::end(name), entry.name().begin());
    }

    // Opens the window with osaka and kobe as recent devices and scripted answers in place of the
    // questions to the user. With jobs set to 1, the second device has to wait for the first.
    std::unique_ptr<CDlgFleetSend> Dialog(int jobs = 4) {
        FleetSendServices services;
        services.recent = {{QStringLiteral("osaka"), QStringLiteral("127.0.0.1")},
                           {QStringLiteral("kobe"), QStringLiteral("127.0.0.2")}};
        // The spaces around the address are deliberate: the added device must be listed without
        // them.
        services.askAddress = [](QString* address, QByteArray* password) {
            *address = QStringLiteral(" 127.0.0.9:4000 ");
            *password = "pw-added";
            return true;
        };
        // Notes each name in the order asked and gives a password that shows whose it is, such as
        // "pw-osaka".
        services.askPassword = [this](const QString& name, QByteArray* password) {
            asked << name;
            *password = "pw-" + name.toUtf8();
            return true;
        };
        services.makeLink = [this](const FleetDevice& device, QByteArray password,
                                   const std::atomic<bool>* stop) {
            // Every name but kobe leads to osaka, the added address too, which is why that test
            // looks for its password in osaka.
            FakeDevice& fake = device.name == QLatin1String("kobe") ? kobe : osaka;
            return std::make_unique<FakeLink>(fake, deviceData, password, stop);
        };
        services.jobs = jobs;
        auto dialog = std::make_unique<CDlgFleetSend>(book, std::move(services));
        dialog->show();
        return dialog;
    }
    // ASSERT can't be used in a function that returns a value, so a missing child is reported by
    // name and null is still returned.
    template <class T> static T* Child(QWidget* dialog, const char* name) {
        T* child = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void CheckAll(QWidget* dialog) {
        auto* list = Child<QTreeWidget>(dialog, "deviceList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // Lets the run finish (ten seconds at most).
    static void WaitUntilDone(const CDlgFleetSend& dialog) {
        QElapsedTimer timer;
        timer.start();
        // Events must be handled here for the window to follow the run. Running out of time isn't
        // reported; the expectations after the call then fail.
        while (dialog.running() && timer.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass, for updates still queued when running() turned false.
        QApplication::processEvents();
    }
    // Takes every column, so comparing with a four-text list also checks that there are four
    // columns. The row must exist.
    static QStringList Row(QTreeWidget* list, int row) {
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c)
            texts << list->topLevelItem(row)->text(c);
        return texts;
    }

    SeparateImage book;
    QByteArray deviceData;
    FakeDevice osaka;
    FakeDevice kobe;
    QStringList asked;
};

} // namespace

TEST_F(FleetSendDialog, ComparesThenSendsToTwoDevicesOneOfWhichFails) {
    auto dialog = Dialog();
    auto* compare = Child<QPushButton>(dialog.get(), "compareButton");
    auto* send = Child<QPushButton>(dialog.get(), "sendButton");
    EXPECT_FALSE(send->isEnabled()); // no device checked yet
    CheckAll(dialog.get());
    ASSERT_TRUE(compare->isEnabled());
    // The recent devices have no stored password: each is asked for once.
    QTest::mouseClick(compare, Qt::LeftButton);
    WaitUntilDone(*dialog);
    EXPECT_EQ(asked, (QStringList{"osaka", "kobe"}));
    auto* tree = Child<QTreeWidget>(dialog.get(), "compareTree");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("osaka: 1 entry changes"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(2), QStringLiteral("Head office"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("kobe: Failed"));
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0),
              QStringLiteral("No connection to the device."));
    // Comparing only reads: nothing may be sent before the Send button is pressed.
    EXPECT_EQ(osaka.sends.load(), 0);

    // One failed compare doesn't block sending to the others.
    ASSERT_TRUE(send->isVisible() && send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    WaitUntilDone(*dialog);
    EXPECT_EQ(asked.size(), 2); // not asked again
    auto* progress = Child<QTreeWidget>(dialog.get(), "progressList");
    EXPECT_EQ(Row(progress, 0), (QStringList{"osaka", "Done", "1", ""}));
    EXPECT_EQ(Row(progress, 1),
              (QStringList{"kobe", "Failed", "", "No connection to the device."}));
    EXPECT_EQ(osaka.sends.load(), 1);
    EXPECT_EQ(osaka.password, QByteArray("pw-osaka"));
    EXPECT_EQ(Child<QLabel>(dialog.get(), "progressLabel")->text(),
              QStringLiteral("2 devices: 1 done, 0 skipped, 1 failed."));
    auto* close = Child<QPushButton>(dialog.get(), "closeButton");
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

// One job and a held osaka keep kobe waiting long enough for Cancel to come between the two.
TEST_F(FleetSendDialog, CancelStopsBeforeTheNextDevice) {
    // Declared before the dialog so that it is destroyed after it, as osaka keeps a pointer to it.
    std::atomic<bool> hold{true};
    osaka.hold = &hold;
    kobe.reachable = true;
    auto dialog = Dialog(1);
    CheckAll(dialog.get());
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "sendButton"), Qt::LeftButton);
    auto* progress = Child<QTreeWidget>(dialog.get(), "progressList");
    QElapsedTimer timer;
    timer.start();
    // Cancel must come once osaka has begun; earlier, osaka itself could be the device that never
    // starts.
    while (progress->topLevelItem(0)->text(1) != QLatin1String("Sending") && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Row(progress, 1).mid(0, 2), (QStringList{"kobe", "Waiting"}));
    // Escape cancels as the button does; the window stays until the device on hand is done.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Child<QPushButton>(dialog.get(), "closeButton")->isEnabled());
    hold = false;
    WaitUntilDone(*dialog);
    // The device already begun is finished, not broken off, in spite of Cancel.
    EXPECT_EQ(Row(progress, 0).mid(0, 2), (QStringList{"osaka", "Done"}));
    EXPECT_EQ(Row(progress, 1),
              (QStringList{"kobe", "Failed", "", "Cancelled before this device began."}));
    // kobe is reachable in this test, so only Cancel can account for the missing send.
    EXPECT_EQ(kobe.sends.load(), 0);
}

TEST_F(FleetSendDialog, AnAddedDeviceIsCheckedWithItsPasswordAndRememberedOnceItAnswers) {
    auto dialog = Dialog();
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "addButton"), Qt::LeftButton);
    auto* list = Child<QTreeWidget>(dialog.get(), "deviceList");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("127.0.0.9:4000"));
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(2)->text(2), QStringLiteral("Given"));
    // Being added isn't enough: the device is listed here only after it has answered.
    EXPECT_TRUE(dialog->answeredAddedDevices().empty());
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "sendButton"), Qt::LeftButton);
    WaitUntilDone(*dialog);
    EXPECT_TRUE(asked.isEmpty()); // only the added device was checked, with its password
    EXPECT_EQ(osaka.password, QByteArray("pw-added"));
    EXPECT_EQ(Child<QLabel>(dialog.get(), "progressLabel")->text(),
              QStringLiteral("1 device: 1 done, 0 skipped, 0 failed."));
    ASSERT_EQ(dialog->answeredAddedDevices().size(), 1u);
    EXPECT_EQ(dialog->answeredAddedDevices()[0].address, QStringLiteral("127.0.0.9:4000"));
}
