/*
 * Follows a dial book from image bytes to records and back, and checks the repairs a deletion
 * makes in lists that name the deleted entry. LoadDialBook turns the image's entries into records,
 * the tests edit or delete records, and WriteDialBook puts them back. Destination classes are
 * derived from the entries and are checked both straight from an image and after a deletion.
 * Records are addressed by slots counted from 0, while dial and chain tokens carry numbers counted
 * from 1: dials[4] is E305, but abbr[5] is E205.
 */
#include "core/book/DialBook.h"

#include "core/image/ItemIds.h"
#include "core/rules/FieldEncoding.h"

#include "support/DialBookFixtures.h"
#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

constexpr int kBookItems[] = {IMG_ABBR, IMG_DIAL, IMG_RELAY_BOX};

// Profile 3 with a capability block that numbers tokens in decimal, drops the search character
// of chain dials and uses odd field sizes.
struct BlockImage {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    // The order matters: profile 3 comes first, the ability bytes are then changed, and the second
    // ApplyProfile takes the limits from them. AllocateItems must be last because it sizes the
    // storage by those limits.
    BlockImage() {
        ApplyProfile(3, image, limits, state);
        image.ability.setBit(46, 0, false); // decimal token numbering
        image.ability.setBit(108, 2, false);
        image.ability.setU8(6, 17);     // name length
        image.ability.setU16(7, 203);   // member list bytes
        image.ability.setU16(101, 120); // dial entries
        ApplyProfile(kProfileFromBlock, image, limits, state);
        AllocateItems(image, limits);
    }
};

// Returns copies, so the bytes taken before a reset can still be compared after it.
std::vector<std::vector<uint8_t>> Items(const DeviceImage& image) {
    std::vector<std::vector<uint8_t>> items;
    for (const int id : kBookItems)
        items.emplace_back(image.item(id).begin(), image.item(id).end());
    return items;
}

// The image is overwritten along the way, so the caller must not rely on its earlier contents.
void ExpectRoundTrip(DeviceImage& image) {
    dialmap::testing::FillBook(image);
    const auto before = Items(image);
    const auto unknown = image.dial(6).bytes();
    // bytes() refers to the image's own storage, which the reset below clears, so the entry is
    // copied out first.
    const std::vector<uint8_t> carried(unknown.begin(), unknown.end());
    DialBook book;
    LoadDialBook(image, book, false);
    // Written into emptied storage: every byte of a book entry comes from its record. The entry
    // of unknown kind is never written and is put back by hand.
    ResetImage(image);
    std::ranges::copy(carried, image.dial(6).bytes().begin());
    WriteDialBook(book, image);
    const auto after = Items(image);
    for (size_t i = 0; i < after.size(); ++i) {
        // The comparison stops at the end of the shorter range, so a match is accepted only when
        // both items also have the same size.
        const auto diff = std::ranges::mismatch(after[i], before[i]);
        EXPECT_TRUE(diff.in1 == after[i].end() && after[i].size() == before[i].size())
            << "item " << kBookItems[i] << " differs at byte " << (diff.in1 - after[i].begin());
    }
}

TEST(DialBookTest, ImageToBookToImageIsByteIdentical) {
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
        SCOPED_TRACE(profile);
        LocalImage f(profile);
        ExpectRoundTrip(f.image);
    }
    BlockImage block;
    // These two show that the changed ability bytes reached the limits; without that the last
    // round trip would only repeat profile 3.
    ASSERT_EQ(block.limits.hexTokenIndex, 0);
    ASSERT_EQ(block.limits.dialNameLen, 17);
    ExpectRoundTrip(block.image);
}

