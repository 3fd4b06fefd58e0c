#include "core/platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>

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

namespace {

// Opening a converter looks its name up in the converter library, which costs far more than
// converting a field; the lists convert every name they show. So each thread keeps one
// converter per code page, starts it afresh for each text, and drops it after a text with an
// error (a reset does not clear the error count).
template <typename Converter> struct ConverterCache {
    std::array<std::optional<Converter>, 3> converters;

    std::optional<Converter>& slot(int codePage) {
        return converters[codePage == 932 ? 0 : codePage == 1250 ? 1 : 2];
    }
};

template <typename Converter, typename... Flags>
std::optional<Converter>& CachedConverter(ConverterCache<Converter>& cache, int codePage,
                                          Flags... flags) {
    auto& converter = cache.slot(codePage);
    if (converter)
        converter->resetState();
    else
        converter.emplace(CodePageCodecName(codePage), flags...);
    return converter;
}

} // namespace

QString ToUnicode(std::string_view bytes, int codePage) {
    thread_local ConverterCache<QStringDecoder> decoders;
    auto& decoder = CachedConverter(decoders, codePage);
    QString text =
        decoder->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder->hasError())
        decoder.reset();
    return text;
}

std::string FromUnicode(const QString& text, int codePage, bool* ok) {
    thread_local ConverterCache<QStringEncoder> encoders;
    auto& encoder =
        CachedConverter(encoders, codePage, QStringConverter::Flag::ConvertInvalidToNull);
    QByteArray bytes = encoder->encode(text);
    const bool error = encoder->hasError();
    if (error)
        encoder.reset();
    // Characters the code page cannot represent come out as NUL: make them '?' and report it.
    const bool lossless = !error && bytes.count('\0') == text.count(QChar(0));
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
