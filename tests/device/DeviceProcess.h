#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A dialmap-device started as a child process on 127.0.0.1 with a port of its own choosing.
// The administrator password is kDevicePassword.
class DeviceProcess {
public:
    static constexpr const char* kDevicePassword = "secret1";

    ~DeviceProcess();
    // Before Start: keep the data file (and its key file) in FOLDER instead of a temporary one.
    void SetDataFolder(const QString& folder) { dataFolder_ = folder; }
    // Before Start: variables added to the device's environment (DIALMAP_LINK_TIMEOUT_MS...).
    void SetEnvironment(const QStringList& variables) { environment_ = variables; }
    // Starts the device; data and key files live in a temporary folder that outlives restarts.
    bool Start(int profile, const QString& name = QStringLiteral("dev"),
               const QStringList& extraArguments = {});
    // Starts it again on the same data (a new port).
    bool Restart();
    void Stop();            // SIGTERM, waits
    void Kill();            // SIGKILL, waits
    void Pause(bool pause); // SIGSTOP / SIGCONT

    quint16 port() const { return port_; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString dataPath() const {
        return dataFolder_.isEmpty() ? dir_->filePath(QStringLiteral("device.kvb"))
                                     : dataFolder_ + QStringLiteral("/device.kvb");
    }
    QByteArray data() const;
    qint64 pid() const { return process_ ? process_->processId() : 0; }
    int exitCode() const { return exitCode_; }
    QByteArray log();
    // Resident memory of the device in KiB (from /proc).
    long residentKiB() const;

private:
    bool Launch(bool setPassword);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
    int profile_ = 0;
    QString name_;
    QStringList extra_;
    QString dataFolder_;
    QStringList environment_;
    quint16 port_ = 0;
    int exitCode_ = -1;
    QByteArray log_;
};

QString DevicePath();
QString ToolPath();
// Resident memory of this process in KiB.
long OwnResidentKiB();
