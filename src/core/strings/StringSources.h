#pragma once

#include "core/strings/StringLibrary.h"

#include <span>

// The UTF-8 sources of the string library, one English and one Japanese text per symbol.
namespace dialmap::strings_detail {

struct TextSource {
    StrId id;
    const char* english;
    const char* japanese;
};

struct TableSource {
    TableId id;
    const char* name;
    int width;
    std::span<const char* const> english;
    std::span<const char* const> japanese;
};

std::span<const TextSource> TextSources();
std::span<const TableSource> TableSources();

} // namespace dialmap::strings_detail
