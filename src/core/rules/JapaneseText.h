#pragma once

#include <string>
#include <string_view>

// Japanese character helpers on CP932 byte strings.
namespace dialmap {

// Whether LEAD and TRAIL form a character that CP932 defines (user-defined rows included).
bool IsLegalDoubleByte932(unsigned char lead, unsigned char trail);

// Bytes of the character at POS of a CP932 text: 2 for a legal double-byte character, else 1
// (0 at the end of the text).
size_t CharLength932(std::string_view text, size_t pos);

// Bytes of the character at POS when TEXT is in the interface code page: 2 for a CP932 lead
// byte with a byte after it in the Japanese interface, else 1 (0 at the end of the text).
size_t CharBytes(std::string_view text, size_t pos, bool japaneseInterface);

// The first BYTES bytes of TEXT, one byte less when that would split a double-byte character.
std::string CutToBytes(std::string_view text, size_t bytes, bool japaneseInterface);

// The first-character rule of the automatic search character: the text's first character in
// full width, hiragana and upper case, as one CP932 character. Empty outside the Japanese
// interface, for an empty text, and for space < > \ $ ^ ` { | } ~. A double quote and an
// apostrophe give the full-width closing quotation marks. A character with no such form in CP932
// (a kanji, for example) is returned as it stands.
std::string FoldFirstChar(std::string_view text, bool japaneseInterface);
std::string FoldFirstChar(std::string_view text);

} // namespace dialmap
