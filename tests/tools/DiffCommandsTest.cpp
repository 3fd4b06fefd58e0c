/*
 * Builds data files from the demo book, runs the diff command on pairs of them and checks exit
 * status, text and JSON. DemoFile makes each file from the same seed and lets a callback change
 * one detail, so a reported difference can be traced to that change. The last test cuts a file
 * down to its header to compare files that hold different lists, then passes the cut file through
 * resave and info.
 */
#include "support/ImageFileFixtures.h"

#include "ToolProcess.h"

#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/book/EncKeyTable.h"
#include "core/format/DataFile.h"
#include "core/format/ImageFile.h"
#include "core/format/NewData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

using DiffRun = ToolResult<QString>;

DiffRun Diff(const QStringList& arguments) {
    return RunTool<QString>(QStringList{"diff"} + arguments);
}

// The demo book of profile 3 as a data file; CHANGE edits its book before it is saved.
QString DemoFile(const QTemporaryDir& dir, const QString& name,
                 const std::function<void(DialBook&, DeviceImage&)>& change = {}) {
    ProfileImage data(3);
    // The context refers to the members of data, so creating the new data fills data.image itself.
    ImageContext context{data.image, data.limits, data.state, data.tagMode};
    EXPECT_TRUE(CreateNewData(3, context));
    SeedDemoBook(data.image, false);
    if (change) {
        DialBook book;
        LoadDialBook(data.image, book, false);
        change(book, data.image);
        // The book goes back into the image after the callback, which is how edits to the book
        // reach the file.
        WriteDialBook(book, data.image);
    }
    MarkReceivedToSend(data.image);
    const QString path = dir.filePath(name);
    SaveDataFile(path, data.image);
    return path;
}

TEST(DiffCommand, ExitStatusTellsEqualDifferentAndTrouble) {
    QTemporaryDir dir;
    const QString a = DemoFile(dir, "a.kvb");
    const QString same = DemoFile(dir, "same.kvb");
    const QString renamed = DemoFile(dir, "b.kvb", [](DialBook& book, DeviceImage&) {
        for (auto& r : book.abbr)
            if (r.registered == 1) {
                // Returning after the first match keeps it to one renamed entry, which the count
                // of one JSON change relies on.
                r.name = "Renamed";
                return;
            }
    });
    const QString rekeyed = DemoFile(dir, "k.kvb", [](DialBook&, DeviceImage& image) {
        EncKeyTable keys;
        LoadEncKeys(image, keys);
        // The key is filled to its full length with nines, a run that is easy to search for in the
        // output.
        keys.keys[0] = std::string(size_t(keys.digits), '9');
        WriteEncKeys(keys, image);
    });

    // Equal files give status 0 and print nothing; 1 means different, 2 a file that cannot be read
    // and 64 unusable arguments.
    const DiffRun equal = Diff({a, same});
    EXPECT_EQ(equal.status, 0) << equal.err.toStdString();
    EXPECT_TRUE(equal.out.isEmpty()) << equal.out.toStdString();

    const DiffRun text = Diff({a, renamed});
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(text.out.contains("\"Renamed\" changed\n  name: ")) << text.out.toStdString();

    const DiffRun json = Diff({a, renamed, "--json"});
    EXPECT_EQ(json.status, 1);
    const QJsonObject parsed = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_FALSE(parsed["equal"].toBool());
    EXPECT_EQ(parsed["changes"].toArray().size(), 1);

    const DiffRun key = Diff({a, rekeyed});
    EXPECT_EQ(key.status, 1);
    EXPECT_TRUE(key.out.contains("key: changed")) << key.out.toStdString();
    // The diff tells that a key changed but must not print its digits.
    EXPECT_FALSE(key.out.contains("9999")) << key.out.toStdString();

    const DiffRun missing = Diff({a, dir.filePath("missing.kvb")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains("missing.kvb")) << missing.err.toStdString();

    EXPECT_EQ(Diff({a}).status, 64);
    EXPECT_EQ(Diff({a, same, "--codepage", "437"}).status, 64);
}

} // namespace

// A file cut after its header holds no lists: against a full file that is a difference, named
// list by list, never "equal"; written again, the cut file reads back.
TEST(DiffCommand, ListsOnlyOneFileHoldsAreReported) {
    QTemporaryDir dir;
    const QString full = DemoFile(dir, "full.kvb");
    QFile in(full);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Keeps just the header bytes, so no section follows them in the cut file.
    const QByteArray header = in.read(qint64(kImageHeaderSize));
    in.close();
    const QString cut = dir.filePath("cut.kvb");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(header);
    out.close();

    const DiffRun run = Diff({full, cut});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(full + " holds the abbreviated dials, " + cut + " does not"))
        << qPrintable(run.out);
    // The files are swapped here: the full one comes second, so its lists belong under
    // onlyInSecond.
    const DiffRun json = Diff({cut, full, "--json"});
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_FALSE(root["equal"].toBool());
    EXPECT_TRUE(root["onlyInSecond"].toArray().contains(QStringLiteral("dials")));

    const QString again = dir.filePath("again.kvb");
    ASSERT_EQ(RunTool<QString>({"resave", cut, again}).status, 0);
    EXPECT_EQ(RunTool<QString>({"info", again}).status, 0);
}
