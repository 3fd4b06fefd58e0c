// Every conversion and rule takes arbitrary bytes: no crash, no read or write out of bounds (the
// sanitizer build checks the memory side), and the filter always ends on a valid text.
#include "core/rules/FieldEncoding.h"
#include "core/rules/InputCheck.h"
#include "core/rules/InputRules.h"
#include "core/rules/JapaneseText.h"
#include "core/rules/SearchChar.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace dialmap;

namespace {

// The length is drawn from 0 to maxLength inclusive, so empty input turns up among the rounds.
std::vector<uint8_t> RandomBytes(std::mt19937& random, size_t maxLength) {
    std::uniform_int_distribution<size_t> length(0, maxLength);
    // Drawn as int and narrowed afterwards, because the standard does not allow the distribution
    // to work on character-sized types.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> bytes(length(random));
    for (auto& b : bytes)
        b = static_cast<uint8_t>(byte(random));
    return bytes;
}

std::string AsText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(RulesRandomInputTest, EncodingsTakeAnyBytes) {
    // A fixed seed repeats the same inputs on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(4711);
    for (int round = 0; round < 2000; ++round) {
        const auto bytes = RandomBytes(random, 40);
        for (int mode : {kUnpackPlain, kUnpackMemberList, kUnpackMemberList2, kUnpackHex})
            for (bool hexTokenIndex : {false, true}) {
                std::string text;
                UnpackNumber(bytes, mode, text, hexTokenIndex);
                // One byte gives at most two characters in each mode: 40 bytes may give up to 80.
                EXPECT_LE(text.size(), bytes.size() * 2);
            }
        const std::string text = AsText(bytes);
        // Field sizes run from 0 to 19 while the text can have 40 bytes, so empty and too short
        // fields are both covered.
        std::vector<uint8_t> field(round % 20);
        PackNumber(text, field, round % 2);
        // The number passed here runs from -3 to 26, which includes negative values and ones
        // beyond the field: round 29 passes 26 with a field of 9 bytes.
        PackName(text, field, round % 30 - 3, round % 2 == 0);
        EXPECT_LE(UnpackName(bytes, round % 30 - 3).size(), bytes.size());
        // The count grows to 1999, far past the 40 bytes there can be. This call and the next
        // three only have to return, and their results are ignored.
        NibblesToHex(bytes, static_cast<size_t>(round));
        PackCode(text, 1);
        PackCodeMid(text, 0);
        HexPairToByte(text);
        int index = 0;
        for (int tagMode = 0; tagMode < 3; ++tagMode)
            ParseSearchChar(text, index, tagMode == 0, tagMode);
        // The result is at most one double-byte character.
        EXPECT_LE(FoldFirstChar(text, true).size(), 2u);
        SearchCharFromName(text, true);
    }
}

TEST(RulesRandomInputTest, RulesTakeAnyBytes) {
    std::mt19937 random(815);
    const int kinds[] = {0, 1, 3, 4, 8, 10, 11, 13, 14, 15, 16};
    const InputRuleContext contexts[] = {
        {false, false}, {false, true}, {true, false}, {true, true}};
    for (int round = 0; round < 1000; ++round) {
        const std::string text = AsText(RandomBytes(random, 32));
        for (int kind : kinds)
            for (const auto& context : contexts) {
                const auto k = static_cast<InputKind>(kind);
                if (const auto bad = FindBadPosition(text, k, context)) {
                    EXPECT_LT(bad->position, text.size());
                    EXPECT_GE(bad->length, 1u);
                    // The reported range has to lie wholly inside the text, also when a lead byte
                    // is the last one.
                    EXPECT_LE(bad->position + bad->length, text.size());
                }
                const std::string clean = RemoveBadChars(text, k, context);
                EXPECT_FALSE(FindBadPosition(clean, k, context));
                EXPECT_LE(clean.size(), text.size());
            }
        for (bool japanese : {false, true}) {
            const InputCheck check(japanese);
            check.IsNameChars(text);
            check.IsLegalDoubleByte(text);
        }
        // The cut ignores character borders, so a double-byte character may be split between the
        // two halves.
        std::string hour = text.substr(0, text.size() / 2);
        std::string minute = text.substr(text.size() / 2);
        CheckTimeOfDay(hour, minute);
        IsEncKeyNoInRange(text, 1, 20);
    }
}
