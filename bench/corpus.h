#pragma once

#include <QString>
#include <QStringList>

// The benchmark corpus: its folder comes from KRV_BENCH_CORPUS (set by scripts/bench).
namespace Corpus {

QString folder();
// Every audio file of the corpus, in walk order (cached after the first call).
const QStringList& files();

}  // namespace Corpus
