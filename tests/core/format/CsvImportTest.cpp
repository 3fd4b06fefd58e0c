#include "core/format/CsvImport.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace dialmap;

namespace {

// CP932 bytes of a UTF-8 literal.
std::string Sjis(const char* utf8) {
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

ImportRules English() {
    return MakeImportRules(1252, DeviceLimits{});
}
ImportRules Japanese() {
    return MakeImportRules(932, DeviceLimits{});
}

struct FieldCase {
    const char* line;
    const char* field;
    const char* rest;
    bool more;
};

} // namespace

TEST(CsvImportTest, NextCsvFieldTakesTheFirstField) {
    const FieldCase cases[] = {
        {"abc,def", "abc", "def", true},
        {"abc", "abc", "", false},
        {"", "", "", false},
        {",x", "", "x", true},
        {"a,", "a", "", true},               // a trailing comma: an empty field follows
        {"a\"b\"c,d", "abc", "d", true},     // a quote inside: every quote goes
        {"ab,\"c\"", "ab", "\"c\"", true},   // quotes after the comma stay in the rest
        {"\"a,b\",c", "a,b", "c", true},     // a comma between the quotes belongs to it
        {"\"a\"\"b\",c", "a\"b", "c", true}, // doubled quote
        {"\"say \"\"hi\"\"\"", "say \"hi\"", "", false},
        {"\"ab\"cd,e", "abcd,e", "", false}, // a stray quote is dropped, reading goes on
        {"\"open", "open", "", false},       // the end of the line ends the field
        {"\"\"", "", "", false},
        {"\"\",x", "", "x", true},
        {"\"a\",", "a", "", true},
    };
    for (const FieldCase& c : cases) {
        std::string_view line = c.line;
        bool more = !c.more;
        EXPECT_EQ(NextCsvField(line, &more), c.field) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
        EXPECT_EQ(more, c.more) << c.line;
    }
}

TEST(CsvImportTest, SplitLinesKeepATrailingEmptyField) {
    std::vector<std::string> fields;
    SplitCsvLine("\"Smith\",\"012345\",\"Normal\"", fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"Smith", "012345", "Normal"}));
    SplitCsvLine("a,,b,", fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "b", ""}));
    SplitCsvLine("", fields);
    EXPECT_TRUE(fields.empty());
}

TEST(CsvImportTest, CleaningTrimsAndDropsTheApostrophe) {
    struct Case {
        std::string in;
        bool japanese;
        bool apostrophe;
        std::string out;
    } cases[] = {
        {"  a b \t\r", false, true, "a b"},
        {"'0123", false, true, "0123"},
        {"  '0123", false, true, "0123"}, // trimmed first, then the apostrophe
        {"'0123", false, false, "'0123"}, // address files keep it
        {"''x", false, true, "'x"},       // only one goes
        {"\v\f x \n", false, true, "x"},
        {"\x81\x40"
         "abc\x81\x40",
         true, true, "abc"}, // double-byte spaces are white space
        {"a\x81\x40"
         "b",
         true, true, "a  b"},
        {"\x81\x40", false, true, "\x81\x40"}, // no double-byte space outside Japanese
        // 0x88 0x81 is one character; the 0x40 after it is an at sign, not part of a space.
        {"\x88\x81\x40", true, true, "\x88\x81\x40"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanImportField(c.in, c.japanese, c.apostrophe), c.out) << c.in;
}

TEST(CsvImportTest, LinesEndAtLineFeedsOnly) {
    LineCursor lines("a\r\nb\rc\n\nd");
    std::vector<std::string> got;
    std::string_view line;
    while (lines.Next(line))
        got.emplace_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b\rc", "", "d"}));
    EXPECT_EQ(lines.LineNumber(), 4u);
}

// A file whose lines end in carriage returns only (no line feed anywhere) is split at them.
TEST(CsvImportTest, CarriageReturnOnlyFilesHaveLines) {
    LineCursor lines("Name,Fax\rSmith,012\r\rBrown,034");
    std::vector<std::string> got;
    std::string_view line;
    while (lines.Next(line))
        got.emplace_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"Name,Fax", "Smith,012", "", "Brown,034"}));
}

