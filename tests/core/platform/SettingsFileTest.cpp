/*
 * Checks where the settings file lives and what preparing it does: missing folders and an empty
 * file are created, an existing file is kept, and the path comes back even when nothing can be
 * created. The fixture tests work with a temporary configuration home, while the last test
 * compares with the one of the test environment.
 */
#include "core/platform/SettingsFile.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// Points XDG_CONFIG_HOME at a fresh folder for one test.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved); }
    QString Expected() const { return home.path() + "/Veltrin Dovo/TELVane/Telvane.ini"; }
    QTemporaryDir home;
    QByteArray saved;
};

TEST_F(SettingsFileTest, PathBelowConfigHome) {
    EXPECT_EQ(SettingsFilePath(), Expected());
    // A relative value counts as not set, so it gives the same path below the home folder as the
    // unset variable does further down.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(SettingsFilePath(), QDir::homePath() + "/.config/Veltrin Dovo/TELVane/Telvane.ini");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFilePath(), QDir::homePath() + "/.config/Veltrin Dovo/TELVane/Telvane.ini");
}

TEST_F(SettingsFileTest, FirstStartCreatesBothFoldersAndAnEmptyFile) {
    // Makes sure that the folders found below were made by the call.
    ASSERT_FALSE(QFileInfo::exists(home.path() + "/Veltrin Dovo"));
    EXPECT_EQ(PrepareSettingsFile(), Expected());
    EXPECT_TRUE(QFileInfo(home.path() + "/Veltrin Dovo").isDir());
    EXPECT_TRUE(QFileInfo(home.path() + "/Veltrin Dovo/TELVane").isDir());
    const QFileInfo file(Expected());
    EXPECT_TRUE(file.isFile());
    EXPECT_EQ(file.size(), 0);
}

TEST_F(SettingsFileTest, ExistingFileIsKept) {
    ASSERT_TRUE(QDir().mkpath(home.path() + "/Veltrin Dovo/TELVane"));
    QFile file(Expected());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Window size]\nmax=1\n");
    // Closing brings the content to disk before the call looks at the file, and lets the same
    // object be opened again for reading.
    file.close();
    PrepareSettingsFile();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[Window size]\nmax=1\n");
}

TEST_F(SettingsFileTest, UncreatableFolderLeavesThePathInPlace) {
    QFile blocker(home.path() + "/Veltrin Dovo");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // The path is the same as on success, so the result does not tell whether the file exists. The
    // profile made from it then refuses writes and reads defaults.
    EXPECT_EQ(PrepareSettingsFile(), Expected());
    EXPECT_FALSE(QFileInfo::exists(Expected()));
    ProfileFile profile(Expected());
    EXPECT_FALSE(profile.WriteInt("Window size", "max", 1));
    EXPECT_EQ(profile.ReadInt("Window size", "max", 0), 0);
}

// Runs without the fixture, which would point XDG_CONFIG_HOME at another folder.
TEST(AppProfile, IsTheSettingsFileOfTheTestEnvironment) {
    EXPECT_EQ(AppProfile().Path(), TestConfigHome() + "/Veltrin Dovo/TELVane/Telvane.ini");
}

} // namespace
