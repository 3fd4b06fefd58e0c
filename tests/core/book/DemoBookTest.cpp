/*
 * Seeds demo content into an image of each built-in profile, in Japanese and in English, and reads
 * it back through the ordinary loading code. One test follows the member lists of dials and relay
 * boxes to the entries they name and checks counts, classes and value ranges. The other loads the
 * own-information and network fax records and runs their checks on them unaltered.
 */
#include "core/book/DemoBook.h"

#include "core/book/DialBook.h"
#include "core/records/NetfaxRecord.h"
#include "core/records/OwnInfoRecord.h"
#include "core/rules/SearchChar.h"

#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// Every reference of every member list must lead to a registered entry of the right kind, or
// the demo would show broken lists.
void ExpectListsResolve(const DialBook& book, const std::string& list) {
    DestinationList tokens;
    // ASSERT leaves this helper, not the calling test, so the remaining lists are still examined.
    ASSERT_TRUE(SplitMemberList(list, tokens));
    EXPECT_FALSE(tokens.tokens.empty());
    for (const auto& token : tokens.tokens) {
        SCOPED_TRACE(token);
        // The same token can mean different entries in different profiles, so it is decoded with
        // the numbering of this book.
        const DecodedToken d = DecodeToken(token, book.numbering());
        switch (d.kind) {
        case TokenKind::Abbr:
            EXPECT_EQ(book.abbr[d.index].registered, 1);
            break;
        case TokenKind::Dial:
            EXPECT_EQ(book.dials[d.index].registered, 1);
            // A registered entry is not enough: a dial token that led to a group or program would
            // nest one list in another.
            EXPECT_EQ(book.dials[d.index].kind, kWorkOneTouch);
            break;
        case TokenKind::Chain:
            EXPECT_EQ(book.dials[d.index].kind, kWorkChain);
            break;
        case TokenKind::None:
            ADD_FAILURE() << "unknown token";
            break;
        default:
            break;
        }
    }
}

TEST(DemoBookTest, EveryProfileGetsABookWhoseListsResolve) {
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile)
        for (const bool japanese : {true, false}) {
            SCOPED_TRACE(::testing::Message() << profile << (japanese ? " ja" : " en"));
            LocalImage f(profile);
            SeedDemoBook(f.image, japanese);
            DialBook book;
            LoadDialBook(f.image, book, true);
            // A profile without abbreviated entries expects 0, any other 9.
            EXPECT_EQ(book.registeredAbbrCount(), book.abbr.empty() ? 0u : 9u);
            EXPECT_EQ(book.registeredDialCount(), 8u);
            size_t lists = 0;
            for (const auto& dial : book.dials)
                if (dial.holdsMemberList()) {
                    ExpectListsResolve(book, dial.number);
                    ++lists;
                }
            // Guards the loop above, which would also pass if it found no list at all.
            EXPECT_EQ(lists, 4u);
            for (const auto& box : book.relayBoxes)
                if (box.registered == 1)
                    ExpectListsResolve(book, box.destinations);
            EXPECT_EQ(book.dialClass(4), kClassGroup);
            EXPECT_EQ(book.dialClass(7), kClassGroupKey); // every member encrypted, key registered
            // The classes in the loaded book must agree with the values held in the image.
            EXPECT_EQ(f.image.entryValues, book.classes);
            // Devices without the search-character table keep group numbers 0 to 9.
            const int limit = f.limits.searchCharMode ? kSearchCharCount : kSearchCharGroupCount;
            // The limit is a count, so the highest value allowed is one below it.
            for (const auto& r : book.abbr)
                EXPECT_LT(r.searchChar, limit);
            for (const auto& r : book.dials)
                EXPECT_LT(r.searchChar, limit);
            // An English book holds no double-byte names.
            for (const auto& r : book.abbr)
                EXPECT_TRUE(japanese ||
                            std::ranges::none_of(r.name, [](char c) { return c & 0x80; }))
                    << r.name;
        }
}

// The own-information and network fax screens of the demo show content that their own checks
// accept, so that a newcomer can save them unchanged.
TEST(DemoBookTest, EveryProfileGetsAStationThatPassesItsChecks) {
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile)
        for (const bool japanese : {true, false}) {
            SCOPED_TRACE(::testing::Message() << profile << (japanese ? " ja" : " en"));
            LocalImage f(profile);
            SeedDemoStation(f.image, f.limits, japanese);
            OwnInfoRecord own;
            PrepareOwnInfo(f.image, own);
            ShowOwnInfo(f.image, own);
            EXPECT_EQ(own.name, "VELTRIN OFFICE");
            EXPECT_EQ(own.ownId, "0012");
            EXPECT_FALSE(own.number1.empty());
            EXPECT_TRUE(CheckOwnInfo(own));
            NetfaxRecord netfax;
            ShowNetfax(f.image, netfax);
            EXPECT_EQ(netfax.host, "mail.example.test");
            EXPECT_EQ(netfax.mail, "fax-admin@example.test");
            // The demo leaves the password empty, and the check below must still accept the
            // record.
            EXPECT_TRUE(netfax.password.empty());
            // Whether the second port can be edited depends on both the device limits and the
            // language, so the check is told for each combination.
            EXPECT_TRUE(CheckNetfax(netfax, NetfaxPort2Editable(f.limits, japanese)));
        }
}

} // namespace
