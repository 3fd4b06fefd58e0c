/*
 * Runs address text, first from memory and then from files on disk, through CountAddressLines and
 * ReadAddressText and compares line numbers, fields and marks with written-out expectations. The
 * main fixture serves both the in-memory test and the read-only file test, so a change to it moves
 * the counts in both. The file tests also pin side effects: an empty writable file gains a header
 * line, while a missing file or a read-only empty one stays as it was.
 */
#include "core/format/AddressTextImport.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// Rows hold code page bytes, so Japanese input and expectations both pass through here; a plain
// UTF-8 literal would not compare equal.
std::string Sjis(const char* utf8) {
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

ImportRules English() {
    return MakeImportRules(1252, DeviceLimits{});
}
ImportRules Japanese() {
    return MakeImportRules(932, DeviceLimits{});
}

// Eight lines carry the address key, but the type 3 one gives no record, which leaves seven. The
// trailing numbers count every line from 1, with comments and blank lines included.
const char* const kFixture = "// This is VeltrinDovo Dialmap Utility Data.\r\n"
                             "[VERSION]=2\r\n"
                             "/ a comment\r\n"
                             "\r\n"
                             "[FAX_ADDR]=3,1,Group,Group,0111,,\r\n"       // type 3: skipped
                             "[FAX_ADDR]=1,5,,Smith,012345,,\r\n"          // 6
                             "[FAX_ADDR]=03,6,,Type03,0222,,\r\n"          // 7: not type 3
                             "[FAX_ADDR]=1,7,,\"Doe, J\",0333,1234,99\r\n" // 8: subaddress
                             "[OTHER]=1,2,3\r\n"
                             "[FAX_ADDR]=1,8,,Long,0123456789012345678901234567890123456789,,\r\n"
                             "[FAX_ADDR]=1,9,,Sub,0444,123456789012345678901234567890,\r\n"
                             "[FAX_ADDR]=1,10,,NoFax,,,\r\n"
                             "[FAX_ADDR]=1,11,,'Quote,0555,,\r\n";

struct Expected {
    size_t line;
    const char* name;
    const char* fax;
    const char* mode;
    const char* sub;
    const char* mark;
};

} // namespace

TEST(AddressTextImportTest, ReadsTheAddressLines) {
    const ImportText text = MakeImportText(kFixture);
    EXPECT_EQ(CountAddressLines(text), 8u);
    const auto records = ReadAddressText(text, English());
    // A subaddress alone turns the mode to "Subad.", as the lines have no mode word. Values that
    // are too long are marked but kept whole: all 40 digits of "Long" come back.
    const Expected expected[] = {
        {6, "Smith", "012345", "Normal", "", ""},
        {7, "Type03", "0222", "Normal", "", ""},
        {8, "Doe, J", "0333", "Subad.", "1234", ""},
        {10, "Long", "0123456789012345678901234567890123456789", "Normal", "", "!"},
        {11, "Sub", "0444", "Subad.", "123456789012345678901234567890", "!"},
        {12, "NoFax", "", "Normal", "", "!"},
        {13, "'Quote", "0555", "Normal", "", ""}, // no apostrophe rule here
    };
    // This has to stop the test, because the loop runs to records.size() and would read past the
    // end of expected if there were more records.
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        const ImportRow& row = records[i].row;
        const Expected& e = expected[i];
        EXPECT_EQ(records[i].line, e.line);
        EXPECT_EQ(row.name, e.name) << e.line;
        EXPECT_EQ(row.faxNumber, e.fax) << e.line;
        EXPECT_EQ(row.mode, e.mode) << e.line;
        EXPECT_EQ(row.subAddress, e.sub) << e.line;
        EXPECT_EQ(row.mark, e.mark) << e.line;
        EXPECT_EQ(row.speed, "33.6kbps") << e.line;
        EXPECT_EQ(row.encKey, "");
    }
    EXPECT_EQ(records[2].row.subPassword, "99");
}

TEST(AddressTextImportTest, JapaneseRowsTakeTheDisplayNameAndATagFromTheReading) {
    // The third value is the display name and the fourth the reading. English rows take their name
    // from the fourth, which is why the main fixture leaves the third empty.
    const std::string content = "header\n"
                                "[FAX_ADDR]=1,1," +
                                Sjis("東京") + "," + Sjis("トウキョウ") +
                                ",03,,\n"
                                "[FAX_ADDR]=1,2," +
                                Sjis("大阪") + "," + Sjis("大阪") +
                                ",06,,\n"
                                "[FAX_ADDR]=1,3," +
                                Sjis("京都") + ",,075,,\n";
    const auto records = ReadAddressText(MakeImportText(content), Japanese());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].row.name, Sjis("東京"));
    // The reading starts with a katakana character, and the tag is its hiragana counterpart.
    EXPECT_EQ(records[0].row.tag, Sjis("と"));
    EXPECT_EQ(records[0].row.mode, Sjis("通常"));
    EXPECT_EQ(records[0].row.mark, "");
    // A reading in kanji gives no table character, so no tag rather than a wrong one.
    EXPECT_EQ(records[1].row.tag, "");
    EXPECT_EQ(records[1].row.mark, "");
    EXPECT_EQ(records[2].row.tag, "");
}

TEST(AddressTextImportTest, EmptyWritableFileGetsTheHeaderAndMissingOnesStayMissing) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.fdt");
    {
        // Opening for writing creates the file with no bytes, and the end of the scope closes it
        // before the reader opens it.
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This call writes the header, so it must come before the file is opened and compared below.
    EXPECT_EQ(CountAddressLines(empty), 0u);
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("// This is VeltrinDovo Dialmap Utility Data.\n"));
    EXPECT_TRUE(ReadAddressText(empty, English()).empty());

    const QString missing = dir.filePath("missing.fdt");
    EXPECT_EQ(CountAddressLines(missing), 0u);
    EXPECT_TRUE(ReadAddressText(missing, English()).empty());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(AddressTextImportTest, ReadOnlyFilesAreReadAndLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.fdt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The data is buffered until the scope closes the file, so the permissions change and the
        // reads come after it.
        file.write(kFixture);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(CountAddressLines(path), 8u);
    EXPECT_EQ(ReadAddressText(path, English()).size(), 7u);
}

TEST(AddressTextImportTest, ReadOnlyEmptyFileGetsNoHeader) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.fdt");
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(empty, QFileDevice::ReadOwner);
    // An administrator account can write despite the permission bits; the header would then be
    // added and the size check below would fail.
    if (QFileInfo(empty).isWritable())
        GTEST_SKIP() << "permissions do not restrict this user";
    EXPECT_EQ(CountAddressLines(empty), 0u);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}
