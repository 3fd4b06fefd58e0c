#include "core/document/UnsavedDataQuestion.h"

#include "core/strings/StringLibrary.h"

#include <gtest/gtest.h>

using namespace dialmap;

// The question names the file of the path, or the untitled title when the path names no file.
TEST(UnsavedDataQuestionTest, NamesTheFileOrUntitled) {
    const struct {
        const char* path;
        std::string name;
    } cases[] = {
        {"/data/office.kvb", "office.kvb"},
        {"office.kvb", "office.kvb"},
        {"", Str(StrId::ST_UNTITLED)},
        {"/data/", Str(StrId::ST_UNTITLED)},
    };
    for (const auto& c : cases) {
        const Notice question = UnsavedDataQuestion(QString::fromUtf8(c.path));
        EXPECT_EQ(question.code, MessageCode::ConfirmSaveFile) << c.path;
        EXPECT_EQ(question.text, c.name) << c.path;
    }
}
