/*
 * Offers C functions that find devices, ask for their class and exchange images with them, passing
 * data through files and fixed-layout blocks. The calls block, but with an application object the
 * network work runs on a worker thread while a local event loop keeps the caller's windows alive,
 * so other library calls can arrive meanwhile. Shared state holds the progress window, the work
 * file name and the ports learned. This sets an order: orxComSetWorkFileName comes before
 * orxComDlgGet or orxComDlgRegist, and orxComDlgGetVersion comes first if the device uses a port
 * other than the default.
 */
#include "orx/ORXRegCom.h"

#include "core/platform/CheckedFile.h"
#include "orx/CProgressWindow.h"
#include "protocol/Discovery.h"
#include "protocol/LinkClient.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QThread>
#include <QtEndian>
#include <cstddef>
#include <cstring>
#include <map>

using namespace dialmap::link;

// The caller and the library share these blocks as raw memory, so a member that moves would be
// read from the wrong bytes. The offsets also bound the fields: password can take 66 - 33 = 33
// bytes and ipAddress 82 - 66 = 16.
static_assert(sizeof(OrxConnectionBlock) == 100);
static_assert(offsetof(OrxConnectionBlock, password) == 33);
static_assert(offsetof(OrxConnectionBlock, ipAddress) == 66);
static_assert(offsetof(OrxConnectionBlock, deviceClass) == 82);
static_assert(offsetof(OrxConnectionBlock, reserved) == 84);
static_assert(offsetof(OrxRequestBlock, zero) == 16);
static_assert(offsetof(OrxRequestBlock, password) == 17);
static_assert(offsetof(OrxRequestBlock, deviceClass) == 50);
static_assert(offsetof(OrxRequestBlock, itemCount) == 52);
static_assert(offsetof(OrxRequestBlock, reserved) == 54);
static_assert(offsetof(OrxRequestBlock, itemIds) == 64);
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the blocks' 16-bit fields are little-endian");

namespace {

// How long an exchange runs before its progress window appears.
constexpr int kProgressWindowDelayMs = 300;

// Library state: used on the caller's user-interface thread only.
struct LibraryState {
    // Turns null by itself when the window is deleted, for instance with its parent, so no call
    // uses a dead window.
    QPointer<CProgressWindow> window;
    // Set by orxComSetWorkFileName and emptied by orxCloseStateDlg, so it has to be set again
    // before a transfer that follows the closing.
    QString workFile;
    std::map<QString, quint16> ports;        // service port learned for an IP address
    std::atomic<bool>* searchStop = nullptr; // the running orxComSearchAnswers
};
LibraryState& State() {
    static LibraryState state;
    return state;
}

// strnlen stops at the field's end, so a field filled to its last byte without a terminator is not
// read beyond it.
QString FieldText(const char* field, size_t size) {
    return QString::fromLocal8Bit(field, qsizetype(strnlen(field, size)));
}
QByteArray FieldBytes(const char* field, size_t size) {
    return QByteArray(field, qsizetype(strnlen(field, size)));
}

void SetResult(int32_t* result, int32_t value) {
    if (result)
        *result = value;
}

using Work = std::function<int(const std::atomic<bool>* cancel, const ProgressCallback& progress)>;

// Runs the network work on a worker thread and keeps the caller's user interface (the progress
// window) alive with a local event loop until it ends. Without an application object the work
// runs on the calling thread.
int RunBlocking(QWidget* owner, CProgressWindow::Activity activity, const Work& work,
                int language = 1033) {
    std::atomic<bool> cancel{false};
    QPointer<CProgressWindow> window = State().window;
    std::unique_ptr<CProgressWindow> ownWindow;
    if (!window && activity == CProgressWindow::Activity::Searching &&
        qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ownWindow = std::make_unique<CProgressWindow>(owner, language);
        ownWindow->show();
        window = ownWindow.get();
    }
    // Without an event loop there is no progress and nothing that sets cancel, so the work runs to
    // its own end.
    if (!QCoreApplication::instance())
        return work(&cancel, {});

    QMetaObject::Connection cancelConnection;
    if (window) {
        window->BeginActivity(activity);
        cancelConnection = QObject::connect(window, &CProgressWindow::cancelRequested,
                                            [&cancel] { cancel = true; });
    }
    // Progress crosses to the user-interface thread queued; only changes are posted.
    auto lastPosted = std::make_shared<std::atomic<int>>(-1);
    ProgressCallback progress;
    if (window)
        progress = [window, lastPosted](Stage stage, qint64 done, qint64 total) {
            const int percent = total > 0 ? int(done * 100 / total) : 0;
            // Stage and percentage share one number; a percentage of at most 100 stays below 1000,
            // so stages do not overlap. 2000 of 8000 bytes in a stage valued 3 gives 3025, and
            // further calls are dropped until 26 percent is reached.
            const int key = int(stage) * 1000 + percent;
            if (lastPosted->exchange(key) == key)
                return;
            // The application object is the receiver because the window may be gone by then; the
            // pointer is tested on the user-interface thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [window, stage, done, total] {
                    if (window)
                        window->ShowProgress(stage, done, total);
                },
                Qt::QueuedConnection);
        };

    int result = kProtocolError;
    QEventLoop loop;
    QThread* thread = QThread::create([&] { result = work(&cancel, progress); });
    // Queued, so a worker that ends before loop.exec() leaves its quit waiting in the event queue;
    // a direct quit on a loop not yet running would have no effect.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    // The finished signal comes while the thread is still winding up; it must have ended before it
    // is deleted.
    thread->wait();
    delete thread;
    // Delivered before EndActivity, or a late update would pull the bar back from 100.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // pending progress updates
    if (window) {
        // A shared window outlives this call, but the connected lambda refers to the local cancel
        // flag.
        QObject::disconnect(cancelConnection);
        window->EndActivity();
    }
    return result;
}

