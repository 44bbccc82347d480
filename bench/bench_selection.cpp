// Select all and refresh what a click refreshes, at 1,000 / 10,000 / 100,000 rows,
// against one bare pass over the same rows' numbers: the selection summary alone, and the
// summary with the main window's refresh (menus, status panels, warning icons, track pane).
#include <QCoreApplication>
#include <memory>

#include "benchpairs.h"
#include "benchrows.h"
#include "core/commands/selectioncommands.h"
#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "core/ui/mainwindow.h"

namespace {

void SelectAllRefresh(benchmark::State& state, bool withWindow) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(int(state.range(0))));
    KrvpleSettings settings;
    std::unique_ptr<MainWindow> window;
    if (withWindow) {
        window = std::make_unique<MainWindow>(list, settings, Services{});
        window->show();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        state.PauseTiming();
        list.selectionModel()->clearSelection();
        // The window's own answer to the cleared selection is part of the setup.
        if (window) QCoreApplication::processEvents();
        ListTarget target{*list.model(), *list.selectionModel(), list.PlaylistChanged};
        state.ResumeTiming();
        SelectAll(target);
        list.UpdateSelectionViews();
        // The one repaint the refresh asks for (the visible rows only).
        if (window) QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.clickProps().SelectedCount);
    }
}

void SummaryOnly(benchmark::State& state) { SelectAllRefresh(state, false); }
void SummaryAndWindow(benchmark::State& state) { SelectAllRefresh(state, true); }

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
        RegisterPair("select_all_refresh", SummaryOnly, BarePass, rows == 100000 ? 20.0 : 0,
                     "Select All + UpdateSelectionViews vs one pass over the numbers", rows);
    for (int rows : {10000, 100000})
        RegisterPair("select_all_refresh_window", SummaryAndWindow, BarePass, rows == 100000 ? 20.0 : 0,
                     "the same with the main window's refresh (offscreen)", rows);
    return 0;
}();

}  // namespace
