/*
 * Checks the tool's file commands from outside: a test builds a data file in a temporary folder,
 * runs the tool on it and judges exit status, stdout, stderr and the files left behind.
 * WriteSample fills an image through the core library and saves it, and Dump runs the tool over
 * that file and hands back the parsed JSON, so a value is packed by one side and decoded by the
 * other. A file made by "new" is also compared with an image built in the test itself. The failure
 * cases go through one table that pairs arguments with a status and a message.
 */
#include "support/ImageFileFixtures.h"

#include "ToolProcess.h"

#include "core/format/DataFile.h"
#include "core/format/NewData.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

using ToolRun = ToolResult<QByteArray>;

ToolRun Tool(const QStringList& arguments) {
    return RunTool<QByteArray>(arguments);
}

// A file that cannot be opened reads as empty, so callers compare sizes or contents and do not
// rely on this function to report the failure.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Zeroes the whole field first, so nothing of a longer earlier text stays behind the new one. The
// copy is cut to the field's size, and a text that fills the field gets no terminating zero.
// "Night" takes five bytes and the rest stay zero.
void Put(std::span<uint8_t> field, const char* text) {
    std::fill(field.begin(), field.end(), uint8_t(0));
    std::memcpy(field.data(), text, std::min(std::strlen(text), field.size()));
}

// A data file with one record of every kind the dump decodes.
QString WriteSample(const QString& path) {
    // The context refers to the parts of data, so what CreateNewData does through it shows in
    // data.image, which the code below goes on to fill. Data must outlive the context.
    ProfileImage data(3);
    ImageContext context{data.image, data.limits, data.state, data.tagMode};
    EXPECT_TRUE(CreateNewData(3, context));
    DeviceImage& image = data.image;

    DialEntryRef abbr = image.abbr(5);
    abbr.setRegistered(1);
    abbr.setKind(kKindOneTouch);
    abbr.setIndex(5);
    abbr.setSearchChar(48);
    // One byte, 0xE9, stands for the accented letter. The dump gives it back as that letter when
    // it is run with --codepage 1252, which is why the test that checks the name passes the
    // option.
    Put(abbr.name(), "Caf\xe9"); // CP1252 e-acute
    PackNumber("0123456", abbr.number(), 1);
    PackNumber("77", abbr.subAddress(), 1);
    PackNumber("4321", abbr.subPassword(), 1);
    abbr.setEncKeyNo(2);

    // A record of kind program uses the same storage for other meanings. The dump shows speed 6 as
    // subType, the key number 17 as value, and the two reserved fields and the dial mode as code1
    // to code4.
    DialEntryRef program = image.dial(1);
    program.setRegistered(1);
    program.setKind(kKindProgram);
    program.setIndex(1);
    Put(program.name(), "Night");
    PackNumber("", program.number(), 1);
    program.setSpeed(6);
    // The first two codes go through PackCodeMid and the last two through PackCode. The packing
    // has to suit the field it is stored in, or the dump would not read 1234, 5678, 0909 and 9999
    // back.
    program.setReserved1(PackCodeMid("1234", 1));
    program.setDialMode(PackCodeMid("5678", 1));
    program.setReserved2First(PackCode("0909", 1));
    program.setReserved2Second(PackCode("9999", 1));
    program.setEncKeyNo(17);

    EncKeyRef key = image.encKey(3);
    key.setRegistered(1);
    PackNumber("0123456789ABCDE1", key.key(), 1);
    // Keys with F digits: a leading F and one that is F throughout.
    image.encKey(4).setRegistered(1);
    // The digit F must survive as a digit at the start of a key and through its whole length; the
    // --reveal-secrets run below expects all sixteen digits back.
    PackNumber("F123456789ABCDEF", image.encKey(4).key(), 1);
    image.encKey(5).setRegistered(1);
    PackNumber("FFFFFFFFFFFFFFFF", image.encKey(5).key(), 1);
    ConfBoxRef box = image.confBox(0);
    box.setRegistered(1);
    box.setSubAddress(PackCode("1111", 1));
    box.setPassword(PackCode("2222", 1));
    image.netfax().setText(layout::NetfaxPassword, "smtp-secret");
    image.netfax().setText(layout::NetfaxHost, "mail.example");
    std::strcpy(image.headerText.data(), "carried");

    // Marks the items for writing just before the save. An item whose toSend is clear does not
    // reach the file, which the test of the own-station items makes use of.
    MarkReceivedToSend(image);
    SaveDataFile(path, image);
    return path;
}

