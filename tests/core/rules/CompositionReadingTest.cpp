/*
 * Feeds CompositionReading the preedit and commit texts of an input method step by step and checks
 * which kana it reports as the reading. Update must see the steps in order; Take then hands over
 * the reading and clears it. Table rows use a fresh object each, while the last test reuses one to
 * show that nothing carries over.
 */
#include "core/rules/CompositionReading.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace dialmap;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(CompositionReadingTest, TheReadingIsTheKanaBeforeTheConversion) {
    using Step = std::pair<const char*, const char*>; // preedit, commit
    // A preedit with kanji does not replace the reading. In the 東京 row, とうきょう is stored, then 東京,
    // 東京し and 東京支社 all contain kanji and leave it alone. When 大阪 is committed while し is still
    // composed, the reading stays おおさか.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* reading;
    } cases[] = {
        {"converted to kanji",
         {{"k", ""}, {"か", ""}, {"かん", ""}, {"かんじ", ""}, {"漢字", ""}, {"", "漢字"}},
         "かんじ"},
        {"another candidate chosen",
         {{"かんじ", ""}, {"漢字", ""}, {"感じ", ""}, {"", "感じ"}},
         "かんじ"},
        {"committed as kana", {{"さ", ""}, {"さくら", ""}, {"", "さくら"}}, "さくら"},
        {"converted to katakana", {{"さくら", ""}, {"サクラ", ""}, {"", "サクラ"}}, "サクラ"},
        {"kana typed after the converted part",
         {{"とうきょう", ""}, {"東京", ""}, {"東京し", ""}, {"東京支社", ""}, {"", "東京支社"}},
         "とうきょう"},
        {"first segment committed, the rest still composed",
         {{"おおさか", ""}, {"大阪", ""}, {"し", "大阪"}},
         "おおさか"},
        {"a rare kanji outside the basic block",
         {{"しかる", ""}, {"\xF0\xA0\xAE\x9F", ""}, {"", "\xF0\xA0\xAE\x9F"}},
         "しかる"},
        {"predicted kanji only", {{"漢字", ""}, {"", "漢字"}}, ""},
        {"committed without a composition", {{"", "abc"}}, ""},
        {"cancelled, then committed directly", {{"かな", ""}, {"", ""}, {"", "x"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompositionReading reading;
        for (const auto& [preedit, commit] : c.steps)
            reading.Update(U(preedit), U(commit));
        EXPECT_EQ(reading.Take(), U(c.reading));
        EXPECT_EQ(reading.Take(), QString()); // taken once
    }
}

TEST(CompositionReadingTest, EachCompositionStartsAfresh) {
    CompositionReading reading;
    for (const char* step : {"あい", "愛"})
        reading.Update(U(step), QString());
    reading.Update(QString(), U("愛"));
    EXPECT_EQ(reading.Take(), U("あい"));
    // The next composition shows only a candidate: the earlier reading is not reused.
    reading.Update(U("藍"), QString());
    // No kana was shown in this composition, so the result is empty and not the あい taken before.
    reading.Update(QString(), U("藍"));
    EXPECT_EQ(reading.Take(), QString());
}
