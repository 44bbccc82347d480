// Memory: resident size per row at 100,000 rows, texts included.
#include "benchpairs.h"
#include "benchrows.h"

#include "core/playlist/mainlist.h"

namespace {

void MemoryPerRow(benchmark::State& state) {
    const int n = BenchRows::Scaled(100000);
    double perRow = 0;
    for (auto _ : state) {
        const long long before = ResidentBytes();
        auto* list = new MainList;
        BenchRows::FillRealisticRows(*list, n);
        const long long after = ResidentBytes();
        perRow = double(after - before) / n;
        delete list;
    }
    state.counters["bytes_per_row"] = perRow;
    state.counters["target_bytes_per_row"] = 2048;
}

const int registered = [] {
    RegisterPair("memory_per_row_100k", MemoryPerRow, nullptr, 0, "resident bytes per row (see counter)");
    return 0;
}();

}  // namespace