// UTF-16 with a byte-order mark is read as text; anything else with NUL bytes is not text.
TEST(CsvImportTest, Utf16IsReadAndNulBytesAreNotText) {
    // Literals with NUL bytes, taken whole.
    const auto bytes = []<size_t N>(const char(&literal)[N]) {
        return std::string(literal, N - 1);
    };
    const ImportText fromLittle = MakeImportText(bytes("\xFF\xFEN\0a\0m\0e\0,\0\xE9\0\n\0"));
    EXPECT_FALSE(fromLittle.binary);
    EXPECT_TRUE(fromLittle.utf8);
    EXPECT_EQ(fromLittle.bytes, "Name,\xC3\xA9\n");
    EXPECT_EQ(MakeImportText(bytes("\xFE\xFF\0N\0a\0m\0e")).bytes, "Name");
    const ImportText withNul = MakeImportText(bytes("Name,Fax\nSmith\0,012\n"));
    EXPECT_TRUE(withNul.binary);
    EXPECT_TRUE(withNul.bytes.empty());
}

// Splitting takes one pass over the line and stops at the column limit; reading stops at the
// row limit and says at which line.
TEST(CsvImportTest, ColumnsAndRowsAreBounded) {
    std::string wide(2 * (kMaxCsvColumns + 50), ',');
    std::vector<std::string> fields;
    EXPECT_FALSE(SplitCsvLine(wide, fields));
    EXPECT_EQ(fields.size(), kMaxCsvColumns);
    EXPECT_TRUE(SplitCsvLine("a,\"b,c\",d", fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b,c", "d"}));

    std::string many = "Name,Fax\n";
    for (size_t i = 0; i < kMaxImportRows + 5; ++i)
        many += "Row,0123\n";
    const CsvColumnMap map = DefaultColumnMap(2, false);
    size_t stoppedAt = 0;
    const auto records = ReadCsvRecords(MakeImportText(many), map, false, English(), &stoppedAt);
    EXPECT_EQ(records.size(), kMaxImportRows);
    EXPECT_EQ(stoppedAt, kMaxImportRows + 2); // the header is line 1
    ReadCsvRecords(MakeImportText("Name,Fax\nRow,0123\n"), map, false, English(), &stoppedAt);
    EXPECT_EQ(stoppedAt, 0u);
}

TEST(CsvImportTest, EncodingIsRecognised) {
    EXPECT_TRUE(MakeImportText("\xEF\xBB\xBFName,Fax").utf8);
    EXPECT_EQ(MakeImportText("\xEF\xBB\xBFName,Fax").bytes, "Name,Fax");
    EXPECT_TRUE(MakeImportText("Caf\xC3\xA9").utf8);
    EXPECT_FALSE(MakeImportText("Caf\xE9").utf8);       // Western code page
    EXPECT_FALSE(MakeImportText(Sjis("東京,03")).utf8); // Shift-JIS
    EXPECT_FALSE(MakeImportText("plain ascii").utf8);   // nothing to convert
    EXPECT_FALSE(IsUtf8Text("\xC0\x80"));               // overlong
    EXPECT_FALSE(IsUtf8Text("\xED\xA0\x80"));           // surrogate
    EXPECT_FALSE(IsUtf8Text("\xE6\x9D"));               // cut short
}

TEST(CsvImportTest, ColumnsAndLabels) {
    const ImportText text = MakeImportText("Name, ,\"Fax\"\nSmith,1,2\n");
    EXPECT_EQ(CountCsvColumns(text), 3u);
    std::vector<std::string> labels;
    ASSERT_TRUE(GetCsvColumnLabels(text, labels, English()));
    EXPECT_EQ(labels, (std::vector<std::string>{"\"Name\"", "(Untitled column 1)", "\"Fax\""}));
    EXPECT_EQ(CountLines(text), 3u);

    EXPECT_EQ(CountCsvColumns(MakeImportText("")), 0u);
    EXPECT_FALSE(GetCsvColumnLabels(MakeImportText(""), labels, English()));
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(CountLines(MakeImportText("")), 1u);
}

TEST(CsvImportTest, DefaultMapsFollowTheColumnCount) {
    CsvColumnMap english = DefaultColumnMap(3, false);
    EXPECT_EQ(english.columns, (std::array<int, 9>{0, 1, -1, 2, -1, -1, -1, -1, -1}));
    CsvColumnMap japanese = DefaultColumnMap(20, true);
    EXPECT_EQ(japanese.columns, (std::array<int, 9>{0, 2, 1, 3, 5, 6, 7, 8, 9}));
}

// The proposed map follows the titles of the first line, in either language, any case and width;
// without a recognised title it is the positional one.
TEST(CsvImportTest, ProposedMapFollowsTheColumnTitles) {
    struct Case {
        const char* name;
        std::string file;
        bool japanese;
        std::array<int, 9> expected; // name, fax, tag, speed, mode, key, box, sub, password
    };
    const Case cases[] = {
        {"name,fax in Japanese", "name,fax\nA,0312\n", true, {0, 1, -1, -1, -1, -1, -1, -1, -1}},
        {"Japanese titles, full-width FAX",
         Sjis("宛先名,ＦＡＸ番号,索引\n"),
         true,
         {0, 1, 2, -1, -1, -1, -1, -1, -1}},
        {"English titles, other order, tag left out",
         "Fax No.,NAME,Tag,Dial Mode\n",
         false,
         {1, 0, -1, -1, 3, -1, -1, -1, -1}},
        {"UTF-8 titles under a Western code page",
         "\xEF\xBB\xBF宛先名,FAX番号\n",
         false,
         {0, 1, -1, -1, -1, -1, -1, -1, -1}},
        {"first column of a title wins",
         "Name,Fax,Fax\n",
         false,
         {0, 1, -1, -1, -1, -1, -1, -1, -1}},
        {"no title recognised: by position", "a,b,c\n", true, DefaultColumnMap(3, true).columns},
        {"empty file", "", false, DefaultColumnMap(0, false).columns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            ProposeColumnMap(MakeImportText(c.file), c.japanese ? Japanese() : English()).columns,
            c.expected);
    }
}

// One small file read with the default map of the non-Japanese interface: name, fax, speed,
// (unused), mode, key, box, subaddress, password.
namespace {

const char* const kFixture = "Name,Fax,Speed,Note,Mode,Key,Box,Sub,Pass\n"
                             "Smith,012345\n"                              // 2 clean
                             "\"Jones, A\",\"'0123\",14.4KBPS,,normal\n"   // 3 clean
                             "Enc,0312,,,Encry.,05,0001\n"                 // 4 clean
                             "Enc3,0312,,,Encry.,123,0001\n"               // 5 key length
                             "Enc1a,0312,,,Encry.,1a,0001\n"               // 6 key letter
                             "Enc00,0312,,,encry.,00,0001\n"               // 7 key 00
                             "Enc21,0312,,,Encry.,21,0001\n"               // 8 key 21
                             "Box12,0312,,,Encry.,05,12\n"                 // 9 short box
                             "Plain,0312,,,Normal,1a,12,x,y\n"             // 10 not taken
                             "Sub,0312,,,Subad.,,,1234,\n"                 // 11 empty password
                             "SubBad,0312,,,Subad.,,,12-3,\n"              // 12 hyphen
                             "NoFax\n"                                     // 13 no fax column
                             "EmptyFax,\n"                                 // 14 empty fax
                             "\n"                                          // 15 empty line
                             "Long name of twenty-five,0312\n"             // 16 long name
                             "Fast,0312,56k\n"                             // 17 bad speed
                             "Bad\x01Name,0312\n"                          // 18 control char
                             "Digits,0123456789012345678901234567890123\n" // 19 34 digits
                             "Keyless,0312,,,Encry.\n";                    // 20 no key

struct ScoreCase {
    size_t line;
    int32_t score;
    const char* mark;
    const char* markAsIs;
};

} // namespace

TEST(CsvImportTest, ScoresAndMarksOfTheFixture) {
    const ScoreCase cases[] = {
        {2, 0, "", ""},     {3, 0, "", ""},     {4, 0, "", ""},     {5, 10, "!", "!"},
        {6, 10, "!", "!"},  {7, 10, "!", "!"},  {8, 10, "!", "!"},  {9, 10, "!", "!"},
        {10, 0, "", ""},    {11, 0, "", ""},    {12, 10, "!", "!"}, {13, 1, "?", ""},
        {14, 11, "!", "!"}, {16, 1, "?", "!"},  {17, 10, "!", "!"}, {18, 10, "!", "!"},
        {19, 10, "!", "!"}, {20, 20, "!", "!"},
    };
    const ImportText text = MakeImportText(kFixture);
    const CsvColumnMap map = DefaultColumnMap(CountCsvColumns(text), false);
    const auto records = ReadCsvRecords(text, map, false, English());
    const auto asIs = ReadCsvRecords(text, map, true, English());
    // The empty line is skipped, and with asIs becomes an empty record.
    ASSERT_EQ(records.size(), 18u);
    ASSERT_EQ(asIs.size(), 19u);
    for (const ScoreCase& c : cases) {
        auto find = [&](const std::vector<ImportRecord>& list) -> const ImportRecord* {
            for (const ImportRecord& r : list)
                if (r.line == c.line)
                    return &r;
            return nullptr;
        };
        const ImportRecord* plain = find(records);
        const ImportRecord* strict = find(asIs);
        ASSERT_TRUE(plain && strict) << "line " << c.line;
        EXPECT_EQ(plain->score, c.score) << "line " << c.line;
        EXPECT_EQ(plain->row.mark, c.mark) << "line " << c.line;
        EXPECT_EQ(strict->row.mark, c.markAsIs) << "line " << c.line;
    }
    const ImportRecord& empty = asIs[13];
    EXPECT_EQ(empty.line, 15u);
    EXPECT_EQ(empty.row, ImportRow{});
}

TEST(CsvImportTest, RowsHoldTheCleanedFieldsOfTheirMode) {
    const ImportText text = MakeImportText(kFixture);
    const auto records =
        ReadCsvRecords(text, DefaultColumnMap(CountCsvColumns(text), false), false, English());
    const ImportRow& jones = records[1].row;
    EXPECT_EQ(jones.name, "Jones, A");
    EXPECT_EQ(jones.faxNumber, "0123");
    EXPECT_EQ(jones.speed, "14.4KBPS");
    EXPECT_EQ(jones.mode, "Normal"); // the normal word is stored as the table has it
    const ImportRow& enc = records[2].row;
    EXPECT_EQ(enc.mode, "Encry.");
    EXPECT_EQ(enc.encKey, "05");
    EXPECT_EQ(enc.encBox, "0001");
    const ImportRow& plain = records[8].row; // normal mode: detail columns are not taken
    EXPECT_EQ(plain.encKey, "");
    EXPECT_EQ(plain.subAddress, "");
    const ImportRow& sub = records[9].row;
    EXPECT_EQ(sub.subAddress, "1234");
    EXPECT_EQ(sub.encKey, "");
}

// Each line is judged by its own mode: an encryption line must not make the next line's key
// columns count, and a mode column after the key columns still decides.
TEST(CsvImportTest, ModeIsTheLinesOwn) {
    const ImportText text = MakeImportText("Mode,Name,Fax,Key,Box\n"
                                           "Encry.,A,01,05,0001\n"
                                           ",B,02,99,12\n"
                                           "Other,C,03,99,12\n");
    CsvColumnMap map;
    map[CsvField::Mode] = 0;
    map[CsvField::Name] = 1;
    map[CsvField::FaxNumber] = 2;
    map[CsvField::EncKey] = 3;
    map[CsvField::EncBox] = 4;
    const auto records = ReadCsvRecords(text, map, false, English());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].row.mark, "");
    EXPECT_EQ(records[1].row.mark, "");
    EXPECT_EQ(records[1].row.encKey, "");
    EXPECT_EQ(records[2].row.mode, "Other"); // any other word is stored unchanged, as normal
    EXPECT_EQ(records[2].row.mark, "");

    // The key column before the mode column.
    const ImportText reversed = MakeImportText("Key,Box,Mode,Name,Fax\n"
                                               "05,0001,Encry.,A,01\n");
    CsvColumnMap back;
    back[CsvField::EncKey] = 0;
    back[CsvField::EncBox] = 1;
    back[CsvField::Mode] = 2;
    back[CsvField::Name] = 3;
    back[CsvField::FaxNumber] = 4;
    const auto first = ReadCsvRecords(reversed, back, false, English());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].row.encKey, "05");
    EXPECT_EQ(first[0].row.mark, "");
}

