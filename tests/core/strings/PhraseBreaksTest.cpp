// Where wrapped Japanese text may break a line once KeepPhrasesTogether has joined its words.
#include "core/strings/PhraseBreaks.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>
#include <vector>

using namespace dialmap;

namespace {

// The line-break opportunities of TEXT as offsets into the text without joiners (the end of the
// text is left out).
std::vector<int> LineBreaks(const QString& text) {
    std::vector<int> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary())
        breaks.push_back(int(WithoutPhraseJoiners(text.left(at)).size()));
    return breaks;
}

struct Case {
    const char* what;
    const char* text;
    std::vector<int> breaks; // offsets into TEXT after which a line may break
};

TEST(PhraseBreaks, JapaneseBreaksOnlyBetweenPhrases) {
    const Case cases[] = {
        // "5件、" | "機器が…あります" | "(データ→…)。" | "このまま…"
        {"clauses and brackets",
         "5件、機器が受け付けないデータがあります(データ→データのチェック)。このまま送信しますか？",
         {3, 20, 35}},
        {"spaces still break", "Orvex設定 を開く", {8}},
        {"line breaks stay", "変更されています。\n保存しますか？", {10}},
        {"katakana word", "ネットワークファクス", {}},
        {"kanji outside the basic plane", "𠮷野家の番号", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString joined = KeepPhrasesTogether(text);
        EXPECT_EQ(WithoutPhraseJoiners(joined), text) << c.what;
        EXPECT_EQ(LineBreaks(joined), c.breaks) << c.what;
    }
}

TEST(PhraseBreaks, TextWithoutJapaneseStaysAsItIs) {
    for (const char* text : {"", "Delete the selected data?", "/home/user/data.kvb is changed."})
        EXPECT_EQ(KeepPhrasesTogether(QString::fromUtf8(text)), QString::fromUtf8(text));
}

// A message line that cannot break is as wide as its longest phrase: keep every phrase of the
// Japanese catalogue short enough for a message box on a small screen.
TEST(PhraseBreaks, JapaneseTextsHaveShortPhrases) {
    constexpr int kLongestPhrase = 40;
    for (int i = 0; i < kStrIdCount; ++i) {
        const auto id = static_cast<StrId>(i);
        const QString text = KeepPhrasesTogether(ToUnicode(Str(id, kLanguageJapanese), 932));
        std::vector<int> cuts = LineBreaks(text);
        cuts.insert(cuts.begin(), 0);
        cuts.push_back(int(WithoutPhraseJoiners(text).size()));
        for (size_t k = 1; k < cuts.size(); ++k)
            EXPECT_LE(cuts[k] - cuts[k - 1], kLongestPhrase) << StrSymbolName(id);
    }
}

} // namespace
