/*
 * Checks the English and Japanese texts and tables for what the code that uses them depends on:
 * conversion without loss, row widths, placeholders, distinct names, and titles that are compared
 * as text. The broad tests walk all ids in both languages and compare each lookup with Encode,
 * which converts the UTF-8 source separately. Other tests pin single rows and wordings. One test
 * switches the interface code page, which outlives the test, and therefore puts the old value back
 * at its end.
 */
#include "core/strings/StringLibrary.h"
#include "core/platform/CodePage.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace dialmap;

namespace {

constexpr Language kLanguages[] = {kLanguageEnglish, kLanguageJapanese};

const char* LanguageName(Language language) {
    return language == kLanguageJapanese ? "Japanese" : "English";
}

bool IsAscii(std::string_view text) {
    // Without the cast a signed char such as 0xE9 would be negative and pass as smaller than 0x80.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Counts every percent sign and not just "%d", so a text with "100%" counts as having one
// placeholder, and "%%" would count as two.
int CountPlaceholders(std::string_view text) {
    int count = 0;
    for (std::size_t at = text.find('%'); at != std::string_view::npos;
         at = text.find('%', at + 1)) {
        ++count;
    }
    return count;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The inner cast is needed because tolower is undefined for negative values other than EOF,
    // which bytes from 0x80 up would be where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The conversion a text of the language needs, with its losslessness.
std::string Encode(std::string_view utf8, Language language, bool* ok) {
    // English texts are passed through without conversion. Being plain ASCII is what makes their
    // bytes the same in the code pages used here, so that is what the flag reports.
    if (language != kLanguageJapanese) {
        *ok = IsAscii(utf8);
        return std::string(utf8);
    }
    // The length is passed along because a string_view need not end with a zero.
    return FromUnicode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), 932,
                       ok);
}

std::vector<TableId> AllTables() {
    std::vector<TableId> tables;
    // Relies on the table ids running from 0 to kTableIdCount - 1 without gaps.
    for (int i = 0; i < kTableIdCount; ++i)
        tables.push_back(static_cast<TableId>(i));
    return tables;
}

} // namespace

TEST(StringLibrary, EverySymbolHasATextThatConvertsWithoutLoss) {
    for (Language language : kLanguages) {
        for (int i = 0; i < kStrIdCount; ++i) {
            const auto id = static_cast<StrId>(i);
            // Names the symbol and the language in each failure below, since the loop itself only
            // knows a number.
            SCOPED_TRACE(std::string(StrSymbolName(id)) + " " + LanguageName(language));
            const std::string_view source = StrSource(id, language);
            EXPECT_FALSE(source.empty());
            bool lossless = false;
            const std::string expected = Encode(source, language, &lossless);
            EXPECT_TRUE(lossless) << "English texts stay ASCII; Japanese ones fit CP932";
            // The lookup must give the same bytes as the separate conversion above, so a text that
            // was cut or converted with another code page fails here.
            EXPECT_EQ(Str(id, language), expected);
            // A zero inside the text would end it early for code that reads it as a C string.
            EXPECT_EQ(Str(id, language).find('\0'), std::string::npos);
        }
    }
}

TEST(StringLibrary, EveryTableRowFitsItsWidthInBothLanguages) {
    for (TableId table : AllTables()) {
        const int width = TableRowWidth(table);
        ASSERT_GT(width, 0);
        for (Language language : kLanguages) {
            for (int row = 0; row < TableRowCount(table); ++row) {
                SCOPED_TRACE(std::string(TableSymbolName(table)) + "[" + std::to_string(row) +
                             "] " + LanguageName(language));
                bool lossless = false;
                const std::string bytes =
                    Encode(TableRowSource(table, row, language), language, &lossless);
                EXPECT_TRUE(lossless);
                EXPECT_FALSE(bytes.empty());
                // The width includes the closing zero, hence less than and not equal: a table 5
                // wide takes rows of up to four bytes, which is two double-byte characters.
                EXPECT_LT(static_cast<int>(bytes.size()), width) << "room for the zero";
                // A row that had been shortened to fit would differ from its full source.
                EXPECT_EQ(TableRow(table, row, language), bytes) << "row was cut";
            }
        }
    }
}

