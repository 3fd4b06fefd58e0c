/*
 * Installs and removes the interface's translators on the application object and checks the effect
 * through translated button texts and the language name. The code page selects the language, so it
 * is set before the install call.
 */
#include "gui/widgets/InterfaceTranslation.h"
#include "core/platform/CodePage.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

class InterfaceTranslation : public ::testing::Test {
protected:
    void SetUp() override { savedCodePage_ = InterfaceCodePage(); }
    void TearDown() override {
        // Translators on qApp would outlast the test and change the texts that later tests see.
        RemoveInterfaceTranslation(*qApp);
        SetInterfaceCodePage(savedCodePage_);
    }

private:
    int savedCodePage_ = 0;
};

} // namespace

TEST_F(InterfaceTranslation, JapaneseInterfaceLoadsOursAndQtsCatalogues) {
    EXPECT_TRUE(QFile::exists(":/i18n/dialmap_ja.qm"));
    SetInterfaceCodePage(932);
    // The result counts the catalogues loaded: ours and Qt's.
    EXPECT_EQ(InstallInterfaceTranslation(*qApp), 2);
    EXPECT_EQ(InterfaceLanguageName(), QString::fromUtf8("日本語"));
    // Standard buttons come out in Japanese.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    RemoveInterfaceTranslation(*qApp);
    // Removal takes effect at once, with the code page still at 932.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(InterfaceLanguageName(), "English");
}

TEST_F(InterfaceTranslation, OtherInterfacesStayEnglish) {
    SetInterfaceCodePage(1252);
    EXPECT_EQ(InstallInterfaceTranslation(*qApp), 0);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}
