#pragma once

#include "core/platform/CodePage.h"

#include <string_view>

namespace dialmap {

// Order of two texts for the list sort, in the manner of the interface's locale: letters compare
// by their base letter ignoring case first, then capitals before small letters, then plain before
// accented; letters and digits come before symbols and characters without a base letter.
// Texts are single-byte code-page bytes (1250 or 1252). Answers -1, 0 or 1.
int LocaleCompare(std::string_view a, std::string_view b, int codePage);

// Byte-wise comparison ignoring ASCII case, as the Japanese interface sorts. Answers -1, 0 or 1.
int CompareNoCase(std::string_view a, std::string_view b);
// Whether two byte strings are equal ignoring ASCII case; every other byte (a code-page letter,
// a double-byte character's byte) must match exactly, whatever the process locale.
bool EqualNoCase(std::string_view a, std::string_view b);

// Comparison of two cells of a sorted column. Empty texts come after every non-empty text in
// both directions and are equal to each other (a stable sort keeps their order). Otherwise the
// Japanese interface (language 1041) compares with CompareNoCase, every other one with
// LocaleCompare; the result is reversed when descending.
int CompareListTexts(std::string_view a, std::string_view b, bool descending, Language language,
                     int codePage);

} // namespace dialmap