TEST(DialBookTest, LoadFillsEveryKind) {
    LocalImage f(3);
    dialmap::testing::FillBook(f.image);
    DialBook book;
    LoadDialBook(f.image, book, false);
    // The sizes are asserted, not just expected, because the lines below index into these vectors.
    ASSERT_EQ(book.abbr.size(), 200u);
    ASSERT_EQ(book.dials.size(), 32u);
    ASSERT_EQ(book.relayBoxes.size(), 15u);

    EXPECT_EQ(book.abbr[1].encKeyNo, "05");
    EXPECT_EQ(book.abbr[1].encBoxNo, "0012");
    EXPECT_EQ(book.abbr[2].subAddress, "1234");
    EXPECT_EQ(book.abbr[2].subPassword, "99");
    // A free slot is not blank throughout: the expected record is built for position 3.
    EXPECT_EQ(book.abbr[3], FreeAbbrRecord(3));
    EXPECT_EQ(book.abbr[4].name, "ABBR 4");
    EXPECT_EQ(book.abbr[4].faxNumber, "03-1234 4");

    EXPECT_EQ(book.dials[2].kind, kWorkChain);
    EXPECT_EQ(book.dials[2].number, "0123");
    EXPECT_EQ(book.dials[3].kind, kWorkGroup);
    // The stored list becomes token text in which the typed number E4 and the EA and EB pair stand
    // among the entry tokens. E803 is the chain in slot 2.
    EXPECT_EQ(book.dials[3].number, "E200E202E301E803E301E40451234EA12-0459876EB99");
    EXPECT_EQ(book.dials[4].kind, kWorkProgramFirst + 2);
    EXPECT_EQ(book.dials[4].program, (std::array<std::string, 4>{"1234", "5678", "1111", ""}));
    EXPECT_EQ(book.dials[4].programValue, 7);
    EXPECT_EQ(book.dials[5].kind, kWorkText);
    EXPECT_EQ(book.dials[5].number, "HELLO");
    // The kind of this entry is not known, so the record is only marked and the image keeps the
    // contents.
    EXPECT_TRUE(book.dials[6].carried);
    EXPECT_EQ(book.registeredDialCount(), 5u);
    EXPECT_EQ(book.relayBoxes[1].destinations, "E803E301E40312");
    EXPECT_EQ(book.relayBoxes[1].reportList, "E301");
}

TEST(DialBookTest, WriteBackNormalisesTheRecords) {
    LocalImage f(3);
    dialmap::testing::FillBook(f.image);
    f.image.abbr(0).setKind(1);  // abbreviated entries are always written with kind 0
    f.image.abbr(0).setIndex(9); // and with their own position as index
    f.image.dial(2).setSearchChar(7);
    f.image.abbr(5).setDialMode(2);
    // 0xFF in the first byte means that there is no subaddress, and the password then loads as
    // empty too.
    f.image.abbr(5).subAddress()[0] = 0xFF;
    DialBook book;
    LoadDialBook(f.image, book, false);
    EXPECT_EQ(book.abbr[5].subAddress, "");
    EXPECT_EQ(book.abbr[5].subPassword, "");

    // With no key the box number is not written either: 0099 is dropped and both fields get their
    // all-ones value.
    book.abbr[1].encKeyNo = "";
    book.abbr[1].encBoxNo = "0099";
    book.abbr[4].dialMode = 1;
    book.abbr[4].encKeyNo = "05";
    // Of this pair only the key is stored; the two-digit box number ends up as 0xFFFF. The box
    // number loaded by the test above has four digits, 0012.
    book.abbr[4].encBoxNo = "12";
    book.dials[0] = FreeDialRecord(0);
    WriteDialBook(book, f.image);

    EXPECT_EQ(f.image.abbr(0).kind(), 0u);
    EXPECT_EQ(f.image.abbr(0).index(), 0u);
    EXPECT_EQ(f.image.abbr(1).encKeyNo(), 0xFFu);
    EXPECT_EQ(f.image.abbr(1).encBoxNo(), 0xFFFFu);
    EXPECT_EQ(f.image.abbr(4).encKeyNo(), 5u);
    EXPECT_EQ(f.image.abbr(4).encBoxNo(), 0xFFFFu);
    EXPECT_EQ(f.image.dial(0).registered(), 0u);
    EXPECT_EQ(f.image.dial(0).kind(), kKindOneTouch);
    // A freed entry is written out as well, so the old number does not stay in the image behind a
    // cleared registered mark.
    EXPECT_EQ(f.image.dial(0).number()[0], 0xFF);
}

TEST(DialBookTest, ChainKeepsTheImageSearchCharacterWhenTheDeviceDropsIt) {
    LocalImage f(3);
    dialmap::testing::FillBook(f.image);
    f.limits.dialKind2Tag = 0;
    DeviceImage& image = f.image;
    // The storage keeps the limits it was created with; rebuild it with the switch off.
    FreeItems(image);
    AllocateItems(image, f.limits);
    // The rebuilt storage does not hold the earlier entries, so the book is filled again before
    // the search character is set.
    dialmap::testing::FillBook(image);
    image.dial(2).setSearchChar(7);
    DialBook book;
    LoadDialBook(image, book, false);
    EXPECT_EQ(book.dials[2].searchChar, 0);
    // With the tag off the record's value is neither loaded nor written: the 7 in the image does
    // not appear in the book, and this 40 does not reach the image.
    book.dials[2].searchChar = 40;
    WriteDialBook(book, image);
    EXPECT_EQ(image.dial(2).searchChar(), 7u);
}

