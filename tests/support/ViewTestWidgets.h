#pragma once

#include "gui/widgets/CSortListCtrl.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace dialmap::testing {

// The child of PARENT named NAME; a missing one fails the test (and answers null).
template <typename T> T* Child(QWidget* parent, const char* name) {
    auto* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Selects exactly the rows of entry NUMBERS in LIST.
inline void SelectRows(CSortListCtrl* list, std::initializer_list<int> numbers) {
    list->clearSelection();
    for (const int number : numbers)
        list->topLevelItem(list->FindRowByNumber(number))->setSelected(true);
}

} // namespace dialmap::testing
