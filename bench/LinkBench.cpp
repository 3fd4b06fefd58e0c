// The device link over loopback against the emulated device holding the largest image
// (1000 dial entries, 50 full group dials): what one connection costs (identify), a receive
// and a send as the editor makes them (identify, then the transfer), and the "Send all data"
// cycle: the compare step's receive, then the send.
#include "protocol/LinkClient.h"
#include "protocol/PskKey.h"

#include "core/format/ImageFile.h"
#include "core/platform/CheckedFile.h"
#include "support/ImageFileFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#ifdef DIALMAP_BENCH_ORX
#include "orx/ORXRegCom.h"
#endif
#ifdef DIALMAP_BENCH_EDITOR
#include "core/exchange/Exchange.h"
#include "core/image/ImageContext.h"
#include "core/platform/ProfileFile.h"
#include "gui/link/COrxLibrary.h"
#include "support/StandaloneLinkDocument.h"
#endif

#include <cstring>
#include <ctime>
#include <memory>

using namespace dialmap;
using namespace dialmap::link;

namespace {

const std::vector<quint8> kAllIds = {3, 4, 33, 34, 35, 43, 65, 66, 81, 68, 69, 70, 71};
const std::vector<quint8> kSendAllIds = {33, 34, 35, 68, 69, 70, 65, 66, 81, 71, 4, 43};
const QByteArray kPassword = "secret1";

// One emulated device for the whole run, on a port of its own choosing.
struct Device {
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    QByteArray image;
    Device() {
        testing::ProfileImage largest(0);
        testing::PopulateLargest(largest.image);
        testing::MarkAllToSend(largest.image);
        image = ImageBytes(largest.image, false, std::time(nullptr));
        QFile data(dir.filePath(QStringLiteral("device.kvb")));
        QFile password(dir.filePath(QStringLiteral("pw")));
        if (!data.open(QIODevice::WriteOnly) || data.write(image) != image.size() ||
            !password.open(QIODevice::WriteOnly) || password.write(kPassword + '\n') < 0)
            return;
        data.close();
        password.close();
        password.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The device logs every exchange: into a file, which nobody has to keep reading.
        const QString log = dir.filePath(QStringLiteral("device.log"));
        process.setStandardOutputFile(log);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(DIALMAP_DEVICE_BINARY),
                      {QStringLiteral("--profile"), QStringLiteral("0"), QStringLiteral("--data"),
                       data.fileName(), QStringLiteral("--port"), QStringLiteral("0"),
                       QStringLiteral("--discovery-port"), QStringLiteral("0"),
                       QStringLiteral("--password-file"), password.fileName()});
        for (int tries = 0; port == 0 && tries < 100 && !process.waitForFinished(50); ++tries) {
            QFile output(log);
            if (!output.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = output.readLine().trimmed();
            if (line.startsWith("port "))
                port = quint16(line.mid(5).toUInt());
        }
    }
    ~Device() {
        process.terminate();
        process.waitForFinished(2000);
    }
};

Device& TheDevice() {
    static Device* device = new Device;
    return *device;
}

Endpoint DeviceEndpoint() {
    return {QStringLiteral("127.0.0.1"), TheDevice().port};
}

// One exchange of each kind as the communication library makes it: a client per call.
int Identify(DeviceIdentity* identity) {
    QString ip;
    return LinkClient(kPassword).Identify(DeviceEndpoint(), {}, identity, &ip);
}
int Receive(QByteArray* image) {
    DeviceIdentity identity;
    if (const int result = Identify(&identity); result != kSuccess)
        return result;
    return LinkClient(kPassword).Receive(DeviceEndpoint(), {identity.deviceClass, kAllIds, {}},
                                         image);
}
int Send(const QByteArray& image) {
    DeviceIdentity identity;
    if (const int result = Identify(&identity); result != kSuccess)
        return result;
    return LinkClient(kPassword).Send(DeviceEndpoint(), {identity.deviceClass, kSendAllIds, image});
}

bool Ready(benchmark::State& state) {
    if (TheDevice().port == 0) {
        state.SkipWithError("the emulated device did not start");
        return false;
    }
    return true;
}

// One connection, split by the client's stages: up to the device's greeting, the TLS handshake
// (the login), and the request with its reply.
void BM_LinkIdentify(benchmark::State& state) {
    if (!Ready(state))
        return;
    double greeting = 0, handshake = 0, request = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        qint64 authenticating = 0, waiting = 0;
        const ProgressCallback stages = [&](Stage stage, qint64, qint64) {
            if (stage == Stage::Authenticating && authenticating == 0)
                authenticating = timer.nsecsElapsed();
            if (stage == Stage::Waiting && waiting == 0)
                waiting = timer.nsecsElapsed();
        };
        DeviceIdentity identity;
        QString ip;
        timer.start();
        if (LinkClient(kPassword, stages).Identify(DeviceEndpoint(), {}, &identity, &ip) !=
            kSuccess)
            state.SkipWithError("identify failed");
        const qint64 end = timer.nsecsElapsed();
        greeting += double(authenticating);
        handshake += double(waiting - authenticating);
        request += double(end - waiting);
    }
    const double perRunMs =
        1e-6 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["greeting_ms"] = greeting * perRunMs;
    state.counters["handshake_ms"] = handshake * perRunMs;
    state.counters["request_ms"] = request * perRunMs;
}
BENCHMARK(BM_LinkIdentify)->Unit(benchmark::kMillisecond)->UseRealTime();

