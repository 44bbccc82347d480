// Memory: bytes per row at 100,000 rows, texts included, as the allocator counts them (the
// heap in use plus its mapped blocks). The resident size cannot tell: memory freed by the
// benchmarks run before this one is reused and never shows as growth.
#include <malloc.h>

#include "benchpairs.h"
#include "benchrows.h"

#include "core/playlist/mainlist.h"

namespace {

long long HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

void MemoryPerRow(benchmark::State& state) {
    const int n = BenchRows::Scaled(100000);
    double perRow = 0;
    for (auto _ : state) {
        const long long before = HeapBytesInUse();
        auto* list = new MainList;
        BenchRows::FillRealisticRows(*list, n);
        const long long after = HeapBytesInUse();
        perRow = double(after - before) / n;
        delete list;
    }
    state.counters["bytes_per_row"] = perRow;
    state.counters["target_bytes_per_row"] = 2048;
}

const int registered = [] {
    RegisterPair("memory_per_row_100k", MemoryPerRow, nullptr, 0, "heap bytes per row (see counter)");
    return 0;
}();

}  // namespace
