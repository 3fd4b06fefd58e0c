/*
 * Runs destination pickers against a small fixture book and compares the message codes in the
 * order they come up, the list as joined token text, and the count of destinations added. The
 * commands go through AsDialog, which plays the dialog: it looks at the picker's check first and
 * runs the command only when the check and the answer let it. A picker keeps its list between
 * commands, so where a test issues several, their order is part of the case. The last two tests
 * look at what is offered instead: tabs, rows and the condition for the abbreviated tab.
 */
#include "core/book/DestinationPicker.h"

#include "core/image/DeviceImage.h"
#include "core/image/ItemIds.h"

#include "support/DestinationFixtures.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::ListOf;
using dialmap::testing::SmallBook;

namespace {

// LIST is the token text the dialog opens with; empty text gives an empty list. The abbreviated
// tab is switched on, and the capacity is taken from the book at this call, so a test that changes
// limits must do so beforehand.
DestinationPicker Picker(const DialBook& book, int purpose, const char* list = "") {
    return DestinationPicker(book, purpose, true, ListOf(list), CapacityOf(book.limits));
}

// What a command of the picker says as its dialog runs it: the message of its check (a question
// answered with ANSWER), then, when it may go on, the messages of the command.
struct Said {
    std::vector<int> codes;
    // Keeps its default value when the command did not run.
    DestinationPicker::AddResult result;
};

// COMMAND runs at most once. A message on an allowed check counts as a question, and only then
// does ANSWER matter; an allowed check without a message goes straight on. After a refusal or a
// No, the codes hold nothing but the check's message.
template <class Command>
Said AsDialog(const CommandCheck& check, MessageAnswer answer, Command command) {
    Said run;
    if (check.message)
        run.codes.push_back(int(*check.message));
    if (!check.allowed || (check.message && !GoesAhead(answer)))
        return run;
    run.result = command();
    for (MessageCode code : run.result.messages)
        run.codes.push_back(int(code));
    return run;
}

// The check is an argument of AsDialog, so it has finished before the lambda can change the list;
// check and command get the same tab and numbers.
Said Add(DestinationPicker& picker, PickerTab tab, const std::vector<int>& numbers,
         MessageAnswer answer = MessageAnswer::Yes) {
    return AsDialog(picker.CheckAdd(tab, numbers), answer,
                    [&] { return picker.Add(tab, numbers); });
}

Said AddTyped(DestinationPicker& picker, const TypedNumber& typed,
              MessageAnswer answer = MessageAnswer::Yes) {
    return AsDialog(picker.CheckAddTyped(typed), answer, [&] { return picker.AddTyped(typed); });
}

// Add>> of one entry into an empty list: the message shown, or the token stored.
struct PurposeCase {
    int purpose;
    PickerTab tab;
    int number;
    std::vector<int> messages;
    const char* list;
};

// A fresh book and picker per case keep an entry stored by one case from being a duplicate in the
// next. The same entry can fail differently by purpose: abbreviated 3 gives 22 for purpose 3 but
// 21 for purpose 6. Dial 11 is a group, and what is stored is its member E306, not a token for the
// group.
TEST(DestinationPickerTest, AddByPurposeAndClass) {
    using T = PickerTab;
    const PurposeCase cases[] = {
        // abbreviated: normal, encryption with key, without key, subaddress
        {3, T::Abbr, 0, {}, "E200"},
        {3, T::Abbr, 2, {}, "E202"},
        {6, T::Abbr, 2, {21}, ""},
        {3, T::Abbr, 3, {22}, ""},
        {6, T::Abbr, 3, {21}, ""},
        {8, T::Abbr, 4, {}, "E204"},
        {3, T::Abbr, 9, {}, ""}, // not registered: passed over
        // dial: one-touch, encryption with and without key
        {3, T::Dial, 1, {}, "E301"},
        {12, T::Dial, 6, {}, "E306"},
        {7, T::Dial, 6, {21}, ""},
        {12, T::Dial, 14, {22}, ""},
        {9, T::Dial, 14, {21}, ""},
        // groups: only where groups may be added; keyed groups only with encryption
        {3, T::Dial, 10, {19}, ""},
        {4, T::Dial, 11, {}, "E306"},
        {8, T::Dial, 11, {21}, ""},
        {4, T::Dial, 12, {22}, ""},
        {8, T::Dial, 12, {21}, ""},
        {3, T::Dial, 12, {21}, ""},
        // neither chains nor programs are destinations of the dial tab
        {3, T::Dial, 8, {19}, ""},
        {5, T::Dial, 13, {19}, ""},
        // chain tab
        {3, T::Chain, 8, {34}, "E808"},
        {3, T::Chain, 1, {19}, ""},
    };
    for (const auto& c : cases) {
        const DialBook book = SmallBook();
        DestinationPicker picker = Picker(book, c.purpose);
        const Said run = Add(picker, c.tab, {c.number});
        const std::string where =
            "purpose " + std::to_string(c.purpose) + " entry " + std::to_string(c.number);
        EXPECT_EQ(run.codes, c.messages) << where;
        EXPECT_EQ(JoinMemberList(picker.list()), c.list) << where;
        // Abbreviated 9 gives neither a message nor a token, so the list and this count are what
        // show that it was passed over.
        EXPECT_EQ(run.result.added > 0, *c.list != 0) << where;
    }
}

TEST(DestinationPickerTest, RepeatedRefusalsAreShownOncePerCommand) {
    const DialBook book = SmallBook();
    DestinationPicker picker = Picker(book, 3, "E301E302");
    // Entries 1 and 2 are already listed (29), 14 is refused twice (22), 3 is stored, and 8 and 13
    // are both refused with 19. Seven entries thus give three codes, in the order of their first
    // occurrence, and one refusal does not stop the entries after it.
    const Said run = Add(picker, PickerTab::Dial, {1, 14, 2, 14, 3, 8, 13});
    EXPECT_EQ(run.codes, (std::vector<int>{29, 22, 19}));
    EXPECT_EQ(JoinMemberList(picker.list()), "E301E302E303");
    EXPECT_EQ(run.result.added, 1);
}

// The question 66 comes before the new entry is judged, so a Yes can still be followed by a
// refusal: dial 6 gives {66, 21} and E301 must survive. Replacing also removes the chain before
// the old destination. A list holding only E808 has no destination to lose, so nothing is asked
// and dial 2 goes behind the chain.
TEST(DestinationPickerTest, SingleDestinationIsReplacedOnlyByAnAcceptedEntry) {
    const DialBook book = SmallBook();
    struct Case {
        const char* what;
        int purpose;
        const char* list;
        PickerTab tab;
        std::vector<int> numbers;
        MessageAnswer answer;
        std::vector<int> messages;
        const char* after;
    };
    constexpr MessageAnswer Yes = MessageAnswer::Yes;
    const Case cases[] = {
        {"replaced", 6, "E301", PickerTab::Dial, {2}, Yes, {66}, "E302"},
        {"with its chain", 7, "E808E301", PickerTab::Abbr, {1}, Yes, {66}, "E201"},
        {"answered no", 9, "E301", PickerTab::Dial, {2}, MessageAnswer::No, {66}, "E301"},
        {"refused keeps the old", 6, "E301", PickerTab::Dial, {6}, Yes, {66, 21}, "E301"},
        {"two selected", 12, "", PickerTab::Dial, {1, 2}, Yes, {18}, ""},
        {"behind a lone chain, unasked", 6, "E808", PickerTab::Dial, {2}, Yes, {}, "E808E302"},
        {"chain replaces", 6, "E301", PickerTab::Chain, {9}, Yes, {66, 34}, "E809"},
    };
    for (const auto& c : cases) {
        DestinationPicker picker = Picker(book, c.purpose, c.list);
        EXPECT_EQ(Add(picker, c.tab, c.numbers, c.answer).codes, c.messages) << c.what;
        EXPECT_EQ(JoinMemberList(picker.list()), c.after) << c.what;
    }
}

TEST(DestinationPickerTest, NewFaxNumberAsksBeforeReplacingForEverySingleDestinationPurpose) {
    const DialBook book = SmallBook();
    for (int purpose : {6, 7, 9, 12}) {
        DestinationPicker picker = Picker(book, purpose, "E301");
        TypedNumber typed;
        typed.faxNumber = "0311";
        Said run = AddTyped(picker, typed);
        EXPECT_EQ(run.result.added, 1) << purpose;
        EXPECT_EQ(run.codes, std::vector<int>{66}) << purpose;
        EXPECT_EQ(JoinMemberList(picker.list()), "E40311") << purpose;

        // A refused number leaves the destination there.
        typed.faxNumber = std::string(2000, '1');
        run = AddTyped(picker, typed);
        EXPECT_EQ(run.result.added, 0) << purpose;
        EXPECT_EQ(run.codes, (std::vector<int>{66, 26})) << purpose;
        EXPECT_EQ(JoinMemberList(picker.list()), "E40311") << purpose;
    }
}

TEST(DestinationPickerTest, NewFaxNumberWithSubaddressAddsNumberAndPassword) {
    const DialBook book = SmallBook();
    DestinationPicker picker = Picker(book, 3, "E808");
    // The fields are fax number, subaddress switch, subaddress and password. In the token text the
    // subaddress comes first: EA12-0311, then EB99.
    TypedNumber typed{"0311", true, "12", "99"};
    EXPECT_EQ(AddTyped(picker, typed).result.added, 1);
    EXPECT_EQ(JoinMemberList(picker.list()), "E808EA12-0311EB99");
    EXPECT_EQ(picker.list().pendingChain, "");
    const Said again = AddTyped(picker, typed);
    EXPECT_EQ(again.result.added, 0);
    EXPECT_EQ(again.codes, std::vector<int>{29});
}

TEST(DestinationPickerTest, ChainWaitsForItsDestination) {
    const DialBook book = SmallBook();
    DestinationPicker picker = Picker(book, 3);
    Said run = Add(picker, PickerTab::Chain, {8});
    EXPECT_TRUE(run.result.showFirstTab);
    EXPECT_EQ(picker.list().pendingChain, "0008");
    EXPECT_EQ(run.codes, std::vector<int>{34});

    // A second chain, or a group, cannot follow a chain.
    run = Add(picker, PickerTab::Chain, {9});
    EXPECT_EQ(run.result.added, 0);
    EXPECT_EQ(run.codes, std::vector<int>{19});

    // Only the first destination takes the waiting chain: dial 1 goes behind E808, and dial 2
    // follows as a plain E302.
    run = Add(picker, PickerTab::Dial, {1, 2});
    EXPECT_EQ(run.result.added, 2);
    EXPECT_EQ(JoinMemberList(picker.list()), "E808E301E302");
    EXPECT_EQ(picker.list().pendingChain, "");
    EXPECT_TRUE(run.codes.empty());
}

TEST(DestinationPickerTest, GroupWhileAChainWaitsIsRefused) {
    const DialBook book = SmallBook();
    // Purpose 4 accepts groups, so the refusal below comes from the chain at the end of the list.
    DestinationPicker picker = Picker(book, 4, "E808");
    const Said run = Add(picker, PickerTab::Dial, {10});
    EXPECT_EQ(run.result.added, 0);
    EXPECT_EQ(run.codes, std::vector<int>{19});
    EXPECT_EQ(JoinMemberList(picker.list()), "E808");
}

TEST(DestinationPickerTest, ChainThatDoesNotFitIsNotAnnounced) {
    DialBook book = SmallBook();
    // E301 and the chain would fill the 8 characters exactly, but the destination the chain needs
    // would take 4 more. The chain is therefore refused at once, and the first tab is not asked
    // for.
    book.limits.memberListLen = 5; // 8 characters
    DestinationPicker picker = Picker(book, 3, "E301");
    const Said run = Add(picker, PickerTab::Chain, {8});
    EXPECT_EQ(run.codes, std::vector<int>{24});
    EXPECT_FALSE(run.result.showFirstTab);
    EXPECT_EQ(JoinMemberList(picker.list()), "E301");
}

// Group 10: E301, chain 8 + E302, E4555, E30D (a program), chain 9 + E30D.
TEST(DestinationPickerTest, CopyingAGroupSkipsWhatCannotOrAlreadyStands) {
    // The count covers destinations, not chains: E301E808E302E4555 is four tokens but 3 added. The
    // program E30D is left out together with chain 9 before it, and nothing that is skipped gives
    // a message.
    const struct {
        // When strict, a listed E302 also blocks E302 behind chain 8. Otherwise the two differ by
        // their chain and both may stand.
        bool strict;
        const char* list;
        const char* after;
        int added;
    } cases[] = {
        {true, "", "E301E808E302E4555", 3},
        {true, "E302", "E302E301E4555", 2},
        {false, "E302", "E302E301E808E302E4555", 3},
        {false, "E808E302E4555", "E808E302E4555E301", 1},
    };
    for (const auto& c : cases) {
        const DialBook book = SmallBook(c.strict);
        DestinationPicker picker = Picker(book, 4, c.list);
        const Said run = Add(picker, PickerTab::Dial, {10});
        EXPECT_TRUE(run.codes.empty()) << c.list;
        EXPECT_EQ(JoinMemberList(picker.list()), c.after) << c.list;
        EXPECT_EQ(run.result.added, c.added) << c.list;
    }
}

TEST(DestinationPickerTest, GroupThatDoesNotFitIsRefusedWhole) {
    DialBook book = SmallBook();
    // The group's seven tokens and the two already listed make nine. Only four of the seven would
    // be copied, which would fit, yet the whole group is refused and no part of it is stored.
    book.limits.maxMembers = 8;
    DestinationPicker picker = Picker(book, 4, "E303E304");
    const Said run = Add(picker, PickerTab::Dial, {10});
    EXPECT_EQ(run.result.added, 0);
    EXPECT_EQ(run.codes, std::vector<int>{27});
    EXPECT_EQ(JoinMemberList(picker.list()), "E303E304");
}

TEST(DestinationPickerTest, TabsAndRows) {
    DialBook book = SmallBook();
    const DestinationPicker withAbbr(book, 4, true, {}, CapacityOf(book.limits));
    ASSERT_EQ(withAbbr.tabs(),
              (std::vector<PickerTab>{PickerTab::Abbr, PickerTab::Dial, PickerTab::Chain}));
    const DestinationPicker withoutAbbr(book, 3, false, {}, CapacityOf(book.limits));
    EXPECT_EQ(withoutAbbr.tabs(), (std::vector<PickerTab>{PickerTab::Dial, PickerTab::Chain}));

    const auto numbers = [](const std::vector<PickerRow>& rows) {
        std::vector<int> n;
        for (const auto& r : rows)
            n.push_back(r.number);
        return n;
    };
    EXPECT_EQ(numbers(withAbbr.rows(PickerTab::Abbr)), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(numbers(withAbbr.rows(PickerTab::Dial)),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14}));
    // Purpose 3 takes no groups, so 10, 11 and 12 are missing from the rows and not merely refused
    // later.
    EXPECT_EQ(numbers(withoutAbbr.rows(PickerTab::Dial)),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 14}));
    EXPECT_EQ(numbers(withAbbr.rows(PickerTab::Chain)), (std::vector<int>{8, 9}));
    // Chains 8 and 9 are left out of this tab, so row 7 is entry 10.
    EXPECT_EQ(withAbbr.rows(PickerTab::Dial)[7].texts[0], "0010");
    EXPECT_EQ(withAbbr.rows(PickerTab::Chain)[1].texts,
              (std::vector<std::string>{"0009", "Dial 9", "9"}));

    // Numbers without a token are not offered: decimal numbering stops at abbreviated 99.
    book.limits.hexTokenIndex = 0;
    book.limits.abbrCount = 120;
    book.abbr.resize(120);
    // The classes of the abbreviated entries stand before those of the dial entries. Inserting 100
    // places after the first 20 keeps the dial classes in step with the enlarged book.
    book.classes.insert(book.classes.begin() + 20, 100, kClassNone);
    book.abbr[99].registered = 1;
    book.abbr[100].registered = 1;
    const DestinationPicker decimal(book, 3, true, {}, CapacityOf(book.limits));
    const auto abbrRows = numbers(decimal.rows(PickerTab::Abbr));
    // Entry 100 is registered too, but E2 followed by 100 would be five characters, so it gets no
    // row.
    EXPECT_EQ(abbrRows.back(), 99);
}

} // namespace

namespace {

// Both conditions are needed: the device must support abbreviated dials, and their item must have
// been received.
TEST(DestinationPickerTest, AbbreviatedTabNeedsReceivedAbbreviatedDials) {
    const struct {
        int supported;
        uint32_t received;
        bool tab;
    } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        DeviceLimits limits;
        limits.abbrSupported = c.supported;
        DeviceImage image;
        ASSERT_TRUE(AllocateItems(image, limits));
        image.items[size_t(IMG_ABBR)].received = c.received;
        EXPECT_EQ(HasAbbreviatedTab(image), c.tab) << c.supported << " " << c.received;
    }
}

} // namespace
