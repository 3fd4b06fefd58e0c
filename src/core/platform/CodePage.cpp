/*
 * Picks the code page and language of the interface from the locale, and converts text between
 * code-page bytes and Unicode. The choice is made on first use and kept in one process-wide
 * variable, from which the language and the lead-byte test are derived as well. That variable has
 * no lock.
 */
#include "core/platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace dialmap {

namespace {

// 0 means not chosen yet; setting it back to 0 makes the next query read the locale again.
int g_codePage = 0;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

const char* CodePageCodecName(int codePage) {
    switch (codePage) {
    case 932:
        return "windows-31j";
    case 1250:
        return "windows-1250";
    default:
        return "windows-1252";
    }
}

LocaleChoice ChooseCodePage(std::string_view localeName) {
    const std::string name = Lower(localeName);
    // "ja_JP.UTF-8" gives "ja". A name without a separator, such as "C", is taken whole and ends
    // at 1252.
    const std::string lang = name.substr(0, name.find_first_of("_.@"));
    if (lang == "ja")
        return {932, kLanguageJapanese};
    static const char* const centralEuropean[] = {"cs", "pl", "hu", "sk", "sl",
                                                  "hr", "ro", "sq", "bs", "sr"};
    for (const char* ce : centralEuropean)
        if (lang == ce)
            return {1250, kLanguageEnglish};
    return {1252, kLanguageEnglish};
}

std::string CurrentLocaleName() {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value)
            return value;
    }
    return "C";
}

int InterfaceCodePage() {
    if (g_codePage == 0)
        g_codePage = ChooseCodePage(CurrentLocaleName()).codePage;
    return g_codePage;
}

Language InterfaceLanguage() {
    return InterfaceCodePage() == 932 ? kLanguageJapanese : kLanguageEnglish;
}

void SetInterfaceCodePage(int codePage) {
    g_codePage = codePage;
}

QString ToUnicode(std::string_view bytes, int codePage) {
    QStringDecoder decoder(CodePageCodecName(codePage));
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string FromUnicode(const QString& text, int codePage, bool* ok) {
    QStringEncoder encoder(CodePageCodecName(codePage),
                           QStringConverter::Flag::ConvertInvalidToNull);
    QByteArray bytes = encoder.encode(text);
    // Characters the code page cannot represent come out as NUL: make them '?' and report it.
    const bool lossless = !encoder.hasError() && bytes.count('\0') == text.count(QChar(0));
    // With 1252, "A日" encodes to A and NUL: one NUL against none in the text, so it is lossy and
    // becomes "A?". If the text holds NULs of its own, the two kinds cannot be told apart and the
    // bytes stay as they are.
    if (!text.contains(QChar(0)))
        bytes.replace('\0', '?');
    if (ok)
        *ok = lossless;
    return bytes.toStdString();
}

bool IsLeadByte932(unsigned char byte) {
    // The gap between the two ranges holds the single-byte half-width katakana of CP932.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsLeadByte(unsigned char byte) {
    // In the other code pages a byte such as 0xE9 is a whole character, so the range test alone
    // would be wrong.
    return InterfaceCodePage() == 932 && IsLeadByte932(byte);
}

} // namespace dialmap
