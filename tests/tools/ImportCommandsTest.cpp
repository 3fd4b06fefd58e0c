/*
 * Runs the tool's import commands on small address files written by the tests and reads the
 * resulting data files back through the core library. A typical test writes a CSV, vCard or
 * address text file, imports it into the fixture's data file with an output of its own, then uses
 * Load and Number to see which entry got which number. Previews are checked as JSON or
 * tab-separated text. Refusals are checked by exit status, by message and by the output file not
 * existing. The last test drives the tool on a pseudo-terminal, since a password prompt needs one.
 */
#include "core/format/DataFile.h"

#include "ToolProcess.h"
#include "core/format/NewData.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

using namespace dialmap;

namespace {

using ToolRun = ToolResult<QString>;

ToolRun Tool(const QStringList& arguments) {
    return RunTool<QString>(arguments);
}

// The file is closed when the function returns, so its bytes are there before the tool starts. A
// failed ASSERT leaves this function alone; the calling test carries on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Loaded = SeparateImage;

// Gives back an object even when the read failed, so callers need no null check and the failure is
// reported here with the path. Entries taken from the image refer to its storage, so the caller
// keeps the pointer while it uses them.
std::unique_ptr<Loaded> Load(const QString& path) {
    auto loaded = std::make_unique<Loaded>();
    EXPECT_EQ(ReadDataFile(path, loaded->Context()), DataFileStatus::Ok) << qPrintable(path);
    return loaded;
}

// Unpacks the part of the number field that this device uses, as its limits give it. Data must
// therefore be the image that e came from; the limits of another model could cut the field at the
// wrong place.
std::string Number(ConstDialEntryRef e, const Loaded& data) {
    std::string text;
    UnpackNumber(e.number().first(size_t(data.limits.faxNumberBytes)), kUnpackPlain, text, false);
    return text;
}

using ImportCommandsTest = NewDataFileTest;

} // namespace

// The file is UTF-8 with a byte order mark while the command line says code page 932. The encoding
// reported must be the file's own.
TEST_F(ImportCommandsTest, PreviewShowsTheRowsOfAJapaneseSpreadsheetExport) {
    const QString csv = Path("book.csv");
    Write(csv, QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("宛先名,索引,FAX番号\r\n"
                                                              "東京本社,と,03-1234\r\n"
                                                              "大阪,お,\r\n")
                                                .toUtf8());
    const ToolRun run = Tool({"import-preview", csv, "--codepage", "932", "--json"});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(root["encoding"].toString(), "utf-8");
    EXPECT_EQ(root["columns"].toArray()[0].toString(), QString::fromUtf8("\"宛先名\""));
    const QJsonArray rows = root["rows"].toArray();
    // The heading line is not a row: three lines give two rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject()["name"].toString(), QString::fromUtf8("東京本社"));
    EXPECT_EQ(rows[0].toObject()["tag"].toString(), QString::fromUtf8("と"));
    EXPECT_EQ(rows[0].toObject()["mark"].toString(), "");
    // The second address has no fax number, so it is marked and not counted as usable. It is still
    // listed, which lets the user see why it will be missing.
    EXPECT_EQ(rows[1].toObject()["mark"].toString(), "!");
    EXPECT_EQ(rows[1].toObject()["score"].toInt(), 11);
    EXPECT_EQ(rows[1].toObject()["line"].toInt(), 3);
    EXPECT_EQ(root["usable"].toInt(), 1);

    const ToolRun text = Tool({"import-preview", csv, "--codepage", "932"});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.contains(QString::fromUtf8("2\t\t0\t東京本社\t03-1234\tと")))
        << qPrintable(text.out);
}

// Columns in a map count from 0 and "-" means that the file has no such column. With fax=0 and
// name=1 the number is taken from the first column and the name from the second, the reverse of
// the other CSV files here.
TEST_F(ImportCommandsTest, PreviewTakesAMapAndMasksPasswords) {
    const QString csv = Path("map.csv");
    Write(csv, "Fax,Name,Mode,Sub,Pass\n0123,Smith,Subad.,12,34\n");
    const ToolRun run = Tool({"import-preview", csv, "--json", "--map",
                              "fax=0,name=1,speed=-,mode=2,key=-,box=-,sub=3,password=4"});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    const QJsonObject row =
        QJsonDocument::fromJson(run.out.toUtf8()).object()["rows"].toArray()[0].toObject();
    EXPECT_EQ(row["name"].toString(), "Smith");
    EXPECT_EQ(row["faxNumber"].toString(), "0123");
    EXPECT_EQ(row["subAddress"].toString(), "12");
    EXPECT_EQ(row["subPassword"].toString(), "********");
    EXPECT_EQ(row["mark"].toString(), "");
    // A field name that the map does not know is a usage error, 64, while a file that is missing
    // gives 1.
    EXPECT_EQ(Tool({"import-preview", csv, "--map", "nam=1"}).status, 64);
    EXPECT_EQ(Tool({"import-preview", Path("missing.csv")}).status, 1);
}

