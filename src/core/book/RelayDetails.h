#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The relay details that the box screen shows beside the relay box list: the box number, its
// destinations, its print-here and report settings and its report destination, one text a line.
namespace dialmap {

class DialBook;

// The lines of relay box BOX; none for a free box.
std::vector<std::string> RelayDetailLines(const DialBook& book, size_t box);
// The lines of one member list: a destination a line, a chain in front of the destination it
// leads to, subaddress and password lines after the destinations that have them.
std::vector<std::string> DestinationLines(const DialBook& book, std::string_view memberList);

} // namespace dialmap