TEST(CsvImportTest, KeyRangeFollowsTheDevice) {
    DeviceLimits limits;
    limits.encryptionSupported = 0; // keys count from 0
    limits.encKeyCount = 10;
    const ImportRules rules = MakeImportRules(1252, limits);
    EXPECT_EQ(ScoreEncKey("00", rules), 0);
    EXPECT_EQ(ScoreEncKey("09", rules), 0);
    EXPECT_EQ(ScoreEncKey("10", rules), kScoreInvalid);
    EXPECT_EQ(ScoreEncKey("20", English()), 0);
    EXPECT_EQ(ScoreEncKey("", English()), kScoreInvalid);
    EXPECT_EQ(ScoreEncBox("0000", English()), 0);
    EXPECT_EQ(ScoreEncBox("", English()), kScoreInvalid);
    EXPECT_EQ(ScoreEncBox("12a4", English()), kScoreInvalid);
}

TEST(CsvImportTest, RecordsWithoutMappedFieldsAreLeftOut) {
    const ImportText text = MakeImportText("A,B\nx\ny,z\n");
    CsvColumnMap map;
    map[CsvField::FaxNumber] = 1;
    const auto records = ReadCsvRecords(text, map, false, English());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].line, 3u);
    EXPECT_EQ(ReadCsvRecords(text, map, true, English()).size(), 2u);
}

