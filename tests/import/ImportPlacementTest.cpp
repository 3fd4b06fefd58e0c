/*
 * Checks how rows read for an import are judged, placed and written into the dial or abbreviated
 * entries of a device image. The tests follow the way of a row: the check messages, the overwrite
 * plan, the pairing with free entries, the cutting of names, the conversion to entry values and
 * the write itself. Only the last test needs an image; it writes to the same image several times,
 * so its checks depend on the order of the writes.
 */
#include "import/ImportPlacement.h"

#include "file/ImageFileFixtures.h"

#include "data/DeviceLimits.h"
#include "platform/CodePage.h"
#include "rules/FieldEncoding.h"
#include "rules/SearchChar.h"

#include <gtest/gtest.h>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// Turns a UTF-8 literal into code page 932 bytes, so that tests can count bytes of double-byte
// text while the source stays UTF-8.
std::string Sjis(const char* utf8) {
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

// Sets the three fields that the placement checks look at; speed, mode, tag and the rest keep
// their defaults until a test assigns them.
ImportRow Row(const char* mark, const char* name, const char* fax) {
    ImportRow row;
    row.mark = mark;
    row.name = name;
    row.faxNumber = fax;
    return row;
}

} // namespace

TEST(ImportPlacementTest, ChecksBeforeAddAndOverwrite) {
    const std::vector<ImportRow> clean{Row("", "a", "1"), Row("?", "b", "")};
    const std::vector<ImportRow> mixed{Row("", "a", "1"), Row("!", "b", "2")};
    const std::vector<ImportRow> bad{Row("!", "a", "1")};
    const std::vector<ImportRow> none;
    EXPECT_EQ(AddCheckMessage(clean), 0);
    // The mark "!" makes a row unusable, while an empty mark and "?" pass. A mix of usable and
    // unusable rows gives 41 for an add but 43 for an overwrite; a list without a usable row, the
    // empty one included, gives 42.
    EXPECT_EQ(AddCheckMessage(mixed), 41);
    EXPECT_EQ(AddCheckMessage(bad), 42);
    EXPECT_EQ(AddCheckMessage(none), 42);
    EXPECT_EQ(OverwriteCheckMessage(clean), 0);
    EXPECT_EQ(OverwriteCheckMessage(mixed), 43);
    EXPECT_EQ(OverwriteCheckMessage(none), 42);
    // A usable row without a fax number is not offered for an add.
    EXPECT_EQ(AddableRows(clean), (std::vector<size_t>{0}));
    // The result holds positions in the row list, not rows: the row marked "!" at position 1 is
    // left out although it has a fax number.
    EXPECT_EQ(AddableRows(mixed), (std::vector<size_t>{0}));
}

TEST(ImportPlacementTest, OverwritePlans) {
    struct Case {
        ImportTarget target;
        // The start is a position counted from 0. Dial messages show it plus 1 and abbreviated
        // messages show it as it is, so start 29 is dial 30 and start 30 is abbreviated 30.
        size_t capacity, start, rows;
        bool japanese;
        StrId text;
        // The order of the two numbers follows the language when rows are cut off: English takes
        // the count first and then the entry number, Japanese the other way round. When all rows
        // fit, they are the first and last number in both languages.
        int first, second;
        // The smaller of the row count and the room left, for example 32 - 29 = 3 of five rows.
        size_t written;
        bool information;
    } cases[] = {
        // 32 entries from entry 30 with five rows: only two fit.
        {ImportTarget::Dial, 32, 29, 5, false, StrId::szMES_IMP_OVERWRITE_MAX, 3, 30, 3, false},
        {ImportTarget::Abbreviated, 32, 30, 5, false, StrId::szMES_IMP_OVERWRITE_MAX, 2, 30, 2,
         false},
        {ImportTarget::Abbreviated, 32, 30, 5, true, StrId::szMES_IMP_OVERWRITE_MAX, 30, 2, 2,
         false},
        // The last entry with two rows.
        {ImportTarget::Dial, 32, 31, 2, false, StrId::szMES_IMP_OVERWRITE_ONLY_1, 1, 32, 1,
         false},
        {ImportTarget::Dial, 32, 31, 2, true, StrId::szMES_IMP_OVERWRITE_ONLY_1, 32, 1, 1, false},
        // Rows that fit: first and last number written.
        {ImportTarget::Abbreviated, 200, 10, 5, false, StrId::szMES_IMP_OVERWRITE_NORMAL, 10, 14,
         5, true},
        {ImportTarget::Dial, 32, 0, 32, true, StrId::szMES_IMP_OVERWRITE_NORMAL, 1, 32, 32, true},
        {ImportTarget::Dial, 32, 31, 1, false, StrId::szMES_IMP_OVERWRITE_NORMAL, 32, 32, 1, true},
    };
    for (const Case& c : cases) {
        const auto plan = PlanOverwrite(c.target, c.capacity, c.start, c.rows, c.japanese);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->text, c.text) << c.start << " " << c.rows;
        EXPECT_EQ(plan->first, c.first) << c.start << " " << c.rows;
        EXPECT_EQ(plan->second, c.second) << c.start << " " << c.rows;
        EXPECT_EQ(plan->writeCount, c.written) << c.start << " " << c.rows;
        EXPECT_EQ(plan->informationIcon, c.information) << c.start << " " << c.rows;
    }
    // A start equal to the capacity leaves no entry to write, so there is no plan at all rather
    // than one with a count of 0.
    EXPECT_FALSE(PlanOverwrite(ImportTarget::Dial, 32, 32, 1, false));
    // Five rows from abbreviated 10 end at 10 + 5 - 1 = 14.
    EXPECT_EQ(PlanOverwrite(ImportTarget::Abbreviated, 200, 10, 5, false)->Text(kLanguageEnglish),
              "Numbers 10 to 14 will be overwritten. Continue?");
}

