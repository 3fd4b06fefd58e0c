#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <type_traits>

// What a run of the built dialmap-tool printed and answered. OUT is QByteArray for the raw
// bytes of its output or QString for its UTF-8 text.
template <class Out> struct ToolResult {
    int status = -1; // -1: it did not finish, or crashed
    Out out;
    QString err;
};

// Runs dialmap-tool with ARGUMENTS (no input; one minute at most).
template <class Out> ToolResult<Out> RunTool(const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(DIALMAP_TOOL_PATH), arguments);
    ToolResult<Out> run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QByteArray out = process.readAllStandardOutput();
    if constexpr (std::is_same_v<Out, QString>)
        run.out = QString::fromUtf8(out);
    else
        run.out = out;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A temporary folder with new data of profile 3 in DATA, written by the tool itself.
class NewDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath("device.kvb");
        ASSERT_EQ(RunTool<QByteArray>({"new", "--profile", "3", "-o", data}).status, 0);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    QString data;
};
