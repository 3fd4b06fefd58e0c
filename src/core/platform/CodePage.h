#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace dialmap {

// Interface languages; the values are the Windows language ids the communication library and
// the string library's tables are keyed by.
enum class Language : int { English = 1033, Japanese = 1041 };
inline constexpr Language kLanguageEnglish = Language::English;
inline constexpr Language kLanguageJapanese = Language::Japanese;

// The ANSI code page and interface language derived from a locale name such as "ja_JP.UTF-8".
struct LocaleChoice {
    int codePage;
    Language language;
};
LocaleChoice ChooseCodePage(std::string_view localeName);

// The locale name the process runs under (LC_ALL, then LC_CTYPE, then LANG).
std::string CurrentLocaleName();

// The process-wide interface code page and language, taken from the locale on first use.
// Tests may override them.
int InterfaceCodePage();
Language InterfaceLanguage();
inline bool IsJapaneseInterface() {
    return InterfaceLanguage() == kLanguageJapanese;
}
void SetInterfaceCodePage(int codePage); // also sets the language (932 → 1041, else 1033)

// The converter name of a code page (932 windows-31j, 1250 windows-1250, any other
// windows-1252), for callers that keep a converter of their own.
const char* CodePageCodecName(int codePage);

// Conversions between code-page bytes and Unicode. A character the code page cannot represent
// becomes '?' in FromUnicode; OK tells whether the conversion was lossless.
QString ToUnicode(std::string_view bytes, int codePage);
std::string FromUnicode(const QString& text, int codePage, bool* ok = nullptr);
inline QString ToUnicode(std::string_view bytes) {
    return ToUnicode(bytes, InterfaceCodePage());
}
inline std::string FromUnicode(const QString& text, bool* ok = nullptr) {
    return FromUnicode(text, InterfaceCodePage(), ok);
}

// Lead byte of a double-byte character in CP932 (0x81–0x9F, 0xE0–0xFC).
bool IsLeadByte932(unsigned char byte);
// Lead-byte test of the interface code page (only CP932 has double-byte characters here).
bool IsLeadByte(unsigned char byte);

} // namespace dialmap
