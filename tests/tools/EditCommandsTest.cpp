/*
 * Runs the edit command on a fresh demo file and checks what it prints, what it writes and how it
 * refuses. The first test plans each set of steps with --dry-run, carries it out into a second
 * file and has diff compare that file with the input. The second goes through refused steps and
 * unusable input, where no output file may appear.
 */
#include "ToolProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ToolRun = ToolResult<QString>;

ToolRun Tool(const QStringList& arguments) {
    return RunTool<QString>(arguments);
}

class EditCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // data file.
        ASSERT_TRUE(dir.isValid());
        data = Path("office.kvb");
        ASSERT_EQ(Tool({"new", "--profile", "3", "--demo", "-o", data}).status, 0);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    QString data;
};

} // namespace

// What --dry-run prints is what diff prints for the written file, for steps given on the
// command line and in a plan.
TEST_F(EditCommandTest, DryRunShowsWhatDiffShowsAfterTheRun) {
    QFile plan(Path("plan.json"));
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    // The second pair moves dial 3 to number 1, the place that the first pair frees by moving dial
    // 1 to 20.
    plan.write(R"([{"move": {"list": "dial", "pairs": [[1, 20], [3, 1]]}},
                  {"set": {"list": "abbr", "number": 3, "fields": {"fax": "0112223344"}}}])");
    plan.close();
    const QStringList runs[] = {
        {"--delete", "abbr:1,5"},
        {"--plan", Path("plan.json")},
        {"--delete", "dial:4", "--add", "abbr", "name=Kobe", "fax=0781234567", "--move",
         "abbr:0=199"},
    };
    for (const QStringList& steps : runs) {
        SCOPED_TRACE(steps.join(' ').toStdString());
        const ToolRun planned = Tool(QStringList{"edit", data} + steps + QStringList{"--dry-run"});
        ASSERT_EQ(planned.status, 0) << planned.err.toStdString();
        EXPECT_FALSE(planned.out.isEmpty());
        // Holds in later rounds only because each round removes its output at the end.
        EXPECT_FALSE(QFile::exists(Path("out.kvb")));
        const ToolRun written =
            Tool(QStringList{"edit", data} + steps + QStringList{"-o", Path("out.kvb")});
        ASSERT_EQ(written.status, 0) << written.err.toStdString();
        const ToolRun diff = Tool({"diff", data, Path("out.kvb")});
        // Status 1 means that the files differ, so steps that changed nothing would fail here.
        EXPECT_EQ(diff.status, 1);
        EXPECT_EQ(diff.out, planned.out);
        QFile::remove(Path("out.kvb"));
    }
}

// A refused step, an unreadable file and a command line that cannot be used each have their exit
// status, and nothing is written.
TEST_F(EditCommandTest, RefusalsAndErrorsWriteNothing) {
    // Status 2 is a step the book refuses, 64 a command line that cannot be used and 1 a file that
    // cannot be opened; the text is looked for on stderr.
    const struct {
        QStringList arguments;
        int status;
        const char* said;
    } cases[] = {
        {{"--delete", "abbr:150"}, 2, "abbr 150 is free"},
        {{"--move", "abbr:3=4"}, 2, "abbr 4 holds an entry"},
        {{"--set", "abbr:3", "mode=encryption", "key=99"}, 2, "not valid"},
        {{"--delete", "fax:1"}, 64, "abbr or dial"},
        {{"--set", "abbr:3", "colour=red"}, 64, "unknown field"},
        {{"--plan", "/nonexistent/plan.json"}, 1, "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run =
            Tool(QStringList{"edit", data} + c.arguments + QStringList{"-o", Path("x.kvb")});
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.said))) << run.err.toStdString();
        // Checked after each case, as all of them name the same output file.
        EXPECT_FALSE(QFile::exists(Path("x.kvb")));
    }
    const ToolRun missing =
        Tool({"edit", Path("missing.kvb"), "--delete", "abbr:1", "-o", Path("x.kvb")});
    EXPECT_EQ(missing.status, 1);
}
