#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QString;

// Typing filters: which characters each kind of field accepts, judged on the code-page bytes of
// the text (CP932 in the Japanese interface).
namespace dialmap {

struct DeviceLimits;

enum class InputKind : int32_t {
    Name = 0,              // dial names, own name
    Digits = 1,            // numbers, key and box numbers, own ID
    FaxNumber = 3,         // fax numbers
    TelephoneNumber = 4,   // own telephone numbers
    Hexadecimal = 8,       // encryption key values
    Subaddress = 10,       // subaddresses and their passwords
    StationName = 11,      // own station name in single-byte characters
    MailAddress = 13,      // network fax mail addresses
    HostName = 14,         // network fax host names
    NoForbiddenChars = 15, // network fax texts without file-name punctuation
    NoComma = 16,          // network fax texts without a comma
};

// The switches the rules read.
struct InputRuleContext {
    bool japaneseInterface = false;
    bool deviceFlag46_4 = true; // extended name rule
};
// The rule a device's name fields follow (its deviceFlag46_4 switch).
enum class NameRule { Basic, Extended };
NameRule NameRuleOf(const DeviceLimits& limits);
// Whether the rule of KIND depends on the device (the name kinds).
inline bool DependsOnDevice(InputKind kind) {
    return kind == InputKind::Name || kind == InputKind::StationName;
}

// The first character of a text that its field does not allow: its position and its length in
// bytes (2 for a double-byte character, which is always removed whole).
struct BadChar {
    size_t position = 0;
    size_t length = 1;
    bool operator==(const BadChar&) const = default;
};

std::optional<BadChar> FindBadPosition(std::string_view text, InputKind kind,
                                       const InputRuleContext& context);

// One step of the typing filter: removes the first bad character from TEXT. Answers whether a
// character was removed; an edit control repeats it until the text is valid.
bool FilterEditText(std::string& text, InputKind kind, const InputRuleContext& context);

// TEXT with every bad character removed (the filter repeated until the text is valid).
std::string RemoveBadChars(std::string_view text, InputKind kind, const InputRuleContext& context);

// What a field of KIND keeps of typed or pasted TEXT: the text in the interface code page with
// the characters the code page cannot hold and the bad characters removed, then cut to MAXBYTES
// bytes (0: no limit) without splitting a double-byte character. REMOVED (when given) answers
// whether characters were taken out; the cut does not count.
std::string FilterFieldText(const QString& text, InputKind kind, const InputRuleContext& context,
                            size_t maxBytes, bool* removed = nullptr);
// TEXT in CODEPAGE, characters the code page cannot hold dropped.
std::string ToCodePageDroppingUnrepresentable(const QString& text, int codePage);

} // namespace dialmap