TEST(StringLibrary, TablesHoldTheRowsTheScreensRead) {
    // The numbers are written out here on purpose: the width test above reads the sizes from the
    // tables themselves and would accept a table that had lost a row.
    EXPECT_EQ(TableRowCount(TableId::rgszItems), 16);
    EXPECT_EQ(TableRowWidth(TableId::rgszItems), 30);
    EXPECT_EQ(TableRowCount(TableId::q_1tchfunc), 13);
    EXPECT_EQ(TableRowCount(TableId::q_1tchfunc_2), 13);
    EXPECT_EQ(TableRowWidth(TableId::q_1tchfunc), 30);
    EXPECT_EQ(TableRowWidth(TableId::q_1tchfunc_2), 30);
    EXPECT_EQ(TableRowWidth(TableId::q_owninffunc), 30);
    // Row 3 stands for destinations without a speed or mode.
    EXPECT_GE(TableRowCount(TableId::SpeedStr), 4);
    // At least four, so that row 3 exists; more rows are allowed.
    EXPECT_GE(TableRowCount(TableId::q_dialmode), 4);
    EXPECT_EQ(TableRowWidth(TableId::SpeedStr), 10);
    EXPECT_EQ(TableRowWidth(TableId::q_dialmode), 15);
    EXPECT_EQ(TableRowCount(TableId::FileTypeStr), 2);
    EXPECT_EQ(TableRowWidth(TableId::FileTypeStr), 10);
    EXPECT_EQ(TableRowCount(TableId::OffOn), 2);
    EXPECT_EQ(TableRowWidth(TableId::OffOn), 5);
    // The row number doubles as the value of the switch, 0 for off and 1 for on, so the order of
    // the two rows matters.
    EXPECT_EQ(TableRow(TableId::OffOn, 0, kLanguageEnglish), "OFF");
    EXPECT_EQ(TableRow(TableId::OffOn, 1, kLanguageEnglish), "ON");
}

TEST(StringLibrary, RowsOutsideATableAreEmpty) {
    // Covers the row before the first and the row just past the last. Both give an empty text.
    EXPECT_EQ(TableRow(TableId::SpeedStr, -1, kLanguageEnglish), "");
    EXPECT_EQ(TableRow(TableId::SpeedStr, TableRowCount(TableId::SpeedStr), kLanguageJapanese), "");
    // kTableIdCount is the first number past the valid ids, so this asks for a table that does not
    // exist.
    EXPECT_EQ(TableRow(static_cast<TableId>(kTableIdCount), 0, kLanguageEnglish), "");
    EXPECT_EQ(TableRowCount(static_cast<TableId>(kTableIdCount)), 0);
}

TEST(StringLibrary, LookupFollowsTheInterfaceLanguage) {
    // Kept so that the tests that run afterwards see the code page they started with.
    const int saved = InterfaceCodePage();
    SetInterfaceCodePage(932);
    EXPECT_EQ(Str(StrId::ST_UNTITLED), Str(StrId::ST_UNTITLED, kLanguageJapanese));
    EXPECT_EQ(TableRow(TableId::q_dialmode, 0),
              TableRow(TableId::q_dialmode, 0, kLanguageJapanese));
    // Code page 1250 stands for an interface that is not Japanese, and the lookup without a
    // language then gives the English text.
    SetInterfaceCodePage(1250);
    EXPECT_EQ(Str(StrId::ST_UNTITLED), "Untitled");
    // The checks above are EXPECT and not ASSERT, so a failed one does not return early and skip
    // this line.
    SetInterfaceCodePage(saved);
}