TEST_F(ImportCommandsTest, OverwriteWritesRowsFromTheStartAndFreesRowsWithoutFax) {
    const QString csv = Path("list.csv");
    // The third row ends after the name, so it has no fax field at all. It still takes up a place
    // when overwriting, which keeps the later rows at their positions.
    Write(csv, "Name,Fax\nA,0101\nB,0202\nNoFax\nD,0404\nE,0505\n");
    const QString out = Path("out.kvb");
    const QByteArray before = Read(data);
    // Entries of this list are numbered 0 to 199. From 197 there is room for A, B and the row
    // without a fax number; D and E fall off the end. The run still succeeds and says how many
    // fit.
    const ToolRun run = Tool({"import", data, "--from", csv, "--list", "abbr", "--start", "197",
                              "--overwrite", "-o", out});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    // Five rows from 197 in a list of 200: only three fit.
    EXPECT_TRUE(run.out.contains("Only 3 entries, from number 197 on, can be overwritten."))
        << qPrintable(run.out);
    // The result goes to the output file and the data file given as input keeps its bytes.
    EXPECT_EQ(Read(data), before);
    const auto result = Load(out);
    EXPECT_EQ(result->image.abbr(197).registered(), 1u);
    EXPECT_EQ(Number(result->image.abbr(198), *result), "0202");
    EXPECT_EQ(result->image.abbr(199).registered(), 0u); // the row without a fax number
    EXPECT_EQ(result->image.abbr(196).registered(), 0u);
}

TEST_F(ImportCommandsTest, AddFillsFreeEntriesFromTheStart) {
    const QString first = Path("first.csv");
    Write(first, "Name,Fax\nA,0101\nB,0202\n");
    const QString step = Path("step.kvb");
    // Dials are numbered from 1 and stored from index 0, so --start 2 puts A in dial(1) and B in
    // dial(2). Abbreviated dials use the same value for both.
    ASSERT_EQ(Tool({"import", data, "--from", first, "--list", "dial", "--start", "2",
                    "--overwrite", "-o", step})
                  .status,
              0);
    const QString second = Path("second.csv");
    // The middle row's fax number is not valid. Adding skips such a row with a warning and it uses
    // up no entry, so D follows C directly in the free places.
    Write(second, "Name,Fax\nC,0303\nBad,x\nD,0404\n");
    const QString out = Path("out.kvb");
    const ToolRun run = Tool(
        {"import", step, "--from", second, "--list", "dial", "--start", "1", "--add", "-o", out});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains("Some addresses have errors")) << qPrintable(run.out);
    const auto result = Load(out);
    // Dial numbers 2 and 3 were taken; C goes to number 1, D to number 4.
    EXPECT_EQ(Number(result->image.dial(0), *result), "0303");
    EXPECT_EQ(Number(result->image.dial(1), *result), "0101");
    EXPECT_EQ(Number(result->image.dial(2), *result), "0202");
    EXPECT_EQ(Number(result->image.dial(3), *result), "0404");
    // Still free, which shows that the bad row was not placed after the others.
    EXPECT_EQ(result->image.dial(4).registered(), 0u);
}

