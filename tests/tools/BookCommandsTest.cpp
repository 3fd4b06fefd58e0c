/*
 * Runs the tool's check, export, import and new commands through RunTool and judges them by exit
 * status and output. Tests that need particular content first rewrite the fixture's data file
 * through the core library, so the tool reads a file prepared without its own commands. The round
 * trip then chains the commands, each reading the file that the one before it wrote.
 */
#include "core/format/DataFile.h"

#include "ToolProcess.h"
#include "core/book/DemoBook.h"

#include "support/DialBookFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace dialmap;

namespace {

using ToolRun = ToolResult<QByteArray>;

ToolRun Tool(const QStringList& arguments) {
    return RunTool<QByteArray>(arguments);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so two failed reads would compare equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Loaded = SeparateImage;

// Rewrites the data file at PATH after CHANGE.
template <class Change> void Rewrite(const QString& path, Change change) {
    auto loaded = std::make_unique<Loaded>();
    // A failed ASSERT returns from this helper only; the calling test goes on with the file
    // unchanged.
    ASSERT_EQ(ReadDataFile(path, loaded->Context()), DataFileStatus::Ok);
    change(loaded->image);
    // Marking follows the change, so that the items are flagged toSend when the file is saved.
    MarkReceivedToSend(loaded->image);
    SaveDataFile(path, loaded->image);
}

// The lines of a CSV file without the number column (abbreviated lists: column 3).
QList<QByteArray> WithoutNumbers(const QByteArray& csv) {
    QList<QByteArray> lines = csv.split('\n');
    for (QByteArray& line : lines) {
        QList<QByteArray> cells = line.split(',');
        // Cells count from zero: "a,b,c,7,d" becomes "a,b,c,d". The empty piece after the last
        // newline has one cell and stays as it is.
        if (cells.size() > 3)
            cells.removeAt(3);
        line = cells.join(',');
    }
    return lines;
}

using BookCommandsTest = NewDataFileTest;

TEST_F(BookCommandsTest, CheckOfACleanBookExitsZero) {
    Rewrite(data, [](DeviceImage& image) { SeedDemoBook(image, false); });
    const ToolRun run = Tool({"check", data, "--codepage", "1252"});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(": 0 problems"));
}

TEST_F(BookCommandsTest, CheckReportsADanglingReferenceAndExitsNonZero) {
    // A group of abbreviated dial 7, which is free.
    Rewrite(data, [](DeviceImage& image) { dialmap::testing::PutGroup(image, 4, "E207"); });
    const ToolRun run = Tool({"check", data, "--json", "--codepage", "1252"});
    EXPECT_EQ(run.status, 3) << run.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(root["count"].toInt(), 1);
    const QJsonObject row = root["problems"].toArray().at(0).toObject();
    EXPECT_EQ(row["code"].toString(), "dangling-reference");
    EXPECT_EQ(row["list"].toString(), "dial");
    // The group was put at index 4 and is reported as number 5, as the report counts from one.
    EXPECT_EQ(row["number"].toInt(), 5);
    EXPECT_EQ(row["other"].toObject()["list"].toString(), "abbr");
    EXPECT_EQ(row["other"].toObject()["number"].toInt(), 7);
}

TEST_F(BookCommandsTest, CheckOfAFileThatCannotBeReadExitsOne) {
    EXPECT_EQ(Tool({"check", Path("missing.kvb")}).status, 1);
    EXPECT_EQ(Tool({"check"}).status, 64);
}

TEST_F(BookCommandsTest, ExportImportsBackToTheSameAddresses) {
    Rewrite(data, [](DeviceImage& image) { SeedDemoBook(image, false); });
    const QString csv = Path("book.csv");
    ASSERT_EQ(Tool({"export", data, "--list", "abbr", "--include-passwords", "--codepage", "1252",
                    "-o", csv})
                  .status,
              0);
    // The export holds passwords, so neither the group nor others may have read permission.
    EXPECT_EQ(QFile(csv).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    const QString fresh = Path("fresh.kvb");
    const QString imported = Path("imported.kvb");
    ASSERT_EQ(Tool({"new", "--profile", "3", "-o", fresh}).status, 0);
    const ToolRun import = Tool({"import", fresh, "--from", csv, "--list", "abbr", "--add",
                                 "--codepage", "1252", "-o", imported});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    const QString again = Path("again.csv");
    ASSERT_EQ(Tool({"export", imported, "--list", "abbr", "--include-passwords", "--codepage",
                    "1252", "-o", again})
                  .status,
              0);
    // Guards the comparison below, which two empty files would pass.
    EXPECT_GT(Read(csv).count('\n'), 3);
    // Numbers are left out because --add need not put an entry back at its old number.
    EXPECT_EQ(WithoutNumbers(Read(again)), WithoutNumbers(Read(csv)));
}

TEST_F(BookCommandsTest, ExportToStandardOutputInUtf8) {
    const ToolRun run = Tool({"export", data, "--list", "dial", "--utf8", "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // These three bytes are the UTF-8 byte order mark.
    EXPECT_TRUE(run.out.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(Tool({"export", data, "--list", "boxes", "-o", "-"}).status, 64);
}

} // namespace
