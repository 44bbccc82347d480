// LoadFileArrayToList of missing paths (no TagLib work): 10,000 and 100,000 rows. The
// ratio of the two sizes shows whether loading stays linear.
#include "benchpairs.h"
#include "benchrows.h"

#include "core/playlist/mainlist.h"

namespace {

void LoadMissingSmall(benchmark::State& state) {
    const PathArray paths(BenchRows::MissingPaths(BenchRows::Scaled(10000)));
    for (auto _ : state) {
        MainList list;
        list.FileArray = paths;
        list.LoadFileArrayToList(1);
        benchmark::DoNotOptimize(list.count());
    }
}

void LoadMissingLarge(benchmark::State& state) {
    const PathArray paths(BenchRows::MissingPaths(BenchRows::Scaled(100000)));
    for (auto _ : state) {
        MainList list;
        list.FileArray = paths;
        list.LoadFileArrayToList(1);
        benchmark::DoNotOptimize(list.count());
    }
}

const int registered = [] {
    // Subject: 100,000 rows; reference: 10,000 rows. Linear is a ratio near 10.
    RegisterPair("load_missing_100k_vs_10k", LoadMissingLarge, LoadMissingSmall, 15.0,
                 "LoadFileArrayToList of missing paths, 100k rows vs 10k rows");
    return 0;
}();

}  // namespace
