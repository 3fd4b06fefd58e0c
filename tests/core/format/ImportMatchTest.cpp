/*
 * Checks how the rows of an import source are matched to the entries of a dial book, and what
 * adding, updating and deleting by those matches does to the book. Most tests fill a small book in
 * memory, let MatchRows or a session's Match compare rows with it, and check whole RowMatch values
 * against ones made by short helpers. The matches then go on to DefaultChoice, AddChosen and
 * MissingEntries, after which the records are read back from the book. Matches and choices belong
 * to the rows by index, so one row vector has to serve all the steps, and the matching comes
 * before the book is changed.
 */
#include "core/format/ImportMatch.h"

#include "support/ImageFileFixtures.h"

#include "core/book/AddressKeys.h"
#include "core/book/MemberTokens.h"
#include "core/format/AddressTextImport.h"
#include "core/format/ImportSession.h"
#include "core/format/VCardImport.h"
#include "core/platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// Sets just the two fields that matching works from; a test that needs a mark, a speed or a mode
// assigns it afterwards.
ImportRow Row(std::string name, std::string fax) {
    ImportRow row;
    row.name = std::move(name);
    row.faxNumber = std::move(fax);
    return row;
}

// The literals in this source are UTF-8 while a Japanese book and its rows hold names as code page
// 932 bytes, so a Japanese literal has to pass through here before it is stored or compared.
std::string Cp932(const char* utf8) {
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

// One entry to register: entry.list picks the array of the book and entry.index the slot in it,
// counted from zero.
struct Address {
    EntryRef entry;
    std::string name, fax;
};

// A book of profile 3 holding ADDRESSES, and nothing else.
struct MatchFixture {
    ProfileImage data{3};
    DialBook book;
    // The image is loaded first and the addresses are then written straight into the records. No
    // class is set along with them, so the classes come into step only when a session works on the
    // book.
    explicit MatchFixture(const std::vector<Address>& addresses, bool japanese = false) {
        LoadDialBook(data.image, book, japanese);
        for (const Address& a : addresses) {
            if (a.entry.list == BookList::Abbr) {
                AbbrWorkRecord& r = book.abbr[a.entry.index];
                r.registered = 1;
                r.name = a.name;
                r.faxNumber = a.fax;
            } else {
                DialWorkRecord& r = book.dials[a.entry.index];
                r.registered = 1;
                // The kind has to be set because a dial record can also be a group, and then its
                // number field holds a member list instead of a fax number.
                r.kind = kWorkOneTouch;
                r.name = a.name;
                r.number = a.fax;
            }
        }
    }
};

constexpr EntryRef Abbr(size_t k) {
    return {BookList::Abbr, k};
}
constexpr EntryRef Dial(size_t d) {
    return {BookList::Dial, d};
}

// Expected values are compared as a whole, so a test also fails when a match names one entry too
// many in others. Without an entry the match stands for a row the book does not hold.
RowMatch Match(MatchKind kind, std::optional<EntryRef> entry = std::nullopt,
               std::vector<EntryRef> others = {}) {
    return {kind, entry, std::move(others), 0};
}

// A repeated row points at the index of the earlier row and names no entry of the book, even where
// that earlier row matched one.
RowMatch RepeatsRow(size_t row) {
    RowMatch match;
    match.kind = MatchKind::Repeated;
    match.earlierRow = row;
    return match;
}

} // namespace

TEST(ImportMatchTest, DialledDigitsIgnoreTheSeparators) {
    EXPECT_EQ(DialledDigits("03-1234-5678"), "0312345678");
    EXPECT_EQ(DialledDigits("(03) 1234 5678"), "0312345678");
    EXPECT_EQ(DialledDigits("03.1234.5678"), "0312345678");
    // Star and hash can be dialled, so they stay where the separators go.
    EXPECT_EQ(DialledDigits("*9#03"), "*9#03");
    // Letters must not vanish like separators, or a number with a typing error would match the
    // entry of a shorter number.
    EXPECT_NE(DialledDigits("03-ABC"), DialledDigits("03"));
}