// The status check is an EXPECT because ASSERT cannot be used in a function that returns a value.
// After a failed run the caller gets whatever parsed, normally an empty object, and its own checks
// fail too.
QJsonObject Dump(const QStringList& extra, const QString& path) {
    const ToolRun run = Tool(QStringList{"dump", path} + extra);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

TEST(FileCommands, NewInfoDumpAndResave) {
    QTemporaryDir dir;
    const QString created = dir.filePath("new.kvb");
    ToolRun run = Tool({"new", "--profile", "4", "-o", created});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The file equals what the editor's new data gives, apart from the two random values.
    ProfileImage expected(0);
    // The image starts from profile 0 and CreateNewData(4) has to turn it into a profile 4 image,
    // limits included, since expected.limits is compared with the tool's output further down.
    ImageContext context{expected.image, expected.limits, expected.state, expected.tagMode};
    ASSERT_TRUE(CreateNewData(4, context));
    MarkReceivedToSend(expected.image);
    QByteArray own = ImageBytes(expected.image, false, 0);
    QByteArray made = Bytes(created);
    // The size is checked first and ends the test on a mismatch, so an unreadable file, which
    // reads as empty, is not taken on to the content comparison.
    ASSERT_EQ(made.size(), own.size());
    // mid() drops the header, where the random values are, and compares the rest byte for byte.
    EXPECT_EQ(made.mid(kImageHeaderSize), own.mid(kImageHeaderSize));

    run = Tool({"info", created});
    ASSERT_EQ(run.status, 0);
    // The line break inside the expected text closes the list: an extra item after 81 would make
    // the check fail.
    EXPECT_TRUE(run.out.contains("items: 4 33 34 35 43 66 68 69 70 71 81\n")) << run.out.data();
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("dials: 0 of %1 registered").arg(expected.limits.dialCount).toUtf8()))
        << run.out.data();

    const QJsonObject dump = Dump({}, created);
    EXPECT_EQ(dump["received"].toArray(), (QJsonArray{4, 33, 34, 35, 43, 66, 68, 69, 70, 71, 81}));
    EXPECT_EQ(dump["limits"].toObject()["dialCount"].toInt(), expected.limits.dialCount);
    EXPECT_EQ(dump["featureSwitches"].toArray().size(), 12);
    // isNull() is false for a key that is missing, so the dump has to name abbr and give it an
    // explicit null.
    EXPECT_TRUE(dump["abbr"].isNull()); // not an item of this model's new data
    EXPECT_EQ(dump["dial"].toArray().size(), 0);

    const QString again = dir.filePath("again.kvb");
    run = Tool({"resave", created, again});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Reading a file and writing it again must not change what follows the header.
    EXPECT_EQ(Bytes(again).mid(kImageHeaderSize), made.mid(kImageHeaderSize));
}