// As dialmap-tool receive: the image is written to a private file.
void BM_LinkReceiveLargestImage(benchmark::State& state) {
    if (!Ready(state))
        return;
    const QString path = TheDevice().dir.filePath(QStringLiteral("tool-received.kvb"));
    for (auto _ : state) {
        QByteArray image;
        if (Receive(&image) != kSuccess ||
            !WriteFileChecked(path, image, {kPrivateFileMode, false}))
            state.SkipWithError("receive failed");
    }
}
BENCHMARK(BM_LinkReceiveLargestImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LinkSendLargestImage(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state)
        if (Send(TheDevice().image) != kSuccess)
            state.SkipWithError("send failed");
}
BENCHMARK(BM_LinkSendLargestImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The "Send all data" cycle: the compare step receives, then the send goes out.
void BM_LinkReceiveSendLargestImage(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state) {
        QByteArray image;
        if (Receive(&image) != kSuccess || Send(image) != kSuccess)
            state.SkipWithError("cycle failed");
    }
}
BENCHMARK(BM_LinkReceiveSendLargestImage)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef DIALMAP_BENCH_ORX
// The same exchanges as the editor makes them through the communication library: progress
// window shown, identify, the transfer through the work file, progress window closed. Against
// the client calls above they show what the library and its window add.
OrxRequestBlock RequestBlock(quint16 deviceClass, const std::vector<quint8>& ids) {
    OrxRequestBlock block{};
    std::strcpy(block.ipAddress, "127.0.0.1");
    std::memcpy(block.password, kPassword.constData(), size_t(kPassword.size()));
    block.deviceClass = deviceClass;
    block.itemCount = quint16(ids.size());
    std::memcpy(block.itemIds, ids.data(), ids.size());
    return block;
}

bool OrxExchange(bool send, const QString& workFile) {
    if (!orxCreateStateDlg(nullptr, 1033))
        return false;
    OrxConnectionBlock connection{};
    const QByteArray address = "127.0.0.1:" + QByteArray::number(TheDevice().port);
    std::memcpy(connection.deviceAddress, address.constData(), size_t(address.size()));
    std::memcpy(connection.password, kPassword.constData(), size_t(kPassword.size()));
    int32_t result = 0;
    bool ok = orxComDlgGetVersion(nullptr, &connection, &result) == kSuccess;
    const QByteArray path = QFile::encodeName(workFile);
    ok = ok && orxComSetWorkFileName(nullptr, path.constData(), &result) == kSuccess;
    OrxRequestBlock block = RequestBlock(connection.deviceClass, send ? kSendAllIds : kAllIds);
    ok = ok && (send ? orxComDlgRegist(nullptr, &block, &result)
                     : orxComDlgGet(nullptr, &block, &result)) == kSuccess;
    orxCloseStateDlg();
    QCoreApplication::processEvents(); // the closed window goes, as in the editor's loop
    return ok;
}