TEST(StringLibrary, FormattedTextsHoldTheirPlaceholders) {
    // Only texts with placeholders are listed. One that gains or loses a number must be changed
    // here too.
    const std::map<StrId, int> formatted = {
        {StrId::stScnFind, 1},
        {StrId::szMES_IMP_OVERWRITE_NORMAL, 2},
        {StrId::szMES_IMP_OVERWRITE_MAX, 2},
        {StrId::szMES_IMP_OVERWRITE_ONLY_1, 2},
        {StrId::stImportRowLimit, 2},
    };
    for (Language language : kLanguages) {
        for (int i = 0; i < kStrIdCount; ++i) {
            const auto id = static_cast<StrId>(i);
            SCOPED_TRACE(std::string(StrSymbolName(id)) + " " + LanguageName(language));
            const std::string& text = Str(id, language);
            const auto it = formatted.find(id);
            // A text missing from the map must have no percent sign at all, so a stray one in a
            // plain message fails as well.
            const int expected = it == formatted.end() ? 0 : it->second;
            EXPECT_EQ(CountPlaceholders(text), expected);
            if (expected > 0) {
                std::string rest = text;
                for (int n = 0; n < expected; ++n) {
                    // Each search starts after the previous hit. As the number of percent signs
                    // already equals the expected count, finding "%d" that many times leaves no
                    // room for another form such as "%s".
                    const auto at = rest.find("%d");
                    // Must stop the test, because npos + 2 wraps around to 1 and the erase below
                    // would carry on with a wrong position.
                    ASSERT_NE(at, std::string::npos) << "placeholders are %d";
                    rest.erase(0, at + 2);
                }
            }
        }
    }
}

TEST(StringLibrary, OverwriteCountsComeInTheOrderOfEachLanguage) {
    // The import dialog passes (start, count) in Japanese and (count, start) otherwise.
    const std::string& english = Str(StrId::szMES_IMP_OVERWRITE_MAX, kLanguageEnglish);
    // Arguments are matched to "%d" by position alone, so swapping the two phrases in a
    // translation would print the count as the start number.
    EXPECT_LT(english.find("%d entries"), english.find("number %d"));
    // Decoded first, because the phrases searched for are UTF-8 literals and the stored text is
    // CP932.
    const QString japanese = ToUnicode(Str(StrId::szMES_IMP_OVERWRITE_MAX, kLanguageJapanese), 932);
    EXPECT_LT(japanese.indexOf(QString::fromUtf8("%d番")),
              japanese.indexOf(QString::fromUtf8("%d件")));
    const QString japaneseOne =
        ToUnicode(Str(StrId::szMES_IMP_OVERWRITE_ONLY_1, kLanguageJapanese), 932);
    EXPECT_LT(japaneseOne.indexOf(QString::fromUtf8("%d番")),
              japaneseOne.indexOf(QString::fromUtf8("%d件")));
}

TEST(StringLibrary, DialModesAreTheWordsOfTheCsvModeColumn) {
    // The CSV importer stores mode words that must match the rows, ignoring case.
    EXPECT_EQ(TableRow(TableId::q_dialmode, 0, kLanguageEnglish), "Normal");
    EXPECT_EQ(TableRow(TableId::q_dialmode, 1, kLanguageEnglish), "Encry.");
    EXPECT_EQ(TableRow(TableId::q_dialmode, 2, kLanguageEnglish), "Subad.");
    const char* japanese[] = {"通常", "暗号", "Fｺｰﾄﾞ"};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(TableRow(TableId::q_dialmode, row, kLanguageJapanese),
                  FromUnicode(QString::fromUtf8(japanese[row]), 932));
    // The screens show the subaddress mode in full-width katakana; the CSV word stays as above.
    EXPECT_EQ(TableRow(TableId::DialModeShown, 2, kLanguageJapanese),
              FromUnicode(QString::fromUtf8("Fコード"), 932));
    EXPECT_EQ(TableRow(TableId::DialModeShown, 2, kLanguageEnglish), "Subad.");
    // F and four half-width characters, the voicing mark being one of its own, make 5 bytes. The
    // full-width form shown on the screens would take 1 + 3 * 2 = 7.
    EXPECT_EQ(TableRow(TableId::q_dialmode, 2, kLanguageJapanese).size(), 5u) << "half-width";
}

TEST(StringLibrary, SpeedAndModeNamesAreDistinctIgnoringCase) {
    for (TableId table : {TableId::SpeedStr, TableId::q_dialmode}) {
        for (Language language : kLanguages) {
            // A new set for each table and language. Insert reports false for a name already
            // present, and names are lowered first, so "Normal" and "NORMAL" would clash.
            std::set<std::string> seen;
            for (int row = 0; row < TableRowCount(table); ++row)
                EXPECT_TRUE(seen.insert(Lower(TableRow(table, row, language))).second)
                    << TableSymbolName(table) << " row " << row;
        }
    }
}