TEST_F(ImportCommandsTest, RefusalsWriteNothing) {
    const QString bad = Path("bad.csv");
    Write(bad, "Name,Fax\nA,0101\nB,xx\n");
    const QString none = Path("none.csv");
    Write(none, "Name,Fax\nB,xx\n");
    const QString other = Path("other.kvb");
    // New data of profile 4 has no abbreviated dials and belongs to another model than the
    // fixture's file. It serves as a source that must be refused and, at the end, as a target
    // without the list asked for.
    ASSERT_EQ(Tool({"new", "--profile", "4", "-o", other}).status, 0);
    const QString out = Path("out.kvb");
    // Status 2 means that the request was understood but cannot be carried out, 64 that the
    // arguments are wrong and 1 that a file cannot be read. The same bad.csv is refused for
    // overwriting, where one faulty address is enough, and none.csv is refused for adding because
    // no row is left. Start 200 is one past the last number, 199.
    struct Case {
        QStringList arguments;
        int status;
        const char* text;
    } cases[] = {
        {{"--from", bad, "--list", "abbr", "--overwrite"}, 2, "every address must be free"},
        {{"--from", none, "--list", "abbr", "--add"}, 2, "No address can be added"},
        {{"--from", other}, 2, "different device model"},
        {{"--from", bad, "--list", "abbr", "--start", "200", "--overwrite"}, 64, ""},
        {{"--from", bad, "--list", "abbr", "--add", "--overwrite"}, 64, ""},
        {{"--from", bad, "--list", "both", "--add"}, 64, ""},
        {{"--from", Path("missing.csv"), "--list", "abbr", "--add"}, 1, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run =
            Tool(QStringList{"import", data} + c.arguments + QStringList{"-o", out});
        EXPECT_EQ(run.status, c.status) << qPrintable(c.arguments.join(' '));
        EXPECT_TRUE(run.out.contains(c.text)) << qPrintable(run.out);
        // Checked after each case, since they share one output name and a file left by an earlier
        // case would hide which one wrote it.
        EXPECT_FALSE(QFile::exists(out)) << qPrintable(c.arguments.join(' '));
    }
    // A device without abbreviated dials.
    Write(Path("ok.csv"), "Name,Fax\nA,0101\n");
    EXPECT_EQ(
        Tool({"import", other, "--from", Path("ok.csv"), "--list", "abbr", "--add", "-o", out})
            .status,
        2);
    EXPECT_FALSE(QFile::exists(out));
}

// An output that is one of the inputs is refused before anything is read or written, through a
// link too; the inputs stay as they were.
TEST_F(ImportCommandsTest, OutputOntoAnInputIsRefused) {
    const QString csv = Path("book.csv");
    Write(csv, "Name,Fax\nA,0101\n");
    // A second name for the input. Comparing the paths as text would not notice that both lead to
    // the same file.
    ASSERT_TRUE(QFile::link(data, Path("link.kvb")));
    const QByteArray dataBefore = Read(data);
    // Covers both inputs of an import, the address file and the data file, as well as export,
    // resave and edit, which take an output too.
    const QStringList runs[] = {
        {"import", data, "--from", csv, "--list", "abbr", "--add", "-o", csv},
        {"import", data, "--from", csv, "--list", "abbr", "--add", "-o", Path("link.kvb")},
        {"export", data, "--list", "abbr", "-o", data},
        {"resave", data, Path("link.kvb")},
        {"edit", data, "--delete", "abbr:0", "-o", data},
    };
    for (const QStringList& arguments : runs) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 1) << qPrintable(arguments.join(' '));
        EXPECT_TRUE(run.err.contains("is the input")) << qPrintable(run.err);
    }
    // The link leads to this file as well, so one comparison covers the runs that named it
    // directly and those that went through the link.
    EXPECT_EQ(Read(data), dataBefore);
    EXPECT_EQ(Read(csv), QByteArray("Name,Fax\nA,0101\n"));
}

