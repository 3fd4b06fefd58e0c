#pragma once

#include "core/book/BookCheck.h"

#include <functional>
#include <optional>

class EntrySelector;
class QTreeWidget;
namespace dialmap {
class DialBook;
}

// Adds "Where Used..." to the context menu of LIST: it shows the groups, programs, chains and
// relay boxes that refer to the entry SELECTED answers (nothing selected: disabled).
void AddWhereUsedAction(QTreeWidget* list, const dialmap::DialBook& book,
                        std::function<std::optional<dialmap::EntryRef>()> selected,
                        EntrySelector* navigation);
