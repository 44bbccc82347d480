#pragma once

#include <QString>
#include <QStringList>

class MainList;

// Row sets for the list benchmarks. Under KRV_BENCH_SMOKE (CI) every size is divided by
// 100, so the benchmarks only prove that they still run.
namespace BenchRows {

bool Smoke();
int Scaled(int rows);
// n paths of files that do not exist, in folders of 20, with realistic lengths.
QStringList MissingPaths(int n);
// Fills the list with n rows whose fifteen texts look like those of real MP3 rows (unique
// titles and names, shared folders), without reading any file.
void FillRealisticRows(MainList& list, int n);

}  // namespace BenchRows
