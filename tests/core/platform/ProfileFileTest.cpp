/*
 * Checks reading, writing and removing keys of an INI-style file on disk. Most tests put raw bytes
 * into a file in their own temporary folder, call ProfileFile on its path and compare the bytes
 * left behind, so lines that should stay untouched are checked as strictly as the changed one.
 * Tables supply the read and write cases. The remaining tests cover number parsing, refused names,
 * failing paths, and two things the content alone cannot show: whether the file was replaced, and
 * how often it was parsed.
 */
#include "core/platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace dialmap;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    // The fixture does not create the file itself, so a test that never calls Put starts with no
    // file.
    QString Path() const { return dir.path() + "/Telvane.ini"; }
    // Opening with WriteOnly empties an existing file and rewrites it in place. The file is closed
    // when the function returns, so the bytes are on disk before the next call reads them.
    void Put(const QByteArray& content) {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The marker keeps a file that cannot be opened apart from an empty one.
    QByteArray Contents() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

struct ReadCase {
    const char* name;
    const char* content; // nullptr: no file
    const char* section;
    const char* key;
    const char* expected;
};

// The test passes "default" as the fallback, so that word as the expected value means the key was
// not found. In FirstOfDuplicateSections, L stands only under the second [s]; the search ends with
// the first matching section, so L counts as missing. In BrokenHeaderIgnored, "[Broken" lacks its
// closing bracket and does not end [S], so K is still found there.
const ReadCase kReadCases[] = {
    {"ExactMatch", "[Window size]\nRect=0010 0020 0800 0600\n", "Window size", "Rect",
     "0010 0020 0800 0600"},
    {"SectionAndKeyIgnoreCase", "[Window size]\nRect=1\n", "WINDOW SIZE", "rECT", "1"},
    {"BlanksAroundNamesAndValue", "  [ S ]  \n  Key\t=  some value  \n", "s", "key", "some value"},
    {"QuotesTakenOff", "[S]\nK=\"  a b \"\n", "S", "K", "  a b "},
    {"SingleQuotesTakenOff", "[S]\nK='x'\n", "S", "K", "x"},
    {"UnpairedQuoteKept", "[S]\nK=\"x\n", "S", "K", "\"x"},
    {"EmptyValueIsNotTheDefault", "[S]\nK=\n", "S", "K", ""},
    {"ValueWithEquals", "[S]\nK=a=b\n", "S", "K", "a=b"},
    {"MissingFile", nullptr, "S", "K", "default"},
    {"EmptyFile", "", "S", "K", "default"},
    {"MissingSection", "[T]\nK=1\n", "S", "K", "default"},
    {"MissingKey", "[S]\nL=1\n", "S", "K", "default"},
    {"KeyOfAnotherSection", "[S]\nL=1\n[T]\nK=2\n", "S", "K", "default"},
    {"KeyBeforeAnySection", "K=1\n[S]\n", "S", "K", "default"},
    {"FirstOfDuplicateKeys", "[S]\nK=1\nk=2\n", "S", "K", "1"},
    {"FirstOfDuplicateSections", "[S]\nK=1\n[s]\nK=2\nL=3\n", "S", "L", "default"},
    {"GarbageAround", "\x01\xff garbage\n[S]\nnot a pair\n==\n=x\nK=v\n[\n", "S", "K", "v"},
    {"CommentIsNoKey", "[S]\n;K=1\n#K=2\n", "S", "K", "default"},
    {"BrokenHeaderIgnored", "[S]\n[Broken\nK=v\n", "S", "K", "v"},
    {"CrLfLines", "[S]\r\nK=v\r\n", "S", "K", "v"},
    {"NoFinalLineBreak", "[S]\nK=v", "S", "K", "v"},
    {"Utf8Value", "[S]\nK=\xe6\x9d\xb1\xe4\xba\xac\n", "S", "K", "\xe6\x9d\xb1\xe4\xba\xac"},
};

// Takes the parameter through WithParamInterface because TestWithParam brings its own Test base,
// and the fixture already has one.
class ProfileRead : public ProfileFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileRead, GivesValueOrDefault) {
    const ReadCase& c = GetParam();
    // A null pointer leaves the file absent, while an empty string creates an empty file; the two
    // cases must stay distinct.
    if (c.content)
        Put(c.content);
    ProfileFile profile(Path());
    EXPECT_EQ(profile.ReadString(c.section, c.key, "default"), QString::fromUtf8(c.expected));
    if (c.content)
        EXPECT_EQ(Contents(), QByteArray(c.content)); // reading never rewrites
    else
        EXPECT_FALSE(QFile::exists(Path()));
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfileRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second argument, -1, comes back when no digit follows the optional blanks and sign.
// Otherwise reading stops at the first character that is no digit: "0x10" gives 0, "12abc" gives
// 12. A sign must touch its digits, so " - 3" gives -1, and numbers beyond the int range are
// clamped to its ends.
TEST(ProfileInt, LeadingDigitsLikeTheWindowsReader) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"12", 12},
                 {"  42", 42},
                 {"12abc", 12},
                 {"-5", -5},
                 {"+7", 7},
                 {"0007", 7},
                 {"0x10", 0},
                 {"abc", -1},
                 {"", -1},
                 {"-", -1},
                 {" - 3", -1},
                 {"2147483647", INT_MAX},
                 {"99999999999999999999", INT_MAX},
                 {"-99999999999999999999", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseProfileInt(c.text, -1), c.expected) << c.text;
}

