// Select all and refresh what a click refreshes, at 1,000 / 10,000 / 100,000 rows,
// against one bare pass over the same rows' numbers.
#include "benchpairs.h"
#include "benchrows.h"

#include "core/commands/selectioncommands.h"
#include "core/playlist/mainlist.h"

namespace {

void SelectAllRefresh(benchmark::State& state) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        list.selectionModel()->clearSelection();
        ListTarget target{*list.model(), *list.selectionModel(), list.PlaylistChanged};
        state.ResumeTiming();
        SelectAll(target);
        list.UpdateSelectionViews();
        benchmark::DoNotOptimize(list.clickProps().SelectedCount);
    }
}

void BarePass(benchmark::State& state) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(int(state.range(0))));
    for (auto _ : state) {
        std::int64_t seconds = 0, bytes = 0;
        for (const PlaylistRow& r : list.model()->rows()) {
            seconds += r.seconds;
            bytes += r.bytes;
        }
        benchmark::DoNotOptimize(seconds);
        benchmark::DoNotOptimize(bytes);
    }
}

const int registered = [] {
    for (int rows : {1000, 10000, 100000})
        RegisterPair("select_all_refresh", SelectAllRefresh, BarePass, rows == 100000 ? 20.0 : 0,
                     "Select All + UpdateSelectionViews vs one pass over the numbers", rows);
    return 0;
}();

}  // namespace
