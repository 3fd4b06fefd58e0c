// The destination picker on the largest book: opening it and Add>> of 300 rows, with the lists
// filled as the user sees them.
#include "gui/views/common/CDestinationList.h"
#include "gui/views/common/CDlgAddDest.h"
#include "gui/widgets/CSortListCtrl.h"

#include "DestinationBenchBook.h"

#include <QPushButton>
#include <QTabBar>
#include <benchmark/benchmark.h>

using namespace dialmap;
using namespace dialmap::bench;

namespace {

// Opens the picker on the dial tab (1000 rows) with 300 destinations listed.
void BM_OpenPickerDialog(benchmark::State& state) {
    const DialBook book = LargeBook();
    const DestinationList list = LargeList(book);
    for (auto _ : state) {
        CDlgAddDest picker(book, 3, true, list, CapacityOf(book.limits), nullptr);
        picker.showTab(1);
        benchmark::DoNotOptimize(picker.list().tokens.data());
    }
}
BENCHMARK(BM_OpenPickerDialog)->Unit(benchmark::kMillisecond);

// Selects 300 dial rows and presses Add>>; the right list is filled again.
void BM_AddSelectedRowsDialog(benchmark::State& state) {
    QuietPresenter quiet;
    const DialBook book = LargeBook();
    for (auto _ : state) {
        state.PauseTiming();
        auto picker = std::make_unique<CDlgAddDest>(book, 3, true, DestinationList{},
                                                    CapacityOf(book.limits), &quiet);
        picker->showTab(1);
        auto* rows = picker->findChild<CSortListCtrl*>("candidateList");
        rows->DeselectAll();
        for (int r = 0; r < rows->RowCount() && r < kDestinations; ++r)
            rows->topLevelItem(r)->setSelected(true);
        state.ResumeTiming();
        picker->addSelected();
        if (picker->findChild<CDestinationList*>("destinations")->rowCount() != kDestinations)
            state.SkipWithError("not every row was added");
        state.PauseTiming();
        picker.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddSelectedRowsDialog)->Unit(benchmark::kMillisecond);

} // namespace
