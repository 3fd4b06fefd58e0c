// The directory source over loopback: 10,000 entries read from a slapd of the benchmark's own
// (in pages of 500, StartTLS with a verified certificate), made into rows, and placed into the
// abbreviated dials of an image. The peak memory of the process is given as a counter.
#include "directory/TestDirectoryServer.h"

#include "core/book/DialBook.h"
#include "core/format/ImportSession.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceLimits.h"
#include "core/image/DeviceProfile.h"
#include "directory/DirectorySource.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

using namespace dialmap;

namespace {

// Starts the server at the first call and hands out that same instance afterwards; the static's
// initializer runs just once. A failed start prints the error and aborts, because every benchmark
// here reads from it. The static holds a bare pointer, so nothing frees it until main does.
TestDirectoryServer* Server() {
    static TestDirectoryServer* server = [] {
        auto* started = new TestDirectoryServer;
        TestDirectoryServer::Content content;
        // 7000 + 3000 gives the 10,000 entries that BM_DirectoryRead10000 checks for, so change
        // these counts and that check together.
        content.ascii = 7000;
        content.japanese = 3000;
        content.noFax = 0;
        content.restricted = 0;
        QString error;
        if (!started->Start(content, error)) {
            std::fprintf(stderr, "slapd: %s\n", qPrintable(error));
            std::abort();
        }
        return started;
    }();
    return server;
}

// The first call starts the server through Server(), so call this before the timed loop to keep
// the startup out of the measurement. The parsed address is dereferenced unchecked: it relies on
// the server giving a URL that parses.
DirectoryQuery Query() {
    DirectoryQuery query;
    query.address = *ParseDirectoryAddress(Server()->Url());
    query.caFile = Server()->CaFile();
    return query;
}

// Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB. It is the high-water mark of the
// process and does not fall again: a benchmark that runs later also reports the peak of those
// before it.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_DirectoryRead10000(benchmark::State& state) {
    const DirectoryQuery query = Query();
    const ImportRules rules = MakeImportRules(932, DeviceLimits{});
    size_t rows = 0;
    for (auto _ : state) {
        const DirectoryResult result = ReadDirectory(query);
        // The entry count is checked beside the failure code, since a short read would otherwise
        // pass for a fast one.
        if (result.failure != DirectoryFailure::None || result.entries.size() != 10000)
            state.SkipWithError(qPrintable(DirectoryFailureText(result, query)));
        rows = DirectoryRows(result, rules).records.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peakMiB"] = PeakMegabytes();
}
BENCHMARK(BM_DirectoryRead10000)->Unit(benchmark::kMillisecond);

void BM_DirectoryReadAndPlace10000(benchmark::State& state) {
    const DirectoryQuery query = Query();
    DeviceImage image;
    DeviceLimits limits;
    ProfileState profile;
    ApplyProfile(0, image, limits, profile);
    // Has to stand between the two calls: ApplyProfile fills the limits, and AllocateItems sizes
    // the image's storage from them.
    limits.abbrCount = 2000; // the largest list a device keeps
    AllocateItems(image, limits);
    size_t placed = 0;
    for (auto _ : state) {
        // A fresh book for each iteration, so rows placed by the one before do not occupy its
        // entries. Loading it is part of the measured time.
        auto book = std::make_unique<DialBook>();
        LoadDialBook(image, *book, true);
        ImportSession session(*book, image, ImportTarget::Abbreviated, 0, 932);
        const DirectoryResult result = ReadDirectory(query);
        // Made with the session's own rules, so the rows are built under the same rules that the
        // session places them by.
        const ContactRows rows = DirectoryRows(result, session.rules);
        std::vector<ImportRow> plain;
        plain.reserve(rows.records.size());
        for (const ImportRecord& record : rows.records)
            plain.push_back(record.row);
        session.AddFrom(plain, 0);
        placed = session.written.size();
    }
    state.counters["placed"] = double(placed);
    state.counters["peakMiB"] = PeakMegabytes();
}
BENCHMARK(BM_DirectoryReadAndPlace10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleted by hand while the application object still exists; app is destroyed only when main
    // returns.
    delete Server();
    return 0;
}
