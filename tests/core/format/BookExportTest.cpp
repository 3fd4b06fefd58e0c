#include "core/format/BookExport.h"

#include "core/book/DemoBook.h"
#include "core/format/CsvImport.h"
#include "core/platform/CodePage.h"
#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// What an address keeps through a file, whatever its number.
struct Address {
    // Addresses fills these by position, so their order must match both of its push_back lists;
    // two swapped strings would still compile.
    std::string name, fax, key, box, sub, password;
    int32_t speed = 0, mode = 0, searchChar = 0;
    bool operator==(const Address&) const = default;
};

// GoogleTest finds this by argument lookup and uses it for failure messages; without it a mismatch
// would show as raw bytes.
void PrintTo(const Address& a, std::ostream* out) {
    *out << "{" << a.name << "|" << a.fax << "|s" << a.speed << "|m" << a.mode << "|c"
         << a.searchChar << "|" << a.key << "|" << a.box << "|" << a.sub << "|" << a.password
         << "}";
}

std::vector<Address> Addresses(const DialBook& book, ImportTarget list) {
    std::vector<Address> out;
    if (list == ImportTarget::Abbreviated) {
        for (const AbbrWorkRecord& r : book.abbr)
            if (r.registered == 1)
                out.push_back({r.name, r.faxNumber, r.encKeyNo, r.encBoxNo, r.subAddress,
                               r.subPassword, r.speed, r.dialMode, r.searchChar});
    } else {
        // A dial counts as an address only when it is registered, not carried and of the one-touch
        // kind.
        for (const DialWorkRecord& r : book.dials)
            if (r.registered == 1 && !r.carried && r.kind == kWorkOneTouch)
                out.push_back({r.name, r.number, r.encKeyNo, r.encBoxNo, r.subAddress,
                               r.subPassword, r.speed, r.dialMode, r.searchChar});
    }
    return out;
}

// A populated book with Japanese names, and names that need quoting: profile 0 has the most
// dial entries, profile 3 abbreviated dials.
struct ExportFixture {
    // Must stay declared before source, which is built from it: members are initialised in
    // declaration order, not in the order of the constructor's list.
    int profile;
    LocalImage source{profile};
    std::unique_ptr<DialBook> book = std::make_unique<DialBook>();
    ImportRules rules;
    SearchCharSettings search;

    explicit ExportFixture(ImportTarget list) : profile(list == ImportTarget::Dial ? 0 : 3) {
        // The seed goes into the image, so it has to come before LoadDialBook reads that image
        // into the book.
        SeedDemoBook(source.image, true);
        LoadDialBook(source.image, *book, true);
        rules = MakeImportRules(932, source.limits);
        search = {source.limits.searchCharMode != 0, 0};
        // A name that fills its bytes with double-byte characters: half as many characters.
        const QString wide(qsizetype(rules.nameBytes / 2), QChar(0x3042));
        // With a nameBytes of 20, say, ten of these characters take 20 bytes in CP932 but 30 in
        // UTF-8, so the UTF-8 export comes back unmarked only if its length is judged after
        // conversion.
        Put(list, FromUnicode(wide, 932), "0312345678");
        Put(list, "Smith, \"Jr\"", "0312345679");
        // The import drops one leading apostrophe, so this name survives only if the export
        // doubles it.
        Put(list, "'quoted", "0612345678");
    }

    // Returns void because ASSERT_FALSE needs that. A failure leaves only this method, and the
    // constructor carries on.
    void Put(ImportTarget list, const std::string& name, const std::string& fax) {
        // Asked again on each call, since the previous call registered the front entry and a list
        // kept from before would offer it again.
        const std::vector<size_t> free = FreeEntries(*book, list);
        ASSERT_FALSE(free.empty());
        if (list == ImportTarget::Abbreviated) {
            AbbrWorkRecord& r = book->abbr[free.front()];
            r.registered = 1;
            r.name = name;
            r.faxNumber = fax;
        } else {
            DialWorkRecord& r = book->dials[free.front()];
            r.registered = 1;
            r.kind = kWorkOneTouch;
            r.name = name;
            r.number = fax;
        }
    }

