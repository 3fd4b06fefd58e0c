#pragma once

#include <array>
#include <string>
#include <vector>

// The address book on paper: one table per list with number, name, fax number, mode, and for
// group and program dials their destinations. Texts are interface code-page bytes.
namespace dialmap {

class DialBook;

enum class PrintedListKind { Abbr, Dial };

struct PrintedList {
    PrintedListKind kind = PrintedListKind::Abbr;
    // number, name, fax number (chain dials: their digits), mode or kind, destinations
    std::vector<std::array<std::string, 5>> rows;
};

// The lists the book holds (a device without abbreviated dials gives the dial list only), with
// their registered entries in number order.
std::vector<PrintedList> PrintedBook(const DialBook& book);

} // namespace dialmap
