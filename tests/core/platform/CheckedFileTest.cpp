#include "core/platform/CheckedFile.h"
#include "FullFilesystem.h"
#include "core/format/DataFile.h"
#include "core/platform/ProfileFile.h"
#include "support/ImageFileFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dialmap;

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Every file the programs write, through its own writer; answers whether the writer claimed
// success.
struct Writer {
    const char* name;
    std::function<bool(const QString& path)> write;
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"checked write",
         [](const QString& path) { return WriteFileChecked(path, QByteArray(3000, 'n')).ok; }},
        {"data file",
         [](const QString& path) {
             dialmap::testing::ProfileImage source(3);
             dialmap::testing::Populate(source.image, 7);
             try {
                 SaveDataFile(path, source.image);
                 return true;
             } catch (const FileWriteError& error) {
                 EXPECT_EQ(error.kind, FileWriteError::DiskFull) << error.what();
                 return false;
             }
         }},
        {"settings",
         [](const QString& path) {
             return ProfileFile(path).WriteString("Scanner Address", "Address1", "10.0.0.9");
         }},
    };
    return writers;
}

} // namespace

// On a full filesystem every writer fails, says so, and leaves the previous file whole (no
// empty or cut file, no scratch file beside it).
TEST(CheckedFile, FullDiskKeepsThePreviousFileForEveryWriter) {
    FullFilesystem disk;
    if (!disk.Mount())
        GTEST_SKIP() << disk.why().toStdString();
    QStringList names;
    for (const Writer& writer : Writers()) {
        names << QString::fromLatin1(writer.name);
        ASSERT_TRUE(disk.Put(writer.name, "[Scanner Address]\nAddress1=10.0.0.1\n"));
    }
    ASSERT_TRUE(disk.Fill());
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        EXPECT_FALSE(writer.write(disk.filePath(writer.name)));
        EXPECT_EQ(disk.Contents(writer.name), "[Scanner Address]\nAddress1=10.0.0.1\n");
    }
    names.sort();
    EXPECT_EQ(disk.Entries(), names);

    // With room again every writer succeeds.
    ASSERT_TRUE(disk.LeaveFree(128 * 1024));
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        EXPECT_TRUE(writer.write(disk.filePath(writer.name)));
        EXPECT_NE(disk.Contents(writer.name), "[Scanner Address]\nAddress1=10.0.0.1\n");
    }
}

TEST(CheckedFile, DiskFullIsToldApartFromOtherFailures) {
    QTemporaryDir dir;
    const FileWriteResult missingFolder =
        WriteFileChecked(dir.filePath("missing/file"), QByteArray("x"));
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_FALSE(missingFolder.diskFull());
    EXPECT_TRUE(missingFolder.message.startsWith("cannot write " + dir.filePath("missing/file")));

    FullFilesystem disk;
    if (!disk.Mount())
        GTEST_SKIP() << disk.why().toStdString();
    ASSERT_TRUE(disk.Fill());
    const FileWriteResult full = WriteFileChecked(disk.filePath("new"), QByteArray(10, 'x'));
    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(full.diskFull()) << full.message.toStdString();
    EXPECT_FALSE(QFile::exists(disk.filePath("new")));
}

// A name that is not a regular file is never replaced by one (a device node replaced by a
// data file breaks the system; a FIFO belongs to whoever reads it).
TEST(CheckedFile, RefusesToReplaceWhatIsNotARegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder");
    for (const QString& path : {fifo, dir.filePath("folder")}) {
        SCOPED_TRACE(path.toStdString());
        const FileWriteResult result = WriteFileChecked(path, QByteArray("data"));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains("not a regular file"));
    }
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    dialmap::testing::ProfileImage source(3);
    EXPECT_THROW(SaveDataFile(fifo, source.image), FileWriteError);
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"fifo", "folder"}));

    // A link is followed: the file it names is replaced and the link stays a link.
    ASSERT_TRUE(WriteFileChecked(dir.filePath("real"), QByteArray("old")).ok);
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("link")));
    ASSERT_TRUE(WriteFileChecked(dir.filePath("link"), QByteArray("new")).ok);
    EXPECT_TRUE(QFileInfo(dir.filePath("link")).isSymLink());
    EXPECT_EQ(FileBytes(dir.filePath("real")), "new");
}

TEST(CheckedFile, ModeOfTheWrittenFile) {
    QTemporaryDir dir;
    const mode_t saved = ::umask(022);
    struct Restore {
        mode_t mask;
        ~Restore() { ::umask(mask); }
    } restore{saved};

    // Data files can hold box passwords and keys: the owner's only, also when they replace a
    // file that others could read.
    dialmap::testing::ProfileImage source(3);
    ASSERT_TRUE(WriteFileChecked(dir.filePath("shared.kvb"), QByteArray("x")).ok);
    for (const char* name : {"new.kvb", "shared.kvb"}) {
        SaveDataFile(dir.filePath(name), source.image);
        EXPECT_EQ(ModeOf(dir.filePath(name)) & 0777, 0600u) << name;
    }
    // Other files: a new one gets the usual mode, a replaced one keeps its own.
    ASSERT_TRUE(WriteFileChecked(dir.filePath("plain"), QByteArray("x")).ok);
    EXPECT_EQ(ModeOf(dir.filePath("plain")) & 0777, 0644u);
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("plain"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(WriteFileChecked(dir.filePath("plain"), QByteArray("y")).ok);
    EXPECT_EQ(ModeOf(dir.filePath("plain")) & 0777, 0640u);
}

TEST(CheckedFile, CappedRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(WriteFileChecked(dir.filePath("exact"), QByteArray(100, 'e')).ok);
    ASSERT_TRUE(WriteFileChecked(dir.filePath("empty"), QByteArray()).ok);
    {
        // Sparse: large without using the disk.
        QFile sparse(dir.filePath("sparse"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(qint64(1) << 31));
    }
    ASSERT_TRUE(WriteFileChecked(dir.filePath("oneover"), QByteArray(101, 'o')).ok);
    struct Case {
        QString path;
        FileReadStatus status;
        qsizetype size;
    };
    const Case cases[] = {
        {dir.filePath("exact"), FileReadStatus::Ok, 100},
        {dir.filePath("empty"), FileReadStatus::Ok, 0},
        {dir.filePath("oneover"), FileReadStatus::TooLarge, 0},
        {dir.filePath("sparse"), FileReadStatus::TooLarge, 0},
        {dir.filePath("missing"), FileReadStatus::NotFound, 0},
        {dir.filePath("missing/below"), FileReadStatus::NotFound, 0},
        {fifo, FileReadStatus::NotRegular, 0}, // would wait for a writer if it were opened
        {dir.path(), FileReadStatus::NotRegular, 0},
        {"/dev/zero", FileReadStatus::NotRegular, 0}, // would never end
        {"/dev/null", FileReadStatus::NotRegular, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileReadResult read = ReadFileCapped(c.path, 100);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes.size(), c.size);
    }
}
