// Destination lists at the largest sizes: 1000 dial entries, 300 destinations.
#include "core/book/DestinationPicker.h"
#include "core/book/DestinationRows.h"
#include "core/book/DialBook.h"
#include "core/messages/MessageCatalogue.h"

#include "DestinationBenchBook.h"

#include <benchmark/benchmark.h>

using namespace dialmap;
using namespace dialmap::bench;

namespace {

void BM_FillDestinationList300Rows(benchmark::State& state) {
    const DialBook book = LargeBook();
    const DestinationList list = LargeList(book);
    for (auto _ : state) {
        auto rows = FillDestinationList(list, book);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_FillDestinationList300Rows)->Unit(benchmark::kMillisecond);

// What the picker computes when it opens: its three tabs' rows and the rows of its list.
void BM_OpenPicker1000Dials300Destinations(benchmark::State& state) {
    const DialBook book = LargeBook();
    const DestinationList list = LargeList(book);
    for (auto _ : state) {
        DestinationPicker picker(book, 3, true, list, CapacityOf(book.limits));
        for (PickerTab tab : picker.tabs()) {
            auto rows = picker.rows(tab);
            benchmark::DoNotOptimize(rows);
        }
        auto rows = FillDestinationList(picker.list(), book);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_OpenPicker1000Dials300Destinations)->Unit(benchmark::kMillisecond);

// Add>> of 300 selected dial rows into an empty list, each checked for duplicates.
void BM_Add300Rows(benchmark::State& state) {
    const DialBook book = LargeBook();
    std::vector<int> numbers;
    for (int d = 1; d <= kDials && numbers.size() < size_t(kDestinations); ++d)
        if (book.dials[size_t(d - 1)].kind == kWorkOneTouch)
            numbers.push_back(d);
    for (auto _ : state) {
        DestinationPicker picker(book, 3, true, {}, CapacityOf(book.limits));
        const auto result = picker.Add(PickerTab::Dial, numbers);
        if (result.added != kDestinations)
            state.SkipWithError("not every row was added");
        auto rows = FillDestinationList(picker.list(), book);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_Add300Rows)->Unit(benchmark::kMillisecond);

} // namespace