// Each row of a file against a small book, target the abbreviated list unless the case says.
TEST(ImportMatchTest, RowsAgainstTheBook) {
    // Two things are ambiguous in this book: abbr 7 and 9 share the name Osaka with different
    // numbers, and dials 0 and 4 share the number 052-111-2222 with different names.
    const std::vector<Address> book{
        {Abbr(3), "Head Office", "03-1234-5678"}, {Abbr(7), "Osaka", "06-1111-2222"},
        {Abbr(9), "Osaka", "06-3333-4444"},       {Dial(0), "Nagoya", "052-111-2222"},
        {Dial(4), "Nagoya West", "052-111-2222"},
    };
    // The number is tried before the name, and the name decides only when no entry has the number:
    // Osaka with 03-1234-5678 goes to abbr 3, although abbr 7 has the name. Same needs both to
    // agree, as far as the row has both; otherwise the match is Differs. An entry that fits both
    // leaves others empty, even if another entry shares its number. Repeats are judged by the
    // digits, so two Sapporo rows without a number are both New.
    const struct {
        const char* label;
        std::vector<ImportRow> rows;
        std::vector<RowMatch> expected;
        // The target does not limit the search: the Nagoya rows find entries of the dial list
        // while the target is the abbreviated one.
        ImportTarget target = ImportTarget::Abbreviated;
    } cases[] = {
        {"nothing in common", {Row("Kyoto", "075-000-0000")}, {Match(MatchKind::New)}},
        {"same number and name, every way of writing the number",
         {Row("Head Office", "03-1234-5678"), Row("head office", "0312345678")},
         {Match(MatchKind::Same, Abbr(3)), RepeatsRow(0)}},
        {"parentheses and spaces",
         {Row("HEAD OFFICE", "(03) 1234 5678")},
         {Match(MatchKind::Same, Abbr(3))}},
        {"same number, another name",
         {Row("Head Office East", "03-1234-5678")},
         {Match(MatchKind::Differs, Abbr(3))}},
        {"same name, another number: a branch that moved",
         {Row("Head Office", "03-9999-0000")},
         {Match(MatchKind::Differs, Abbr(3))}},
        {"a name two entries hold: the lower number wins, the other is named",
         {Row("Osaka", "06-5555-6666")},
         {Match(MatchKind::Differs, Abbr(7), {Abbr(9)})}},
        {"the number of one entry and the name of another: the number decides",
         {Row("Osaka", "03-1234-5678")},
         {Match(MatchKind::Differs, Abbr(3))}},
        {"both fit one of two entries with the name",
         {Row("Osaka", "06 3333 4444")},
         {Match(MatchKind::Same, Abbr(9))}},
        {"a number two one-touch dials hold",
         {Row("Nagoya", "052-111-2222")},
         {Match(MatchKind::Same, Dial(0))}},
        {"a number two entries hold, another name",
         {Row("Nagoya Branch", "0521112222")},
         {Match(MatchKind::Differs, Dial(0), {Dial(4)})}},
        {"repeated only after the first row with the number",
         {Row("A", "011-1"), Row("B", "0111"), Row("C", "011 1")},
         {Match(MatchKind::New), RepeatsRow(0), RepeatsRow(0)}},
        {"no fax number: by the name alone",
         {Row("Osaka", ""), Row("Sapporo", ""), Row("Sapporo", "")},
         {Match(MatchKind::Same, Abbr(7), {Abbr(9)}), Match(MatchKind::New),
          Match(MatchKind::New)}},
        {"the target list's entries come first",
         {Row("Head Office", "052-111-2222")},
         {Match(MatchKind::Differs, Dial(0), {Dial(4)})},
         ImportTarget::Dial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MatchFixture f(book);
        // The rules take the book's limits because names are compared in the length the device
        // stores.
        const ImportRules rules = MakeImportRules(1252, f.book.limits);
        EXPECT_EQ(MatchRows(f.book, c.rows, rules, c.target), c.expected);
    }
}

// In the Japanese interface full-width and half-width forms of a letter are the same name.
TEST(ImportMatchTest, JapaneseNamesFoldWidthAndCase) {
    // Each entry is written in the other width than its row: full-width letters against plain
    // ones, half-width kana against full-width ones. In code page 932 the second byte of a
    // character can have the value of an ASCII letter, so lowering the names byte by byte would
    // damage them.
    MatchFixture f({{Abbr(1), Cp932("ＡＢＣ商事"), "03-1"}, {Abbr(2), Cp932("ｱｲｳ"), "03-2"}}, true);
    const ImportRules rules = MakeImportRules(932, f.book.limits);
    // The entry's 03-1 and the rows' 031 give the same digits. The third row therefore repeats the
    // first by its number, although its name lacks the last two characters and would not be the
    // same.
    const std::vector<ImportRow> rows{Row(Cp932("abc商事"), "031"), Row(Cp932("アイウ"), "032"),
                                      Row(Cp932("ＡＢＣ"), "031")};
    // The readers turn a full-width space into two half-width ones.
    EXPECT_EQ(FoldedName(Cp932("ＨＥＡＤ") + "  " + Cp932("ＯＦＦＩＣＥ"), 932),
              FoldedName("Head Office", 932));
    // Blanks at the ends are dropped and a run of white space inside counts as one space, so
    // blank, tab, blank between the words becomes a single space.
    EXPECT_EQ(FoldedName(" Head \t Office ", 1252), "head office");
    const std::vector<RowMatch> expected{Match(MatchKind::Same, Abbr(1)),
                                         Match(MatchKind::Same, Abbr(2)), RepeatsRow(0)};
    EXPECT_EQ(MatchRows(f.book, rows, rules, ImportTarget::Abbreviated), expected);
    // Elsewhere only the case folds.
    EXPECT_EQ(FoldedName("ABC", 1252), FoldedName("abc", 1252));
    // Folding must keep different letters apart; these names differ in the last letter alone.
    EXPECT_NE(FoldedName(Cp932("ＡＢＣ"), 932), FoldedName(Cp932("ＡＢＤ"), 932));
}

TEST(ImportMatchTest, DefaultChoicesAndWhatIsAllowed) {
    ImportRow clean = Row("a", "01");
    ImportRow invalid = Row("a", "0x");
    // No reader runs here to check the number, so the test sets the mark itself.
    invalid.mark = "!";
    // A missing fax number bars adding but not updating: a new entry needs a number, while an
    // existing one already has its own.
    const ImportRow noFax = Row("a", "");
    const RowMatch differs = Match(MatchKind::Differs, Abbr(1));
    // The match gives the default: New adds, Differs updates, Same and Repeated skip. A marked
    // row, or a new one without a number, falls back to Skip, in line with what ChoiceAllowed
    // refuses below.
    EXPECT_EQ(DefaultChoice(clean, Match(MatchKind::New)), RowChoice::Add);
    EXPECT_EQ(DefaultChoice(clean, Match(MatchKind::Same, Abbr(1))), RowChoice::Skip);
    EXPECT_EQ(DefaultChoice(clean, differs), RowChoice::Update);
    EXPECT_EQ(DefaultChoice(clean, RepeatsRow(0)), RowChoice::Skip);
    EXPECT_EQ(DefaultChoice(invalid, differs), RowChoice::Skip);
    EXPECT_EQ(DefaultChoice(noFax, Match(MatchKind::New)), RowChoice::Skip);
    EXPECT_FALSE(ChoiceAllowed(invalid, differs, RowChoice::Update));
    // An update needs an entry to write to, and a new row has none.
    EXPECT_FALSE(ChoiceAllowed(clean, Match(MatchKind::New), RowChoice::Update));
    EXPECT_FALSE(ChoiceAllowed(noFax, Match(MatchKind::New), RowChoice::Add));
    EXPECT_TRUE(ChoiceAllowed(noFax, differs, RowChoice::Update));
    // New rows that cannot be added are counted apart.
    const std::vector<ImportRow> rows{clean, invalid, noFax};
    // All three rows are given as New, so the rows alone make the difference: the clean one counts
    // as fresh, the marked one and the one without a number as cannotAdd.
    const std::vector<RowMatch> matches(3, Match(MatchKind::New));
    const MatchCounts counts = CountMatches(matches, rows);
    EXPECT_EQ(counts.fresh, 1u);
    EXPECT_EQ(counts.cannotAdd, 2u);
}

// Add with the default choices: new rows into free entries, differing ones over their entry;
// the same file a second time finds everything in the book and changes nothing.
TEST(ImportMatchTest, AddingTheSameFileTwiceChangesNothingTheSecondTime) {
    MatchFixture f({{Abbr(0), "Head Office", "03-1234-5678"}, {Abbr(1), "Osaka", "06-1111"}});
    // A reference into the book, so the checks below see what the session wrote. The row for this
    // entry carries none of these three settings, and they have to survive its update.
    AbbrWorkRecord& osaka = f.book.abbr[1];
    osaka.speed = 2;
    osaka.dialMode = 2;
    osaka.subAddress = "77";
    ImportRow moved = Row("osaka", "06-2222");
    // One row of each kind against the book: Kyoto and Kobe are new, Head Office is the same,
    // osaka has another number, and the last row repeats the first because 075-1 and 075 1 both
    // dial 0751.
    const std::vector<ImportRow> rows{Row("Kyoto", "075-1"), Row("Head Office", "0312345678"),
                                      moved, Row("Kobe", "078-1"), Row("Kyoto again", "075 1")};

    std::vector<RowOutcome> firstOutcomes;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Each pass has its own session, so written, updated and outcomes tell of that pass alone.
        // The book is shared, and the second pass meets what the first one wrote.
        ImportSession session(f.book, f.data.image, ImportTarget::Abbreviated, 0, 1252);
        const std::vector<RowMatch> matches = session.Match(rows);
        std::vector<RowChoice> choices;
        for (size_t r = 0; r < rows.size(); ++r)
            choices.push_back(DefaultChoice(rows[r], matches[r]));
        // Taken after the matching and before the add, so that the second pass can show that the
        // add itself left the book alone.
        const DialBook before = f.book;
        // The result is the number of adds that found no free entry. It is 0 in the second pass
        // too, where no add is chosen; an empty result would mean a refusal.
        ASSERT_EQ(session.AddChosen(rows, matches, choices, 0), std::optional<size_t>(0));
        const MatchCounts counts = CountMatches(matches);
        if (pass == 0) {
            EXPECT_EQ(counts.fresh, 2u);
            EXPECT_EQ(counts.same, 1u);
            EXPECT_EQ(counts.differs, 1u);
            EXPECT_EQ(counts.repeated, 1u);
            // Entries 0 and 1 are taken, so the two new rows go into 2 and 3 in the order of the
            // file.
            EXPECT_EQ(session.written, (std::vector<size_t>{2, 3}));
            EXPECT_EQ(session.updated, std::vector<EntryRef>{Abbr(1)});
            // Only the number differed: the name keeps its case, the rest of the entry stays.
            EXPECT_EQ(osaka.faxNumber, "06-2222");
            EXPECT_EQ(osaka.name, "Osaka");
            EXPECT_EQ(osaka.speed, 2);
            EXPECT_EQ(osaka.dialMode, 2);
            EXPECT_EQ(osaka.subAddress, "77");
            const ImportRules rules = MakeImportRules(1252, f.book.limits);
            const std::vector<SkipCount> skipped =
                SkippedRows(rows, matches, choices, session.outcomes, rules);
            // Only the rows that were left out are reported: Head Office as already in the book,
            // and the last row as a repeat of the first.
            ASSERT_EQ(skipped.size(), 2u);
            EXPECT_EQ(skipped[0].reason.kind, SkipReason::AlreadyInBook);
            EXPECT_EQ(skipped[1].reason.kind, SkipReason::Repeated);
        } else {
            EXPECT_EQ(counts.fresh, 0u);
            // The four rows that were new, the same or differing are now all Same; osaka is among
            // them because its entry took over 06-2222. The fifth is still a repeat, since that
            // depends on the file and not on the book.
            EXPECT_EQ(counts.same, 4u);
            EXPECT_TRUE(session.written.empty());
            EXPECT_TRUE(session.updated.empty());
            EXPECT_EQ(f.book.abbr, before.abbr);
            EXPECT_EQ(f.book.classes, before.classes);
        }
    }
}

