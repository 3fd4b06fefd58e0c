/*
 * Feeds vCard text of versions 2.1, 3.0 and 4.0 to the reader and checks the import rows it makes.
 * ReadVCard parts the cards into three groups: records, with one row for each fax number, cards
 * without a fax number, and broken cards that never reach their end. The code page in the rules
 * decides how a name is stored and whether it can be, so the expected names are kept as UTF-8 and
 * the results are decoded before they are compared. Line numbers, the row limit, the tag and the
 * cleaning of numbers are tested apart.
 */
#include "core/format/VCardImport.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"

#include <gtest/gtest.h>

using namespace dialmap;

namespace {

struct Row {
    const char* name; // UTF-8
    const char* faxNumber;
    // The types of the number in lower case and in the order of the card. PREF is not among them:
    // FAX;WORK;PREF gives fax,work.
    const char* origin;
    // An exclamation mark for a row that cannot be imported as it stands, such as one whose name
    // the code page cannot store; empty otherwise.
    const char* mark;
};

struct Case {
    const char* title;
    // 932 for the Japanese interface, 1252 for the English one.
    int codePage;
    std::string file;
    std::vector<Row> rows;
    // Cards that were read whole but give no row, in the order of the file.
    std::vector<const char*> withoutFax; // UTF-8 names
    // Cards that meet the next BEGIN or the end of the text before their own END; a fax number
    // already read from them is dropped.
    std::vector<const char*> broken;
};

// Puts a CR before each LF. The first case goes through it, so that the soft line break, an equals
// sign at the end of a line, is also met with CR LF; the other cases have LF alone.
std::string Crlf(std::string text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// FN gives the name where it has text, then the parts of N, then the first part of ORG. From N the
// Japanese card keeps the family name first, while the English one becomes Dr. Anna Smith. In the
// folded FN the first blank of the second line belongs to the fold and the second blank to the
// name.
std::vector<Case> Cases() {
    // Numbers arrive cleaned: (045) 333.4444 becomes 045 3334444, and a tel URI loses its scheme
    // and what follows the semicolon, so tel:0201-5550;ext=12 gives 0201-5550. In code page 1252
    // each of the two kanji turns into a question mark.
    return {
        {"version 2.1: bare types, N only, quoted-printable Shift_JIS over a soft line break",
         932,
         Crlf("BEGIN:VCARD\n"
              "VERSION:2.1\n"
              "N;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=8E=52=93=63;=91=BE=\n"
              "=98=59\n"
              "TEL;WORK;FAX:03-1234-5678\n"
              "TEL;WORK;VOICE:03-1234-0000\n"
              "END:VCARD\n"),
         {{"山田 太郎", "03-1234-5678", "work,fax", ""}},
         {},
         {}},
        {"version 2.1: quoted-printable UTF-8 name in FN, two fax numbers give two rows",
         932,
         "BEGIN:VCARD\nVERSION:2.1\n"
         "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E9=88=B4=E6=9C=A8=E8=8A=B1=E5=AD=90\n"
         "TEL;FAX;HOME:045 111 2222\n"
         "TEL;FAX;WORK;PREF:(045) 333.4444\n"
         "END:VCARD\n",
         {{"鈴木花子", "045 111 2222", "fax,home", ""},
          {"鈴木花子", "045 3334444", "fax,work", ""}},
         {},
         {}},
        {"version 3.0: folded FN, TYPE lists and repeated TYPE, escapes, grouped property",
         1252,
         "BEGIN:VCARD\nVERSION:3.0\n"
         "FN:Jean\n"
         "  Dupont\\, Ing.\n"
         "N:Dupont;Jean;;;\n"
         "TEL;TYPE=WORK,FAX:0123 456\n"
         "item1.TEL;TYPE=HOME;TYPE=FAX:0987\n"
         "TEL;TYPE=CELL:0600\n"
         "END:VCARD\n",
         {{"Jean Dupont, Ing.", "0123 456", "work,fax", ""},
          {"Jean Dupont, Ing.", "0987", "home,fax", ""}},
         {},
         {}},
        {"version 3.0: UTF-8 Japanese name in the English interface cannot be stored",
         1252,
         "BEGIN:VCARD\nVERSION:3.0\nFN:山田\nTEL;TYPE=fax:0311\nEND:VCARD\n",
         {{"??", "0311", "fax", "!"}},
         {},
         {}},
        {"version 4.0: tel URI with parameters, quoted TYPE list, N without FN",
         1252,
         "BEGIN:VCARD\nVERSION:4.0\nN:Smith;Anna;;Dr.;\n"
         "TEL;VALUE=uri;TYPE=\"fax,work\":tel:0201-5550;ext=12\n"
         "TEL;VALUE=uri;TYPE=fax:tel:+44 20 7946 0000\n"
         "END:VCARD\n",
         {{"Dr. Anna Smith", "0201-5550", "fax,work", ""},
          {"Dr. Anna Smith", "+44 20 7946 0000", "fax", "!"}},
         {},
         {}},
        {"a card without a fax number is listed, not imported; ORG names a card without a name",
         1252,
         "BEGIN:VCARD\nVERSION:3.0\nFN:No Fax\nTEL;TYPE=voice:0111\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nFN:\nORG:Acme Ltd.;Sales\nTEL;TYPE=fax:0222\nEND:VCARD\n",
         {{"Acme Ltd.", "0222", "fax", ""}},
         {"No Fax"},
         {}},
        {"a broken card among good ones: the card that does not end gives no row",
         1252,
         "BEGIN:VCARD\nVERSION:3.0\nFN:First\nTEL;TYPE=fax:0101\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nFN:Cut Short\nTEL;TYPE=fax:0202\n"
         "garbage without a colon\n"
         "BEGIN:VCARD\nVERSION:3.0\nFN:Third\nTEL;TYPE=fax:0303\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nFN:Last Unended\nTEL;TYPE=fax:0404\n",
         {{"First", "0101", "fax", ""}, {"Third", "0303", "fax", ""}},
         {},
         {"Cut Short", "Last Unended"}},
        {"lines outside cards and an empty file part are ignored",
         1252,
         "some preamble\n\nbegin:vcard\nversion:3.0\nfn:Lower Case\ntel;type=FAX:0555\n"
         "end:vcard\ntrailing\n",
         {{"Lower Case", "0555", "fax", ""}},
         {},
         {}},
    };
}

TEST(VCardImport, ReadsEachVersionsStyle) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.title);
        const ImportRules rules = MakeImportRules(c.codePage, DeviceLimits{});
        const ContactRows read = ReadVCard(MakeImportText(c.file), rules);
        // An assertion, because the loop below uses the expected count to index the records.
        ASSERT_EQ(read.records.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const ImportRow& row = read.records[i].row;
            EXPECT_EQ(ToUnicode(row.name, c.codePage), QString::fromUtf8(c.rows[i].name)) << i;
            EXPECT_EQ(row.faxNumber, c.rows[i].faxNumber) << i;
            EXPECT_EQ(row.origin, c.rows[i].origin) << i;
            EXPECT_EQ(row.mark, c.rows[i].mark) << i;
            // A vCard gives no mode, so each row shows the first mode name as its default.
            EXPECT_EQ(row.mode, rules.modeNames[0]);
        }
        ASSERT_EQ(read.withoutFax.size(), c.withoutFax.size());
        for (size_t i = 0; i < c.withoutFax.size(); ++i)
            EXPECT_EQ(ToUnicode(read.withoutFax[i].name, c.codePage),
                      QString::fromUtf8(c.withoutFax[i]));
        ASSERT_EQ(read.broken.size(), c.broken.size());
        for (size_t i = 0; i < c.broken.size(); ++i)
            EXPECT_EQ(ToUnicode(read.broken[i].name, c.codePage), QString::fromUtf8(c.broken[i]));
        // Zero says that the text was read to its end; otherwise it would be a line number, and
        // those start at 1.
        EXPECT_EQ(read.stoppedAt, 0u);
    }
}

