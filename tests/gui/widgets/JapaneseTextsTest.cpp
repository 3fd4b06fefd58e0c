// The Japanese texts of the string library, the widget translations and the help pages: one
// term per concept, the compound style of the interface, and column titles that fit their lists.
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/widgets/CSortListCtrl.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace dialmap;

namespace {

// A text to check, with a label that tells a failure message where it came from.
struct Text {
    QString where;
    QString text;
};

// The library's Japanese strings are bytes in code page 932, whatever code page the interface uses
// at the moment.
QString Japanese(std::string_view bytes) {
    return ToUnicode(bytes, 932);
}

// Collects every string and every table row by walking the id ranges from 0 to their counts, so a
// new id is checked without a change here. A table row is labelled with its table's name and
// index, such as "name[2]".
std::vector<Text> StringLibraryTexts() {
    std::vector<Text> texts;
    for (int i = 0; i < kStrIdCount; ++i) {
        const auto id = static_cast<StrId>(i);
        texts.push_back(
            {QString::fromUtf8(StrSymbolName(id)), Japanese(Str(id, kLanguageJapanese))});
    }
    for (int t = 0; t < kTableIdCount; ++t) {
        const auto table = static_cast<TableId>(t);
        for (int row = 0; row < TableRowCount(table); ++row)
            texts.push_back(
                {QStringLiteral("%1[%2]").arg(QString::fromUtf8(TableSymbolName(table))).arg(row),
                 Japanese(TableRow(table, row, kLanguageJapanese))});
    }
    return texts;
}

std::vector<Text> HelpTexts() {
    std::vector<Text> texts;
    const QDir folder(QStringLiteral(":/help/ja"));
    for (const QString& name : folder.entryList({QStringLiteral("*.html")})) {
        QFile file(folder.filePath(name));
        // A page that cannot be read is left out. If no page is left, the empty result fails in
        // ExpectGlossaryStyle.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        // Plain text leaves out tags and attributes, whose Latin letters and spaces would
        // otherwise count as text.
        texts.push_back({name, QTextDocumentFragment::fromHtml(html).toPlainText()});
    }
    return texts;
}

std::vector<Text> TranslationTexts() {
    std::vector<Text> texts;
    // The path is a macro from the build and must be a string literal, because QStringLiteral does
    // not take a variable.
    QFile file(QStringLiteral(DIALMAP_JA_TS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        // Returns false at each closing tag too, not just at the end of the file. The loop
        // therefore goes on until atEnd(), and that is how it climbs out of one element and
        // reaches the next.
        if (!xml.readNextStartElement())
            continue;
        // In a .ts file the source stands before its translation, so the last source read labels
        // the translation that follows.
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            texts.push_back({source, xml.readElementText()});
    }
    return texts;
}

// Words the Japanese interface does not use, with the word it uses instead.
struct Avoided {
    const char* word;
    const char* instead;
};
constexpr Avoided kAvoided[] = {
    {"装置", "機器"},
    {"デバイス", "機器"},
    {"サブアドレス", "Fコード"},
    {"F コード", "Fコード"},
    {"レディ", "準備完了"},
    {"フォルダー", "フォルダ"},
    {"コンピューター", "コンピュータ"},
    {"アドレスの取り込み", "宛先の取り込み"},
    {"通信速度", "送信開始速度 (column: 速度)"},
    {"リスト", "一覧"},
    {"アドレス帳", "宛先登録"},
    {"使用先", "使用箇所"},
    {"暗号キー番号", "キー番号"},
    {"内容に疑い", "内容を確認してください"},
    {"機器の長さ", "機器に登録できる長さ"},
    {"機器の桁数", "機器に登録できる桁数"},
    {"未登録のダイヤル", "空き番号"},
};

// A space between katakana, between a Latin letter or digit and Japanese in either order, or
// before a bracket that follows Japanese (file-type patterns aside).
const QRegularExpression
    kLooseSpace(QStringLiteral("[\\x{30A1}-\\x{30FA}\\x{30FC}] [\\x{30A1}-\\x{30FA}\\x{30FC}]"
                               "|[A-Za-z0-9] [\\x{3041}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"
                               "|[\\x{3041}-\\x{30FF}\\x{4E00}-\\x{9FFF}] [A-Za-z0-9]"
                               "|[\\x{3041}-\\x{30FF}\\x{4E00}-\\x{9FFF}] \\((?!\\*)"));

// The text around a position, for the failure message.
std::string Around(const QString& text, qsizetype at) {
    // Starts up to 12 characters before the position, but not before the text: position 5 starts
    // at 0, position 40 at 28. Up to 30 characters follow from there.
    const qsizetype from = std::max<qsizetype>(0, at - 12);
    return text.mid(from, 30).simplified().toStdString();
}

void ExpectGlossaryStyle(const std::vector<Text>& texts, const char* source) {
    // With nothing to check, the loop below would pass without a word, for example when the .ts
    // file did not open.
    ASSERT_FALSE(texts.empty()) << source;
    for (const Text& t : texts) {
        for (const Avoided& a : kAvoided) {
            const qsizetype at = t.text.indexOf(QString::fromUtf8(a.word));
            // indexOf gives -1 for a word that does not occur, so a negative result is the good
            // one. The message is built only on failure, when the position is real.
            EXPECT_LT(at, 0) << source << " " << t.where.toStdString() << ": " << a.word << " -> "
                             << a.instead << " in \"" << Around(t.text, at) << '"';
        }
        // "Web 画面" matches because of the space between b and 画; "Web page" does not. Only the
        // first match in a text is reported.
        const QRegularExpressionMatch loose = kLooseSpace.match(t.text);
        EXPECT_FALSE(loose.hasMatch()) << source << " " << t.where.toStdString() << ": \""
                                       << Around(t.text, loose.capturedStart()) << '"';
    }
}

} // namespace

TEST(JapaneseTexts, UseTheGlossaryTermsWithoutLooseSpaces) {
    ExpectGlossaryStyle(StringLibraryTexts(), "string library");
    ExpectGlossaryStyle(TranslationTexts(), "dialmap_ja.ts");
    ExpectGlossaryStyle(HelpTexts(), "help");
}

// A translated label keeps the access key of its English source, so a window whose English keys
// are distinct has distinct Japanese keys too.
TEST(JapaneseTexts, TranslationsKeepTheAccessKeyOfTheirSource) {
    const QRegularExpression key(QStringLiteral("&([^&\\s])"));
    const auto letter = [&](const QString& text) {
        const QRegularExpressionMatch m = key.match(QString(text).remove(QLatin1String("&&")));
        return m.hasMatch() ? m.captured(1).toUpper() : QString();
    };
    const std::vector<Text> texts = TranslationTexts();
    ASSERT_FALSE(texts.empty());
    for (const Text& t : texts)
        EXPECT_EQ(letter(t.text), letter(t.where))
            << t.where.toStdString() << " -> " << t.text.toStdString();
}

// Every column title fits the narrowest width a list gives it, in both languages.
TEST(JapaneseTexts, ColumnTitlesFitTheirColumns) {
    struct Case {
        StrId title;
        int units;         // narrowest visible width, in the list control's units of 10 pixels
        bool japaneseOnly; // a column only the Japanese lists show
    };
    const Case cases[] = {
        {StrId::stNo, 5, false},       {StrId::stDestName, 10, false}, {StrId::stShChara, 6, true},
        {StrId::stTag, 4, true},       {StrId::stFaxno, 9, false},     {StrId::stSpeed, 5, false},
        {StrId::stMode, 5, false},     {StrId::stFunc, 8, false},      {StrId::stChnNo, 6, false},
        {StrId::stChnName, 12, false}, {StrId::stDest, 12, false},     {StrId::stBoxno, 7, false},
        {StrId::stEncryID, 7, false},  {StrId::stPrtRx, 6, false},     {StrId::stPcFax, 8, false},
        {StrId::stPage, 6, false},     {StrId::stSubAdrs, 7, false},   {StrId::stIPAddr, 10, false},
    };
    for (const Language language : {kLanguageEnglish, kLanguageJapanese}) {
        const int codePage = language == kLanguageJapanese ? 932 : 1252;
        QList<CSortListCtrl::Column> columns;
        for (const Case& c : cases)
            columns.push_back({ToUnicode(Str(c.title, language), codePage), c.units});
        columns.push_back({QString(), 1}); // takes the rest of the width
        CSortListCtrl list;
        list.resize(200, 100);
        list.SetColumns(columns);
        for (int i = 0; i < int(std::size(cases)); ++i) {
            if (cases[i].japaneseOnly && language != kLanguageJapanese)
                continue;
            EXPECT_LE(list.header()->sectionSizeHint(i), list.header()->sectionSize(i))
                << int(language) << " " << StrSymbolName(cases[i].title) << " \""
                << columns[i].title.toStdString() << '"';
        }
    }
}
