/*
 * Builds the keys by which fax numbers and names are compared. DialledDigits only drops separators
 * and does not check what remains. FoldedName folds ASCII names byte by byte and sends all others
 * through Unicode, so its result is a key for comparing and not a text in the interface code page.
 */
#include "core/book/AddressKeys.h"

#include "core/platform/CodePage.h"

#include <QString>
#include <algorithm>

namespace dialmap {

std::string DialledDigits(std::string_view fax) {
    std::string key;
    key.reserve(fax.size());
    for (const char c : fax)
        if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')')
            key.push_back(c);
    return key;
}

std::string FoldedName(std::string_view name, int codePage) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    // Plain ASCII folds without a conversion: the common case, and the one that must be fast.
    if (std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; })) {
        std::string key;
        key.reserve(name.size());
        for (char c : name) {
            // A run of blanks becomes one space: "A", space, tab, "B" gives "a b".
            if (c == ' ' || c == '\t') {
                if (key.empty() || key.back() != ' ')
                    key.push_back(' ');
                continue;
            }
            key.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
        }
        return key;
    }
    QString text = ToUnicode(name, codePage);
    // Makes a full-width "ABC" give the same key, "abc", as the ASCII path above.
    if (codePage == 932)
        text = text.normalized(QString::NormalizationForm_KC);
    return text.toCaseFolded().simplified().toStdString();
}

} // namespace dialmap
