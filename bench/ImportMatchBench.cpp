// Matching 10,000 imported rows against the largest address book (1000 dial entries and 200
// abbreviated entries, every one registered): of every ten rows one the book holds, two with
// another name or number, six new and one repeated (the counters give the exact mix).
#include "support/DialBookFixtures.h"

#include "core/book/DialBook.h"
#include "core/format/ImportMatch.h"
#include "core/image/DeviceProfile.h"
#include "core/platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace dialmap;

namespace {

constexpr int kRows = 10000;

struct MatchBook {
    DeviceImage image;
    DeviceLimits limits;
    ProfileState state;
    DialBook book;
    explicit MatchBook(bool japanese) {
        ApplyProfile(0, image, limits, state);
        limits.abbrCount = 200;
        AllocateItems(image, limits);
        testing::FillLargestBook(image);
        LoadDialBook(image, book, japanese);
        if (!japanese)
            return;
        // Names with kanji and full-width letters: the folding that needs a conversion.
        const std::string prefix = FromUnicode(QString::fromUtf8("東京ＡＢ支店"), 932);
        for (size_t d = 0; d < book.dials.size(); ++d)
            book.dials[d].name = prefix + std::to_string(d);
        for (size_t k = 0; k < book.abbr.size(); ++k)
            book.abbr[k].name = prefix + "a" + std::to_string(k);
    }
};

// Rows made from the book's one-touch dials and abbreviated entries.
std::vector<ImportRow> Rows(const DialBook& book, bool japanese) {
    std::vector<const DialWorkRecord*> oneTouch;
    for (const DialWorkRecord& r : book.dials)
        if (r.registered == 1 && r.kind == kWorkOneTouch)
            oneTouch.push_back(&r);
    const std::string halfWidth = japanese ? FromUnicode(QString::fromUtf8("東京ab支店"), 932) : "";
    std::vector<ImportRow> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        ImportRow& row = rows[size_t(i)];
        const DialWorkRecord& entry = *oneTouch[size_t(i / 10) % oneTouch.size()];
        switch (i % 10) {
        case 0: // held: the number written another way
            row.name = entry.name;
            row.faxNumber = "(" + entry.number + ")";
            break;
        case 1: // another name
            row.name = "Renamed " + std::to_string(i);
            row.faxNumber = entry.number;
            break;
        case 2: // moved
            row.name = entry.name;
            row.faxNumber = "09-" + std::to_string(100000 + i);
            break;
        case 9: // the row before again
            row = rows[size_t(i) - 1];
            break;
        default:
            row.name = (japanese ? halfWidth : "New ") + std::to_string(i);
            row.faxNumber = "08-" + std::to_string(200000 + i);
            break;
        }
    }
    return rows;
}

void MatchAgainstLargestBook(benchmark::State& state, bool japanese) {
    static MatchBook* books[2] = {nullptr, nullptr};
    MatchBook*& data = books[japanese ? 1 : 0];
    if (!data)
        data = new MatchBook(japanese);
    const std::vector<ImportRow> rows = Rows(data->book, japanese);
    const ImportRules rules = MakeImportRules(japanese ? 932 : 1252, data->limits);
    MatchCounts counts;
    for (auto _ : state) {
        const std::vector<RowMatch> matches =
            MatchRows(data->book, rows, rules, ImportTarget::Dial);
        counts = CountMatches(matches);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["new"] = double(counts.fresh);
    state.counters["same"] = double(counts.same);
    state.counters["differs"] = double(counts.differs);
    state.counters["repeated"] = double(counts.repeated);
}

void BM_MatchRowsAgainstLargestBook(benchmark::State& state) {
    MatchAgainstLargestBook(state, false);
}
BENCHMARK(BM_MatchRowsAgainstLargestBook)->Unit(benchmark::kMillisecond);

// The same in the Japanese interface, every name folded through the code page.
void BM_MatchJapaneseRowsAgainstLargestBook(benchmark::State& state) {
    MatchAgainstLargestBook(state, true);
}
BENCHMARK(BM_MatchJapaneseRowsAgainstLargestBook)->Unit(benchmark::kMillisecond);

} // namespace
