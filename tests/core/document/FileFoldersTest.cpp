#include "core/document/FileFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

class FileFoldersTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ProfileFile profile{dir.path() + "/Telvane.ini"};
    FileFolders folders{profile};

    QString Made(const QString& name) {
        QDir(dir.path()).mkpath(name);
        return QDir(dir.path()).filePath(name);
    }
};

} // namespace

// Each kind keeps the folder of its own last file, across a restart (a new reader of the same
// settings file); a kind never chosen falls back.
TEST_F(FileFoldersTest, EachKindRemembersItsOwnFolder) {
    const QString data = Made("data");
    const QString csv = Made("csv");
    folders.Remember(FileKind::DataFile, data + "/office.kvb");
    folders.Remember(FileKind::Export, csv + "/dials.csv");

    ProfileFile reread{profile.Path()};
    FileFolders again{reread};
    EXPECT_EQ(again.Folder(FileKind::DataFile, "/fallback"), data);
    EXPECT_EQ(again.Folder(FileKind::Export, "/fallback"), csv);
    EXPECT_EQ(again.Folder(FileKind::Import, "/fallback"), "/fallback");
    EXPECT_EQ(again.Folder(FileKind::Pdf, "/fallback"), "/fallback");
    EXPECT_EQ(reread.ReadString(FileFolders::kSection, "Data"), data);

    // A later file of the kind moves it; the others stay.
    folders.Remember(FileKind::DataFile, csv + "/copy.kvb");
    EXPECT_EQ(folders.Folder(FileKind::DataFile, "/fallback"), csv);
    EXPECT_EQ(folders.Folder(FileKind::Export, "/fallback"), csv);
}

// What is not a usable folder any more is not offered.
TEST_F(FileFoldersTest, GoneOrHandEditedFoldersFallBack) {
    const QString gone = Made("gone");
    folders.Remember(FileKind::Import, gone + "/list.csv");
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(folders.Folder(FileKind::Import, "/fallback"), "/fallback");

    for (const QString& value : {QStringLiteral("relative/folder"), QStringLiteral("")}) {
        profile.WriteString(FileFolders::kSection, "PDF", value);
        EXPECT_EQ(folders.Folder(FileKind::Pdf, "/fallback"), "/fallback") << value.toStdString();
    }

    // An unspecified kind is neither remembered nor looked up.
    folders.Remember(FileKind::Unspecified, Made("any") + "/x.txt");
    EXPECT_EQ(folders.Folder(FileKind::Unspecified, "/fallback"), "/fallback");
    EXPECT_TRUE(FileFolders::KeyName(FileKind::Unspecified).isEmpty());
}
