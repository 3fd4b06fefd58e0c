/*
 * Checks the text that describes a relay box: how a list of destination tokens becomes indented
 * lines, and the detail block of a whole box. The fixture loads a dial book from a local image and
 * sets up a few entries of different sorts; the tests build token lists that refer to them and
 * compare the resulting lines. Abbreviated entries are addressed by their index, dial entries by a
 * number one above their index.
 */
#include "core/book/RelayDetails.h"

#include "core/book/DialBook.h"

#include "support/ViewTestImage.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

using Lines = std::vector<std::string>;

class RelayDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadDialBook(f.image, book, false);
        ASSERT_TRUE(book.numbering().hex);
        auto& named = book.abbr[3];
        named.registered = 1;
        named.name = "ALICE";
        named.faxNumber = "0311";
        auto& sub = book.abbr[2];
        sub.registered = 1;
        sub.faxNumber = "0312345";
        sub.dialMode = 2;
        sub.subAddress = "12";
        sub.subPassword = "99";
        book.setAbbrClass(2, kClassSubaddress);
        book.setAbbrClass(3, kClassAbbrNormal);
        auto& touch = book.dials[4]; // dial number 5
        touch.registered = 1;
        touch.number = "0399";
        book.setDialClass(4, kClassOneTouch);
        auto& group = book.dials[6];
        group.registered = 1;
        group.kind = kWorkGroup;
        group.name = "TEAM";
        book.setDialClass(6, kClassGroup);
    }
    // The builder's result is dereferenced without a check, so n has to be a number for which it
    // yields a token. The same goes for Dial and Chain.
    std::string Abbr(int n) { return *AbbrToken(n, true); }
    std::string Dial(int n) { return *DialToken(n, true); }
    std::string Chain(int n) { return *ChainToken(n, true); }

    LocalImage f{3};
    DialBook book;
};

// ALICE also has the fax number 0311, but only the name is expected; entries without a name show
// their number.
TEST_F(RelayDetailsTest, DestinationLinesByToken) {
    struct Case {
        std::string list;
        Lines lines;
    } const cases[] = {
        {Abbr(3), {"    ALICE"}},
        {Abbr(2), {"    0312345", "    Subaddr.      : 12", "    Password      : 99"}},
        {Dial(5), {"    0399"}},
        {Dial(7), {"    *0007"}}, // a group shows its number only
        {Chain(5) + TypedToken("123"), {"    *0005  123"}},
        {TypedSubToken("77", "0456") + PasswordToken("4321"),
         {"    0456", "    Subaddr.      : 77", "    Password      : 4321"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(DestinationLines(book, c.list), c.lines);
    }
}

// References past the book's entries (from a file or a device) are shown by their number and
// never looked up; an "EA" token without its "-" has no fax number.
TEST_F(RelayDetailsTest, DestinationLinesOfOddTokens) {
    // The first index past the end. Dial tokens count from 1, so the line below adds one more:
    // with 100 dial entries the last valid number is 100 and dialPast is 101.
    const int abbrPast = int(book.abbr.size());
    const int dialPast = int(book.dials.size()) + 1;
    ASSERT_LE(abbrPast, 255);
    ASSERT_LE(dialPast, 1000);
    char abbrText[32], dialText[32];
    std::snprintf(abbrText, sizeof abbrText, "    #%04d", abbrPast);
    std::snprintf(dialText, sizeof dialText, "    *%04d", dialPast);
    char chainText[32];
    // A chain gets no line of its own: it shares one with the destination that follows it, so two
    // tokens give a single line.
    std::snprintf(chainText, sizeof chainText, "    *%04d  0399", dialPast);
    struct Case {
        std::string list;
        Lines lines;
    } const cases[] = {
        {Abbr(abbrPast), {abbrText}},
        {Dial(dialPast), {dialText}},
        {Chain(dialPast) + Dial(5), {chainText}},
        {"EA77", {"    ", "    Subaddr.      : 77"}},
        {"E7", {"    "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(DestinationLines(book, c.list), c.lines);
    }
}

TEST_F(RelayDetailsTest, RegisteredBoxShowsItsSettingsAndFreeBoxNothing) {
    auto& box = book.relayBoxes[2];
    EXPECT_EQ(RelayDetailLines(book, 2), Lines{});
    box.registered = 1;
    box.subAddress = "0012";
    box.destinations = Abbr(3);
    box.printHere = 1;
    box.reportSetting = 0;
    const Lines lines = RelayDetailLines(book, 2);
    ASSERT_EQ(lines.size(), 8u);
    // Index 2 is shown as number 0003.
    EXPECT_EQ(lines[1], "  [No.] 0003");
    EXPECT_EQ(lines[4], "    ALICE");
    // Only the end of the line is compared, which leaves the label and its padding open.
    EXPECT_EQ(lines[5].substr(lines[5].size() - 2), "ON");
    EXPECT_EQ(lines[6].substr(lines[6].size() - 3), "OFF");
    EXPECT_EQ(RelayDetailLines(book, 99), Lines{});
}

} // namespace
