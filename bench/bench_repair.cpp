// The repair tool: the duplicate pass by full path over 100,000 selected rows against a bare
// pass that puts the same keys into a hash set (and 100,000 rows against 10,000), and the
// relocation walk for 100 missing files over the corpus tree against a bare recursive walk.
#include <QDirIterator>
#include <QSet>

#include "benchpairs.h"
#include "benchrows.h"
#include "core/util/pathtext.h"
#include "corpus.h"
#include "tools/repair/duplicatepass.h"
#include "tools/repair/relocationsearch.h"

namespace {

// Every tenth path appears twice, so one row in eleven is a duplicate.
std::vector<RepairEntry> Selection(int n) {
    const QStringList paths = BenchRows::MissingPaths(n);
    std::vector<RepairEntry> entries;
    entries.reserve(std::size_t(n + n / 10));
    for (int i = 0; i < paths.size(); ++i) {
        entries.push_back({paths.at(i), int(entries.size())});
        if (i % 10 == 0) entries.push_back({paths.at(i), int(entries.size())});
    }
    return entries;
}

void Duplicates(benchmark::State& state, int n) {
    const std::vector<RepairEntry> entries = Selection(n);
    std::size_t taken = 0;
    for (auto _ : state) {
        taken = FindDuplicateRows(entries, DuplicateBasis::FullPath, DuplicateAction::RemoveButFirst, false)
                    .size();
        benchmark::DoNotOptimize(taken);
    }
    state.counters["rows"] = double(entries.size());
    state.counters["taken"] = double(taken);
}

void Duplicates100k(benchmark::State& state) { Duplicates(state, BenchRows::Scaled(100000)); }
void Duplicates10k(benchmark::State& state) { Duplicates(state, BenchRows::Scaled(10000)); }

void BareHashSet(benchmark::State& state) {
    const std::vector<RepairEntry> entries = Selection(BenchRows::Scaled(100000));
    for (auto _ : state) {
        QSet<QString> keys;
        keys.reserve(qsizetype(entries.size()));
        for (const RepairEntry& entry : entries) keys.insert(entry.path.toLower());
        benchmark::DoNotOptimize(keys.size());
    }
}

// The names of 100 corpus files, as missing entries of a playlist made elsewhere.
QStringList MissingPatterns() {
    const QStringList& files = Corpus::files();
    QStringList patterns;
    const int step = std::max(1, int(files.size()) / 100);
    for (int i = 0; i < files.size() && patterns.size() < 100; i += step)
        patterns << SearchPattern(QStringLiteral("/old/place/") + GetFileName(files.at(i)), false);
    return patterns;
}

void RelocationWalk(benchmark::State& state) {
    const QStringList patterns = MissingPatterns();
    qsizetype found = 0;
    for (auto _ : state) {
        QStringList results;
        SearchForMissing({Corpus::folder()}, patterns, results);
        found = results.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["patterns"] = double(patterns.size());
    state.counters["found"] = double(found);
}

void BareRecursiveWalk(benchmark::State& state) {
    for (auto _ : state) {
        qsizetype entries = 0;
        QDirIterator it(Corpus::folder(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++entries;
        }
        benchmark::DoNotOptimize(entries);
    }
}

const int registered = [] {
    RegisterPair("repair_duplicates_100k", Duplicates100k, BareHashSet, 5,
                 "duplicates by full path, 100,000 rows vs the keys put into a hash set");
    RegisterPair("repair_duplicates_100k_vs_10k", Duplicates100k, Duplicates10k, 12,
                 "duplicates by full path, 100,000 rows vs 10,000");
    RegisterPair("relocate_walk_100_missing", RelocationWalk, BareRecursiveWalk, 1.3,
                 "relocation search for 100 missing files vs a bare recursive walk");
    return 0;
}();

}  // namespace
