#pragma once

#include <string>
#include <string_view>

// The forms in which two addresses are compared: the digits a fax number dials and the folded
// form of a name. The import's row matching and the check's duplicate numbers use the same keys.
namespace dialmap {

// FAX without the separators people write into numbers (spaces, dashes, dots, parentheses):
// "03-1234-5678", "0312345678" and "(03) 1234 5678" give the same key. Every other byte stays,
// so a number with letters in it never equals a clean one.
std::string DialledDigits(std::string_view fax);

// NAME (interface code-page bytes) with its case folded and, in the Japanese interface (code
// page 932), full-width and half-width forms of the same character made equal. White space at
// the ends does not count, and a run of it inside counts as one space (the readers turn a
// full-width space into two).
std::string FoldedName(std::string_view name, int codePage);

} // namespace dialmap