TEST(FileCommands, DumpDecodesFieldsAndMasksSecrets) {
    QTemporaryDir dir;
    const QString path = WriteSample(dir.filePath("sample.kvb"));

    QJsonObject dump = Dump({"--codepage", "1252"}, path);
    EXPECT_EQ(dump["header"].toObject()["text"].toString(), "carried");
    // One row comes out although the list has more slots, as unregistered entries are left out.
    // The row stands at array position 0 and carries its slot, 5, as index.
    const QJsonArray abbr = dump["abbr"].toArray();
    ASSERT_EQ(abbr.size(), 1);
    const QJsonObject entry = abbr[0].toObject();
    EXPECT_EQ(entry["index"].toInt(), 5);
    EXPECT_EQ(entry["name"].toString(), QString::fromUtf8("Café"));
    EXPECT_EQ(entry["number"].toString(), "0123456");
    EXPECT_EQ(entry["subAddress"].toString(), "77");
    // The mask has eight asterisks whatever the secret's length: the four digits here, the sixteen
    // of a key and the eleven characters of the mail password look alike, so the length is not
    // given away.
    EXPECT_EQ(entry["subPassword"].toString(), "********");
    EXPECT_EQ(entry["searchChar"].toInt(), 48);
    EXPECT_EQ(entry["encKeyNo"].toInt(), 2);
    EXPECT_TRUE(entry["encBox"].toString().isEmpty());

    const QJsonArray dial = dump["dial"].toArray();
    ASSERT_EQ(dial.size(), 1);
    const QJsonObject program = dial[0].toObject()["program"].toObject();
    EXPECT_EQ(program["subType"].toInt(), 6);
    EXPECT_EQ(program["code1"].toString(), "1234");
    EXPECT_EQ(program["code2"].toString(), "5678");
    EXPECT_EQ(program["code3"].toString(), "0909");
    EXPECT_EQ(program["code4"].toString(), "9999");
    EXPECT_EQ(program["value"].toInt(), 17);

    const QJsonArray keys = dump["encKeys"].toArray();
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys[0].toObject()["index"].toInt(), 3);
    // Index counts from 0 and number from 1, so slot 3 is key number 4.
    EXPECT_EQ(keys[0].toObject()["number"].toInt(), 4);
    for (const auto& key : keys)
        EXPECT_EQ(key.toObject()["key"].toString(), "********");
    EXPECT_EQ(dump["netfax"].toObject()["password"].toString(), "********");
    EXPECT_EQ(dump["netfax"].toObject()["host"].toString(), "mail.example");
    EXPECT_EQ(dump["confBoxes"].toArray()[0].toObject()["password"].toString(), "********");
    EXPECT_EQ(dump["confBoxes"].toArray()[0].toObject()["subAddress"].toString(), "1111");
    // The complete dump is searched as text, so a secret that showed up under some other name
    // would be found as well.
    const QByteArray masked = QJsonDocument(dump).toJson();
    EXPECT_FALSE(masked.contains("smtp-secret"));
    EXPECT_FALSE(masked.contains("0123456789ABCDE1"));

    dump = Dump({"--codepage", "1252", "--reveal-secrets"}, path);
    EXPECT_EQ(dump["encKeys"].toArray()[0].toObject()["key"].toString(), "0123456789ABCDE1");
    EXPECT_EQ(dump["encKeys"].toArray()[1].toObject()["key"].toString(), "F123456789ABCDEF");
    EXPECT_EQ(dump["encKeys"].toArray()[2].toObject()["key"].toString(), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(dump["netfax"].toObject()["password"].toString(), "smtp-secret");
    EXPECT_EQ(dump["abbr"].toArray()[0].toObject()["subPassword"].toString(), "4321");
    EXPECT_EQ(dump["confBoxes"].toArray()[0].toObject()["password"].toString(), "2222");
}

// A file may hold some of the own-station items only: the dump shows those it holds.
TEST(FileCommands, DumpShowsTheOwnItemsAFileHolds) {
    QTemporaryDir dir;
    ProfileImage data(3);
    ImageContext context{data.image, data.limits, data.state, data.tagMode};
    ASSERT_TRUE(CreateNewData(3, context));
    OwnNameRef own = data.image.ownName(0);
    own.setSet(1);
    Put(own.name(), "Branch");
    MarkReceivedToSend(data.image);
    // The marks are cleared after MarkReceivedToSend has set them; the other way round they would
    // be set again and the file would hold the numbers and the id too.
    data.image.items[IMG_OWN_NUMBER].toSend = 0;
    data.image.items[IMG_OWN_ID].toSend = 0;
    const QString path = dir.filePath("names-only.kvb");
    SaveDataFile(path, data.image);

    const QJsonValue dumped = Dump({"--codepage", "1252"}, path)["own"];
    ASSERT_TRUE(dumped.isObject()) << QJsonDocument(Dump({}, path)).toJson().toStdString();
    const QJsonObject ownJson = dumped.toObject();
    EXPECT_EQ(ownJson["names"].toArray()[0].toArray()[0].toString(), "Branch");
    EXPECT_FALSE(ownJson.contains("numbers"));
    EXPECT_FALSE(ownJson.contains("id"));
}