// A spreadsheet's UTF-8 export with a byte-order mark and Japanese names, read in the Japanese
// interface: the fields arrive in CP932 and are judged there.
TEST(CsvImportTest, Utf8SpreadsheetExportInTheJapaneseInterface) {
    const std::string content = "\xEF\xBB\xBF宛先名,索引,FAX番号,速度\r\n"
                                "東京本社,と,03-1234-5678,33.6kbps\r\n"
                                "\xE3\x80\x80大阪　,お,06-1111\r\n" // ideographic spaces
                                "ソウル,あ,02 1234,\r\n"
                                "절,あ,1\r\n"              // a character CP932 does not have
                                "名古屋,な,052-1234,\r\n"; // clean again after it
    const ImportText text = MakeImportText(content);
    ASSERT_TRUE(text.utf8);
    std::vector<std::string> labels;
    ASSERT_TRUE(GetCsvColumnLabels(text, labels, Japanese()));
    EXPECT_EQ(labels[0], "\"" + Sjis("宛先名") + "\"");
    const auto records =
        ReadCsvRecords(text, DefaultColumnMap(CountCsvColumns(text), true), false, Japanese());
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].row.name, Sjis("東京本社"));
    EXPECT_EQ(records[0].row.tag, Sjis("と"));
    EXPECT_EQ(records[0].row.mark, "");
    EXPECT_EQ(records[1].row.name, Sjis("大阪"));
    EXPECT_EQ(records[1].row.mark, "");
    EXPECT_EQ(records[2].row.mark, ""); // an empty speed is the first speed
    EXPECT_EQ(records[3].row.name, "?");
    EXPECT_EQ(records[3].row.mark, "!");
    EXPECT_EQ(records[4].row.name, Sjis("名古屋"));
    EXPECT_EQ(records[4].row.mark, "");
}

