/*
 * Finds the corpus folder named by KRV_BENCH_CORPUS and lists its files once. Cold benchmarks can
 * empty the kernel page cache before they read, and Warm fills it again afterwards.
 */
#include "corpus.h"

#include "benchrows.h"

#include <QDirIterator>
#include <QFile>

#include <fstream>
#include <unistd.h>

namespace Corpus {

QString folder() { return qEnvironmentVariable("KRV_BENCH_CORPUS"); }

const QStringList& files() {
    static const QStringList all = [] {
        QStringList out;
        QDirIterator it(folder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        // The list is sorted by path, so every run reads the files in the same order.
        out.sort();
        return out;
    }();
    return all;
}

bool StartCold(benchmark::State& state) {
    state.PauseTiming();
    bool dropped = false;
    if (!BenchRows::Smoke()) {
        ::sync();
        std::ofstream drop("/proc/sys/vm/drop_caches");
        drop << "3" << std::endl;
        // The stream is in a failed state if opening or writing failed, which happens without
        // root.
        dropped = bool(drop);
    }
    state.ResumeTiming();
    if (!dropped) state.SkipWithError("skipped: emptying the page cache needs root (never in smoke runs)");
    return dropped;
}

void Warm() {
    for (const QString& path : files()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(file.readAll().size());
    }
}

}  // namespace Corpus
