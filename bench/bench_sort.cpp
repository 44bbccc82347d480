// Sorting 100,000 rows by "Title" and by "Time" against std::stable_sort of the same keys
// in a plain vector.
#include "benchpairs.h"
#include "benchrows.h"

#include "core/commands/listsorter.h"
#include "core/playlist/mainlist.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Passed through BenchRows::Scaled, so the row count actually used may differ.
constexpr int kRows = 100000;

// Rows in a scrambled order, so every sort has real work to do.
void Scramble(MainList& list) {
    std::vector<int> order(std::size_t(list.count()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    list.model()->reorder(order);
}

// One template serves both registrations. The list is scrambled while the clock is paused because
// the previous iteration left it sorted, and a sorted input would time less work.
template <int Column, SortKeyType Type>
void SortList(benchmark::State& state) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(kRows));
    ListSorter sorter;
    for (auto _ : state) {
        state.PauseTiming();
        Scramble(list);
        state.ResumeTiming();
        sorter.SortRows(ListTarget{*list.model(), *list.selectionModel(), list.PlaylistChanged}, Column, Type);
    }
}

// The titles are taken once from the scrambled list; each iteration sorts a fresh copy made while
// paused, since sorting in place would hand the next iteration an already sorted vector.
void PlainSortTitles(benchmark::State& state) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(kRows));
    Scramble(list);
    std::vector<QString> keys;
    for (const PlaylistRow& r : list.model()->rows()) keys.push_back(r.text(ColTitle));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> work = keys;
        state.ResumeTiming();
        // Case-insensitive, so "beat" and "Beat" compare equal and keep their order under the
        // stable sort.
        std::stable_sort(work.begin(), work.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(work.data());
    }
}

// The same scheme as PlainSortTitles, on the rows' seconds with the default less-than.
void PlainSortSeconds(benchmark::State& state) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(kRows));
    Scramble(list);
    std::vector<std::int64_t> keys;
    for (const PlaylistRow& r : list.model()->rows()) keys.push_back(r.seconds);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::int64_t> work = keys;
        state.ResumeTiming();
        std::stable_sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}

const int registered = [] {
    RegisterPair("sort_title_100k", SortList<ColTitle, SortKeyType::Text>, PlainSortTitles, 3.0,
                 "sort by Title vs std::stable_sort of the titles");
    RegisterPair("sort_time_100k", SortList<ColTime, SortKeyType::Numeric>, PlainSortSeconds, 3.0,
                 "sort by Time vs std::stable_sort of the seconds");
    return 0;
}();

}  // namespace
