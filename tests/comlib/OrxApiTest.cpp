// The communication library's C API against a device child process, from a Qt program with a
// main window and the progress window.
#include "LinkTestEnvironment.h"
#include "device/DeviceImages.h"
#include "device/DeviceProcess.h"
#include "orx/ORXRegCom.h"
#include "support/ModalDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Gives null when no shown window has this object name; the tests use that to see that the
// progress window is absent.
QWidget* FindTopLevel(const char* name) {
    return dialmap::testing::FindShown<QWidget>(QString::fromLatin1(name));
}

// Copies the text without a terminating zero. The block must be zeroed beforehand, and the text
// must be shorter than its field, or it runs into the next one.
void Put(unsigned char* block, size_t offset, const QByteArray& text) {
    std::memcpy(block + offset, text.constData(), size_t(text.size()));
}
// Low byte first, whatever the byte order of the machine: the bytes 02 00 give 2.
quint16 U16At(const unsigned char* block, size_t offset) {
    return quint16(block[offset] | block[offset + 1] << 8);
}

// A file that cannot be opened gives the same empty result as an empty file, so a test for content
// also shows that the file exists.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each test its own device process, temporary folder, work file and main window. The helpers
// fill the blocks by raw offsets, call the library and return the code it stored through the
// result pointer.
class OrxApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device_.Start(3, QStringLiteral("orx-dev")));
        workFile_ = dir_.filePath(QStringLiteral("~fe0001.tmp"));
        // Opening for writing creates the empty work file; the temporary QFile closes it again at
        // the end of the statement.
        QFile(workFile_).open(QIODevice::WriteOnly);
        main_.show();
    }
    // Needed for tests that leave the progress window open, such as the cancel test, or that stop
    // early at a failed ASSERT. Without a window the call just returns 0.
    void TearDown() override { orxCloseStateDlg(); }

    // A connection block filled by raw offsets, as a caller in another language would.
    int32_t GetVersion(unsigned char* block, const QByteArray& address,
                       const QByteArray& password = DeviceProcess::kDevicePassword) {
        // Zeroing ends the texts put in below and also clears the answer of an earlier call, as
        // the tests reuse one block. A device class read after a failure is then not a leftover.
        std::memset(block, 0, 100);
        Put(block, 0, address);
        Put(block, 33, password);
        int32_t result = 0;
        orxComDlgGetVersion(&main_, reinterpret_cast<OrxConnectionBlock*>(block), &result);
        return result;
    }
    // A request block filled by raw offsets.
    OrxRequestBlock Request(const std::vector<unsigned char>& ids, quint16 deviceClass = 2,
                            const QByteArray& password = DeviceProcess::kDevicePassword) {
        OrxRequestBlock request;
        auto* raw = reinterpret_cast<unsigned char*>(&request);
        std::memset(raw, 0, sizeof request);
        Put(raw, 0, "127.0.0.1");
        Put(raw, 17, password);
        // Class and item count are two-byte fields, but just the low byte is written; the high
        // byte stays zero from the memset. This suits values up to 255, for example 13 items as 0D
        // 00.
        raw[50] = uchar(deviceClass);
        raw[52] = uchar(ids.size());
        std::copy(ids.begin(), ids.end(), raw + 64);
        return request;
    }
    int32_t Get(OrxRequestBlock request) {
        int32_t result = 0;
        // The work file must be named before the exchange, because the receive writes its image
        // there. The code returned is that of the receive, which is stored over the one from
        // naming the file.
        orxComSetWorkFileName(&main_, QFile::encodeName(workFile_).constData(), &result);
        orxComDlgGet(&main_, &request, &result);
        return result;
    }
    int32_t Regist(OrxRequestBlock request, const QByteArray& image) {
        QFile file(workFile_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(image);
        // QFile buffers its writes, so the image must be closed, and thereby flushed, before the
        // library opens the file by name.
        file.close();
        int32_t result = 0;
        orxComSetWorkFileName(&main_, QFile::encodeName(workFile_).constData(), &result);
        orxComDlgRegist(&main_, &request, &result);
        return result;
    }

    DeviceProcess device_;
    QTemporaryDir dir_;
    QString workFile_;
    QMainWindow main_;
};

} // namespace

