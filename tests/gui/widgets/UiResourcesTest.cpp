/*
 * Checks the fonts and icons that the interface builds for itself. Fonts are made per language and
 * compared by size, weight and families; icons are drawn to pixmaps, because an icon can exist and
 * still have no picture at a given size. What the Japanese face can show depends on the fonts
 * installed on the machine.
 */
#include "gui/widgets/UiResources.h"
#include "core/platform/CodePage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

TEST(AppFonts, TitleAndCaptionAreBoldAtTheirCharacterHeights) {
    for (Language language : {kLanguageEnglish, kLanguageJapanese}) {
        const QFont title = ui::MakeTitleFont(language);
        const QFont caption = ui::MakeCaptionFont(language);
        EXPECT_EQ(title.pixelSize(), 30) << int(language);
        EXPECT_EQ(caption.pixelSize(), 18) << int(language);
        EXPECT_EQ(title.weight(), QFont::Bold) << int(language);
        EXPECT_EQ(caption.weight(), QFont::Bold) << int(language);
        EXPECT_EQ(title.families(), ui::FontFamilies(language));
    }
}

TEST(AppFonts, JapaneseFaceCanShowJapanese) {
    const QFont title = ui::MakeTitleFont(kLanguageJapanese);
    // QFontInfo tells which family is really used, which may differ from the one asked for.
    const QString family = QFontInfo(title).family();
    // Without a Japanese font the checks below would report the machine and not the code, so the
    // test is skipped.
    if (!QFontDatabase::families(QFontDatabase::Japanese).contains(family))
        GTEST_SKIP() << "no Japanese font installed";
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese));
    EXPECT_NE(ui::FontFamilies(kLanguageJapanese), ui::FontFamilies(kLanguageEnglish));
}

TEST(AppIcons, ListsHoldTheirIconsInOrder) {
    const struct {
        QList<QIcon> icons;
        qsizetype count;
    } lists[] = {{ui::MakeIconListA(), 4}, {ui::MakeIconListB(), 2}};
    for (const auto& list : lists) {
        // Stops here on a wrong count, since the positions used further down would not exist.
        ASSERT_EQ(list.icons.size(), list.count);
        for (const QIcon& icon : list.icons) {
            EXPECT_FALSE(icon.isNull());
            EXPECT_EQ(icon.pixmap(16, 16).size(), QSize(16, 16));
        }
    }
    // Distinct pictures: closed and open folder, single and group.
    const auto a = ui::MakeIconListA();
    // QIcon has no comparison of its own, so the rendered pixels are compared.
    EXPECT_NE(a[0].pixmap(16).toImage(), a[1].pixmap(16).toImage());
    const auto b = ui::MakeIconListB();
    EXPECT_NE(b[0].pixmap(16).toImage(), b[1].pixmap(16).toImage());
    EXPECT_EQ(ui::IconListA().size(), 4);
    EXPECT_EQ(ui::IconListB().size(), 2);
}

TEST(AppIcons, ApplicationIconInEverySize) {
    const QIcon icon = ui::ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    // The comparison includes the order, smallest size first.
    EXPECT_EQ(icon.availableSizes(),
              QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
}

} // namespace
