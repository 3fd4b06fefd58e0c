// Writes the largest image (every dial entry of profile 0 registered, the first 50 of them
// full groups) as a data file: the data of the emulated device in the measured link runs.
#include "core/format/ImageFile.h"
#include "core/platform/CheckedFile.h"
#include "support/ImageFileFixtures.h"

#include <cstdio>
#include <ctime>

using namespace dialmap;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.kvb\n", argv[0]);
        return 2;
    }
    testing::ProfileImage largest(0);
    testing::PopulateLargest(largest.image);
    testing::MarkAllToSend(largest.image);
    const QByteArray bytes = ImageBytes(largest.image, false, std::time(nullptr));
    if (!WriteFileChecked(QString::fromLocal8Bit(argv[1]), bytes)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld bytes\n", static_cast<long long>(bytes.size()));
    return 0;
}