TEST(FileCommands, UnreadableFilesAndBadArguments) {
    QTemporaryDir dir;
    const QString good = WriteSample(dir.filePath("good.kvb"));
    QFile cut(dir.filePath("cut.kvb"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Fifty bytes past the header leave a recognizable start with an incomplete body. That must be
    // reported as damaged, while the plain text file below is not a data file at all.
    cut.write(Bytes(good).left(kImageHeaderSize + 50));
    cut.close();
    QFile text(dir.filePath("notes.kvb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some notes\n");
    text.close();
    const QString fifo = dir.filePath("fifo.kvb");
    // Opening a pipe for reading normally blocks until someone writes to it. Nobody does here, so
    // a tool that opened it without looking at its type first would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile huge(dir.filePath("huge.kvb")); // sparse: large without using the disk
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 1 << 31 does not fit a 32-bit int. The result is 2
    // GiB.
    ASSERT_TRUE(huge.resize(qint64(1) << 31));
    huge.close();

    struct Case {
        QStringList arguments;
        int status;
        const char* message; // expected in the one line on stderr
    };
    const QString missing = dir.filePath("missing.kvb");
    // Status 1 is for files that cannot be used and 64 for bad arguments. The send command answers
    // 12 for the same "not a regular file" that gives 1 elsewhere.
    const std::vector<Case> cases = {
        {{"info", missing}, 1, "no such file"},
        {{"dump", dir.filePath("notes.kvb")}, 1, "not a data file"},
        {{"resave", dir.filePath("cut.kvb"), dir.filePath("out.kvb")}, 1, "damaged"},
        {{"info", dir.path()}, 1, "cannot be opened"},
        {{"resave", good, dir.filePath("no/such/folder/out.kvb")}, 1, "cannot be written"},
        // Never read whole, never waited on, never replaced by a regular file.
        {{"info", "/dev/zero"}, 1, "not a regular file"},
        {{"info", fifo}, 1, "not a regular file"},
        {{"info", dir.filePath("huge.kvb")}, 1, "too large for a data file"},
        {{"resave", good, fifo}, 1, "not a regular file"},
        {{"send", "--device", "127.0.0.1:9", "/dev/zero"}, 12, "not a regular file"},
        {{"dump", good, "--codepage", "437"}, 64, "--codepage"},
        {{"new", "--profile", "5", "-o", dir.filePath("x.kvb")}, 64, "--profile"},
        {{"new", "-o", dir.filePath("x.kvb")}, 64, "usage"},
        {{"info"}, 64, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // One line break means one line of error text, and stdout stays empty, so a script reading
        // the output gets no partial result.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("out.kvb")));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.kvb")));
    // The pipe given as an output must still be a pipe: it exists, but isFile() is false for it.
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

} // namespace

// "COMMAND --help", "COMMAND -h" and "help COMMAND" print that command's usage and succeed;
// nothing runs.
TEST(FileCommands, EachCommandPrintsItsUsage) {
    struct Case {
        QStringList arguments;
        const char* usage;
    };
    // Help wins over what else is wrong with the command line: in.kvb need not exist, and send is
    // given no file to send and a device that is not contacted.
    const Case cases[] = {
        {{"import-preview", "--help"}, "usage: dialmap-tool import-preview FILE"},
        {{"edit", "in.kvb", "-h"}, "usage: dialmap-tool edit "},
        {{"help", "diff"}, "usage: dialmap-tool diff "},
        {{"send", "--device", "127.0.0.1:9", "--help"}, "usage: dialmap-tool send "},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, 0) << c.usage << " " << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(c.usage)) << run.out.toStdString();
    }
}