TEST(ImportPlacementTest, PairingWithFreeEntries) {
    struct Case {
        size_t rows;
        std::vector<size_t> selected;
        size_t listSize;
        std::vector<size_t> positions;
    } cases[] = {
        {3, {2}, 10, {2, 3, 4}},   // one entry: it and those below
        {3, {8}, 10, {8, 9}},      // ... until the list ends
        {2, {1, 5, 7}, 10, {1, 5}}, // several: the selected ones
        {5, {7, 1}, 10, {1, 7}},    // in list order
        {1, {}, 10, {}},
        {0, {3}, 10, {}},
    };
    // The number of pairs is bounded by the rows and by the entries on offer. A single selection
    // is a starting point that runs on to the list end, so 8 of 10 gives 8 and 9, while several
    // selections are an exact set that is sorted and then cut to the row count.
    for (const Case& c : cases)
        EXPECT_EQ(PairedEntryPositions(c.rows, c.selected, c.listSize), c.positions);
}

TEST(ImportPlacementTest, NamesAreCutWithoutSplittingACharacter) {
    const std::string a = Sjis("あ");
    std::string name = std::string(19, 'x') + a + "yz"; // the character takes bytes 20 and 21
    // A plain cut at 20 bytes would keep only the lead byte of the character, so the whole
    // character goes and 19 bytes remain.
    EXPECT_EQ(CutName(name, 20, true), std::string(19, 'x'));
    EXPECT_EQ(CutName(std::string(25, 'n'), 20, false), std::string(20, 'n'));
    EXPECT_EQ(CutName("short", 20, true), "short");
    // Here the character takes bytes 19 and 20 and just fits; only the z is cut.
    EXPECT_EQ(CutName(std::string(18, 'x') + a + "z", 20, true), std::string(18, 'x') + a);
}

TEST(ImportPlacementTest, EntryValuesOfARow) {
    const ImportRules rules = MakeImportRules(1252, DeviceLimits{});
    ImportRow row = Row("", "Name", "0123");
    row.speed = "9600BPS";
    row.mode = "Encry.";
    row.encKey = "05";
    row.encBox = "0001";
    row.subAddress = "99"; // not of the mode
    const ImportedEntry entry = EntryFromRow(row, rules, {});
    EXPECT_TRUE(entry.registered);
    // The entry stores the speed as a number, and text that matches no speed falls back to 0
    // further down.
    EXPECT_EQ(entry.speed, 2u);
    EXPECT_EQ(entry.dialMode, 1u);
    EXPECT_EQ(entry.encKey, "05");
    // Values that do not belong to the dial mode are dropped, so a later write cannot pick up a
    // subaddress for an encryption entry.
    EXPECT_EQ(entry.subAddress, "");
    row.speed = "fast";
    row.mode = "whatever";
    row.faxNumber = "";
    const ImportedEntry free = EntryFromRow(row, rules, {});
    // Registration depends on the fax number: without one the row gives a free entry. The unknown
    // mode falls back to 0, which in turn drops the key still present in the row.
    EXPECT_FALSE(free.registered);
    EXPECT_EQ(free.speed, 0u);
    EXPECT_EQ(free.dialMode, 0u);
    EXPECT_EQ(free.encKey, "");

    const ImportRules japanese = MakeImportRules(932, DeviceLimits{});
    ImportRow tagged = Row("", "x", "1");
    tagged.tag = Sjis("か");
    // The same tag gives 6 or 1 depending on the first option, and 0 under the rules for code page
    // 1252, which have no kana.
    EXPECT_EQ(EntryFromRow(tagged, japanese, {true, 0}).searchChar, 6u);
    EXPECT_EQ(EntryFromRow(tagged, japanese, {false, 0}).searchChar, 1u); // its kana row
    EXPECT_EQ(EntryFromRow(tagged, rules, {true, 0}).searchChar, 0u);
}