// What was placed is said after the file is written: a write that fails says nothing of it. A
// file of NUL bytes is not text; an address file without addresses says so.
TEST_F(ImportCommandsTest, ReportFollowsTheWriteAndOddFilesAreNamed) {
    const QString csv = Path("book.csv");
    Write(csv, "Name,Fax\nA,0101\n");
    // The address itself is good and would be added; what fails is the write, because the folder
    // does not exist.
    const ToolRun failed = Tool({"import", data, "--from", csv, "--list", "abbr", "--add", "-o",
                                 Path("no-such-folder/out.kvb")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(failed.out.contains("added")) << qPrintable(failed.out);
    const ToolRun written =
        Tool({"import", data, "--from", csv, "--list", "abbr", "--add", "-o", Path("out.kvb")});
    EXPECT_EQ(written.status, 0);
    EXPECT_TRUE(written.out.contains("added: 1 entries")) << qPrintable(written.out);

    // The length is given because the text has a NUL in it: without it the array would end after
    // "A". Nine bytes of headings and eight of the row make 17.
    Write(Path("nul.csv"), QByteArray("Name,Fax\nA\0,0101\n", 17));
    const ToolRun binary = Tool({"import-preview", Path("nul.csv")});
    EXPECT_EQ(binary.status, 1);
    EXPECT_TRUE(binary.err.contains("not a text file")) << qPrintable(binary.err);
    Write(Path("empty.fdt"), "// This is VeltrinDovo Dialmap Utility Data.\r\n[VERSION]=2\r\n");
    // The file is recognized and has nothing to import. That is status 2 with a message on stderr,
    // not a successful import of zero entries.
    const ToolRun empty = Tool({"import", data, "--from", Path("empty.fdt"), "--list", "abbr",
                                "--add", "-o", Path("out2.kvb")});
    EXPECT_EQ(empty.status, 2);
    EXPECT_TRUE(empty.err.contains("holds no addresses")) << qPrintable(empty.err);
    EXPECT_FALSE(QFile::exists(Path("out2.kvb")));
}

TEST_F(ImportCommandsTest, DataFileReplacesBothListsAndDryRunWritesNothing) {
    const QString csv = Path("list.csv");
    Write(csv, "Name,Fax\nA,0101\n");
    const QString filled = Path("filled.kvb");
    // Without --start the rows go in from the beginning of the list, so the address lands in entry
    // 0, which the last check of this test reads.
    ASSERT_EQ(
        Tool({"import", data, "--from", csv, "--list", "abbr", "--overwrite", "-o", filled}).status,
        0);
    const QString out = Path("out.kvb");
    // A data file as source needs no --list, as it replaces both lists. The dry run is given an
    // output on purpose: it must report and still leave that path alone.
    const ToolRun dry = Tool({"import", data, "--from", filled, "--dry-run", "-o", out});
    EXPECT_EQ(dry.status, 0) << qPrintable(dry.err);
    EXPECT_TRUE(dry.out.contains("dry run")) << qPrintable(dry.out);
    EXPECT_FALSE(QFile::exists(out));
    const ToolRun run = Tool({"import", data, "--from", filled, "-o", out});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains("abbreviated dials: 1 registered")) << qPrintable(run.out);
    EXPECT_EQ(Load(out)->image.abbr(0).registered(), 1u);
}

TEST_F(ImportCommandsTest, AddressTextFilesAreReadWithoutBeingChanged) {
    const QString fdt = Path("list.fdt");
    // An empty address file gives status 2. It is read back afterwards to see that the tool did
    // not write anything into it.
    Write(fdt, "");
    const QString out = Path("out.kvb");
    EXPECT_EQ(Tool({"import", data, "--from", fdt, "--list", "abbr", "--add", "-o", out}).status,
              2);
    EXPECT_EQ(Read(fdt), QByteArray()); // the tool only reads
    // Two records, of which the first becomes an entry. The second does not, and entry 1 stays
    // free.
    Write(fdt, "// header\n[FAX_ADDR]=1,1,,Smith,012345,,\n[FAX_ADDR]=3,2,,Group,0111,,\n");
    const ToolRun run = Tool({"import", data, "--from", fdt, "--list", "abbr", "--add", "-o", out});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err) << qPrintable(run.out);
    const auto result = Load(out);
    EXPECT_EQ(Number(result->image.abbr(0), *result), "012345");
    EXPECT_EQ(UnpackName(result->image.abbr(0).name(), 0), "Smith");
    EXPECT_EQ(result->image.abbr(1).registered(), 0u);
}

TEST_F(ImportCommandsTest, VCardFilesGiveOneRowPerFaxNumberAndListCardsWithoutOne) {
    const QString vcf = Path("contacts.vcf");
    // The first card has two fax numbers and gives two rows with the same name. The second has a
    // voice number only, so it becomes no row but is named in the report.
    Write(vcf,
          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Smith\r\nTEL;TYPE=work,fax:0101\r\n"
          "TEL;TYPE=home,fax:0202\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Voice Only\r\nTEL;TYPE=voice:0303\r\nEND:VCARD\r\n");
    const ToolRun preview = Tool({"import-preview", vcf});
    ASSERT_EQ(preview.status, 0) << qPrintable(preview.err);
    EXPECT_TRUE(preview.out.contains("vCard")) << qPrintable(preview.out);
    EXPECT_TRUE(preview.out.contains("# rows: 2, usable: 2"));
    EXPECT_TRUE(preview.out.contains("# no fax number, not imported: 7 Voice Only"));
    EXPECT_TRUE(preview.out.contains("\tSmith\t0202\t") && preview.out.contains("home,fax"));

    const QString out = Path("out.kvb");
    const ToolRun run = Tool({"import", data, "--from", vcf, "--list", "abbr", "--add", "-o", out});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    // Both numbers of the one card are added as entries of their own, in the order of the file.
    EXPECT_TRUE(run.out.contains("added: 2 entries")) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains("not imported: 1 without a fax number"));
    const auto result = Load(out);
    EXPECT_EQ(Number(result->image.abbr(0), *result), "0101");
    EXPECT_EQ(Number(result->image.abbr(1), *result), "0202");

    // A column map makes no sense for cards, so the option is refused as a usage error and not
    // ignored.
    EXPECT_EQ(Tool({"import-preview", vcf, "--map", "name=1"}).status, 64);

    const QString empty = Path("empty.vcf");
    Write(empty, "not a card\n");
    const ToolRun none = Tool({"import-preview", empty});
    // A file without any card is status 2, the same answer as for an address text file that holds
    // no addresses.
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.contains("holds no vCard")) << qPrintable(none.err);
}