    // The file read back by the CSV import and added to an empty book of the same profile.
    std::vector<Address> Reimport(const std::string& file, ImportTarget list) {
        const ImportText text = MakeImportText(file);
        // The import proposes the export's own layout from its titles.
        const CsvColumnMap map = ProposeColumnMap(text, rules);
        EXPECT_EQ(map, DefaultColumnMap(CountCsvColumns(text), rules.japanese));
        const auto records = ReadCsvRecords(text, map, false, rules);
        std::vector<ImportedEntry> entries;
        for (const ImportRecord& record : records) {
            EXPECT_EQ(record.row.mark, kMarkClean) << "line " << record.line;
            entries.push_back(EntryFromRow(record.row, rules, search));
        }
        LocalImage target(profile);
        auto imported = std::make_unique<DialBook>();
        LoadDialBook(target.image, *imported, true);
        AddEntries(*imported, list, FreeEntries(*imported, list), entries);
        return Addresses(*imported, list);
    }
};

TEST(BookExportTest, RoundTripsThroughTheCsvImport) {
    for (const ImportTarget list : {ImportTarget::Abbreviated, ImportTarget::Dial})
        for (const ExportEncoding encoding : {ExportEncoding::CodePage, ExportEncoding::Utf8Bom}) {
            ExportFixture f(list);
            // The third value asks for passwords. Address compares them, so without it every entry
            // that has one would differ.
            ExportOptions options{list, encoding, true, f.search};
            const std::string file = ExportCsv(*f.book, f.rules, options);
            const std::vector<Address> expected = Addresses(*f.book, list);
            // Put supplies three addresses by itself; asking for more than three proves that
            // seeded ones take part too.
            ASSERT_GT(expected.size(), 3u);
            EXPECT_EQ(f.Reimport(file, list), expected)
                << "list " << int(list) << " encoding " << int(encoding);
        }
}

TEST(BookExportTest, Utf8FileStartsWithAByteOrderMarkAndKeepsTheNameBudget) {
    ExportFixture f(ImportTarget::Abbreviated);
    const std::string file = ExportCsv(
        *f.book, f.rules, {ImportTarget::Abbreviated, ExportEncoding::Utf8Bom, false, {}});
    ASSERT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(MakeImportText(file).utf8);
    for (const Address& a : f.Reimport(file, ImportTarget::Abbreviated))
        EXPECT_LE(a.name.size(), f.rules.nameBytes) << a.name;
}

TEST(BookExportTest, PasswordsOnlyOnRequest) {
    ExportFixture f(ImportTarget::Abbreviated);
    const std::vector<size_t> free = FreeEntries(*f.book, ImportTarget::Abbreviated);
    AbbrWorkRecord& r = f.book->abbr[free.front()];
    r.registered = 1;
    r.faxNumber = "0399998888";
    r.dialMode = 2;
    r.subAddress = "4321";
    r.subPassword = "7777";
    for (const bool secrets : {false, true}) {
        const std::string file = ExportCsv(
            *f.book, f.rules, {ImportTarget::Abbreviated, ExportEncoding::CodePage, secrets, {}});
        // The search covers the whole text, so these digits must occur nowhere else in the book: a
        // fax number containing 7777 would fail the run without passwords.
        const bool hasPassword = file.find("7777") != std::string::npos;
        EXPECT_EQ(hasPassword, secrets);
        // The subaddress is written in both runs; only the password depends on the option.
        EXPECT_NE(file.find("4321"), std::string::npos);
    }
}

TEST(BookExportTest, CompositeDialsAreNoAddresses) {
    ExportFixture f(ImportTarget::Dial);
    const std::string file =
        ExportCsv(*f.book, f.rules, {ImportTarget::Dial, ExportEncoding::CodePage, false, {}});
    // Unnamed entries are passed over because find with an empty string returns 0, which would
    // count as a hit.
    for (const DialWorkRecord& r : f.book->dials)
        if (r.registered == 1 && r.kind != kWorkOneTouch && !r.name.empty()) {
            EXPECT_EQ(file.find(r.name), std::string::npos) << r.name;
        }
}

TEST(BookExportTest, FieldsAreQuotedAsTheReaderNeeds) {
    const struct {
        const char* value;
        const char* field;
    } cases[] = {
        {"plain", "plain"}, {"", ""},
        {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"'x", "''x"},      {"in side", "in side"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvFieldText(c.value), c.field) << c.value;
        // Kept in a named string because rest is only a view into it, and NextCsvField moves that
        // view forward. For 'x the field is ''x, and cleaning takes one apostrophe off to give 'x
        // again.
        const std::string field = CsvFieldText(c.value);
        std::string_view rest = field;
        EXPECT_EQ(CleanImportField(NextCsvField(rest), false, true), std::string(c.value))
            << c.value;
    }
}

} // namespace