TEST(ImportPlacementTest, WritingARowIntoAnEntry) {
    ProfileImage data(3);
    DeviceImage& image = data.image;
    // Entry 4 of the dials was a group dial: its member list must not survive.
    DialEntryRef old = image.dial(4);
    old.setRegistered(1);
    old.setKind(kKindGroup);
    // The pattern fills the whole number field, so any byte that the import fails to clear shows
    // up in the checks below.
    std::fill(old.number().begin(), old.number().end(), uint8_t(0x33));
    old.setReserved1(0x1234);

    ImportedEntry entry;
    entry.name = "Smith";
    entry.faxNumber = "0123";
    entry.speed = 1;
    entry.dialMode = 2;
    entry.subAddress = "12";
    entry.subPassword = "";
    entry.searchChar = 300; // only the low byte is stored
    ASSERT_TRUE(WriteImportedEntry(image, ImportTarget::Dial, 4, entry, 0, false));
    const ConstDialEntryRef e = image.dial(4);
    EXPECT_EQ(e.registered(), 1u);
    EXPECT_EQ(e.kind(), kKindOneTouch);
    EXPECT_EQ(e.index(), 4u);
    EXPECT_EQ(UnpackName(e.name(), 0), "Smith");
    std::string number;
    // Only the leading part of the field holds a packed fax number; the rest is room for longer
    // data such as member lists and must come out as zeros.
    ASSERT_TRUE(UnpackNumber(e.number().first(size_t(data.limits.faxNumberBytes)), kUnpackPlain,
                             number));
    EXPECT_EQ(number, "0123");
    EXPECT_TRUE(std::all_of(e.number().begin() + data.limits.faxNumberBytes, e.number().end(),
                            [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(e.reserved1(), 1u); // the device value of a new entry
    EXPECT_EQ(e.speed(), 1u);
    EXPECT_EQ(e.dialMode(), 2u);
    // 300 is 0x12C, so 0x2C is what remains.
    EXPECT_EQ(e.searchChar(), 300u & 0xFF);
    // 0xFF stands for no key, since mode 2 uses a subaddress instead. An empty password is
    // likewise stored as 0xFF from its first byte.
    EXPECT_EQ(e.encKeyNo(), 0xFFu);
    std::string sub, password = "x";
    ASSERT_TRUE(UnpackNumber(e.subAddress(), kUnpackPlain, sub));
    EXPECT_EQ(sub, "12");
    EXPECT_EQ(e.subPassword()[0], 0xFF);

    ImportedEntry encrypted = entry;
    encrypted.dialMode = 1;
    encrypted.encKey = "07";
    encrypted.encBox = "0012";
    ASSERT_TRUE(WriteImportedEntry(image, ImportTarget::Abbreviated, 199, encrypted, 0, false));
    EXPECT_EQ(image.abbr(199).kind(), 0u);
    EXPECT_EQ(image.abbr(199).encKeyNo(), 7u);
    // The digits of the box number are packed one per four bits, so "0012" becomes 0x0012 and not
    // decimal 12.
    EXPECT_EQ(image.abbr(199).encBoxNo(), 0x0012u);
    EXPECT_EQ(image.abbr(199).subAddress()[0], 0xFF);

    ImportedEntry noFax = entry;
    noFax.registered = false;
    // Writing an unregistered entry over the one stored above frees it again: the number starts
    // with 0xFF and the name with 0.
    ASSERT_TRUE(WriteImportedEntry(image, ImportTarget::Dial, 4, noFax, 0, false));
    EXPECT_EQ(image.dial(4).registered(), 0u);
    EXPECT_EQ(image.dial(4).number()[0], 0xFF);
    EXPECT_EQ(image.dial(4).name()[0], 0);
    // The count equals all dials because the only other write went to the abbreviated list.
    EXPECT_EQ(FreeEntries(image, ImportTarget::Dial).size(), image.dialCount());

    // Positions run from 0 to 199, so 200 is the first one refused.
    EXPECT_FALSE(WriteImportedEntry(image, ImportTarget::Abbreviated, 200, entry, 0, false));
    EXPECT_EQ(TargetCapacity(image, ImportTarget::Abbreviated), 200u);
}
