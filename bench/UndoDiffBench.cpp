// Compare and undo on the largest image: 1000 dial entries (50 groups of full member lists),
// 200 abbreviated entries and relay boxes with destination lists.
#include "support/DialBookFixtures.h"

#include "core/book/DialBook.h"
#include "core/document/ImageDiff.h"
#include "core/document/UndoHistory.h"
#include "core/image/DeviceProfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace dialmap;

namespace {

struct LargestImage {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    LargestImage() {
        ApplyProfile(0, image, limits, state);
        limits.abbrCount = 200;
        AllocateItems(image, limits);
        testing::FillLargestBook(image);
    }
};

// Two largest images, the second with every abbreviated name and every tenth dial changed.
void BM_DiffOfTwoLargestImages(benchmark::State& state) {
    static LargestImage* first = new LargestImage;
    static LargestImage* second = [] {
        auto* image = new LargestImage;
        DialBook book;
        LoadDialBook(image->image, book, false);
        for (AbbrWorkRecord& r : book.abbr)
            r.name = "changed";
        for (size_t d = 0; d < book.dials.size(); d += 10)
            book.dials[d].name = "changed";
        WriteDialBook(book, image->image);
        return image;
    }();
    size_t entries = 0;
    for (auto _ : state) {
        const ImageDiff diff = CompareImages(first->image, second->image);
        entries = diff.entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_DiffOfTwoLargestImages)->Unit(benchmark::kMillisecond);

// A change as large as a sort of 1000 entries: every dial record moves (the records are
// reversed), then the step is undone and redone. Measures one undo (the redo puts it back).
void BM_UndoOfA1000EntrySort(benchmark::State& state) {
    LargestImage largest;
    DialBook book;
    LoadDialBook(largest.image, book, false);
    UndoHistory history(largest.image);
    {
        UndoScope step(&history, QStringLiteral("Sort"),
                       [&] { WriteDialBook(book, largest.image); });
        std::reverse(book.dials.begin(), book.dials.end());
        for (size_t d = 0; d < book.dials.size(); ++d)
            book.dials[d].index = int32_t(d);
    }
    for (auto _ : state) {
        history.Undo();
        state.PauseTiming();
        history.Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOfA1000EntrySort)->Unit(benchmark::kMillisecond);

// Recording the step itself: the parts taken before, compared and kept after the change.
void BM_RecordA1000EntrySort(benchmark::State& state) {
    LargestImage largest;
    DialBook book;
    LoadDialBook(largest.image, book, false);
    UndoHistory history(largest.image);
    for (auto _ : state) {
        UndoScope step(&history, QStringLiteral("Sort"),
                       [&] { WriteDialBook(book, largest.image); });
        std::reverse(book.dials.begin(), book.dials.end());
    }
}
BENCHMARK(BM_RecordA1000EntrySort)->Unit(benchmark::kMillisecond);

} // namespace