TEST(CsvImportTest, JapaneseTagsAreChecked) {
    const ImportRules rules = Japanese();
    EXPECT_EQ(ScoreTag(Sjis("あ"), rules), 0);
    EXPECT_EQ(ScoreTag("", rules), 0);
    EXPECT_EQ(ScoreTag("A", rules), kScoreInvalid);
    EXPECT_EQ(ScoreTag(Sjis("あい"), rules), 2 * kScoreInvalid);
    EXPECT_EQ(ScoreTag("A", English()), 0); // no tag outside the Japanese interface
    EXPECT_EQ(ModeFromWord(Sjis("暗号"), rules), ImportMode::Encryption);
    EXPECT_EQ(ModeFromWord("SUBAD.", rules), ImportMode::Subaddress); // the other language's
    EXPECT_EQ(ModeFromWord("subad.", English()), ImportMode::Subaddress);
    EXPECT_EQ(ModeFromWord("Fax", English()), ImportMode::Normal);
}

TEST(CsvImportTest, FilesAreReadOnlyAndMissingOnesGiveNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name,Fax\nSmith,012345\n");
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    const auto records = ReadCsvRecords(path, DefaultColumnMap(2, false), false, English());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].row.name, "Smith");
    EXPECT_EQ(CountCsvColumns(path), 2u);
    const QString missing = dir.filePath("none.csv");
    EXPECT_TRUE(ReadCsvRecords(missing, DefaultColumnMap(2, false), false, English()).empty());
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(LoadImportText(missing).status, FileReadStatus::NotFound);
    // A named pipe would block a reader that waits for a writer: it is refused unread.
    const QString pipe = dir.filePath("pipe.csv");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const ImportText text = LoadImportText(pipe);
    EXPECT_FALSE(text.opened);
    EXPECT_EQ(text.status, FileReadStatus::NotRegular);
    EXPECT_EQ(LoadImportText(dir.path()).status, FileReadStatus::NotRegular);
}

