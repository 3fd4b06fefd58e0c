// Reading and writing the largest image (1000 dial entries, 50 full group dials), beside a plain
// copy of the same bytes.
#include "support/ImageFileFixtures.h"

#include "core/format/ImageFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// Filled inside the initializer of the static, so no caller can see the image before
// PopulateLargest is through. It is built once and never deleted.
const ProfileImage& Largest() {
    static ProfileImage* image = [] {
        auto* p = new ProfileImage(0);
        PopulateLargest(p->image);
        return p;
    }();
    return *image;
}

// The written form of the shared image, made once: input for the read and copy benchmarks, and the
// byte count for the write.
const QByteArray& LargestBytes() {
    static const QByteArray bytes = ImageBytes(Largest().image, false, 0);
    return bytes;
}

void BM_WriteLargestImage(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes = ImageBytes(Largest().image, false, 0);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * LargestBytes().size());
}
BENCHMARK(BM_WriteLargestImage);

void BM_ReadLargestImage(benchmark::State& state) {
    const QByteArray& bytes = LargestBytes();
    // The span only points into the bytes and owns nothing. It stays valid because LargestBytes
    // keeps them in a static.
    const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        size_t(bytes.size()));
    DeviceImage image;
    DeviceLimits limits;
    ProfileState profile;
    int32_t tagMode = 0;
    for (auto _ : state) {
        // The same image is read into again in each pass, so the items of the last read are freed
        // first. This freeing is part of the measured time.
        FreeItems(image);
        if (!ReadImage(span, {image, limits, profile, tagMode}))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(image.item(IMG_DIAL).data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadLargestImage);

// What every read of the largest image starts with: creating its empty item storage (each dial's
// number buffer holds a whole member list, so the storage is about five times the file).
void BM_CreateLargestImageStorage(benchmark::State& state) {
    const DeviceLimits& limits = Largest().image.layout();
    DeviceImage image;
    for (auto _ : state) {
        FreeItems(image);
        AllocateItems(image, limits);
        benchmark::DoNotOptimize(image.item(IMG_DIAL).data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * LargestBytes().size());
}
BENCHMARK(BM_CreateLargestImageStorage);

// The floor: copying the image's bytes once.
void BM_CopyLargestImageBytes(benchmark::State& state) {
    const QByteArray& bytes = LargestBytes();
    // Allocated once before the loop, so that a pass measures the copying and no allocation.
    std::vector<char> to(size_t(bytes.size()));
    for (auto _ : state) {
        std::memcpy(to.data(), bytes.constData(), to.size());
        // Makes the compiler treat the copied bytes as read, so it can't drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_CopyLargestImageBytes);

// Copying the image's item storage once: what a read has to fill.
void BM_CopyLargestImageStorage(benchmark::State& state) {
    const DeviceImage& image = Largest().image;
    std::vector<std::vector<uint8_t>> to(image.items.size());
    int64_t total = 0;
    // The rate is based on the item storage in memory, not on the length of the file as in the
    // benchmarks above.
    for (const auto& slot : image.items)
        total += int64_t(slot.storage.size());
    for (auto _ : state) {
        // The first pass allocates the vectors; later ones copy into the storage they already
        // have.
        for (size_t i = 0; i < to.size(); ++i)
            to[i] = image.items[i].storage;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * total);
}
BENCHMARK(BM_CopyLargestImageStorage);

} // namespace

// Benchmarks register themselves at program start, so this main runs those of every file linked
// into the executable.
BENCHMARK_MAIN();