// Callers fill these blocks by offset, so a moved field would put their bytes into its neighbour.
// In the connection block the address takes 0 to 32, the password 33 to 65, the IP address 66 to
// 81 and the class 82 to 83, which leaves 16 reserved bytes up to 100.
TEST(OrxBlocks, LayoutsAreByteExact) {
    EXPECT_EQ(sizeof(OrxConnectionBlock), 100u);
    EXPECT_EQ(offsetof(OrxConnectionBlock, deviceAddress), 0u);
    EXPECT_EQ(offsetof(OrxConnectionBlock, password), 33u);
    EXPECT_EQ(offsetof(OrxConnectionBlock, ipAddress), 66u);
    EXPECT_EQ(offsetof(OrxConnectionBlock, deviceClass), 82u);
    EXPECT_EQ(offsetof(OrxConnectionBlock, reserved), 84u);
    EXPECT_EQ(offsetof(OrxRequestBlock, ipAddress), 0u);
    EXPECT_EQ(offsetof(OrxRequestBlock, zero), 16u);
    EXPECT_EQ(offsetof(OrxRequestBlock, password), 17u);
    EXPECT_EQ(offsetof(OrxRequestBlock, deviceClass), 50u);
    EXPECT_EQ(offsetof(OrxRequestBlock, itemCount), 52u);
    EXPECT_EQ(offsetof(OrxRequestBlock, reserved), 54u);
    EXPECT_EQ(offsetof(OrxRequestBlock, itemIds), 64u);
}

