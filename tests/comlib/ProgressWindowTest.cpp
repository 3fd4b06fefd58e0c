// The texts of the progress window in both interface languages.
#include "orx/CProgressWindow.h"

#include <QLabel>
#include <QSet>
#include <gtest/gtest.h>

using dialmap::link::Stage;
using Activity = CProgressWindow::Activity;

namespace {

// Makes a new window for each text, so nothing remains from an earlier stage. The activity has to
// be set before the progress, because the same stage reads differently for searching, receiving
// and sending. The label is found by its object name.
QString StatusText(int language, Activity activity, Stage stage) {
    CProgressWindow window(nullptr, language);
    window.BeginActivity(activity);
    window.ShowProgress(stage, 0, 0);
    return window.findChild<QLabel*>(QStringLiteral("orxStatus"))->text();
}

} // namespace

TEST(ProgressWindow, EachStepHasItsOwnTextInTheInterfaceTerms) {
    struct Case {
        Activity activity;
        Stage stage;
        const char* english;
        const char* japanese;
    };
    // Waiting appears three times, once for each activity, and each time with a text of its own.
    const Case cases[] = {
        {Activity::Searching, Stage::Waiting, "Searching for devices...",
         "機器を検索しています..."},
        {Activity::Receiving, Stage::Connecting, "Connecting to the device...",
         "機器に接続しています..."},
        {Activity::Receiving, Stage::Authenticating, "Checking the administrator password...",
         "管理者パスワードを確認しています..."},
        {Activity::Receiving, Stage::Waiting, "Waiting for the device...",
         "機器の応答を待っています..."},
        {Activity::Sending, Stage::Waiting, "Waiting for the device to store the data...",
         "機器がデータを保存しています..."},
    };
    // A set keeps equal texts once: five cases must leave five entries, and two activities sharing
    // a Japanese text would leave four. The English texts are compared one by one.
    QSet<QString> japaneseTexts;
    for (const Case& c : cases) {
        EXPECT_EQ(StatusText(1033, c.activity, c.stage).toStdString(), c.english);
        const QString japanese = StatusText(1041, c.activity, c.stage);
        EXPECT_EQ(japanese.toStdString(), c.japanese) << c.english;
        japaneseTexts.insert(japanese);
    }
    // Receiving and sending wait for different things, and say so in both languages.
    EXPECT_EQ(japaneseTexts.size(), qsizetype(std::size(cases)));
}