void BM_OrxReceiveLargestImage(benchmark::State& state) {
    if (!Ready(state))
        return;
    const QString workFile = TheDevice().dir.filePath(QStringLiteral("received.kvb"));
    for (auto _ : state)
        if (!OrxExchange(false, workFile))
            state.SkipWithError("receive failed");
}
BENCHMARK(BM_OrxReceiveLargestImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrxSendLargestImage(benchmark::State& state) {
    if (!Ready(state))
        return;
    const QString workFile = TheDevice().dir.filePath(QStringLiteral("send.kvb"));
    QFile file(workFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(TheDevice().image) < 0)
        return state.SkipWithError("work file not written");
    file.close();
    for (auto _ : state)
        if (!OrxExchange(true, workFile))
            state.SkipWithError("send failed");
}
BENCHMARK(BM_OrxSendLargestImage)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#ifdef DIALMAP_BENCH_EDITOR
// The editor's own exchanges: the start page's Receive and "Send all data" (its compare step
// receives first) through the editor's exchange code and the communication library, progress
// window included; a host that answers every question with Yes.
class BenchHost : public ExchangeHost {
public:
    bool ChooseSendTarget(std::string&, std::string&, std::string&) override { return false; }
    bool AskPassword(const std::string&, std::string&) override { return false; }
    void SetMainWindowEnabled(bool) override {}
    void SetOfflineMode(bool) override {}
    void ExchangeEnded(const std::string&) override {}
    void ShowOwnInformation() override {}
    int ApplyViewEdits(int) override { return 0; }
    Language InterfaceLanguage() const override { return Language::English; }
};

struct Editor {
    QTemporaryDir dir;
    ProfileFile settings{dir.filePath(QStringLiteral("Telvane.ini"))};
    SeparateImage data;
    LinkState state;
    BenchHost host;
    COrxLibrary library;
    StandaloneLinkDocument document{data.Context(), state};
    DeviceExchange exchange{
        ExchangeContext{library, host, document, state, data.Context(), settings}};
    const std::string address = "127.0.0.1:" + std::to_string(TheDevice().port);

    bool Receive() {
        return Finished(exchange.Receive(address, "127.0.0.1", kPassword.toStdString())) &&
               data.image.items[IMG_DIAL].received;
    }
    bool SendAll(bool compareFirst) {
        SetCompareBeforeSend(settings, true, compareFirst);
        return Finished(exchange.SendData(0, true));
    }
    // Answers Yes to what is asked; false when the exchange reported a library error.
    bool Finished(Outcome outcome) {
        for (int questions = 0; outcome.question && questions < 10; ++questions)
            outcome = outcome.resume(MessageAnswer::Yes);
        for (const Notice& notice : outcome.notices)
            if (notice.commResult)
                return false;
        return !outcome.question;
    }
};

void BM_EditorReceiveLargestImage(benchmark::State& state) {
    if (!Ready(state))
        return;
    Editor editor;
    for (auto _ : state)
        if (!editor.Receive())
            state.SkipWithError("receive failed");
}
BENCHMARK(BM_EditorReceiveLargestImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Send all data" without and with its compare step (which receives first).
void BM_EditorSendAllLargestImage(benchmark::State& state) {
    if (!Ready(state))
        return;
    Editor editor;
    if (!editor.Receive())
        return state.SkipWithError("receive failed");
    for (auto _ : state)
        if (!editor.SendAll(state.range(0) != 0))
            state.SkipWithError("send failed");
}
BENCHMARK(BM_EditorSendAllLargestImage)
    ->ArgName("compare")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

// The derivation of the key from the password: once per device and process.
void BM_LinkDeriveKey(benchmark::State& state) {
    const KeyParameters parameters = NewKeyParameters();
    for (auto _ : state)
        benchmark::DoNotOptimize(DeriveKey(kPassword, parameters).data());
}
BENCHMARK(BM_LinkDeriveKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
#ifdef DIALMAP_BENCH_ORX
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &TheDevice();
    return 0;
}
