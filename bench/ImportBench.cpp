// The import readers on 10,000-line files (code-page CSV, a spreadsheet's UTF-8 export with
// Japanese names, address text) and a data-file import of 1000 dial entries. The readers report
// bytes per second as well, to compare them per byte.
#include "support/ImageFileFixtures.h"

#include "core/format/AddressTextImport.h"
#include "core/format/CsvImport.h"
#include "core/format/DataFileImport.h"
#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// Data lines per generated file. The generators and the items-per-second figures share it; header
// lines are not counted.
constexpr int kLines = 10000;

// Cycles through four row shapes, 2500 of each: a quoted name with an apostrophe before the
// number, a number with spaces, a row with sub and pass values, and one with unusable values.
// Every shape has eight commas, matching the nine header columns; keep that when changing one.
std::string WesternCsv() {
    std::string csv = "Name,Fax,Speed,Note,Mode,Key,Box,Sub,Pass\n";
    for (int i = 0; i < kLines; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 4) {
        case 0:
            csv += "\"Customer " + n + "\",'03-5555-" + n + ",33.6kbps,,Normal,,,,\r\n";
            break;
        case 1:
            csv += "Branch " + n + ",06 1234 " + n + ",9600bps,x,Encry.,05,0001,,\r\n";
            break;
        case 2:
            csv += "Office " + n + ",011-" + n + ",,,Subad.,,,1234,99\r\n";
            break;
        default:
            // The \x01 escape ends at the n because n is no hex digit. A letter from a to f in its
            // place would be read as part of the escape.
            csv += "Bad\x01name " + n + ",not a number,fast,,,,,,\r\n";
            break;
        }
    }
    return csv;
}

// Starts with the UTF-8 byte order mark, then a header of six columns whose order differs from the
// western file: the index comes second, before the number. Row 7 reads
// 東京本社営業部7,と,03-1234-7,33.6kbps,,通常 with the note left empty.
std::string JapaneseUtf8Csv() {
    std::string csv =
        "\xEF\xBB\xBF" +
        QString::fromUtf8("宛先名,索引,FAX番号,速度,備考,モード").toUtf8().toStdString() + "\r\n";
    const std::string name = QString::fromUtf8("東京本社営業部").toUtf8().toStdString();
    const std::string tag = QString::fromUtf8("と").toUtf8().toStdString();
    const std::string mode = QString::fromUtf8("通常").toUtf8().toStdString();
    for (int i = 0; i < kLines; ++i)
        csv += name + std::to_string(i) + "," + tag + ",03-1234-" + std::to_string(i) +
               ",33.6kbps,," + mode + "\r\n";
    return csv;
}

// Two leading lines, then one address per line. The quoted reading contains a comma, so a reader
// that merely splits at commas would shift the fields after it.
std::string AddressText() {
    std::string text = "// This is VeltrinDovo Dialmap Utility Data.\r\n[VERSION]=2\r\n";
    for (int i = 0; i < kLines; ++i) {
        const std::string n = std::to_string(i);
        text += "[FAX_ADDR]=1," + n + ",Display " + n + ",\"Reading, " + n + "\",03-5555-" + n +
                (i % 3 ? ",," : ",1234,99") + "\r\n";
    }
    return text;
}

void BM_ReadCsvWestern(benchmark::State& state) {
    const std::string csv = WesternCsv();
    const ImportRules rules = MakeImportRules(1252, DeviceLimits{});
    for (auto _ : state) {
        // Preparing the text and counting its columns are timed along with the reading; only
        // generating the file and making the rules stay outside the loop.
        const ImportText text = MakeImportText(csv);
        const auto records =
            ReadCsvRecords(text, DefaultColumnMap(CountCsvColumns(text), false), false, rules);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(csv.size()));
}
BENCHMARK(BM_ReadCsvWestern)->Unit(benchmark::kMillisecond);

void BM_ReadCsvJapaneseUtf8(benchmark::State& state) {
    const std::string csv = JapaneseUtf8Csv();
    const ImportRules rules = MakeImportRules(932, DeviceLimits{});
    for (auto _ : state) {
        const ImportText text = MakeImportText(csv);
        // The column map is made with true here and false in the western benchmark, in step with
        // the different column order of the two files.
        const auto records =
            ReadCsvRecords(text, DefaultColumnMap(CountCsvColumns(text), true), false, rules);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(csv.size()));
}
BENCHMARK(BM_ReadCsvJapaneseUtf8)->Unit(benchmark::kMillisecond);

void BM_ReadAddressText(benchmark::State& state) {
    const std::string content = AddressText();
    const ImportRules rules = MakeImportRules(1252, DeviceLimits{});
    for (auto _ : state) {
        const ImportText text = MakeImportText(content);
        // Counting is a pass of its own over the text and is timed with the read. The Japanese
        // variant below leaves it out, so the two times differ by more than the script.
        const size_t count = CountAddressLines(text);
        const auto records = ReadAddressText(text, rules);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content.size()));
}
BENCHMARK(BM_ReadAddressText)->Unit(benchmark::kMillisecond);

void BM_ReadAddressTextJapanese(benchmark::State& state) {
    // The words are replaced while the text is Unicode and converted to code page 932 last. Each
    // occurs once per address line, so all 10,000 lines get Japanese text. The bytes per second
    // then count the converted size, not that of the UTF-8 literals.
    const std::string content =
        FromUnicode(QString::fromStdString(AddressText())
                        .replace(QStringLiteral("Display"), QString::fromUtf8("東京"))
                        .replace(QStringLiteral("Reading"), QString::fromUtf8("トウキョウ")),
                    932);
    const ImportRules rules = MakeImportRules(932, DeviceLimits{});
    for (auto _ : state) {
        const auto records = ReadAddressText(MakeImportText(content), rules);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content.size()));
}
BENCHMARK(BM_ReadAddressTextJapanese)->Unit(benchmark::kMillisecond);

// 1000 registered dial entries, 50 of them full group dials, into an image of the same model.
void BM_ImportDialsFromDataFile(benchmark::State& state) {
    auto source = std::make_unique<ProfileImage>(0);
    PopulateLargest(source->image);
    const QByteArray bytes = ImageBytes(source->image, false, 0);
    // The span only points into bytes, which therefore has to live until the loop is done.
    const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        size_t(bytes.size()));
    // Created once, outside the loop: from the second iteration on, the import goes into an image
    // that already took the same 1000 entries.
    auto target = std::make_unique<ProfileImage>(0);
    const ImageContext context{target->image, target->limits, target->state, target->tagMode};
    for (auto _ : state) {
        const DialsImportResult result = ImportDialsFromDataBytes(file, context);
        // The count is tested as well as the status, so an import that registers fewer than the
        // 1000 dial entries of the source is reported as an error.
        if (result.status != DialsImportStatus::Ok || result.dialRegistered != 1000)
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ImportDialsFromDataFile)->Unit(benchmark::kMillisecond);

} // namespace
