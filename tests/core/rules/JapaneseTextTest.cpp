#include "core/rules/JapaneseText.h"

#include "core/platform/CodePage.h"

#include <gtest/gtest.h>

using namespace dialmap;

namespace {

std::string Sjis(const char* utf8) {
    return FromUnicode(QString::fromUtf8(utf8), 932);
}

} // namespace

TEST(LegalDoubleByteTest, DefinedCharactersOfTheCodePage) {
    struct Case {
        unsigned lead, trail;
        bool legal;
    };
    const Case cases[] = {
        {0x82, 0xA0, true},  // hiragana a
        {0x83, 0x41, true},  // katakana a
        {0x81, 0x40, true},  // ideographic space
        {0x87, 0x40, true},  // circled digit one
        {0x87, 0x90, true},  // approximately equal
        {0x88, 0x9F, true},  // first kanji
        {0xEA, 0xA4, true},  // last kanji of level 2
        {0xFA, 0x40, true},  // extension row
        {0xF0, 0x40, true},  // user-defined row
        {0x82, 0x40, false}, // gap before the full-width digits
        {0x85, 0x40, false}, // unassigned row
        {0x88, 0x40, false}, {0xEA, 0xA5, false},
        {0x82, 0x7F, false}, {0x82, 0x20, false}, // not a trail byte
        {0x41, 0x41, false},                      // not a lead byte
        {0xB1, 0x82, false},                      // half-width katakana
        {0xFC, 0x4B, true},  {0xFC, 0x4C, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLegalDoubleByte932(static_cast<unsigned char>(c.lead),
                                       static_cast<unsigned char>(c.trail)),
                  c.legal)
            << std::hex << c.lead << " " << c.trail;
}

TEST(LegalDoubleByteTest, CharacterLength) {
    const std::string text = "a\x82\xA0\xB1\x82";
    EXPECT_EQ(CharLength932(text, 0), 1u);
    EXPECT_EQ(CharLength932(text, 1), 2u);
    EXPECT_EQ(CharLength932(text, 3), 1u);
    EXPECT_EQ(CharLength932(text, 4), 1u); // a lead byte at the end stands alone
    EXPECT_EQ(CharLength932(text, 5), 0u);
}

TEST(FoldFirstCharTest, FullWidthHiraganaUpperCase) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        // Kana rows in hiragana, katakana and half-width katakana.
        {Sjis("あいう"), Sjis("あ")},
        {Sjis("カ"), Sjis("か")},
        {Sjis("ン"), Sjis("ん")},
        {Sjis("ヲ"), Sjis("を")},
        {Sjis("ァ"), Sjis("ぁ")},
        {Sjis("ガ"), Sjis("が")},
        {"\xB1", Sjis("あ")},     // half-width a
        {"\xB6\xDE", Sjis("か")}, // half-width ka and its voicing mark: first character only
        {"\xA6", Sjis("を")},     // half-width wo
        {"\xDD", Sjis("ん")},     // half-width n
        {"\xB0", Sjis("ー")},     // half-width prolonged sound mark
        {"\xA2", Sjis("「")},     // half-width corner bracket
        {"\xDE", Sjis("゛")},     // half-width voicing mark
        // ASCII letters and digits.
        {"abc", Sjis("Ａ")},
        {"Zed", Sjis("Ｚ")},
        {"0", Sjis("０")},
        {"9x", Sjis("９")},
        {Sjis("ａ"), Sjis("Ａ")},
        // Symbols.
        {"-", Sjis("－")},
        {"@", Sjis("＠")},
        {"=", Sjis("＝")},
        {"_", Sjis("＿")},
        {"\"", Sjis("”")},
        {"'", Sjis("’")},
        {Sjis("＃"), Sjis("＃")},
        // Characters without a hiragana or full-width form stay as they are.
        {Sjis("漢字"), Sjis("漢")},
        {Sjis("ヴ"), Sjis("ヴ")},
        // The listed characters give nothing.
        {" a", ""},
        {"<", ""},
        {">", ""},
        {"\\", ""},
        {"$", ""},
        {"^", ""},
        {"`", ""},
        {"{", ""},
        {"|", ""},
        {"}", ""},
        {"~", ""},
        {"", ""},
        // A lone lead byte is no character.
        {"\x82", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldFirstChar(c.text, true), c.expected)
            << ToUnicode(c.text, 932).toStdString() << " -> "
            << ToUnicode(FoldFirstChar(c.text, true), 932).toStdString();
}

TEST(FoldFirstCharTest, NothingOutsideTheJapaneseInterface) {
    EXPECT_EQ(FoldFirstChar("abc", false), "");
    EXPECT_EQ(FoldFirstChar(Sjis("あ"), false), "");
}