TEST(DialBookTest, EntryOfUnknownKindIsCarriedUntouched) {
    LocalImage f(3);
    dialmap::testing::FillBook(f.image);
    const auto bytes = f.image.dial(6).bytes();
    const std::vector<uint8_t> before(bytes.begin(), bytes.end());
    DialBook book;
    LoadDialBook(f.image, book, false);
    // The record shows the one-touch kind although the image holds another, so the kind alone does
    // not tell a carried entry from a real one.
    EXPECT_EQ(book.dials[6].kind, kWorkOneTouch);
    RepairResult result;
    // Deleting another entry runs the repair over the book, and the carried entry must come
    // through that as well as through the write.
    DeleteDialEntry(book, 0, result);
    WriteDialBook(book, f.image);
    EXPECT_TRUE(std::ranges::equal(f.image.dial(6).bytes(), before));
}

TEST(DialBookTest, ClassesFollowModesKeysAndMembers) {
    LocalImage f(3);
    dialmap::testing::FillBook(f.image);
    const bool hex = true;
    // A group before its members: dial 8 lists dial 10 and abbreviated 1, both encrypted with
    // a registered key.
    dialmap::testing::PutGroup(f.image, 7, *DialToken(11, hex) + *AbbrToken(1, hex));
    auto enc = f.image.dial(10);
    enc.setRegistered(1);
    enc.setKind(kKindOneTouch);
    enc.setDialMode(1);
    enc.setEncKeyNo(5);
    // One member here is not encrypted, which is enough to make this a plain group despite the
    // keyed member beside it.
    dialmap::testing::PutGroup(f.image, 8, *DialToken(11, hex) + *AbbrToken(0, hex));
    dialmap::testing::PutGroup(f.image, 9, "");
    auto encNoKey = f.image.dial(11);
    encNoKey.setRegistered(1);
    encNoKey.setKind(kKindOneTouch);
    encNoKey.setDialMode(1);
    encNoKey.setEncKeyNo(6);
    // Key 6 is not a registered one, so both members lack a key. The chain between them does not
    // affect the class.
    dialmap::testing::PutGroup(f.image, 12,
                               *DialToken(12, hex) + *ChainToken(3, hex) + *DialToken(12, hex));

    const auto classes = ComputeDestinationClasses(f.image);
    // The classes of the 200 abbreviated entries come first, so dial slot 7 is at 207.
    const size_t a = 200;
    struct Case {
        size_t at;
        uint32_t cls;
    } cases[] = {
        {0, kClassAbbrNormal}, {1, kClassEncryptionKey},        {2, kClassSubaddress},
        {3, kClassNone},       {a + 0, kClassEncryptionKey},    {a + 2, kClassChain},
        {a + 3, kClassGroup},  {a + 4, kClassProgram},          {a + 5, kClassText},
        {a + 6, kClassNone},   {a + 7, kClassGroupKey},         {a + 8, kClassGroup},
        {a + 9, kClassGroup},  {a + 11, kClassEncryptionNoKey}, {a + 12, kClassGroupNoKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classes[c.at], c.cls) << c.at;
}

// One member-list repair: the list of dial entry 10 (or of relay box 2), the entry deleted, and
// what is left.
enum class Holder { Group, Program, Text, RelayDestinations, RelayReport };
struct RepairCase {
    const char* name;
    Holder holder;
    const char* list;
    TokenKind deleted;
    size_t index;
    const char* left; // nullptr: the holder is freed
    bool changed;
};

// GoogleTest finds this function by its name and uses it to show a parameter, so a failure is
// reported with the case name.
void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.name;
}

class DialBookRepairTest : public ::testing::TestWithParam<RepairCase> {};

