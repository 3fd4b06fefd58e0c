#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dialmap {

// The tag (search character) of a reading in the Japanese interface: its first character folded
// to the search-character table, or none when that character is no search character (a kanji
// reading). Folding goes through the code-page converters, so each character is folded once per
// import.
class ImportTagFolder {
public:
    // READING in code page 932.
    std::string Tag(std::string_view reading);

private:
    std::unordered_map<uint16_t, std::string> m_tags;
};

} // namespace dialmap
