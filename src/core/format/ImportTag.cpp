/*
 * Folds the first character of a reading into a search character and remembers the answer,
 * refusals included, so a repeated character skips the folding.
 */
#include "core/format/ImportTag.h"

#include "core/rules/InputCheck.h"
#include "core/rules/JapaneseText.h"

namespace dialmap {

std::string ImportTagFolder::Tag(std::string_view reading) {
    if (reading.empty())
        return {};
    const size_t length = CharLength932(reading, 0);
    const auto first = static_cast<unsigned char>(reading[0]);
    // Bytes 0x82 0xA0 give the key 0x82A0, while a single byte stays below 0x100.
    const uint16_t key =
        length == 2 ? uint16_t(first << 8 | static_cast<unsigned char>(reading[1])) : first;
    auto found = m_tags.find(key);
    if (found == m_tags.end()) {
        std::string tag = FoldFirstChar(reading.substr(0, length), true);
        found = m_tags.emplace(key, InputCheck::IsSearchCharWide(tag) ? tag : std::string()).first;
    }
    return found->second;
}

} // namespace dialmap
