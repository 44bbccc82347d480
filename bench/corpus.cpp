#include "corpus.h"

#include <QDirIterator>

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

}  // namespace Corpus
