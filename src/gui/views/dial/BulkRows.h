#pragma once

#include <span>

class CSortListCtrl;

// After a bulk change has refilled a list: the rows of NUMBERS (the numbers shown in column 0)
// alone selected, the first of them focused and in view.
void SelectRowsByNumber(CSortListCtrl* list, std::span<const int> numbers);