TEST(VCardImport, RowsKeepTheLineOfTheirCard) {
    const ImportRules rules = MakeImportRules(1252, DeviceLimits{});
    const ContactRows read =
        ReadVCard(MakeImportText("BEGIN:VCARD\nFN:A\nTEL;FAX:1\nEND:VCARD\nBEGIN:VCARD\nFN:B\n"
                                 "END:VCARD\nBEGIN:VCARD\nFN:C\nTEL;FAX:3\nEND:VCARD\n"),
                  rules);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].line, 1u);
    EXPECT_EQ(read.records[1].line, 8u);
    ASSERT_EQ(read.withoutFax.size(), 1u);
    EXPECT_EQ(read.withoutFax[0].line, 5u);
}

TEST(VCardImport, StopsAtTheRowLimitAndSaysWhere) {
    const size_t last = kMaxImportRows - 1; // the card that gives the last row
    const struct {
        const char* title;
        bool lastHasTwo; // the last card has a second fax number, beyond the limit
        // The line of the BEGIN where reading stopped. Each card before it has four lines, so card
        // n, counted from 0, starts at 4n + 1. The extra line in the last card comes after its own
        // BEGIN and does not shift the result.
        size_t stoppedAt;
    } cases[] = {
        {"at the next card", false, kMaxImportRows * 4 + 1},
        {"at the card whose numbers were not all read", true, last * 4 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string file;
        // Five cards more than the limit, so a reader that did not stop would return too many
        // rows. With two numbers in card last, the first fills the last row and the second has no
        // place; the stop is then reported at that card, since it was not used up.
        for (size_t i = 0; i < kMaxImportRows + 5; ++i)
            file += "BEGIN:VCARD\nFN:N" + std::to_string(i) + "\nTEL;FAX:" + std::to_string(i) +
                    (i == last && c.lastHasTwo ? "\nTEL;FAX:99" : "") + "\nEND:VCARD\n";
        const ContactRows read =
            ReadVCard(MakeImportText(file), MakeImportRules(1252, DeviceLimits{}));
        EXPECT_EQ(read.records.size(), kMaxImportRows);
        EXPECT_EQ(read.stoppedAt, c.stoppedAt);
    }
}

TEST(VCardImport, CountsCards) {
    // A card is counted by its BEGIN line, in capitals or not; the second one here has no END and
    // still counts.
    EXPECT_EQ(CountVCards(MakeImportText("BEGIN:VCARD\nEND:VCARD\r\nbegin:VCARD\n")), 2u);
    EXPECT_EQ(CountVCards(MakeImportText("name,fax\nA,1\n")), 0u);
}

} // namespace

