/*
 * Turns entry numbers into a row selection.
 */
#include "gui/views/dial/BulkRows.h"

#include "gui/widgets/CSortListCtrl.h"

void SelectRowsByNumber(CSortListCtrl* list, std::span<const int> numbers) {
    list->DeselectAll();
    int first = -1;
    // Going backwards makes the first number found the last row selected and the scroll target;
    // numbers without a row are skipped.
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
        const int row = list->FindRowByNumber(*it);
        if (row < 0)
            continue;
        list->SelectRow(row);
        first = row;
    }
    if (first >= 0)
        list->scrollToItem(list->topLevelItem(first));
}
