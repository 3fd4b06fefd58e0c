/*
 * Checks that two temporary files with the same prefix get different paths, lie directly in the
 * temp folder, start empty and are open to their owner alone. A TempFile deletes its file when it
 * goes out of scope, whereas CreatePrivateTempFile returns a bare path that the caller has to
 * remove.
 */
#include "core/platform/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace dialmap;

TEST(TempFile, PrivateUniqueAndRemovedByItsOwner) {
    QString kept;
    {
        TempFile first("~fe");
        TempFile second("~fe");
        ASSERT_TRUE(first.IsValid());
        ASSERT_TRUE(second.IsValid());
        EXPECT_NE(first.Path(), second.Path());
        const QFileInfo info(first.Path());
        EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_TRUE(info.fileName().startsWith("~fe"));
        EXPECT_EQ(info.size(), 0);
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(first.Path()).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        // Copied out because first is destroyed at the closing brace.
        kept = first.Path();
    }
    EXPECT_FALSE(QFile::exists(kept));
}

TEST(TempFile, PrefixCannotLeaveTheTempFolder) {
    const QString path = CreatePrivateTempFile("../x/~fe");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFile::remove(path));
}
