#pragma once

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

// The benchmark corpus: its folder comes from KRV_BENCH_CORPUS (set by scripts/bench).
namespace Corpus {

QString folder();
// Every audio file of the corpus, in walk order (cached after the first call).
const QStringList& files();

// Called at the top of a cold benchmark's loop: empties the page cache with the timing
// paused, so the next reads come from the disc. Only root may, and a smoke run (the test
// suite) never does, as it would reach beyond the test's own files: then the benchmark is
// marked skipped and the answer is false (leave the loop).
bool StartCold(benchmark::State& state);
// Reads the corpus back into the page cache, so the benchmarks after a cold one start warm
// as they would without it.
void Warm();

}  // namespace Corpus