TEST_F(OrxApiTest, ReceiveAndSendWithTheProgressWindow) {
    ASSERT_EQ(orxCreateStateDlg(&main_, 1033), 1);
    // The window appears once the exchange has lasted a moment, not before.
    EXPECT_EQ(FindTopLevel("orxProgressWindow"), nullptr);
    // Polls for up to 200 times 10 ms, about two seconds. qWait runs the event loop, without which
    // the window could not appear.
    for (int i = 0; i < 200 && !FindTopLevel("orxProgressWindow"); ++i)
        QTest::qWait(10);
    EXPECT_NE(FindTopLevel("orxProgressWindow"), nullptr);

    unsigned char block[100];
    ASSERT_EQ(GetVersion(block, device_.address().toLatin1()), 1);
    EXPECT_EQ(U16At(block, 82), 2); // class, little-endian at 82
    EXPECT_STREQ(reinterpret_cast<char*>(block + 66), "127.0.0.1");
    EXPECT_TRUE(std::all_of(block + 84, block + 100, [](unsigned char b) { return b == 0; }));

    // Thirteen items are asked for and twelve are expected in the file: item 3 is not among them.
    ASSERT_EQ(Get(Request({3, 4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71})), 1);
    EXPECT_EQ(ItemsOf(ReadFile(workFile_)),
              (std::set<int>{4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71}));
    // The work file existed before the call, made by SetUp; after the receive neither the group
    // nor others may read it.
    EXPECT_EQ(QFile(workFile_).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // The send is checked in the device's own data. The receive of item 65 that follows must
    // replace the work file, which Regist had filled with the whole image to send.
    ASSERT_EQ(Regist(Request({65, 71}), ChangedImage(device_, 5)), 1);
    EXPECT_EQ(AbbrName(device_.data(), 5), QByteArray("Variant 5"));
    ASSERT_EQ(Get(Request({65})), 1);
    EXPECT_EQ(ItemsOf(ReadFile(workFile_)), std::set<int>{65});

    // The first close finds a window and returns 1, the second has nothing to close and returns 0.
    EXPECT_EQ(orxCloseStateDlg(), 1);
    EXPECT_EQ(FindTopLevel("orxProgressWindow"), nullptr);
    EXPECT_EQ(orxCloseStateDlg(), 0);
}

TEST_F(OrxApiTest, FailuresGiveTheirResultCodes) {
    unsigned char block[100];
    EXPECT_EQ(GetVersion(block, device_.address().toLatin1(), "wrong"), ORX_PASSWORD_REFUSED);
    EXPECT_EQ(U16At(block, 82), 0);
    EXPECT_EQ(GetVersion(block, ""), ORX_NAME_NOT_RESOLVED);
    // 99999 is above the highest port, 65535, and is reported like a name that cannot be resolved.
    EXPECT_EQ(GetVersion(block, "host:99999"), ORX_NAME_NOT_RESOLVED);
    // Listening lets the system pick a free port; after close nothing answers there, so the
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 freePort = closed.serverPort();
    closed.close();
    EXPECT_EQ(GetVersion(block, "127.0.0.1:" + QByteArray::number(freePort)), ORX_NO_CONNECTION);

    // Learn the device's port for its IP address, as a real exchange does.
    ASSERT_EQ(GetVersion(block, device_.address().toLatin1()), 1);
    // Taken before the two refused sends, so that the comparison below shows that neither changed
    // the device's data.
    const QByteArray before = device_.data();
    EXPECT_EQ(Regist(Request({65, 71}), NewDataImage(0)), ORX_WRONG_MODEL);
    EXPECT_EQ(Regist(Request({65, 71}, 2, "wrong"), ChangedImage(device_, 2)),
              ORX_PASSWORD_REFUSED);
    EXPECT_EQ(device_.data(), before);

    int32_t result = 0;
    // The earlier calls have set a work file, so the name is cleared with null first. The failure
    // must then arrive both as return value and through the result pointer.
    orxComSetWorkFileName(&main_, nullptr, &result);
    OrxRequestBlock request = Request({65});
    EXPECT_EQ(orxComDlgGet(&main_, &request, &result), ORX_WORK_FILE_ERROR);
    EXPECT_EQ(result, ORX_WORK_FILE_ERROR);
}

TEST_F(OrxApiTest, CancelEndsTheCallAtOnce) {
    unsigned char block[100];
    // This exchange must come before the pause: it needs an answer, and it teaches the library the
    // device's port, which the request blocks cannot carry.
    ASSERT_EQ(GetVersion(block, device_.address().toLatin1()), 1);
    ASSERT_EQ(orxCreateStateDlg(&main_, 1041), 1);
    device_.Pause(true); // the device never answers: only Cancel ends the wait early
    struct Case {
        const char* name;
        bool send;
        int32_t expected;
    };
    for (const Case& c :
         {Case{"receive", false, ORX_CANCELLED}, Case{"send", true, ORX_CANCELLED_BEFORE_SEND}}) {
        // The exchange call below blocks, so the click is queued beforehand; the timer fires from
        // the event loop that runs inside the call.
        QTimer::singleShot(500, [] { // after the window has appeared
            if (QWidget* window = FindTopLevel("orxProgressWindow"))
                window->findChild<QPushButton*>(QStringLiteral("orxCancel"))->click();
        });
        QElapsedTimer timer;
        timer.start();
        const int32_t result =
            c.send ? Regist(Request({65, 71}), ChangedImage(device_, 1)) : Get(Request({65}));
        EXPECT_EQ(result, c.expected) << c.name;
        // The click comes at about 500 ms and the limit is 2000 - 500 = 1500 ms, so a call that
        // ended by its 2000 ms timeout would fail here.
        EXPECT_LT(timer.elapsed(), kTestTimeoutMs - 500) << c.name;
    }
    device_.Pause(false);
}

// Each device is told the moment its answer is in, and the search ends when the caller has
// heard the one it looks for (a window of a minute would otherwise hold the test that long),
// with the result file written as after a whole window.
TEST(OrxSearch, TellsEachAnswerAndEndsWhenTheCallerHasHeardEnough) {
    DeviceProcess device;
    ASSERT_TRUE(device.Start(3, QStringLiteral("orx-early")));
    // A told line is name, colon, port, comma and IP address, without the line end that the result
    // file adds.
    const QByteArray wanted = "orx-early:" + QByteArray::number(device.port()) + ",127.0.0.1";
    const QByteArray window = qgetenv("DIALMAP_SEARCH_WINDOW_MS");
    qputenv("DIALMAP_SEARCH_WINDOW_MS", "60000");
    QTemporaryDir dir;
    const QString resultFile = dir.filePath(QStringLiteral("~fe0003.tmp"));
    // The callback is a plain C function pointer and cannot capture, so what it needs travels
    // through the context pointer. It returns 1 when the wanted line has come and 0 to go on.
    struct Heard {
        QByteArray wanted;
        QList<QByteArray> lines;
    } heard{wanted, {}};
    int32_t result = 0;
    const int32_t answer = orxComSearchAnswers(
        nullptr,
        [](void* context, const char* line) -> int32_t {
            auto* heard = static_cast<Heard*>(context);
            heard->lines.append(line);
            return heard->lines.last() == heard->wanted ? 1 : 0;
        },
        &heard, QFile::encodeName(resultFile).constData(), &result);
    // Restored before the assertions, so that a failed one does not leave the one-minute window to
    // later tests.
    qputenv("DIALMAP_SEARCH_WINDOW_MS", window);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(heard.lines.contains(wanted)) << heard.lines.join('|').constData();
    EXPECT_EQ(heard.lines.last(), wanted) << "nothing is told after the caller said enough";
    EXPECT_TRUE(ReadFile(resultFile).contains(wanted + "\r\n"));
}

// Stop from outside (the search dialog's button) ends the search with what it found.
TEST(OrxSearch, StopEndsTheSearchWithWhatWasFound) {
    DeviceProcess device;
    ASSERT_TRUE(device.Start(3, QStringLiteral("orx-stop")));
    const QByteArray window = qgetenv("DIALMAP_SEARCH_WINDOW_MS");
    qputenv("DIALMAP_SEARCH_WINDOW_MS", "60000");
    QTemporaryDir dir;
    const QString resultFile = dir.filePath(QStringLiteral("~fe0004.tmp"));
    int told = 0;
    int32_t result = 0;
    const int32_t answer = orxComSearchAnswers(
        nullptr,
        [](void* context, const char*) -> int32_t {
            ++*static_cast<int*>(context);
            // The callback itself returns 0, which means go on, so it is this call that ends the
            // search. The result is still 1, and the file holds what was found.
            orxComStopSearch();
            return 0;
        },
        &told, QFile::encodeName(resultFile).constData(), &result);
    qputenv("DIALMAP_SEARCH_WINDOW_MS", window);
    EXPECT_EQ(answer, 1);
    EXPECT_GE(told, 1);
    EXPECT_FALSE(ReadFile(resultFile).isEmpty());
}

TEST(OrxSearch, WritesOneLinePerDevice) {
    DeviceProcess first, second;
    ASSERT_TRUE(first.Start(3, QStringLiteral("orx-a")));
    ASSERT_TRUE(second.Start(4, QStringLiteral("localhost"))); // resolves without a name server
    QTemporaryDir dir;
    const QString resultFile = dir.filePath(QStringLiteral("~fe0002.tmp"));
    QMainWindow main;
    int32_t unused = 0;
    ASSERT_EQ(orxComDlgSearch(&main, 1033, 0, QFile::encodeName(resultFile).constData(), &unused),
              1);
    const QByteArray lines = ReadFile(resultFile);
    EXPECT_TRUE(lines.contains("orx-a:" + QByteArray::number(first.port()) + ",127.0.0.1\r\n"))
        << lines.constData();
    EXPECT_TRUE(lines.contains("localhost:" + QByteArray::number(second.port()) + ",127.0.0.1\r\n"))
        << lines.constData();
    // The address found is one the library connects to.
    OrxConnectionBlock block{};
    // The block is zero-initialised, so the copies need no terminator: 7 and 9 are the lengths of
    // the two literals. Name and port together are what the result file gave for this device.
    const QByteArray address = "localhost:" + QByteArray::number(second.port());
    std::memcpy(block.deviceAddress, address.constData(), size_t(address.size()));
    std::memcpy(block.password, "secret1", 7);
    std::memcpy(block.ipAddress, "127.0.0.1", 9);
    int32_t result = 0;
    orxComDlgGetVersion(&main, &block, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(block.deviceClass, 1);
}