// A list without a free entry: the updates chosen with the adds are still made and the adds
// are left out for want of a number; only with nothing but adds is the whole add refused.
TEST(ImportMatchTest, FullListStillTakesTheUpdates) {
    // The third case ends like the second: an update with nothing to write does not count as work
    // done, so the add that finds no room is all that is left and the whole is refused.
    const struct {
        const char* title;
        std::vector<ImportRow> rows;
        // What AddChosen has to return: the number of adds left out, or nothing when it refuses.
        std::optional<size_t> left;
        bool updated;
    } cases[] = {
        {"an add and an update", {Row("Kyoto", "075-1"), Row("Osaka North", "06-1")}, 1, true},
        {"adds only", {Row("Kyoto", "075-1"), Row("Nara", "0742-1")}, std::nullopt, false},
        {"an add and an update that changes nothing",
         {Row("Kyoto", "075-1"), Row("Osaka", "06-1")},
         std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        MatchFixture f({});
        // Every entry is taken under a name and number of its own, so no add can find room. Entry
        // 1 is the one the Osaka rows reach by their number 06-1.
        for (size_t k = 0; k < f.book.abbr.size(); ++k) {
            f.book.abbr[k].registered = 1;
            f.book.abbr[k].name = k == 1 ? "Osaka" : "Entry " + std::to_string(k);
            f.book.abbr[k].faxNumber = k == 1 ? "06-1" : "099-" + std::to_string(k);
        }
        const DialBook before = f.book;
        ImportSession session(f.book, f.data.image, ImportTarget::Abbreviated, 0, 1252);
        const std::vector<RowMatch> matches = session.Match(c.rows);
        // The choices are set by hand because the third case needs an update on a row that matches
        // as Same, for which DefaultChoice would give Skip.
        std::vector<RowChoice> choices;
        for (size_t r = 0; r < c.rows.size(); ++r)
            choices.push_back(matches[r].entry ? RowChoice::Update : RowChoice::Add);
        EXPECT_EQ(session.AddChosen(c.rows, matches, choices, 0), c.left);
        EXPECT_TRUE(session.written.empty());
        if (!c.updated) {
            // A refusal comes with an untouched list, so the caller has nothing to undo.
            EXPECT_EQ(f.book.abbr, before.abbr);
            continue;
        }
        EXPECT_EQ(session.updated, std::vector<EntryRef>{Abbr(1)});
        // Built from the copy taken before the add, so a change to any other entry or field shows
        // as well.
        DialBook expected = before;
        expected.abbr[1].name = "Osaka North";
        EXPECT_EQ(f.book.abbr, expected.abbr);
        const std::vector<SkipCount> skipped =
            SkippedRows(c.rows, matches, choices, session.outcomes, session.rules);
        // The update was made and is not reported; the one row left is Kyoto, which found no free
        // entry.
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_EQ(skipped[0].reason.kind, SkipReason::NoFreeEntry);
        EXPECT_EQ(skipped[0].rows, 1u);
    }
}

// An update keeps the entry's number, so a group that dials it still dials the new number.
TEST(ImportMatchTest, UpdateWritesOnlyTheFieldsTheRowCarries) {
    MatchFixture f({{Dial(2), "Branch", "011-1"}});
    DialWorkRecord& branch = f.book.dials[2];
    branch.speed = 1;
    branch.searchChar = 5;
    // Speed and search character are not in the first row, so they have to come through the rename
    // as they are here.
    const DialWorkRecord before = branch;
    const ImportRules rules = MakeImportRules(1252, f.book.limits);
    const SearchCharSettings search;

    // 011 1 and 011-1 dial the same digits. The number is therefore no change and the entry keeps
    // its own spelling; the name alone is written.
    ImportRow row = Row("Branch North", "011 1");
    // UpdateEntry gets the row beside the entry made from it: the entry supplies the values in
    // stored form, and the row tells which fields the source gave.
    EXPECT_TRUE(UpdateEntry(f.book, Dial(2), row, EntryFromRow(row, rules, search), rules));
    DialWorkRecord expected = before;
    expected.name = "Branch North";
    EXPECT_EQ(branch, expected);

    // Speed and mode are given by name and stored as the position in the list of names:
    // speedNames[2] becomes 2 and modeNames[1] becomes 1.
    row.speed = rules.speedNames[2];
    row.mode = rules.modeNames[1];
    // The key number is stored with two digits, so 3 becomes 03.
    row.encKey = "3";
    row.encBox = "0001";
    EXPECT_TRUE(UpdateEntry(f.book, Dial(2), row, EntryFromRow(row, rules, search), rules));
    EXPECT_EQ(branch.speed, 2);
    EXPECT_EQ(branch.dialMode, 1);
    EXPECT_EQ(branch.encKeyNo, "03");
    EXPECT_EQ(branch.number, "011-1");
    // False means that nothing was written. The row still says 3 and the entry 03, so the
    // comparison has to use the stored form.
    EXPECT_FALSE(UpdateEntry(f.book, Dial(2), row, EntryFromRow(row, rules, search), rules));
    // An entry that holds no address is never written.
    EXPECT_FALSE(UpdateEntry(f.book, Dial(3), row, EntryFromRow(row, rules, search), rules));
    EXPECT_EQ(f.book.dials[3].registered, 0);
}

// A name longer than the device takes was stored cut: the next import of the same row finds
// its entry the same, and an update has nothing to write.
TEST(ImportMatchTest, ALongNameMatchesTheEntryItWasStoredAs) {
    MatchFixture f({});
    const ImportRules rules = MakeImportRules(1252, f.book.limits);
    const std::string name = "International Trading Company Limited, Osaka Branch Office";
    // Guards the premise: if the name fitted, nothing would be cut and the checks below would
    // prove nothing.
    ASSERT_GT(name.size(), rules.nameBytes);
    AbbrWorkRecord& stored = f.book.abbr[3];
    stored.registered = 1;
    // The book holds the cut name while the row keeps the full one. Compared as they stand, they
    // would differ at each import of the same file.
    stored.name = CutName(name, rules.nameBytes, false);
    stored.faxNumber = "06-7777-8888";
    // The entry is reached by number and name, by the name alone, and by the name with another
    // number. Each result depends on the long name counting as equal to its cut form.
    for (const ImportRow& row : {Row(name, "0677778888"), Row(name, ""), Row(name, "06-0000")}) {
        SCOPED_TRACE(row.faxNumber);
        const std::vector<RowMatch> matches =
            MatchRows(f.book, std::vector<ImportRow>{row}, rules, ImportTarget::Abbreviated);
        EXPECT_EQ(
            matches[0],
            Match(row.faxNumber == "06-0000" ? MatchKind::Differs : MatchKind::Same, Abbr(3)));
    }
    const ImportRow row = Row(name, "0677778888");
    // Both texts differ from the stored ones, yet the name cut again and the digits of the number
    // agree, so there is nothing to write.
    EXPECT_FALSE(UpdateEntry(f.book, Abbr(3), row, EntryFromRow(row, rules, {}), rules));
}

// A vCard, a directory or an address text file gives no speed, and no mode but the subaddress
// one: the rows show the defaults, and an update keeps the entry's own.
TEST(ImportMatchTest, UpdateFromASourceWithoutSettingsKeepsTheEntrys) {
    const struct {
        const char* title;
        bool vCard;
        std::string file;
        int32_t dialMode;
        std::string subAddress, subPassword;
    } cases[] = {
        {"vCard", true, "BEGIN:VCARD\nVERSION:3.0\nFN:Branch North\nTEL;TYPE=fax:0111\nEND:VCARD\n",
         1, "", ""},
        {"address text", false, "header\n[FAX_ADDR]=1,5,,Branch North,0111,,\n", 1, "", ""},
        {"address text with a subaddress: its mode is the file's", false,
         "header\n[FAX_ADDR]=1,5,,Branch North,0111,1234,99\n", 2, "1234", "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        MatchFixture f({{Dial(2), "Branch", "011-1"}});
        DialWorkRecord& branch = f.book.dials[2];
        // No source below gives these settings, apart from the mode in the third case. A change in
        // one of the others would mean that a reader's default was written as if the source had
        // given it.
        branch.speed = 1;
        branch.dialMode = 1;
        branch.encKeyNo = "03";
        branch.encBoxNo = "0001";
        const DialWorkRecord before = branch;
        const ImportRules rules = MakeImportRules(1252, f.book.limits);
        const ImportText text = MakeImportText(c.file);
        const std::vector<ImportRecord> records =
            c.vCard ? ReadVCard(text, rules).records : ReadAddressText(text, rules);
        ASSERT_EQ(records.size(), 1u);
        const ImportRow& row = records[0].row;
        // The row does show a speed, so an update cannot go by whether the field is empty; it has
        // to know that the reader filled it in.
        EXPECT_FALSE(row.speed.empty());
        EXPECT_TRUE(UpdateEntry(f.book, Dial(2), row, EntryFromRow(row, rules, {}), rules));
        DialWorkRecord expected = before;
        expected.name = "Branch North";
        // In the third case the file gives 1234 and 99, and the mode turns to 2 with them. The key
        // and box numbers stay even then.
        expected.dialMode = c.dialMode;
        expected.subAddress = c.subAddress;
        expected.subPassword = c.subPassword;
        EXPECT_EQ(branch.speed, before.speed);
        EXPECT_EQ(branch.dialMode, c.dialMode);
        EXPECT_EQ(branch, expected);
    }
}

// The entries of the target list that no row holds, and their delete with the repair of the
// member lists: a group that dialled only a deleted entry goes with it.
TEST(ImportMatchTest, EntriesTheSourceNoLongerHolds) {
    // Abbr 4 is left free for the delete further down, and the two Twin entries agree in both name
    // and number.
    const std::vector<Address> addresses{
        {Abbr(0), "Head Office", "03-1234-5678"},
        {Abbr(1), "Osaka", "06-1111"},
        {Abbr(2), "Gone", "099-1"},
        {Abbr(3), "Gone too", "099-2"},
        {Abbr(5), "Twin", "088-1"},
        {Abbr(6), "Twin", "088-1"},
        {Dial(3), "Kyoto", "075-1"},
    };
    // A row holds its entry whether it is the same or differs, so osaka with a new number keeps
    // abbr 1 off the list. The one Twin row fits abbr 5 and 6 alike and holds both.
    const struct {
        const char* title;
        ImportTarget target;
        std::vector<ImportRow> rows;
        std::vector<EntryRef> missing;
    } cases[] = {
        {"same, differing and the other list's rows hold their entries; twins are both held",
         ImportTarget::Abbreviated,
         {Row("Head Office", "0312345678"), Row("osaka", "06-2222"), Row("Kyoto", "075-1"),
          Row("Twin", "088 1")},
         {Abbr(2), Abbr(3)}},
        {"a source without rows holds nothing",
         ImportTarget::Abbreviated,
         {},
         {Abbr(0), Abbr(1), Abbr(2), Abbr(3), Abbr(5), Abbr(6)}},
        {"a repeated row holds no second entry",
         ImportTarget::Abbreviated,
         {Row("Gone", "099-1"), Row("Gone again", "0991")},
         {Abbr(0), Abbr(1), Abbr(3), Abbr(5), Abbr(6)}},
        {"the dials: only one-touch addresses, not the group",
         ImportTarget::Dial,
         {Row("Head Office", "03-1234-5678")},
         {Dial(3)}},
    };
    // A group dial whose member list names abbr 2.
    const auto addGroup = [](MatchFixture& f) {
        DialWorkRecord& group = f.book.dials[5];
        group.registered = 1;
        group.kind = kWorkGroup;
        // AbbrToken is told which form of token the profile uses, so that the repair after the
        // delete can recognise this member as abbr 2.
        group.number = *AbbrToken(2, f.data.limits.hexTokenIndex != 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        MatchFixture f(addresses);
        addGroup(f);
        const ImportRules rules = MakeImportRules(1252, f.book.limits);
        const std::vector<RowMatch> matches = MatchRows(f.book, c.rows, rules, c.target);
        EXPECT_EQ(MissingEntries(f.book, matches, c.target), c.missing);
    }

    MatchFixture f(addresses);
    addGroup(f);
    ImportSession session(f.book, f.data.image, ImportTarget::Abbreviated, 0, 1252);
    // The rows of the first case, which leave abbr 2 and 3 without a row.
    const std::vector<ImportRow> rows = cases[0].rows;
    const std::vector<EntryRef> missing =
        MissingEntries(f.book, session.Match(rows), session.target);
    // A free entry among them is passed over.
    std::vector<EntryRef> asked = missing;
    asked.push_back(Abbr(4));
    session.DeleteEntries(asked);
    // Deleted lists what was really removed, so the free abbr 4 that was asked for does not
    // appear.
    EXPECT_EQ(session.deleted, missing);
    EXPECT_EQ(f.book.abbr[2].registered, 0);
    EXPECT_EQ(f.book.abbr[3].registered, 0);
    EXPECT_EQ(f.book.abbr[0].registered, 1);
    EXPECT_EQ(session.repair.freedDials, (std::vector<size_t>{5}));
    EXPECT_EQ(f.book.dials[5].registered, 0);
    // The class has to go with the record; a free entry has none.
    EXPECT_EQ(f.book.abbrClass(2), kClassNone);
    // In step: the same source finds nothing more to delete.
    EXPECT_TRUE(MissingEntries(f.book, session.Match(rows), session.target).empty());
}