TEST_F(ProfileFileTest, ReadIntFromFile) {
    Put("[Window size]\nicon=1\nmax=yes\ntool=1 0\n");
    ProfileFile profile(Path());
    EXPECT_EQ(profile.ReadInt("window SIZE", "ICON", 0), 1);
    EXPECT_EQ(profile.ReadInt("Window size", "max", 0), 0);
    // The same key with another default shows that "yes" yields the default and not a parsed zero.
    EXPECT_EQ(profile.ReadInt("Window size", "max", 7), 7);
    EXPECT_EQ(profile.ReadInt("Window size", "tool", 0), 1);
    EXPECT_EQ(profile.ReadInt("Window size", "status", 5), 5);
    EXPECT_EQ(ProfileFile(dir.path() + "/none.ini").ReadInt("S", "K", 3), 3);
}

struct WriteCase {
    const char* name;
    const char* before; // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// The last column is the whole file after the write. In NewKeyEndsItsSection, z=3 goes below x=1
// and above the blank line, so the gap before [B] survives. A new section gets one blank line
// before it, but no second one if the file already ends with one. A replaced line keeps the
// spelling of its key but loses the blanks around the equals sign: "RECT = 1" becomes "RECT=2". In
// the flattened value, "\r\n" turns into one space, not two.
const WriteCase kWriteCases[] = {
    {"CreatesFileAndSection", nullptr, "S", "K", "v", "[S]\nK=v\n"},
    {"EmptyFile", "", "S", "K", "v", "[S]\nK=v\n"},
    {"ReplacesKeyKeepingItsSpelling", "[Win]\nRECT = 1\nmax=0\n", "win", "rect", "2",
     "[Win]\nRECT=2\nmax=0\n"},
    {"NewKeyEndsItsSection", "[A]\nx=1\n\n[B]\ny=2\n", "a", "z", "3",
     "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
    {"NewKeyInEmptySection", "[A]\n[B]\n", "A", "k", "1", "[A]\nk=1\n[B]\n"},
    {"NewSectionAtTheEnd", "; comment\n[A]\nx=1\n", "B", "y", "2",
     "; comment\n[A]\nx=1\n\n[B]\ny=2\n"},
    {"NewSectionAfterBlankLine", "[A]\nx=1\n\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
    {"NoFinalLineBreak", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
    {"CrLfKept", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
    {"GarbageKept", "\xff\x01 junk\n[A]\nno pair here\nx=1\n;note\n", "A", "x", "5",
     "\xff\x01 junk\n[A]\nno pair here\nx=5\n;note\n"},
    {"FirstOfDuplicateSections", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "9", "[A]\nx=9\n[a]\nx=2\n"},
    {"LineBreaksInValueFlattened", "[A]\n", "A", "x", "a\nb\r\nc", "[A]\nx=a b c\n"},
    {"EmptyValue", "[A]\nx=1\n", "A", "x", "", "[A]\nx=\n"},
    {"Utf8Value", nullptr, "Scanner Address", "Address0", "\xe6\x9d\xb1",
     "[Scanner Address]\nAddress0=\xe6\x9d\xb1\n"},
};

class ProfileWrite : public ProfileFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyItsLine) {
    const WriteCase& c = GetParam();
    if (c.before)
        Put(c.before);
    ProfileFile profile(Path());
    ASSERT_TRUE(profile.WriteString(c.section, c.key, QString::fromUtf8(c.value)));
    EXPECT_EQ(Contents(), QByteArray(c.after));
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfileWrite, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, WrittenValuesReadBack) {
    Put("");
    // A changed value puts a new file in place of the old one, as the inode check in
    // SameValueIsNotWrittenAgain shows. The owner-only permissions therefore have to be carried
    // over, or the settings would become readable to others.
    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner));
    ProfileFile profile(Path());
    ASSERT_TRUE(profile.WriteInt("Window size", "max", 1));
    ASSERT_TRUE(profile.WriteInt("Window size", "icon", -3));
    ASSERT_TRUE(profile.WriteString("Recent File List", "File1", "/home/a/b c.kvb"));
    EXPECT_EQ(profile.ReadInt("window size", "MAX", 0), 1);
    EXPECT_EQ(profile.ReadInt("window size", "icon", 0), -3);
    EXPECT_EQ(profile.ReadString("recent file list", "file1"), "/home/a/b c.kvb");
    EXPECT_EQ(QFile::permissions(Path()) & (QFile::ReadOther | QFile::ReadGroup), 0);
}

// Writing the value a key already holds leaves the file alone (every receive stores the recent
// devices again); another value replaces it.
TEST_F(ProfileFileTest, SameValueIsNotWrittenAgain) {
    Put("[Address]\r\nAddress00=fax\r\n");
    // The inode number tells whether the path still holds the same file, which comparing contents
    // could not show when the value is unchanged.
    const auto inode = [this] {
        struct stat info {};
        return ::stat(QFile::encodeName(Path()).constData(), &info) == 0 ? info.st_ino : 0;
    };
    const auto before = inode();
    ProfileFile profile(Path());
    ASSERT_TRUE(profile.WriteString("Address", "Address00", "fax"));
    EXPECT_EQ(inode(), before);
    ASSERT_TRUE(profile.WriteString("Address", "Address00", "fax2"));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(profile.ReadString("Address", "Address00"), "fax2");
}

// Each of these names would be read back as something else: outer blanks are trimmed, "k=x" splits
// at its first equals sign, ";k" is a comment, "[k" looks like a header, and a line break starts a
// new line.
TEST_F(ProfileFileTest, NamesThatCannotBeReadBackAreRefused) {
    const struct {
        const char* section;
        const char* key;
    } cases[] = {{"", "k"},    {"S", ""},   {" S", "k"}, {"S", "k "},   {"S]", "k"},
                 {"S", "k=x"}, {"S", ";k"}, {"S", "[k"}, {"S\nT", "k"}, {"S", "a\nb"}};
    ProfileFile profile(Path());
    for (const auto& c : cases)
        EXPECT_FALSE(profile.WriteString(c.section, c.key, "v")) << c.section << "/" << c.key;
    // The refusal comes before anything is created on disk.
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(ProfileFileTest, RemoveKeyTakesOnlyItsLine) {
    Put("[Recent File List]\nFile1=a\nfile2=b\n[Other]\nFile2=c\n");
    ProfileFile profile(Path());
    EXPECT_TRUE(profile.RemoveKey("recent file list", "FILE2"));
    EXPECT_EQ(Contents(), "[Recent File List]\nFile1=a\n[Other]\nFile2=c\n");
    // Removing a key that is not there counts as success, whether the key, its section or the
    // whole file is missing, and it creates no file.
    EXPECT_TRUE(profile.RemoveKey("Recent File List", "File3"));
    EXPECT_TRUE(profile.RemoveKey("Missing", "File1"));
    EXPECT_EQ(Contents(), "[Recent File List]\nFile1=a\n[Other]\nFile2=c\n");
    EXPECT_TRUE(ProfileFile(dir.path() + "/none.ini").RemoveKey("S", "K"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/none.ini"));
}

TEST_F(ProfileFileTest, UnwritablePlaceFailsQuietly) {
    Put("not a folder");
    // A folder that cannot exist: its parent is a file.
    ProfileFile profile(Path() + "/Veltrin Dovo/Telvane.ini");
    EXPECT_FALSE(profile.WriteString("S", "K", "v"));
    EXPECT_FALSE(profile.WriteInt("S", "K", 1));
    // Reading has no way to report failure; an unreachable file just gives the default.
    EXPECT_EQ(profile.ReadInt("S", "K", 4), 4);
    EXPECT_EQ(Contents(), "not a folder");
}

// Reading many keys of a large file parses it once; a change on disk, by this program or by
// another, is seen at the next read.
TEST_F(ProfileFileTest, ParsedOncePerVersionOfTheFile) {
    QByteArray content = "[Window size]\n";
    for (int i = 0; i < 2000; ++i)
        content += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    Put(content);
    ProfileFile profile(Path());
    // Other tests in the same process may have parsed files already, so only the difference from
    // this value counts.
    const int before = ProfileParseCount();
    for (int i = 0; i < 2000; i += 100)
        EXPECT_EQ(profile.ReadInt("Window size", "Key" + QString::number(i), -1), i);
    // A second object for the same path adds no parse, so the parsed content is shared between
    // objects and not held by one of them.
    EXPECT_EQ(ProfileFile(Path()).ReadInt("window size", "key1999", -1), 1999);
    EXPECT_EQ(ProfileParseCount() - before, 1);

    ASSERT_TRUE(profile.WriteInt("Window size", "Key5", 55));
    EXPECT_EQ(ProfileFile(Path()).ReadInt("Window size", "Key5", -1), 55);
    EXPECT_EQ(ProfileParseCount() - before, 1); // its own write needs no new parse

    // Put keeps the same inode, so a check for a replaced file alone would miss this change. Key6
    // is gone from the new content and must not come from the earlier parse.
    Put("[Window size]\nKey5=7\n"); // another program rewrites it in place
    EXPECT_EQ(profile.ReadInt("Window size", "Key5", -1), 7);
    EXPECT_EQ(profile.ReadInt("Window size", "Key6", -1), -1);
    // The two reads after the outside change share one new parse.
    EXPECT_EQ(ProfileParseCount() - before, 2);
}

} // namespace
