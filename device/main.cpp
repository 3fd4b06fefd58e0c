// dialmap-device: an emulated network fax device that speaks the communication library's
// protocol. It holds one device image of one model in its data file.
#include "DeviceServer.h"
#include "ImageDeviceData.h"
#include "KeyStore.h"
#include "protocol/Discovery.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHostInfo>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace dialmap::link;

namespace {

// Index 0 is the read end and index 1 the write end. Both stay at -1 until main makes the pipe,
// which it does before it installs OnSignal, so the handler has a descriptor to write to.
int g_signalPipe[2] = {-1, -1};

// A signal handler may call just async-signal-safe functions; write is one, Qt's calls are not.
// The signal therefore becomes one byte in the pipe, and the notifier in main quits from inside
// the event loop.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// Returns the exit code 1, so that main can report a problem and end in one statement. The text
// goes to stderr, which leaves stdout to the port line.
int Fail(const QString& message) {
    std::fprintf(stderr, "dialmap-device: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// Options, TLS support and the data path are checked before the key file or the data file is
// touched. The later steps depend on each other: the key and the opened data go into the server,
// and the responder needs the port the server has bound. All of them live in this stack frame, so
// they last until exec returns.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dialmap-device"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Emulated network fax device."));
    parser.addHelpOption();
    const QCommandLineOption profileOption(
        QStringLiteral("profile"), QStringLiteral("Model profile 0 to 4."), QStringLiteral("N"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"), QStringLiteral("The device's data file."), QStringLiteral("FILE"));
    const QCommandLineOption listenOption(QStringLiteral("listen"),
                                          QStringLiteral("Address to listen on (127.0.0.1)."),
                                          QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("TCP port; 0 picks one and prints it (%1).").arg(kDefaultPort),
        QStringLiteral("P"), QString::number(kDefaultPort));
    const QCommandLineOption discoveryOption(
        QStringLiteral("discovery-port"),
        QStringLiteral("UDP search port (%1).").arg(kDefaultDiscoveryPort), QStringLiteral("P"),
        QString::number(kDefaultDiscoveryPort));
    const QCommandLineOption nameOption(QStringLiteral("name"),
                                        QStringLiteral("Host name announced to searches."),
                                        QStringLiteral("HOST"));
    const QCommandLineOption passwordOption(
        QStringLiteral("password-file"),
        QStringLiteral("Sets the administrator password from the first line of F; only a salted "
                       "key is kept (in FILE.key)."),
        QStringLiteral("F"));
    const QCommandLineOption lockoutOption(
        QStringLiteral("lockout-seconds"),
        QStringLiteral("How long the device refuses after 5 wrong passwords (60)."),
        QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption demoOption(
        QStringLiteral("demo-data"),
        QStringLiteral("A data file that does not exist yet starts with a demo address book."));
    parser.addOptions({profileOption, dataOption, listenOption, portOption, discoveryOption,
                       nameOption, passwordOption, lockoutOption, demoOption});
    // Ends the process itself on --help or an unknown option, so the code below sees known options
    // alone.
    parser.process(app);

    // Shared by the number conversions below, each of which sets it again. Without --profile the
    // text is empty and the conversion fails, which makes the option required.
    bool ok = false;
    const int profile = parser.value(profileOption).toInt(&ok);
    if (!ok || profile < 0 || profile > 4)
        return Fail(QStringLiteral("--profile must be 0 to 4"));
    const QString dataPath = parser.value(dataOption);
    if (dataPath.isEmpty())
        return Fail(QStringLiteral("--data FILE is required"));
    // Takes a literal IP address and looks up no names: "localhost" leaves it null and is refused.
    const QHostAddress listen(parser.value(listenOption));
    if (listen.isNull())
        return Fail(QStringLiteral("--listen needs an IP address"));
    // The range check keeps the later cast to quint16 exact; 65536 would otherwise turn into 0,
    // which means "pick a port".
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535)
        return Fail(QStringLiteral("--port must be 0 to 65535"));
    // 0 is accepted here too, but it turns the search responder off instead of picking a port.
    const uint discoveryPort = parser.value(discoveryOption).toUInt(&ok);
    if (!ok || discoveryPort > 65535)
        return Fail(QStringLiteral("--discovery-port must be 0 to 65535"));
    const int lockoutSeconds = parser.value(lockoutOption).toInt(&ok);
    if (!ok || lockoutSeconds < 0)
        return Fail(QStringLiteral("--lockout-seconds must be 0 or more"));
    if (!PskAvailable())
        return Fail(QStringLiteral("the TLS back end offers no ECDHE-PSK cipher suite"));

    // Checked before anything is written beside it: a device node or a FIFO is never read as
    // the data, and gets no key file next to it.
    if (const QFileInfo info(dataPath); info.exists() && !info.isFile())
        return Fail(QStringLiteral("%1 is not a regular file (a folder, a device or a pipe)")
                        .arg(dataPath));
    // The suffix is appended, not swapped in: "fax.dat" gets "fax.dat.key", so data files that
    // differ just in their extension keep separate keys.
    const QString keyPath = dataPath + QStringLiteral(".key");
    StoredKey key;
    QString error;
    // With the option a new key is derived and saved even when a key file exists; without it the
    // stored key must be there and load.
    if (parser.isSet(passwordOption)) {
        QByteArray password;
        if (!ReadPasswordFile(parser.value(passwordOption), &password, &error))
            return Fail(error);
        key = MakeStoredKey(password);
        // Overwrites this buffer ahead of the save, so that the early return after a failed save
        // comes later than the wipe.
        password.fill('\0');
        if (!SaveStoredKey(keyPath, key, &error))
            return Fail(error);
    } else if (!QFileInfo::exists(keyPath)) {
        return Fail(QStringLiteral("no administrator password set: start once with "
                                   "--password-file F"));
    } else if (!LoadStoredKey(keyPath, &key, &error)) {
        return Fail(error);
    }

    ImageDeviceData data;
    // Set before Open, which is the step that meets a data file that does not exist yet.
    data.SetDemoData(parser.isSet(demoOption));
    if (!data.Open(dataPath, profile, &error))
        return Fail(error);

    DeviceServer::Settings settings;
    settings.hostName =
        parser.isSet(nameOption) ? parser.value(nameOption) : QHostInfo::localHostName();
    settings.timeoutMs = LinkTimeoutMs();
    // The handshake gets the link timeout but at most five seconds: a timeout of 2000 stays 2000,
    // one of 30000 becomes 5000.
    settings.handshakeMs = std::min(settings.timeoutMs, 5000);
    settings.exchangeMs = ExchangeDeadlineMs(settings.timeoutMs);
    settings.lockoutMs = lockoutSeconds * 1000;
    // The server gets a pointer to data, so data must outlive it; being declared earlier, data is
    // destroyed later.
    DeviceServer server(&data, key, settings);
    if (!server.listen(listen, quint16(port)))
        return Fail(QStringLiteral("cannot listen on %1:%2: %3")
                        .arg(listen.toString())
                        .arg(port)
                        .arg(server.errorString()));

    // Asks the server for its port instead of using the option's value, which may be 0. This is
    // meaningful just after listen has succeeded.
    DiscoveryResponder responder(settings.hostName, server.serverPort(), data.deviceClass(),
                                 listen);
    if (discoveryPort != 0 && !responder.Start(quint16(discoveryPort), &error))
        return Fail(QStringLiteral("cannot answer searches on UDP port %1: %2")
                        .arg(discoveryPort)
                        .arg(error));

    if (::pipe(g_signalPipe) != 0)
        return Fail(QStringLiteral("cannot set up signal handling"));
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    // Reading the byte empties the pipe; left there, it would keep the notifier firing. After
    // quit, exec returns and main ends normally.
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte;
        [[maybe_unused]] ssize_t count = ::read(g_signalPipe[0], &byte, 1);
        std::fprintf(stderr, "dialmap-device: stopping\n");
        app.quit();
    });
    // Installed last, when the pipe and its reader exist. Until here both signals keep their
    // default action and end the process at once.
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    // Printed once the server listens, so whoever started the program can connect on reading it.
    // The flush matters when stdout is a pipe or a file, where the line would otherwise stay in
    // the buffer.
    std::printf("port %u\n", unsigned(server.serverPort()));
    std::fflush(stdout);
    std::fprintf(stderr, "dialmap-device: %s (class %u, profile %d) on %s:%u\n",
                 qPrintable(settings.hostName), unsigned(data.deviceClass()), profile,
                 qPrintable(listen.toString()), unsigned(server.serverPort()));
    return app.exec();
}