TEST(StringLibrary, FileFiltersAndExtension) {
    for (Language language : kLanguages) {
        for (auto [id, pattern] :
             {std::pair{StrId::FT_KVB, "|*.kvb|"}, std::pair{StrId::FT_FDT, "|*.fdt|"},
              std::pair{StrId::FT_CSV, "|*.csv|"}}) {
            const std::string& filter = Str(id, language);
            // There must be a description in front of the pattern. Stopping here also keeps the
            // subtraction below from wrapping around when the text is shorter than the pattern.
            ASSERT_GT(filter.size(), std::string(pattern).size());
            EXPECT_EQ(filter.substr(filter.size() - std::string(pattern).size()), pattern);
        }
        EXPECT_EQ(Str(StrId::EXT_KVB, language), "kvb");
    }
}

// The navigation tree hides a title equal to one of these texts ...
constexpr StrId kNeverShown[] = {StrId::szMT_12, StrId::szMT_22, StrId::szMT_23, StrId::szMT_24,
                                 StrId::szMT_25, StrId::szMT_26, StrId::szMT_34, StrId::szMT_52};
// ... and shows one equal to these only while their data is present.
constexpr StrId kConditional[] = {StrId::szMT_21, StrId::szMT_28, StrId::szMT_31, StrId::szMT_32,
                                  StrId::szMT_33};

TEST(StringLibrary, TreeTitlesHideExactlyTheScreensThisProgramDoesNotHave) {
    // Row number in the title table, with the text whose condition decides about it.
    const std::map<int, StrId> expectedConditions = {{4, StrId::szMT_21},
                                                     {10, StrId::szMT_28},
                                                     {12, StrId::szMT_31},
                                                     {13, StrId::szMT_32},
                                                     {14, StrId::szMT_33}};
    // With the five conditional rows and the four that are always shown, these seven account for
    // all 16 rows.
    const std::set<int> expectedHidden = {2, 5, 6, 7, 8, 9, 15};
    for (Language language : kLanguages) {
        SCOPED_TRACE(LanguageName(language));
        std::set<int> hidden;
        std::map<int, StrId> conditions;
        for (int row = 0; row < 16; ++row) {
            // Titles are matched by their wording and not by an id, so editing a title, or one of
            // the compared texts, in a single language can hide or reveal a row in that language
            // only.
            const std::string& title = TableRow(TableId::rgszItems, row, language);
            for (StrId id : kNeverShown)
                if (title == Str(id, language))
                    hidden.insert(row);
            for (StrId id : kConditional) {
                if (title == Str(id, language)) {
                    // Fails when a row equals two of the conditional texts, since it would then be
                    // unclear which data decides about it.
                    EXPECT_TRUE(conditions.emplace(row, id).second) << "row " << row;
                }
            }
        }
        EXPECT_EQ(hidden, expectedHidden);
        EXPECT_EQ(conditions, expectedConditions);
        // The folders and the start page are always shown.
        for (int row : {0, 1, 3, 11})
            EXPECT_FALSE(hidden.count(row) || conditions.count(row)) << "row " << row;
    }
}

TEST(StringLibrary, ModelNamesAreDistinct) {
    const StrId models[] = {StrId::strPelk,
                            StrId::strPelk_CS,
                            StrId::strTundel,
                            StrId::strTundel_CS,
                            StrId::strTundel1_5High,
                            StrId::strTundel1_5Low,
                            StrId::strTundel1_5_CSHigh,
                            StrId::strTundel1_5_CSLow,
                            StrId::strBrisca,
                            StrId::strBrisca_CS,
                            StrId::strMarrow2};
    for (Language language : kLanguages) {
        // Started afresh for each language, because a model may well have the same name in both.
        std::set<std::string> names;
        for (StrId id : models)
            EXPECT_TRUE(names.insert(Str(id, language)).second) << StrSymbolName(id);
    }
}
