/*
 * Starts a device program as a child process for tests, learns its port from its first line of
 * output, and reads memory use from /proc. Start prepares a folder and password file, then hands
 * over to Launch; Restart stops the child and launches it with the stored profile, name and
 * arguments. Stop and Kill move a running child's standard error into log_, so that text is kept
 * when Launch replaces the QProcess.
 */
#include "DeviceProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <csignal>

QString DevicePath() {
    return QStringLiteral(DIALMAP_DEVICE_PATH);
}
QString ToolPath() {
    return QStringLiteral(DIALMAP_TOOL_PATH);
}

namespace {
long ResidentKiB(const QString& statusPath) {
    QFile file(statusPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // "VmRSS:    1234 kB" loses its six-character label and its padding, and the first word left
    // is 1234.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    // A process that has ended but is not yet reaped has a status file without a VmRSS line, and
    // also gives -1.
    return -1;
}
} // namespace

long OwnResidentKiB() {
    return ResidentKiB(QStringLiteral("/proc/self/status"));
}

DeviceProcess::~DeviceProcess() {
    Kill();
}

bool DeviceProcess::Start(int profile, const QString& name, const QStringList& extraArguments) {
    dir_ = std::make_unique<QTemporaryDir>();
    profile_ = profile;
    name_ = name;
    extra_ = extraArguments;
    QFile password(dir_->filePath(QStringLiteral("password")));
    if (!password.open(QIODevice::WriteOnly) || password.write(kDevicePassword) < 0)
        return false;
    // Closing flushes the buffer, so the child finds the whole password.
    password.close();
    password.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return Launch(true);
}

bool DeviceProcess::Restart() {
    Stop();
    return Launch(false);
}

bool DeviceProcess::Launch(bool setPassword) {
    process_ = std::make_unique<QProcess>();
    if (!environment_.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the first '=' separates: "A=b=c" sets A to "b=c".
        for (const QString& variable : environment_)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        process_->setProcessEnvironment(environment);
    }
    QStringList arguments{QStringLiteral("--profile"), QString::number(profile_),
                          QStringLiteral("--data"),    dataPath(),
                          QStringLiteral("--port"),    QStringLiteral("0"),
                          QStringLiteral("--name"),    name_};
    if (setPassword)
        arguments << QStringLiteral("--password-file")
                  << dir_->filePath(QStringLiteral("password"));
    process_->start(DevicePath(), arguments + extra_);
    if (!process_->waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    // Waits in slices of 200 ms, so a child that exits early ends the loop long before the 10
    // seconds are over.
    while (!out.contains('\n') && timer.elapsed() < 10000) {
        if (!process_->waitForReadyRead(200) && process_->state() != QProcess::Running)
            break;
        out += process_->readAllStandardOutput();
    }
    if (!out.startsWith("port "))
        return false;
    // "port 40123\n" gives 40123; text that is no number gives 0, which counts as a failed launch.
    port_ = quint16(out.mid(5).trimmed().toUInt());
    return port_ != 0;
}

void DeviceProcess::Stop() {
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    // A process held by SIGSTOP does not act on SIGTERM until it is continued.
    Pause(false);
    process_->terminate();
    if (!process_->waitForFinished(5000))
        process_->kill();
    process_->waitForFinished(2000);
    exitCode_ = process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
    log_ += process_->readAllStandardError();
}

void DeviceProcess::Kill() {
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    process_->kill();
    process_->waitForFinished(5000);
    log_ += process_->readAllStandardError();
}

void DeviceProcess::Pause(bool pause) {
    if (process_ && process_->state() == QProcess::Running)
        ::kill(pid_t(process_->processId()), pause ? SIGSTOP : SIGCONT);
}

QByteArray DeviceProcess::data() const {
    QFile file(dataPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray DeviceProcess::log() {
    if (process_)
        log_ += process_->readAllStandardError();
    return log_;
}

long DeviceProcess::residentKiB() const {
    return ResidentKiB(QStringLiteral("/proc/%1/status").arg(pid()));
}