// A row edited by hand is judged again by the same rules, with the fields of its mode only.
TEST(CsvImportTest, EditedRowsAreScoredAgain) {
    const auto row = [](std::string name, std::string fax, std::string mode = {},
                        std::string key = {}, std::string box = {}, std::string sub = {},
                        std::string password = {}) {
        ImportRow r;
        r.name = std::move(name);
        r.faxNumber = std::move(fax);
        r.mode = std::move(mode);
        r.encKey = std::move(key);
        r.encBox = std::move(box);
        r.subAddress = std::move(sub);
        r.subPassword = std::move(password);
        return r;
    };
    struct Case {
        ImportRow row;
        bool asIs;
        int32_t score;
    } cases[] = {
        {row("Smith", "0123"), false, 0},
        {row("Smith", ""), false, 11},
        {row("Smith", ""), true, 10},
        {row("Smith", "0123", "Encry.", "05", "0001"), false, 0},
        {row("Smith", "0123", "Encry.", "21", "1"), false, 20},
        {row("Smith", "0123", "Normal", "21", "1", "x"), false, 0},
        {row("Smith", "0123", "Subad.", "", "", "", "1*"), false, 10},
        {row("Smith", "0123", "Subad.", "", "", "12"), false, 0},
        {row(std::string(21, 'n'), "0123"), false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreRow(c.row, English(), c.asIs), c.score) << c.row.name << c.row.mode;
}
