/*
 * Adds, removes, saves and reloads paths through a list bound to an ini profile, and checks the
 * order in memory and the exact text on disk. The profile lies in a temporary directory made
 * afresh for each test, so a test that needs a file must save or write it first.
 */
#include "core/document/RecentFileList.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    QByteArray Contents() const {
        QFile file(profile.Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    // Built from dir.path(), so dir has to stay declared above it.
    ProfileFile profile{dir.path() + "/Telvane.ini"};
};

TEST_F(RecentFileListTest, NewestFirstFourAtMostNoDuplicates) {
    RecentFileList list(profile);
    // Before the second b the list is d, c, b, a. Adding b again moves it to the front, e then
    // pushes out a, and the empty path is ignored. The "/./" is gone from the stored path.
    for (const char* path :
         {"/d/a.kvb", "/d/b.kvb", "/d/c.kvb", "/d/./d.kvb", "/d/b.kvb", "/d/e.kvb", ""})
        list.Add(path);
    EXPECT_EQ(list.Entries(), QStringList({"/d/e.kvb", "/d/b.kvb", "/d/d.kvb", "/d/c.kvb"}));
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.Entries(), QStringList({"/d/e.kvb", "/d/d.kvb", "/d/c.kvb"}));
}

TEST_F(RecentFileListTest, SavedUnderItsSectionAndLoadedBack) {
    RecentFileList list(profile);
    list.Add("/d/old.kvb");
    list.Add("/d/new file.kvb");
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(Contents(), "[Recent File List]\nFile1=/d/new file.kvb\nFile2=/d/old.kvb\n");

    RecentFileList again(profile);
    again.Load();
    EXPECT_EQ(again.Entries(), list.Entries());

    again.Remove(0);
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(Contents(), "[Recent File List]\nFile1=/d/old.kvb\n");
}

TEST_F(RecentFileListTest, LoadSkipsGapsAndReadsOnlyItsSize) {
    QFile file(profile.Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Names match in any case, the empty File2 leaves no hole, File4 repeats File1, and File5 lies
    // past the four that are read.
    file.write("[recent file list]\nfile1=/a.kvb\nFile2=\nFILE3=/c.kvb\nFile4=/a.kvb\nFile5=/e\n");
    file.close();
    RecentFileList list(profile);
    list.Load();
    EXPECT_EQ(list.Entries(), QStringList({"/a.kvb", "/c.kvb"}));
}

} // namespace
