/*
 * Checks the rules that CheckBook applies to a dial book. Books without faults must give no
 * problem, then a table of small edits to a good book must give exactly one problem each, with the
 * right code, entry, other entry and value. The codes found are collected, so the table also has
 * to cover all codes. CheckTestBook supplies the good book and the tokens by which its entries
 * refer to one another.
 */
#include "core/book/BookCheck.h"

#include "core/book/BoxBook.h"
#include "core/book/DemoBook.h"
#include "support/ViewTestImage.h"

#include "support/CheckTestBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace dialmap;
using dialmap::testing::CheckTestBook;

namespace {

// Short names for the functions that make entry references from an index counted from 0.
constexpr auto Abbr = dialmap::testing::AbbrAt;
constexpr auto DialEntry = dialmap::testing::DialAt;
constexpr auto Relay = dialmap::testing::RelayAt;

// Gives one line per problem, with code name, list number, index and value, so that a failed
// expectation shows what was found instead of just a count.
std::string Describe(const std::vector<CheckProblem>& problems) {
    std::string text;
    for (const CheckProblem& p : problems)
        text += std::string(CheckCodeName(p.code)) + " at " + std::to_string(int(p.entry.list)) +
                ":" + std::to_string(p.entry.index) + " value '" + p.value + "'\n";
    return text;
}

TEST(BookCheckTest, CleanBookHasNoProblem) {
    CheckTestBook t;
    const auto problems = CheckBook(*t.boxes, t.f.image);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(BookCheckTest, DemoBookHasNoProblem) {
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
        // A new image for each built-in profile: the demo book has to fit the limits of them all,
        // and nothing is carried over from the profile before.
        dialmap::testing::LocalImage local(profile);
        SeedDemoBook(local.image);
        const auto problems = CheckBook(local.image, false);
        EXPECT_TRUE(problems.empty()) << "profile " << profile << "\n" << Describe(problems);
    }
}

// A default-made image has no storage behind it; the check must accept that and report nothing.
TEST(BookCheckTest, ImageWithoutStorageHasNoProblem) {
    DeviceImage image;
    EXPECT_TRUE(CheckBook(image, false).empty());
}

// One planted problem each: exactly that row.
struct PlantCase {
    const char* label;
    // Changes the good book in place so that a single rule is broken.
    std::function<void(CheckTestBook&)> plant;
    // Code, entry at fault, the other entry involved if there is one, and the value. An empty
    // value means that the value is not compared.
    CheckProblem expected;
};

TEST(BookCheckTest, EachPlantedProblemGivesExactlyItsRow) {
    const std::vector<PlantCase> cases = {
        {"group lists a freed abbreviated entry",
         [](CheckTestBook& t) {
             // Freeing the entry would leave several references dangling. The relay box's report
             // list is cleared and dial 3 is pointed at entry 1, so that dial 2 is the one left to
             // report.
             t.book().abbr[0] = FreeAbbrRecord(0);
             t.book().relayBoxes[0].reportList.clear();
             t.book().dials[3].number = t.Abbr(1);
         },
         {CheckCode::DanglingReference, DialEntry(2), Abbr(0), "E200"}},
        {"relay box sends to a freed one-touch dial",
         [](CheckTestBook& t) { t.book().relayBoxes[0].destinations = t.DialTok(6); },
         {CheckCode::DanglingReference, Relay(0), DialEntry(5), ""}},
        {"token beyond the device's dial entries",
         [](CheckTestBook& t) {
             // Dial tokens count from 1 (token 6 means index 5 in the case above), so size + 1 is
             // the first number past the end. It is appended, which keeps the group's valid
             // destinations.
             t.book().dials[3].number += t.DialTok(int(t.book().dials.size()) + 1);
         },
         {CheckCode::BadReference, DialEntry(3), std::nullopt, ""}},
        {"chain token through a one-touch dial",
         [](CheckTestBook& t) { t.book().dials[3].number = t.Chain(1) + t.Abbr(0); },
         {CheckCode::ChainNotChain, DialEntry(3), DialEntry(0), ""}},
        {"name over its bytes",
         [](CheckTestBook& t) {
             // A name of exactly dialNameLen bytes is already too long, so the longest accepted
             // one is shorter than the limit. The fax number case below does the same with
             // faxNumberDigits.
             t.book().abbr[0].name.assign(size_t(t.book().limits.dialNameLen), 'N');
         },
         {CheckCode::NameTooLong, Abbr(0), std::nullopt, ""}},
        {"registered address without a fax number",
         [](CheckTestBook& t) { t.book().dials[0].number.clear(); },
         {CheckCode::FaxNumberMissing, DialEntry(0), std::nullopt, ""}},
        {"fax number with a letter",
         [](CheckTestBook& t) { t.book().abbr[0].faxNumber = "03A1112222"; },
         {CheckCode::FaxNumberInvalid, Abbr(0), std::nullopt, "03A1112222"}},
        {"chain digits with a letter",
         [](CheckTestBook& t) { t.book().dials[1].number = "0P"; },
         {CheckCode::FaxNumberInvalid, DialEntry(1), std::nullopt, "0P"}},
        {"fax number over its digits",
         [](CheckTestBook& t) {
             t.book().abbr[0].faxNumber.assign(size_t(t.book().limits.faxNumberDigits), '7');
         },
         {CheckCode::FaxNumberTooLong, Abbr(0), std::nullopt, ""}},
        {"encryption with a key that is not registered",
         [](CheckTestBook& t) { t.book().abbr[1].encKeyNo = "07"; },
         {CheckCode::KeyNotRegistered, Abbr(1), std::nullopt, "07"}},
        {"encryption without a box number",
         [](CheckTestBook& t) { t.book().abbr[1].encBoxNo = "12"; },
         {CheckCode::EncBoxInvalid, Abbr(1), std::nullopt, "12"}},
        {"subaddress mode without a subaddress",
         [](CheckTestBook& t) { t.book().dials[0].dialMode = 2; },
         {CheckCode::SubAddressMissing, DialEntry(0), std::nullopt, ""}},
        {"group without destinations",
         [](CheckTestBook& t) { t.book().dials[3].number.clear(); },
         {CheckCode::ListEmpty, DialEntry(3), std::nullopt, ""}},
        {"group over the device's destinations",
         [](CheckTestBook& t) {
             // Unlike the name limit, maxMembers itself is allowed: the loop runs from 0 to
             // maxMembers inclusive and so makes one destination too many. The numbers 0100, 0101
             // and so on all differ.
             std::string list;
             for (int i = 0; i <= t.book().limits.maxMembers; ++i)
                 list += TypedToken("0" + std::to_string(100 + i));
             t.book().dials[3].number = list;
         },
         {CheckCode::ListTooLong, DialEntry(3), std::nullopt, ""}},
        {"more composite dials than the device keeps",
         [](CheckTestBook& t) { t.book().limits.compositeCount = 1; },
         {CheckCode::TooManyComposites, DialEntry(3), std::nullopt, ""}},
        {"same digits in an abbreviated and a one-touch dial",
         [](CheckTestBook& t) { t.book().dials[0].number = "03-1111-2222"; },
         {CheckCode::DuplicateFaxNumber, DialEntry(0), Abbr(0), "03-1111-2222"}},
        {"relay subaddress that is a confidential box's",
         [](CheckTestBook& t) {
             // The box must be registered and carry the subaddress that relay box 0 uses; the
             // problem is reported at the relay box.
             ConfBoxWorkRecord& box = t.boxes->conf[4];
             box.registered = 1;
             box.subAddress = "5555";
         },
         {CheckCode::RelaySubAddressTaken, Relay(0), std::nullopt, "5555"}},
    };
    std::set<CheckCode> covered;
    for (const PlantCase& c : cases) {
        // Each case starts from a new good book, so planted problems cannot add up.
        CheckTestBook t;
        c.plant(t);
        const auto problems = CheckBook(*t.boxes, t.f.image);
        // Exactly one: a plant that also breaks a second rule fails here. The check has to stop
        // the test, since front() below needs an element.
        ASSERT_EQ(problems.size(), 1u) << c.label << "\n" << Describe(problems);
        const CheckProblem& p = problems.front();
        EXPECT_EQ(p.code, c.expected.code) << c.label << "\n" << Describe(problems);
        EXPECT_EQ(p.entry, c.expected.entry) << c.label;
        EXPECT_EQ(p.other, c.expected.other) << c.label;
        if (!c.expected.value.empty()) {
            EXPECT_EQ(p.value, c.expected.value) << c.label;
        }
        covered.insert(p.code);
    }
    // Several cases share a code and the set counts it once. A newly added code without a planted
    // case makes this fail.
    EXPECT_EQ(covered.size(), kCheckCodeCount);
}

TEST(BookCheckTest, CodeNamesAreDistinct) {
    std::set<std::string_view> names;
    // Relies on the codes running from 0 to kCheckCodeCount - 1 without gaps. Two codes with the
    // same name would make the set smaller than the count.
    for (size_t i = 0; i < kCheckCodeCount; ++i)
        names.insert(CheckCodeName(CheckCode(i)));
    EXPECT_EQ(names.size(), kCheckCodeCount);
    EXPECT_EQ(CheckCodeName(CheckCode::DanglingReference), "dangling-reference");
}

TEST(BookCheckTest, ShownNumbersFollowTheLists) {
    // Abbreviated entries are shown from 0, like their index, while dials and relay boxes are
    // shown from 1: relay index 2 is shown as 3.
    EXPECT_EQ(ShownNumber(Abbr(0)), 0);
    EXPECT_EQ(ShownNumber(DialEntry(0)), 1);
    EXPECT_EQ(ShownNumber(Relay(2)), 3);
}

} // namespace