quint16 PortFor(const QString& ip) {
    const auto found = State().ports.find(ip);
    return found == State().ports.end() ? kDefaultPort : found->second;
}

std::vector<quint8> RequestedIds(const OrxRequestBlock* block) {
    // A count above ORX_MAX_ITEM_IDS is cut to it; the ids beyond are ignored.
    const int count = std::min<int>(block->itemCount, ORX_MAX_ITEM_IDS);
    return std::vector<quint8>(block->itemIds, block->itemIds + count);
}

} // namespace

extern "C" {

int32_t orxComDlgSearch(OrxWindow owner, int32_t language, int32_t, const char* resultFile,
                        int32_t* result) {
    if (!resultFile) {
        SetResult(result, kWorkFileError);
        return kWorkFileError;
    }
    const QList<QHostAddress> targets = BroadcastTargets(ReadSearchSetting());
    std::vector<FoundDevice> found;
    const int outcome = RunBlocking(
        static_cast<QWidget*>(owner), CProgressWindow::Activity::Searching,
        [&](const std::atomic<bool>* cancel, const ProgressCallback&) {
            return SearchDevices(targets, kDefaultDiscoveryPort, SearchWindowMs(), cancel, &found);
        },
        language);
    int32_t answer = outcome;
    // A cancelled or failed search writes no result file, unlike orxComSearchAnswers, which treats
    // a cancelled one as success.
    if (outcome == kSuccess) {
        if (!dialmap::WriteFileChecked(QString::fromLocal8Bit(resultFile),
                                       SearchResultLines(found)))
            answer = kWorkFileError;
    }
    SetResult(result, answer);
    return answer;
}

int32_t orxComSearchAnswers(OrxWindow, OrxSearchAnswer onAnswer, void* context,
                            const char* resultFile, int32_t* result) {
    if (!resultFile) {
        SetResult(result, kWorkFileError);
        return kWorkFileError;
    }
    LibraryState& state = State();
    // The local event loop lets the caller call in again while a search runs; a second one would
    // replace the stop flag of the first.
    if (state.searchStop) { // one search at a time
        SetResult(result, kBusy);
        return kBusy;
    }
    const QList<QHostAddress> targets = BroadcastTargets(ReadSearchSetting());
    std::vector<FoundDevice> found;
    std::atomic<bool> stop{false};
    state.searchStop = &stop;
    const FoundCallback tell = [&](const FoundDevice& device) {
        if (!onAnswer)
            return true;
        const QByteArray line = SearchResultLine(device);
        // The answer reaches the caller on its own thread, while the search listens on.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [onAnswer, context, line, &stop] {
                // Once the stop flag is set, answers still queued are not told to the caller, but
                // their devices stay in found and so reach the result file.
                if (!stop && onAnswer(context, line.constData()) != 0)
                    stop = true;
            },
            Qt::QueuedConnection);
        return true;
    };
    int outcome = kProtocolError;
    const int windowMs = SearchWindowMs();
    if (!QCoreApplication::instance()) {
        // Without an application object onAnswer is not called; the devices appear only in the
        // result file.
        outcome = SearchDevices(targets, kDefaultDiscoveryPort, windowMs, &stop, &found);
    } else {
        QEventLoop loop;
        QThread* thread = QThread::create([&] {
            outcome = SearchDevices(targets, kDefaultDiscoveryPort, windowMs, &stop, &found, tell);
        });
        QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        thread->start();
        loop.exec();
        thread->wait();
        delete thread;
        // Answers still queued are told before the call returns; the stop flag lives until then.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    state.searchStop = nullptr;
    // Stopped by the caller or by the last device looked for: what was found is the result.
    if (outcome == kCancelled)
        outcome = kSuccess;
    if (outcome == kSuccess &&
        !dialmap::WriteFileChecked(QString::fromLocal8Bit(resultFile), SearchResultLines(found)))
        outcome = kWorkFileError;
    SetResult(result, outcome);
    return outcome;
}

