// The check and the CSV export of the largest address book: 1000 dial entries (50 of them groups
// of 300 member tokens), 200 abbreviated entries and 15 relay boxes.
#include "support/DialBookFixtures.h"

#include "core/book/BookCheck.h"
#include "core/book/DialBook.h"
#include "core/format/BookExport.h"
#include "core/format/ImportRow.h"
#include "core/image/DeviceProfile.h"

#include <benchmark/benchmark.h>

using namespace dialmap;

namespace {

struct LargestBook {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    LargestBook() {
        ApplyProfile(0, image, limits, state);
        limits.abbrCount = 200;
        AllocateItems(image, limits);
        testing::FillLargestBook(image);
    }
};

LargestBook& Book() {
    static LargestBook* book = new LargestBook;
    return *book;
}

// From the image: loading the book is part of every check.
void BM_CheckLargestImage(benchmark::State& state) {
    const DeviceImage& image = Book().image;
    size_t problems = 0;
    for (auto _ : state) {
        problems = CheckBook(image, false).size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = double(problems);
}
BENCHMARK(BM_CheckLargestImage)->Unit(benchmark::kMillisecond);

// Both lists of a loaded book: 1200 entries.
void BM_ExportLargestBook(benchmark::State& state) {
    DialBook book;
    LoadDialBook(Book().image, book, false);
    const ImportRules rules = MakeImportRules(1252, Book().limits);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const ImportTarget list : {ImportTarget::Abbreviated, ImportTarget::Dial})
            bytes += ExportCsv(book, rules, {list, ExportEncoding::CodePage, false, {}}).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["entries"] = double(book.abbr.size() + book.dials.size());
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ExportLargestBook)->Unit(benchmark::kMillisecond);

} // namespace