// Each case fills one list, deletes one entry and looks at that list, the change flags and the
// deleted slot. FillBook is not called, so the entries a case relies on are set directly on the
// records.
TEST_P(DialBookRepairTest, RepairsTheListsThatReferToTheDeletedEntry) {
    const RepairCase& c = GetParam();
    LocalImage f(3);
    DialBook book;
    LoadDialBook(f.image, book, false);
    for (size_t k : {1u, 5u, 9u})
        book.abbr[k].registered = 1;
    for (size_t d : {1u, 2u, 4u, 9u})
        book.dials[d].registered = 1;
    book.dials[2].kind = kWorkChain;
    DialWorkRecord& dial = book.dials[10];
    RelayBoxWorkRecord& box = book.relayBoxes[2];
    switch (c.holder) {
    case Holder::Group:
    case Holder::Program:
    case Holder::Text:
        dial.registered = 1;
        dial.kind = c.holder == Holder::Group     ? kWorkGroup
                    : c.holder == Holder::Program ? kWorkProgramFirst + 1
                                                  : kWorkText;
        dial.number = c.list;
        break;
    case Holder::RelayDestinations:
        box.registered = 1;
        box.reportSetting = 1;
        box.destinations = c.list;
        // The other list of the box holds a typed number, which refers to no entry, so a change
        // can only come from the list under test.
        box.reportList = "E4123";
        break;
    case Holder::RelayReport:
        box.registered = 1;
        box.reportSetting = 1;
        box.destinations = "E4123";
        box.reportList = c.list;
        break;
    }

    RepairResult result;
    if (c.deleted == TokenKind::Abbr)
        DeleteAbbrEntry(book, c.index, result);
    else
        DeleteDialEntry(book, c.index, result);

    switch (c.holder) {
    case Holder::Group:
    case Holder::Program:
    case Holder::Text:
        EXPECT_EQ(result.dialsChanged, c.changed);
        if (!c.left) {
            EXPECT_EQ(dial, FreeDialRecord(10));
            // Only the holder that lost its last destination is reported. The entry the caller
            // deleted is not in this list, even when it is a dial entry itself.
            EXPECT_EQ(result.freedDials, std::vector<size_t>{10});
            EXPECT_EQ(book.dialClass(10), kClassNone);
        } else {
            EXPECT_EQ(dial.registered, 1);
            EXPECT_EQ(dial.number, c.left);
        }
        break;
    case Holder::RelayDestinations:
        EXPECT_EQ(result.relayBoxesChanged, c.changed);
        if (!c.left)
            EXPECT_EQ(box, FreeRelayBoxRecord(2));
        else
            EXPECT_EQ(box.destinations, c.left);
        break;
    case Holder::RelayReport:
        EXPECT_EQ(result.relayBoxesChanged, c.changed);
        EXPECT_EQ(box.registered, 1);
        EXPECT_EQ(box.reportList, c.left);
        // Emptying the report list by a repair switches the report off, while a list that was
        // empty beforehand leaves the setting at 1. The box stays registered either way, unlike
        // when its destinations run out.
        EXPECT_EQ(box.reportSetting, c.changed && *c.left == 0 ? 0 : 1);
        break;
    }
    if (c.deleted == TokenKind::Abbr)
        EXPECT_EQ(book.abbr[c.index], FreeAbbrRecord(int32_t(c.index)));
    else
        EXPECT_EQ(book.dials[c.index], FreeDialRecord(int32_t(c.index)));
}

constexpr TokenKind A = TokenKind::Abbr;
constexpr TokenKind D = TokenKind::Dial;

