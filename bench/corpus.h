#pragma once

#include <QString>
#include <QStringList>

// The benchmark corpus: its folder comes from KRV_BENCH_CORPUS (set by scripts/bench).
namespace Corpus {

QString folder();
// Every audio file of the corpus, in walk order (cached after the first call).
const QStringList& files();

// Empties the page cache, so the next reads come from the disc: only root may, and a smoke
// run (the test suite) never does, as it would reach beyond the test's own files. False
// when it was not emptied.
bool DropPageCache();
// Reads the corpus back into the page cache, so the benchmarks after a cold one start warm
// as they would without it.
void Warm();

}  // namespace Corpus
