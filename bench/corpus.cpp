#include "corpus.h"

#include "benchrows.h"

#include <QDirIterator>
#include <QFile>

#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace Corpus {

QString folder() { return qEnvironmentVariable("KRV_BENCH_CORPUS"); }

const QStringList& files() {
    static const QStringList all = [] {
        QStringList out;
        QDirIterator it(folder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        out.sort();
        return out;
    }();
    return all;
}

bool DropPageCache() {
    if (BenchRows::Smoke()) return false;
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3" << std::endl;
    return bool(drop);
}

void Warm() {
    for (const QString& path : files()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(file.readAll().size());
    }
}

}  // namespace Corpus