namespace {

// In the Japanese interface the reading of a card gives the tag, whichever way the exporting
// program wrote it; the English interface has no tags.
TEST(VCardImport, TheReadingOfACardGivesTheTag) {
    // The first card has two readings that disagree, and the phonetic last name wins over the sort
    // string. The other cards give theirs through SOUND, SORT-AS and SORT-STRING.
    const std::string file =
        "BEGIN:VCARD\nVERSION:3.0\nFN:山田 太郎\nX-PHONETIC-LAST-NAME:やまだ\n"
        "SORT-STRING:ほか\nTEL;TYPE=fax:01\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=93=8C=8B=9E\n"
        "SOUND;X-IRMC-N;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=C4=B3=B7=AE=B3;\n"
        "TEL;FAX:02\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:4.0\nN;SORT-AS=\"おおさか\":大阪;;;;\nTEL;TYPE=fax:03\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:3.0\nFN:京都\nSORT-STRING:京都\nTEL;TYPE=fax:04\nEND:VCARD\n";
    const ContactRows japanese =
        ReadVCard(MakeImportText(file), MakeImportRules(932, DeviceLimits{}));
    ASSERT_EQ(japanese.records.size(), 4u);
    const auto sjis = [](const char* utf8) { return FromUnicode(QString::fromUtf8(utf8), 932); };
    EXPECT_EQ(japanese.records[0].row.tag, sjis("や"));
    EXPECT_EQ(japanese.records[1].row.name, sjis("東京"));
    // The tag is the first kana of the reading in full-width hiragana, whatever kana the card
    // used.
    EXPECT_EQ(japanese.records[1].row.tag, sjis("と")); // half-width kana "ﾄｳｷｮｳ"
    EXPECT_EQ(japanese.records[2].row.tag, sjis("お"));
    EXPECT_EQ(japanese.records[3].row.tag, ""); // a reading in kanji gives none
    // A reading that gives no tag is no error, so the fourth row stays unmarked like the rest.
    for (const ImportRecord& record : japanese.records)
        EXPECT_EQ(record.row.mark, "");
    const ContactRows english =
        ReadVCard(MakeImportText(file), MakeImportRules(1252, DeviceLimits{}));
    for (const ImportRecord& record : english.records)
        EXPECT_EQ(record.row.tag, "");
}

} // namespace

TEST(VCardImport, WrittenNumbersLoseTheirVisualSeparators) {
    // Parentheses, dots and slashes go without leaving a space, runs of spaces shrink to one, and
    // the ends are trimmed. In 03 / 1234 / 5678 each slash leaves two spaces behind, which then
    // become one. Separators alone give an empty number.
    const struct {
        const char* number;
        const char* clean;
    } cases[] = {
        {"(03) 1234.5678", "03 12345678"},
        {"03 / 1234 / 5678", "03 1234 5678"},
        {" (03)  1234 ", "03 1234"},
        {"+81-3-1234-5678", "+81-3-1234-5678"}, // dashes and the plus are for the checks
        {"().", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanContactNumber(c.number), c.clean) << c.number;
}
