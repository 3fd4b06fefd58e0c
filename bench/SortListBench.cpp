// Filling and sorting the shared list control with 1000 rows (the largest lists of the editor).
// Build: add SortListBench.cpp to a benchmark executable linked with dialmap_ui and
// benchmark::benchmark; it needs a QApplication (QT_QPA_PLATFORM=offscreen).
#include "core/rules/SortCompare.h"
#include "gui/widgets/CSortListCtrl.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QStringList RowTexts(int i) {
    return {QString::number(i + 1), QStringLiteral("Name %1").arg((i * 7919) % 1000),
            QStringLiteral("03-%1").arg((i * 104729) % 100000000)};
}

void BM_SortListFill1000(benchmark::State& state) {
    CSortListCtrl list;
    list.resize(600, 400);
    list.SetColumns({{"No.", 5}, {"Name", 20}, {"Fax", 15}});
    for (auto _ : state) {
        list.DeleteAllRows();
        for (int i = 0; i < 1000; ++i)
            list.AddRow(i, RowTexts(i));
    }
}
BENCHMARK(BM_SortListFill1000)->Unit(benchmark::kMillisecond);

void BM_SortListSort1000(benchmark::State& state) {
    CSortListCtrl list;
    list.resize(600, 400);
    list.SetColumns({{"No.", 5}, {"Name", 20}, {"Fax", 15}});
    for (int i = 0; i < 1000; ++i)
        list.AddRow(i, RowTexts(i));
    int column = 1;
    for (auto _ : state) {
        list.SortByColumn(column);
        column = column == 1 ? 2 : 1;
    }
}
BENCHMARK(BM_SortListSort1000)->Unit(benchmark::kMillisecond);

void BM_LocaleCompare(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            dialmap::LocaleCompare("Name R\xE9sum\xE9 12", "Name resume 13", 1252));
}
BENCHMARK(BM_LocaleCompare);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
