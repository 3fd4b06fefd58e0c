// The address book of the largest image: 1000 dial entries of which 50 are groups of 300 real
// member tokens, 200 abbreviated entries and 15 relay boxes with destination lists.
#include "support/DialBookFixtures.h"

#include "core/book/AbbrList.h"
#include "core/book/DialBook.h"
#include "core/book/DialList.h"
#include "core/image/DeviceProfile.h"

#include <benchmark/benchmark.h>

#include <numeric>

using namespace dialmap;

namespace {

struct Largest {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    Largest() {
        ApplyProfile(0, image, limits, state);
        limits.abbrCount = 200; // the largest dial book with the abbreviated list of profile 3
        AllocateItems(image, limits);
        testing::FillLargestBook(image);
    }
};

Largest& TheLargest() {
    static Largest* largest = new Largest;
    return *largest;
}

void BM_LoadBookAndAbbrRows(benchmark::State& state) {
    const DeviceImage& image = TheLargest().image;
    for (auto _ : state) {
        DialBook book;
        LoadDialBook(image, book, false);
        size_t cells = 0;
        for (const AbbrWorkRecord& r : book.abbr)
            if (r.registered == 1)
                cells += AbbrRowTexts(r, false, {}).size();
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_LoadBookAndAbbrRows)->Unit(benchmark::kMillisecond);

void BM_Delete100AbbrWithRepair(benchmark::State& state) {
    DialBook loaded;
    LoadDialBook(TheLargest().image, loaded, false);
    std::vector<int> numbers(100);
    for (int i = 0; i < 100; ++i)
        numbers[size_t(i)] = 2 * i;
    for (auto _ : state) {
        state.PauseTiming();
        DialBook book = loaded;
        state.ResumeTiming();
        RepairResult result;
        DeleteAbbrEntries(book, numbers, result);
        benchmark::DoNotOptimize(result.dialsChanged);
    }
}
BENCHMARK(BM_Delete100AbbrWithRepair)->Unit(benchmark::kMillisecond);

void BM_WriteBookBack(benchmark::State& state) {
    DeviceImage& image = TheLargest().image;
    DialBook book;
    LoadDialBook(image, book, false);
    for (auto _ : state)
        WriteDialBook(book, image);
}
BENCHMARK(BM_WriteBookBack)->Unit(benchmark::kMillisecond);

// What showing the dial list costs: the book with its classes and the texts of every row.
void BM_LoadBookAndDialRows(benchmark::State& state) {
    const DeviceImage& image = TheLargest().image;
    for (auto _ : state) {
        DialBook book;
        LoadDialBook(image, book, false);
        size_t cells = 0;
        for (const DialWorkRecord& r : book.dials)
            if (r.registered == 1 && !r.carried)
                cells += DialRowTexts(r, book, {}).size();
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_LoadBookAndDialRows)->Unit(benchmark::kMillisecond);

// Every other dial entry deleted (500), each repairing the 50 groups and the relay boxes.
void BM_Delete500DialsWithRepair(benchmark::State& state) {
    DialBook loaded;
    LoadDialBook(TheLargest().image, loaded, false);
    std::vector<int> indexes(500);
    for (int i = 0; i < 500; ++i)
        indexes[size_t(i)] = 2 * i + 1;
    for (auto _ : state) {
        state.PauseTiming();
        DialBook book = loaded;
        state.ResumeTiming();
        RepairResult result;
        benchmark::DoNotOptimize(DeleteDialEntries(book, indexes, result).size());
    }
}
BENCHMARK(BM_Delete500DialsWithRepair)->Unit(benchmark::kMillisecond);

} // namespace