// Can be called from onAnswer or from a user action handled by the local event loop; without a
// running search it does nothing.
void orxComStopSearch(void) {
    if (std::atomic<bool>* stop = State().searchStop)
        *stop = true;
}

int32_t orxCreateStateDlg(OrxWindow mainWindow, int32_t language) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    LibraryState& state = State();
    if (!state.window) {
        state.window = new CProgressWindow(static_cast<QWidget*>(mainWindow), language);
    }
    // Shown only when the exchange lasts: most are over before a window could be read.
    if (state.window->isVisible())
        state.window->raise();
    else
        state.window->ShowSoon(kProgressWindowDelayMs);
    return 1;
}

int32_t orxCloseStateDlg(void) {
    LibraryState& state = State();
    state.workFile.clear();
    if (!state.window)
        return 0;
    state.window->Dismiss();
    state.window = nullptr;
    return 1;
}

int32_t orxComSetWorkFileName(OrxWindow, const char* path, int32_t* result) {
    State().workFile = path ? QString::fromLocal8Bit(path) : QString();
    SetResult(result, kSuccess);
    return kSuccess;
}

int32_t orxComDlgGetVersion(OrxWindow mainWindow, OrxConnectionBlock* block, int32_t* result) {
    if (!block) {
        SetResult(result, kProtocolError);
        return kProtocolError;
    }
    // Cleared first, so a caller that reads the block after a failure finds 0 and not an earlier
    // class.
    block->deviceClass = 0;
    const QString address = FieldText(block->deviceAddress, sizeof block->deviceAddress);
    const QString ip = FieldText(block->ipAddress, sizeof block->ipAddress);
    const QByteArray password = FieldBytes(block->password, sizeof block->password);
    auto endpoint = ParseDeviceAddress(address.isEmpty() ? ip : address);
    // With only the IP field given, the port learned for that IP, or else the default, replaces
    // the parsed one.
    if (endpoint && address.isEmpty())
        endpoint->port = PortFor(ip);
    if (!endpoint) {
        SetResult(result, kNameNotResolved);
        return kNameNotResolved;
    }
    DeviceIdentity identity;
    QString connectedIp;
    const int outcome =
        RunBlocking(static_cast<QWidget*>(mainWindow), CProgressWindow::Activity::Identifying,
                    [&](const std::atomic<bool>* cancel, const ProgressCallback& progress) {
                        LinkClient client(password, progress, cancel);
                        return client.Identify(*endpoint, ip, &identity, &connectedIp);
                    });
    if (outcome == kSuccess) {
        block->deviceClass = identity.deviceClass;
        // Cut to one byte less than the field, so the zero fill before the copy leaves a
        // terminator.
        const QByteArray ipBytes = connectedIp.toLatin1().left(sizeof block->ipAddress - 1);
        std::memset(block->ipAddress, 0, sizeof block->ipAddress);
        std::memcpy(block->ipAddress, ipBytes.constData(), size_t(ipBytes.size()));
        // Later transfers give only the IP; this lets them reach the same port.
        State().ports[connectedIp] = endpoint->port;
    }
    SetResult(result, outcome);
    return outcome;
}