// A chain goes together with the destination removed behind it, but one that follows the removed
// entry stays. When the deleted entry is the chain, its destination normally remains; if it also
// stands elsewhere it would then be listed twice, so E802E305E30AE305 becomes E30AE305. E4205 is
// the typed number 205 and does not match abbreviated 5. E2C8 is abbreviated 200, one past the
// last entry, and is kept as it stands.
INSTANTIATE_TEST_SUITE_P(
    Lists, DialBookRepairTest,
    ::testing::Values(
        RepairCase{"Middle", Holder::Group, "E201E205E209", A, 5, "E201E209", true},
        RepairCase{"End", Holder::Group, "E201E205", A, 5, "E201", true},
        RepairCase{"EveryOccurrence", Holder::Program, "E205E201E205", A, 5, "E201", true},
        RepairCase{"ChainBeforeRemoved", Holder::Group, "E805E205E201", A, 5, "E201", true},
        RepairCase{"ChainAfterRemovedStays", Holder::Group, "E205E805", A, 5, "E805", true},
        RepairCase{"DialWithItsChain", Holder::Group, "E803E305E30A", D, 4, "E30A", true},
        RepairCase{"ChainOfDeletedDial", Holder::Group, "E803E30A", D, 2, "E30A", true},
        RepairCase{"ChainAndListedTwice", Holder::Group, "E802E305E30AE305", D, 1, "E30AE305",
                   true},
        // The destination behind the chain stands elsewhere in small letters.
        RepairCase{"ChainAndListedTwiceInSmallLetters", Holder::Group, "E802E305E30Ae305", D, 1,
                   "E30Ae305", true},
        RepairCase{"ChainBeforeSubaddressPair", Holder::Group, "E803EA12-345EB99E30AEA12-345EB99",
                   D, 2, "E30AEA12-345EB99", true},
        RepairCase{"GroupEmptied", Holder::Group, "E805E205", A, 5, nullptr, true},
        RepairCase{"ProgramEmptied", Holder::Program, "E30A", D, 9, nullptr, true},
        RepairCase{"AlreadyEmptyNotFreed", Holder::Group, "", A, 5, "", false},
        RepairCase{"TextKindUntouched", Holder::Text, "E205", A, 5, "E205", false},
        RepairCase{"OutOfRangeKeptAsText", Holder::Group, "E2FFE300E3G1E205E2C8", A, 5,
                   "E2FFE300E3G1E2C8", true},
        RepairCase{"UnrelatedUntouched", Holder::Group, "E201E4205", A, 5, "E201E4205", false},
        RepairCase{"RelayFreed", Holder::RelayDestinations, "E205", A, 5, nullptr, true},
        RepairCase{"RelayKept", Holder::RelayDestinations, "E205E201", A, 5, "E201", true},
        RepairCase{"RelayEmptyNotFreed", Holder::RelayDestinations, "", A, 5, "", false},
        RepairCase{"ReportEmptied", Holder::RelayReport, "E205", A, 5, "", true},
        RepairCase{"ReportOfDial", Holder::RelayReport, "E30AE301", D, 9, "E301", true},
        RepairCase{"ReportAlreadyEmpty", Holder::RelayReport, "", A, 5, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialBookTest, RepairRecomputesTheGroupClass) {
    LocalImage f(3);
    dialmap::testing::FillBook(f.image);
    // Abbreviated 1 is encrypted with a registered key, 0 is not encrypted.
    dialmap::testing::PutGroup(f.image, 10, "E200E201");
    DialBook book;
    LoadDialBook(f.image, book, false);
    EXPECT_EQ(book.dialClass(10), kClassGroup);
    RepairResult result;
    DeleteAbbrEntry(book, 0, result);
    EXPECT_EQ(book.dials[10].number, "E201");
    EXPECT_EQ(book.dialClass(10), kClassGroupKey);
    EXPECT_EQ(book.abbrClass(0), kClassNone);
}

} // namespace

namespace {

TEST(DialBookTest, DeletingSeveralAtOnceEqualsDeletingOneAfterAnother) {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    ApplyProfile(0, image, limits, state);
    // The larger counts must be set before AllocateItems, which sizes the storage by them.
    limits.abbrCount = 200;
    limits.dialCount = 120;
    AllocateItems(image, limits);
    dialmap::testing::FillLargestBook(image);
    DialBook together;
    LoadDialBook(image, together, false);
    // Copied before the first deletion, so both books start out equal.
    DialBook oneByOne = together;
    std::vector<int> numbers;
    // Entries 0, 3 and so on up to 198, 67 in all.
    for (int k = 0; k < 200; k += 3)
        numbers.push_back(k);
    RepairResult a, b;
    DeleteAbbrEntries(together, numbers, a);
    for (const int k : numbers)
        DeleteAbbrEntry(oneByOne, size_t(k), b);
    // Makes sure the deletions really touched lists, as otherwise the comparisons below would show
    // little about the repairs.
    EXPECT_TRUE(a.dialsChanged);
    EXPECT_TRUE(a.relayBoxesChanged);
    EXPECT_EQ(together.abbr, oneByOne.abbr);
    EXPECT_EQ(together.dials, oneByOne.dials);
    EXPECT_EQ(together.relayBoxes, oneByOne.relayBoxes);
    EXPECT_EQ(together.classes, oneByOne.classes);
}

TEST(DialBookTest, RemoveReferencesKeepsTheCountsOfADialogList) {
    DestinationList list;
    SplitMemberList("E803EA12-345EB99E30AEA12-345EB99E4123", list);
    // Slot 2 is chain 3, E803. The pair behind it also stands later without a chain, so chain, EA
    // and EB go together: three tokens but two counted destinations.
    ASSERT_TRUE(RemoveReferences(list, TokenKind::Dial, 2, {true, 200, 32}));
    EXPECT_EQ(JoinMemberList(list), "E30AEA12-345EB99E4123");
    EXPECT_EQ(list.tokenCount(), 4);
    EXPECT_EQ(list.destinationCount, 3);
    // No E202 is listed, so nothing is removed and the result says so.
    EXPECT_FALSE(RemoveReferences(list, TokenKind::Abbr, 2, {true, 200, 32}));
}

} // namespace
