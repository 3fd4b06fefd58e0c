/*
 * Tests how group, program and chain dials are edited: fields are taken from the book, checked,
 * and stored back into a slot. Numbers in the fields are four-digit texts counted from 1, while
 * slots and the results of the store calls count from 0, so "0020" lands in slot 19. The start
 * index names the slot being edited, with -1 for a new entry; storing under another number moves
 * the entry and frees the old slot. The checks may rewrite the fields they are given, so a store
 * that follows works on the corrected values.
 */
#include "core/book/CompositeDials.h"

#include "core/book/DialBook.h"
#include "core/book/EntryChecks.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"

#include "support/DestinationFixtures.h"
#include "support/ViewTestImage.h"

#include <QString>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::ListOf;
using dialmap::testing::SmallBook;

namespace {

// Dial numbers 1 to 14 of the small book are taken; the entry being edited is dial 10.
CompositeContext ContextOf(const DialBook& book, int startIndex = 9) {
    CompositeContext context;
    // Counted from 0: 9 is the entry shown as 0010, whose own number must not be refused as taken.
    context.startIndex = startIndex;
    context.registered = DialRegisteredFlags(book);
    return context;
}

CompositeFields Fields(const char* number, const char* members) {
    CompositeFields fields;
    fields.number = number;
    fields.list = ListOf(members);
    return fields;
}

TEST(CompositeChecksTest, GroupNumberAndList) {
    const DialBook book = SmallBook();
    // listAfter is there because the check edits the list. In E301E808 the chain E808 waits for a
    // destination that never comes, so it is dropped and E301 remains; in E808E301E4555 a
    // destination follows it and it stays. A list refused for holding nothing but a waiting chain
    // is left as it was.
    struct Case {
        const char* number;
        const char* members;
        CompositeCheck expected;
        const char* listAfter;
    } cases[] = {
        {"", "E301", {MessageCode::DataInvalid, CompositeField::Number}, "E301"},
        {"0000", "E301", {MessageCode::DataInvalid, CompositeField::Number}, "E301"},
        {"0033", "E301", {MessageCode::DataInvalid, CompositeField::Number}, "E301"}, // 32 dials
        {"0001", "E301", {MessageCode::AlreadyRegistered, CompositeField::Number}, "E301"},
        {"0010", "E301", {}, "E301"}, // its own number
        {"0020", "", {MessageCode::DataInvalid, CompositeField::List}, ""},
        {"0020",
         "E808",
         {MessageCode::DataInvalid, CompositeField::List},
         "E808"},                         // only a waiting chain
        {"0020", "E301E808", {}, "E301"}, // the waiting chain is dropped
        {"0020", "E808E301E4555", {}, "E808E301E4555"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.members);
        CompositeFields fields = Fields(c.number, c.members);
        EXPECT_EQ(CheckGroupFields(fields, ContextOf(book)), c.expected);
        EXPECT_EQ(JoinMemberList(fields.list), c.listAfter);
    }
}

TEST(CompositeChecksTest, ProgramStartTime) {
    const DialBook book = SmallBook();
    // Accepted times are padded to two digits each, so 7 and 5 become 0705, and a missing minute
    // counts as 00. A missing hour switches the timer off and clears the minute as well.
    struct Case {
        bool timer;
        const char* hour;
        const char* minute;
        CompositeField refused; // None: accepted
        const char* stored;     // hour + minute after OK
        bool timerAfter;
    } cases[] = {
        {true, "7", "5", CompositeField::None, "0705", true},
        {true, "23", "59", CompositeField::None, "2359", true},
        {true, "0", "", CompositeField::None, "0000", true},
        {true, "", "5", CompositeField::None, "", false}, // no hour: no start time
        {true, "24", "0", CompositeField::Hour, "", true},
        {true, "7", "60", CompositeField::Minute, "", true},
        {false, "7", "5", CompositeField::None, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
        CompositeFields fields = Fields("0020", "E301");
        fields.timer = c.timer;
        fields.hour = c.hour;
        fields.minute = c.minute;
        const CompositeCheck check = CheckProgramFields(fields, ContextOf(book));
        // For a refused time only the fault is compared; the stored and timerAfter columns of
        // those rows are not read.
        if (c.refused != CompositeField::None) {
            EXPECT_EQ(check, (CompositeCheck{MessageCode::DataInvalid, c.refused}));
            continue;
        }
        EXPECT_TRUE(check.ok());
        EXPECT_EQ(fields.hour + fields.minute, c.stored);
        EXPECT_EQ(fields.timer, c.timerAfter);
    }
    // The number and the list are checked before the time.
    CompositeFields fields = Fields("0001", "E301");
    fields.timer = true;
    fields.hour = "24";
    EXPECT_EQ(CheckProgramFields(fields, ContextOf(book)),
              (CompositeCheck{MessageCode::AlreadyRegistered, CompositeField::Number}));
}

TEST(CompositeChecksTest, ChainNumberAndDigits) {
    const DialBook book = SmallBook();
    struct Case {
        const char* number;
        const char* digits;
        CompositeCheck expected;
    } cases[] = {
        {"", "0", {MessageCode::DataInvalid, CompositeField::Number}},
        {"0001", "0", {MessageCode::AlreadyRegistered, CompositeField::Number}},
        {"0020", "", {MessageCode::DataInvalid, CompositeField::ChainNumber}},
        {"0020", "0", {}},
        {"0010", "0033", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The second value is the name; leaving it empty is no fault for a chain.
        EXPECT_EQ(CheckChainFields({c.number, "", c.digits, 0}, ContextOf(book)), c.expected);
    }
}

TEST(CompositeNamesTest, AutomaticNamesAreCutByBytesWithoutSplittingACharacter) {
    // Names are held in code page 932, where each of these four characters takes two bytes. The
    // UTF-8 literal has to be converted first or the byte counts below would not hold.
    const std::string group = FromUnicode(QString::fromUtf8("グループ"), 932); // 8 bytes
    // nameBytes is the room for text alone, with nothing set aside for a terminator: 8 yields the
    // eight bytes "Group 00". In Japanese, 10 holds the 8-byte word, the space and one digit,
    // while 7 holds three whole characters, 6 bytes.
    struct Case {
        int nameBytes;
        bool japanese;
        std::string expected;
    } cases[] = {
        {20, false, "Group 0012"},
        {8, false, "Group 00"},
        {0, false, ""},
        {20, true, group + " 0012"},
        {10, true, group + " 0"},
        {7, true, group.substr(0, 6)}, // the fourth character would be cut in half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameBytes);
        // 12 is the number as shown, not a slot index: it is printed as 0012.
        EXPECT_EQ(AutomaticGroupName(12, c.nameBytes, c.japanese), c.expected);
    }
    EXPECT_EQ(AutomaticProgramName(3, 20, false), "Program 0003");
}

TEST(CompositeKindsTest, TheFirstTwoProgramTypesFollowTheRowCount) {
    // Kinds 4 and 5 are picked by the number of rows, whichever of the two comes in: one row gives
    // 4, two or more give 5. The later kinds 6 and 11 come back unchanged.
    struct Case {
        int kind;
        int rows;
        int expected;
    } cases[] = {{4, 1, 4}, {4, 3, 5}, {5, 1, 4}, {5, 2, 5}, {6, 3, 6}, {11, 1, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(ProgramKindForRows(c.kind, c.rows), c.expected) << c.kind << " " << c.rows;
}

TEST(CompositeKindsTest, StartTimeShownWithoutLeadingZeros) {
    // The reverse of the padding done by CheckProgramFields: 0705 is split into 07 and 05 and
    // shown as 7 and 5. A text that is not four digits long, such as 123, opens as no start time.
    struct Case {
        const char* stored;
        bool timer;
        const char* hour;
        const char* minute;
    } cases[] = {
        {"0705", true, "7", "5"},
        {"2230", true, "22", "30"},
        {"", false, "", ""},
        {"123", false, "", ""},
    };
    for (const Case& c : cases) {
        const StartTime t = StartTimeOf(c.stored);
        EXPECT_EQ(t.timer, c.timer) << c.stored;
        EXPECT_EQ(t.hour, c.hour) << c.stored;
        EXPECT_EQ(t.minute, c.minute) << c.stored;
    }
}

TEST(CompositeStoreTest, GroupGetsTheClassOfItsMembersAndLeavesItsOldNumberFree) {
    DialBook book = SmallBook();
    // Set in the old slot to show that the value travels through the fields into the new one.
    book.dials[9].searchChar = 7;
    CompositeFields fields = CompositeFieldsOf(book, 9);
    EXPECT_EQ(fields.number, "0010");
    // A number other than the entry's own turns the store into a move from slot 9 to slot 19.
    fields.number = "0020";
    fields.name = "Keyed";
    fields.list = ListOf("E306"); // a destination with a registered key
    ASSERT_EQ(StoreGroupDial(book, fields, 9), 19);

    const DialWorkRecord& r = book.dials[19];
    EXPECT_EQ(r.registered, 1);
    EXPECT_EQ(r.index, 19);
    EXPECT_EQ(r.kind, kWorkGroup);
    EXPECT_EQ(r.name, "Keyed");
    EXPECT_EQ(r.number, "E306");
    EXPECT_EQ(r.searchChar, 7);
    EXPECT_EQ(r.deviceValue, 1);
    // The class is worked out from the members: the single destination has a registered key, so
    // the group counts as a key group.
    EXPECT_EQ(book.dialClass(19), kClassGroupKey);
    // The old slot must be wholly blank, class included, or the group would exist twice.
    EXPECT_EQ(book.dials[9], FreeDialRecord(9));
    EXPECT_EQ(book.dialClass(9), kClassNone);
}

// A stored list longer than the device takes opens whole, with message 35 to say so first.
TEST(CompositeStoreTest, AnOverlongStoredListOpensWholeWithItsNotice) {
    // Tries the longest list that needs no notice, then one token more.
    for (const size_t tokens : {kMaxListTokens, kMaxListTokens + 1}) {
        DialBook book = SmallBook();
        std::string members;
        // The remainder keeps each token at three characters, so the list has exactly as many
        // tokens as the loop has turns.
        for (size_t i = 0; i < tokens; ++i)
            members += "E4" + std::to_string(i % 10);
        book.dials[9].number = members;
        const CompositeFields fields = CompositeFieldsOf(book, 9);
        EXPECT_EQ(fields.list.tokenCount(), int(tokens));
        EXPECT_EQ(fields.loadNotice, tokens > kMaxListTokens
                                         ? std::optional<MessageCode>(MessageCode::BufferOver)
                                         : std::nullopt);
    }
}

TEST(CompositeStoreTest, ProgramKindIsCountedAfterTheWaitingChainIsRemoved) {
    // A chain and the destination behind it count as one row, so E808E301 gives kind 4, while
    // E301E4555 has two rows and gives 5.
    struct Case {
        int kind;
        const char* members;
        int stored;
    } cases[] = {
        {4, "E301E302E303", 5},
        {4, "E301E808", 4}, // one destination and a chain waiting for another
        {5, "E808E301", 4},
        {5, "E301E4555", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        DialBook book = SmallBook();
        CompositeFields fields = Fields("0020", c.members);
        // Has to run before the store: it drops the waiting E808 from E301E808, which leaves one
        // row and so kind 4 instead of 5.
        ASSERT_TRUE(CheckProgramFields(fields, ContextOf(book, -1)).ok());
        ASSERT_EQ(StoreProgramDial(book, fields, c.kind, -1), 19);
        EXPECT_EQ(book.dials[19].kind, c.stored);
        EXPECT_EQ(book.dialClass(19), kClassProgram);
    }
}

TEST(CompositeStoreTest, ProgramKeepsTheValuesItDoesNotEditWhenItMoves) {
    DialBook book = SmallBook();
    // Refers to slot 12 itself, which the first store below resets, so it is used only to set the
    // values up.
    DialWorkRecord& old = book.dials[12]; // program dial 13
    old.program = {"2230", "1234", "5678", "9999"};
    old.programValue = 3;
    CompositeFields fields = CompositeFieldsOf(book, 12);
    EXPECT_TRUE(fields.timer);
    EXPECT_EQ(fields.hour, "22");
    fields.number = "0020";
    fields.hour = "07";
    fields.minute = "05";
    ASSERT_EQ(StoreProgramDial(book, fields, kWorkProgramFirst, 12), 19);
    const DialWorkRecord& r = book.dials[19];
    // Only the start time is rebuilt, from hour and minute. The other three strings come from the
    // old slot, so they must be taken over before that slot is freed.
    EXPECT_EQ(r.program, (std::array<std::string, 4>{"0705", "1234", "5678", "9999"}));
    EXPECT_EQ(r.programValue, 3);
    EXPECT_EQ(book.dials[12], FreeDialRecord(12));

    fields.timer = false;
    fields.hour.clear();
    fields.minute.clear();
    // The fields still say 0020, which is slot 19, so this store works in place: the entry must
    // not be refused or freed as if it had moved.
    ASSERT_EQ(StoreProgramDial(book, fields, kWorkProgramFirst, 19), 19);
    EXPECT_EQ(book.dials[19].program[0], "");
    EXPECT_FALSE(CompositeFieldsOf(book, 19).timer);
}

TEST(CompositeStoreTest, ChainDialIsStoredWithSpeedThreeAndClassSix) {
    DialBook book = SmallBook();
    // A one-touch entry's transmission details must not survive in the chain stored over it.
    book.dials[19].registered = 0;
    book.dials[19].dialMode = 2;
    book.dials[19].subAddress = "99";
    ASSERT_EQ(StoreChainDial(book, {"0020", "", "0", 0}, -1), 19);
    const DialWorkRecord& r = book.dials[19];
    EXPECT_EQ(r.kind, kWorkChain);
    EXPECT_EQ(r.number, "0");
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.speed, 3);
    EXPECT_EQ(r.dialMode, 0);
    EXPECT_EQ(r.subAddress, "");
    EXPECT_EQ(book.dialClass(19), kClassChain);

    // Moving chain 8 leaves the group that chains through it as it was.
    const std::string group = book.dials[9].number;
    ChainFields moved = ChainFieldsOf(book, 7);
    // Chain 8 sits in slot 7; its digits are read back from the record's number.
    EXPECT_EQ(moved.chainNumber, "0");
    moved.number = "0021";
    ASSERT_EQ(StoreChainDial(book, moved, 7), 20);
    EXPECT_EQ(book.dials[7].registered, 0);
    EXPECT_EQ(book.dials[9].number, group);
}

// OK without a change in the group, program and chain dialogs writes every byte of the entry back
// as the image held it, stale fields included (speed, field 8, dial mode, key, box, subaddress,
// the program strings the dialog does not show, a chain's search character).
TEST(CompositeStoreTest, UnchangedDialsKeepEveryByte) {
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
        SCOPED_TRACE(profile);
        dialmap::testing::LocalImage f(profile);
        // Slots 0 to 3 are needed: a one-touch dial as destination, then a group, a program and a
        // chain.
        if (f.image.dialCount() < 4)
            continue;
        // The form of a member token depends on the profile, so the list below is built to match.
        const bool hex = f.limits.hexTokenIndex != 0;
        DialBook book;
        LoadDialBook(f.image, book, false);
        DialWorkRecord& target = book.dials[0];
        target.registered = 1;
        target.number = "0311";
        // The record is filled directly and not through a store call, so its class has to be set
        // by hand.
        book.setDialClass(0, kClassOneTouch);
        CompositeFields group = CompositeFieldsOf(book, -1);
        group.number = EntryNumberTextOf(1, EntryTwin::OneTouch);
        group.name = "Group";
        group.list = ListOf(DialToken(1, hex).value().c_str());
        ASSERT_EQ(StoreGroupDial(book, group, -1), 1);
        CompositeFields program = group;
        program.number = EntryNumberTextOf(2, EntryTwin::OneTouch);
        program.name = "Program";
        ASSERT_EQ(StoreProgramDial(book, program, kWorkProgramFirst, -1), 2);
        ASSERT_EQ(
            StoreChainDial(book, {EntryNumberTextOf(3, EntryTwin::OneTouch), "Chain", "12", 3}, -1),
            3);
        WriteDialRecords(book, f.image);
        // Values a device may hold in fields the dialogs never show.
        f.image.dial(1).setSpeed(5);
        f.image.dial(1).setReserved1(0x12345678);
        f.image.dial(1).setDialMode(2);
        f.image.dial(1).setEncKeyNo(7);
        f.image.dial(1).setEncBoxNo(0x1234);
        f.image.dial(2).setReserved2First(PackCode("1122", 1));
        f.image.dial(2).setReserved2Second(PackCode("3344", 1));
        f.image.dial(3).setSearchChar(0x41);
        f.image.dial(3).setSpeed(9);
        // Taken after the setters, so the odd values are part of what must be preserved.
        const std::vector<uint8_t> before = f.Item(IMG_DIAL);

        // The setters changed the image, not the book. Without a fresh load the stores would work
        // on old records and the write would overwrite those values.
        LoadDialBook(f.image, book, false);
        ASSERT_EQ(StoreGroupDial(book, CompositeFieldsOf(book, 1), 1), 1);
        CompositeFields same = CompositeFieldsOf(book, 2);
        // Passes the stored kind back; the list has one row, which keeps it as it is.
        ASSERT_EQ(StoreProgramDial(book, same, book.dials[2].kind, 2), 2);
        ASSERT_EQ(StoreChainDial(book, ChainFieldsOf(book, 3), 3), 3);
        WriteDialRecords(book, f.image);
        // Compares the whole dial table, so a stray change to a neighbouring slot shows up too.
        EXPECT_EQ(f.Item(IMG_DIAL), before);
    }
}

TEST(CompositeStoreTest, NewEntriesTakeTheLowestFreeNumber) {
    DialBook book = SmallBook();
    EXPECT_EQ(CompositeFieldsOf(book, -1).number, "0015");
    for (DialWorkRecord& r : book.dials)
        r.registered = 1;
    // With no slot free the number stays empty instead of running past the last dial.
    EXPECT_EQ(CompositeFieldsOf(book, -1).number, "");
    EXPECT_EQ(ChainFieldsOf(book, -1).number, "");
}

} // namespace
