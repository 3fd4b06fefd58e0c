// Bulk changes on the largest dial book: multi-edit and replace over every dial entry, and the OK
// of a sort whose moves rewrite 50 group lists of 300 tokens and the lists of 15 relay boxes.
#include "support/DialBookFixtures.h"

#include "core/book/BulkEdit.h"
#include "core/book/DialSort.h"
#include "core/image/DeviceProfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

using namespace dialmap;

namespace {

// The order of the steps in the constructor matters: the 200 abbreviated entries are set after
// ApplyProfile has filled the limits and before AllocateItems uses them, and the book is loaded
// only once the image is filled. The all list then names every dial entry by index, 0 to size - 1.
struct LargestBook {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    DialBook book;
    std::vector<int> all;
    LargestBook() {
        ApplyProfile(0, image, limits, state);
        limits.abbrCount = 200;
        AllocateItems(image, limits);
        testing::FillLargestBook(image);
        LoadDialBook(image, book, false);
        all.resize(book.dials.size());
        std::iota(all.begin(), all.end(), 0);
    }
};

LargestBook& TheBook() {
    // Built on the first call, shared by every benchmark here and never deleted, so the costly
    // fill is done once per run.
    static LargestBook* book = new LargestBook;
    return *book;
}

void BM_MultiEdit1000Dials(benchmark::State& state) {
    LargestBook& l = TheBook();
    MultiEditFields fields{true, true, false, true, true};
    MultiEditValues values;
    values.name = "HEAD OFFICE";
    values.faxNumber = "0311112222";
    values.speed = 1;
    values.dialMode = 2;
    values.subAddress = "1234";
    for (auto _ : state) {
        state.PauseTiming();
        // An edit changes the entries for good, so each pass works on its own copy, made while the
        // clock stands still. Both the prefill and the apply are timed.
        DialBook book = l.book;
        state.ResumeTiming();
        benchmark::DoNotOptimize(PrefillDialMultiEdit(book, l.all));
        benchmark::DoNotOptimize(ApplyDialMultiEdit(book, l.image, l.all, fields, values));
    }
}
BENCHMARK(BM_MultiEdit1000Dials)->Unit(benchmark::kMillisecond);

void BM_Replace1000Dials(benchmark::State& state) {
    LargestBook& l = TheBook();
    ReplaceRequest q;
    q.name = true;
    q.nameFrom = "DIAL";
    q.nameTo = "Dial no.";
    q.faxNumber = true;
    q.faxFrom = "045";
    q.faxTo = "0465";
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy gives each pass the original names and numbers to search. In a book already
        // replaced, the matches would no longer be the same.
        DialBook book = l.book;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReplaceInDialEntries(book, l.all, q));
    }
}
BENCHMARK(BM_Replace1000Dials)->Unit(benchmark::kMillisecond);

// Every dial entry taken out and put back in reverse order; OK and the take-back are timed.
void BM_SortOkReversedDials(benchmark::State& state) {
    LargestBook& l = TheBook();
    std::vector<size_t> indexes(l.book.dials.size());
    std::iota(indexes.begin(), indexes.end(), size_t(0));
    // Set again in each pass but reported once after the loop, so the counter shows the moves of
    // the last pass.
    size_t moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DialSort sort(l.book, SortTwin::Dial);
        std::vector<size_t> filled = sort.TakeOut(indexes);
        std::reverse(filled.begin(), filled.end());
        const std::vector<size_t> first{0};
        sort.PutBack(first, filled);
        moves = sort.Moves().size();
        // The sort is taken back into a copy, which leaves the shared book in its first order for
        // the next pass and for the other benchmarks.
        DialBook book = l.book;
        state.ResumeTiming();
        sort.Finish();
        TakeBackSort(sort, book);
        benchmark::DoNotOptimize(book.dials.data());
    }
    state.counters["moves"] = double(moves);
}
BENCHMARK(BM_SortOkReversedDials)->Unit(benchmark::kMillisecond);

// The rewrite alone with 1000 moves (a rotation of every dial number).
void BM_Rewrite1000Moves(benchmark::State& state) {
    LargestBook& l = TheBook();
    std::vector<EntryMove> moves;
    const size_t n = l.book.dials.size();
    // Entry i goes to i + 1 and the last one wraps to 0: with 1000 entries, 0 goes to 1 and 999 to
    // 0. No two entries share a target and none stays in place.
    for (size_t i = 0; i < n; ++i)
        moves.push_back({i, (i + 1) % n});
    for (auto _ : state) {
        state.PauseTiming();
        DialBook book = l.book;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RewriteBookReferences(book, SortTwin::Dial, moves));
    }
    state.counters["moves"] = double(moves.size());
}
BENCHMARK(BM_Rewrite1000Moves)->Unit(benchmark::kMillisecond);

} // namespace
