#include "core/document/UnsavedDataQuestion.h"

#include "support/RecordingPresenter.h"

#include "core/strings/StringLibrary.h"

#include <gtest/gtest.h>

using namespace dialmap;

// The question names the file of the path, or the untitled title; each button gives its answer.
TEST(UnsavedDataQuestionTest, NamesTheFileAndAnswersByButton) {
    const struct {
        const char* path;
        int button;
        std::string name;
        UnsavedDataAnswer answer;
    } cases[] = {
        {"/data/office.kvb", kResultYes, "office.kvb", UnsavedDataAnswer::Save},
        {"office.kvb", kResultNo, "office.kvb", UnsavedDataAnswer::Discard},
        {"/data/office.kvb", kResultCancel, "office.kvb", UnsavedDataAnswer::Cancel},
        {"", kResultNo, Str(StrId::ST_UNTITLED), UnsavedDataAnswer::Discard},
        {"/data/", kResultYes, Str(StrId::ST_UNTITLED), UnsavedDataAnswer::Save},
    };
    for (const auto& c : cases) {
        RecordingPresenter messages;
        messages.Script({c.button});
        EXPECT_EQ(AskAboutUnsavedData(QString::fromUtf8(c.path)), c.answer) << c.path;
        ASSERT_EQ(messages.Codes(), std::vector<int>{69}) << c.path;
        EXPECT_EQ(messages.Last().text, c.name + Str(StrId::szMES_Q_SAVE_FILE)) << c.path;
    }
}
