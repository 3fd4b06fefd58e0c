#pragma once

#include "core/book/BookCheck.h"
#include "core/book/WhereUsed.h"

#include <QString>

namespace dialmap {
class DialBook;
}

// The interface texts of the check report and the where-used list.
namespace checktext {

// "Abbreviated dial 0005 NAME", "Dial 0012 NAME", "Relay box 03".
QString EntryText(const dialmap::DialBook& book, const dialmap::EntryRef& entry);
// What is wrong, in a sentence that names the other entry where there is one.
QString ProblemText(const dialmap::DialBook& book, const dialmap::CheckProblem& problem);
// "Group", "Program", "Chain before a destination", "Relay destination", "Relay report".
QString UseText(dialmap::UseKind kind);
// The tree entry that shows the entry's list.
int TreeEntryOf(const dialmap::EntryRef& entry);
// The entry's index in the list view of its tree entry; -1 for a relay box (the box view).
int ListIndexOf(const dialmap::EntryRef& entry);

} // namespace checktext