int32_t orxComDlgGet(OrxWindow mainWindow, OrxRequestBlock* block, int32_t* result) {
    // A copy, because orxCloseStateDlg may run from the local event loop and empty the shared name
    // during the exchange.
    const QString workFile = State().workFile;
    if (!block || workFile.isEmpty()) {
        SetResult(result, kWorkFileError);
        return kWorkFileError;
    }
    const QString ip = FieldText(block->ipAddress, sizeof block->ipAddress);
    const QByteArray password = FieldBytes(block->password, sizeof block->password);
    const Endpoint endpoint{ip, PortFor(ip)};
    const ItemRequest request{block->deviceClass, RequestedIds(block), {}};
    QByteArray image;
    int outcome =
        RunBlocking(static_cast<QWidget*>(mainWindow), CProgressWindow::Activity::Receiving,
                    [&](const std::atomic<bool>* cancel, const ProgressCallback& progress) {
                        LinkClient client(password, progress, cancel);
                        return client.Receive(endpoint, request, &image);
                    });
    // The image is collected in memory and written only after the whole exchange succeeded, so a
    // failed transfer leaves the work file as it was.
    if (outcome == kSuccess &&
        !dialmap::WriteFileChecked(workFile, image, {dialmap::kPrivateFileMode, false}))
        outcome = kWorkFileError;
    SetResult(result, outcome);
    return outcome;
}

int32_t orxComDlgRegist(OrxWindow mainWindow, OrxRequestBlock* block, int32_t* result) {
    const QString workFile = State().workFile;
    // ORX_MAX_ITEM_IDS bytes are set aside for the ids even if fewer are requested, so the limit
    // does not depend on the block.
    constexpr qint64 kLargestImage = qint64(kMaxPayload) - 4 - ORX_MAX_ITEM_IDS;
    const dialmap::FileReadResult read =
        block ? dialmap::ReadFileCapped(workFile, kLargestImage) : dialmap::FileReadResult{};
    // Nothing the device could take: refused here instead of being cut off on the wire.
    if (read.status == dialmap::FileReadStatus::TooLarge ||
        (read.status == dialmap::FileReadStatus::Ok && read.bytes.isEmpty())) {
        SetResult(result, kDataRefused);
        return kDataRefused;
    }
    if (read.status != dialmap::FileReadStatus::Ok) {
        SetResult(result, kWorkFileError);
        return kWorkFileError;
    }
    // The image is in memory from here on; a change to the work file during the exchange does not
    // affect what is sent.
    const ItemRequest request{block->deviceClass, RequestedIds(block), read.bytes};
    const QString ip = FieldText(block->ipAddress, sizeof block->ipAddress);
    const QByteArray password = FieldBytes(block->password, sizeof block->password);
    const Endpoint endpoint{ip, PortFor(ip)};
    const int outcome =
        RunBlocking(static_cast<QWidget*>(mainWindow), CProgressWindow::Activity::Sending,
                    [&](const std::atomic<bool>* cancel, const ProgressCallback& progress) {
                        LinkClient client(password, progress, cancel);
                        return client.Send(endpoint, request);
                    });
    SetResult(result, outcome);
    return outcome;
}

} // extern "C"
