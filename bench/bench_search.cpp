// The search tool: a search of 100,000 realistic rows by Title against a bare loop of
// QStringView::contains over the same titles, and "Select ALL found items..." of 50,000
// matches, which is one selection change, against one select() of the same runs and the
// refresh any selection is followed by.
#include <QItemSelection>

#include "benchpairs.h"
#include "benchrows.h"
#include "core/playlist/mainlist.h"
#include "tools/search/searchsession.h"

namespace {

SearchOptions TitleOnly() {
    SearchOptions options;
    options.columns.fill(false);
    for (std::size_t i = 0; i < SearchColumns.size(); ++i)
        if (SearchColumns[i].column == ColTitle) options.columns[i] = true;
    return options;
}

// "track 12" is in about one title in a hundred.
const QString kText = QStringLiteral("TRACK 12");

void SearchTitles(benchmark::State& state) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(100000));
    SearchSession session(list);
    session.open();
    session.setText(kText);
    session.setOptions(TitleOnly());
    for (auto _ : state) benchmark::DoNotOptimize(session.search());
    state.counters["matches"] = session.matchCount();
}

void BareContains(benchmark::State& state) {
    MainList list;
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(100000));
    for (auto _ : state) {
        std::vector<int> rows;
        int at = 0;
        for (const PlaylistRow& r : list.model()->rows()) {
            if (QStringView(r.texts[ColTitle]).contains(kText, Qt::CaseInsensitive)) rows.push_back(at);
            ++at;
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

// Every other row's title holds "beat": 50,000 matches in 50,000 runs of one row.
void FillHalfMatching(MainList& list) {
    const int n = BenchRows::Scaled(100000);
    BenchRows::FillRealisticRows(list, n);
    list.model()->editRows(0, n - 1, [](PlaylistRow& row, int i) {
        if (i % 2 == 0) row.setText(ColTitle, QStringLiteral("Beat %1").arg(i));
    });
}

void SelectAllMatches(benchmark::State& state) {
    MainList list;
    FillHalfMatching(list);
    SearchSession session(list);
    session.open();
    session.setText(QStringLiteral("beat"));
    session.setOptions(TitleOnly());
    session.search();
    int changes = 0;
    QObject::connect(list.selectionModel(), &QItemSelectionModel::selectionChanged,
                     [&changes] { ++changes; });
    for (auto _ : state) {
        state.PauseTiming();
        list.selectionModel()->clearSelection();
        changes = 0;
        state.ResumeTiming();
        session.selectAll();
    }
    state.counters["matches"] = session.matchCount();
    state.counters["selection_changes"] = changes;
}

void BareSelect(benchmark::State& state) {
    MainList list;
    FillHalfMatching(list);
    QItemSelection runs;
    for (int row = 0; row < list.count(); row += 2)
        runs.append(QItemSelectionRange(list.model()->index(row, 0),
                                        list.model()->index(row, PlaylistColumnCount - 1)));
    for (auto _ : state) {
        state.PauseTiming();
        list.selectionModel()->clearSelection();
        state.ResumeTiming();
        list.selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect);
        list.UpdateSelectionViews();
    }
}

const int registered = [] {
    RegisterPair("search_title_100k", SearchTitles, BareContains, 3,
                 "Search Tool by Title (case-insensitive) vs a bare QStringView::contains loop");
    RegisterPair("search_select_all_50k", SelectAllMatches, BareSelect, 3,
                 "Select ALL found items, 50,000 matches (one selection change) vs one select() + refresh");
    return 0;
}();

}  // namespace