// The same rows matched against a data file's book: the preview says what each row is, and an
// add with --skip-known or --update-differing takes only what is new (and what differs).
TEST_F(ImportCommandsTest, RowsMatchedAgainstTheBook) {
    const QString book = Path("book.kvb");
    ASSERT_EQ(Tool({"new", "--profile", "3", "--demo", "-o", book}).status, 0);
    const QString csv = Path("branches.csv");
    // One row for each outcome against the demo book. Kyoto Office is unknown there. Head Office
    // has the number of entry 0 with other punctuation, which does not count as a difference.
    // Osaka Branch is known under another number. Kyoto Annex has the digits of the first row,
    // written with spaces.
    Write(csv, "Name,Fax\nKyoto Office,075-111-2222\nHead Office,(03) 1234 5678\n"
               "Osaka Branch,06-6123-9999\nKyoto Annex,075 111 2222\n");

    const ToolRun preview =
        Tool({"import-preview", csv, "--against", book, "--json", "--codepage", "1252"});
    ASSERT_EQ(preview.status, 0) << qPrintable(preview.err);
    const QJsonObject root = QJsonDocument::fromJson(preview.out.toUtf8()).object();
    EXPECT_EQ(root["list"].toString(), "abbr");
    const QJsonArray rows = root["rows"].toArray();
    ASSERT_EQ(rows.size(), 4);
    // The new and the repeated row have no entry in the book and expect an explicit null. In Qt a
    // missing key gives an undefined value, which is not equal to null.
    const struct {
        const char* match;
        QJsonValue entry;
    } expected[] = {
        {"new", QJsonValue()},
        {"same", QJsonObject{{"list", "abbr"}, {"number", 0}}},
        {"differs", QJsonObject{{"list", "abbr"}, {"number", 1}}},
        {"repeated", QJsonValue()},
    };
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rows[r].toObject()["match"].toString(), expected[r].match);
        EXPECT_EQ(rows[r].toObject()["entry"], expected[r].entry);
    }
    EXPECT_EQ(rows[3].toObject()["repeatsLine"].toInt(), 2);
    EXPECT_EQ(root["matches"].toObject()["new"].toInt(), 1);
    // Here --list comes without --against. There is no book whose list it could choose, so it is a
    // usage error.
    EXPECT_EQ(Tool({"import-preview", csv, "--list", "dial"}).status, 64);

    const auto before = Load(book);
    // The number before the import: the run with --skip-known must leave it as it is.
    const std::string osaka = Number(before->image.abbr(1), *before);
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update);
        const QString out = Path(update ? "updated.kvb" : "skipped.kvb");
        const ToolRun run =
            Tool({"import", book, "--from", csv, "--list", "abbr", "--add",
                  update ? "--update-differing" : "--skip-known", "--codepage", "1252", "-o", out});
        ASSERT_EQ(run.status, 0) << qPrintable(run.err);
        const auto result = Load(out);
        size_t added = 0;
        // Counts the entries whose registered state changed between the two files. One is expected
        // in both runs: Kyoto Office is added, while Kyoto Annex repeats its number and must not
        // take a second entry.
        for (size_t k = 0; k < result->image.abbrCount(); ++k)
            added += result->image.abbr(k).registered() != before->image.abbr(k).registered();
        EXPECT_EQ(added, 1u);
        EXPECT_EQ(Number(result->image.abbr(1), *result), update ? "06-6123-9999" : osaka);
        EXPECT_EQ(Number(result->image.abbr(0), *result), Number(before->image.abbr(0), *before));
        // The second time nothing is new: nothing is written.
        const ToolRun again =
            Tool({"import", out, "--from", csv, "--list", "abbr", "--add", "--update-differing",
                  "--codepage", "1252", "-o", Path("again.kvb")});
        // The second import uses --update-differing in both rounds. After an update nothing is
        // left to do and the status is 2. After --skip-known the Osaka number still differs, so
        // there is something to write and the status is 0.
        EXPECT_EQ(again.status, update ? 2 : 0) << qPrintable(again.err);
    }
    // Overwriting goes by position and does not look for known addresses, so the two options
    // together are refused.
    EXPECT_EQ(Tool({"import", book, "--from", csv, "--list", "abbr", "--overwrite", "--skip-known",
                    "-o", Path("x.kvb")})
                  .status,
              64);
}

// A vCard that no longer holds most of the book: the dry run names the entries it would delete
// and the member lists it would repair, relay boxes among them as the check names them.
TEST_F(ImportCommandsTest, DeletePlanNamesTheRepairedListsByTheirList) {
    const QString book = Path("book.kvb");
    ASSERT_EQ(Tool({"new", "--profile", "3", "--demo", "-o", book}).status, 0);
    const QString vcf = Path("head.vcf");
    // The card has the number of entry 0 in the book, so that entry counts as still present and is
    // not deleted; the abbreviated entry 1 is the first that goes.
    Write(vcf, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Head Office\r\nTEL;TYPE=fax:03-1234-5678\r\n"
               "END:VCARD\r\n");
    // A dry run needs no output file, so no -o is given.
    const ToolRun run = Tool({"import", book, "--from", vcf, "--list", "abbr", "--add",
                              "--delete-missing", "--codepage", "1252", "--dry-run"});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    // The expected text stops after the first entry; the count before it covers the rest.
    EXPECT_TRUE(run.out.contains("deleted, not in the source: 8 entries (abbr 1 (Osaka Branch), "))
        << qPrintable(run.out);
    // Relay box 1 sends to abbr 1.
    EXPECT_TRUE(
        run.out.contains("member lists repaired: 5 (dial 5, relay 1, dial 8, dial 6, dial 7)"))
        << qPrintable(run.out);
}

// Ctrl+C at the bind password's prompt ends the tool and leaves the terminal echoing as before.
TEST_F(ImportCommandsTest, InterruptAtThePasswordPromptGivesTheEchoBack) {
    // The child gets the slave side as its terminal and the test plays the user on the master
    // side. The test keeps the slave open as well, to read the terminal's settings before and
    // after the interrupt.
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(master);
        // Starts a session with the slave as controlling terminal and as stdin, stdout and stderr.
        // The tool then finds a real terminal and can switch its echo off.
        login_tty(slave);
        // Nothing listens on port 1: the password is asked before any connection.
        execl(DIALMAP_TOOL_PATH, "dialmap-tool", "import-preview", "ldap://127.0.0.1:1/dc=example",
              "--bind-dn", "cn=admin", static_cast<char*>(nullptr));
        // Reached when the tool could not be started. _exit skips the exit handlers and buffers
        // copied from the test process, which must not run twice.
        _exit(127);
    }
    std::string seen;
    // At most a hundred waits of a tenth of a second, so a tool that does not ask makes the test
    // fail after about ten seconds instead of hanging. The text is collected because the prompt
    // may arrive in pieces.
    for (int i = 0; i < 100 && seen.find("Bind password") == std::string::npos; ++i) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char bytes[256];
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n <= 0)
            break;
        seen.append(bytes, size_t(n));
    }
    EXPECT_NE(seen.find("Bind password of cn=admin"), std::string::npos) << seen;
    termios asked{};
    ASSERT_EQ(tcgetattr(slave, &asked), 0);
    // While the password is asked for, typed characters must not be shown. This also makes the
    // check at the end meaningful: echo has really been off in between.
    EXPECT_EQ(asked.c_lflag & ECHO, 0u);

    // The signal is sent straight to the child, which has the effect of Ctrl+C without depending
    // on how the terminal treats that key.
    kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The tool must end by the signal itself and not with an exit status of its own, so that a
    // calling shell sees that it was interrupted.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    termios after{};
    // The settings belong to the terminal and outlive the process, so an echo left off would still
    // be off here, as it would be in the user's shell.
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    close(slave);
    close(master);
}
