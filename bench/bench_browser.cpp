// The disc browser: its scan of the corpus tree (walk, catalogue, folder count, total)
// against a bare recursive walk that lists the same files with their sizes, and its search
// of the corpus catalogue against a bare case-insensitive contains loop over the same texts.
#include <QDirIterator>
#include <QFileInfo>
#include <vector>

#include "benchpairs.h"
#include "browser/browserpage.h"
#include "browser/filecatalog.h"
#include "corpus.h"

namespace {

// What a user might type: an album, an extension, a size unit (most rows), nothing found.
const char* const kSearches[] = {"album 12", "flac", "kb", "zzz"};

void BrowserScan(benchmark::State& state) {
    qsizetype files = 0;
    for (auto _ : state) {
        const FileCatalog catalog = ScanDisc(Corpus::folder());
        files = catalog.rows.size();
        benchmark::DoNotOptimize(catalog.totalBytes);
    }
    state.counters["files"] = double(files);
}

void BareWalkWithSizes(benchmark::State& state) {
    for (auto _ : state) {
        QStringList paths;
        std::vector<qint64> sizes;
        QDirIterator it(Corpus::folder(), BrowserPatterns(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            paths.append(it.next());
            sizes.push_back(it.fileInfo().size());
        }
        benchmark::DoNotOptimize(paths.size());
        benchmark::DoNotOptimize(sizes.data());
    }
}

const FileCatalog& Catalog() {
    static const FileCatalog catalog = ScanDisc(Corpus::folder());
    return catalog;
}

void BrowserSearch(benchmark::State& state) {
    const FileCatalog& catalog = Catalog();
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const char* text : kSearches) rows += SearchPage(catalog, QString::fromLatin1(text)).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(catalog.rows.size());
    state.counters["shown"] = double(rows);
}

void BareContainsLoop(benchmark::State& state) {
    const FileCatalog& catalog = Catalog();
    for (auto _ : state) {
        qsizetype found = 0;
        for (const char* text : kSearches) {
            const QString lower = QString::fromLatin1(text);
            for (const CatalogRow& row : catalog.rows)
                if (row.name.contains(lower, Qt::CaseInsensitive) ||
                    row.sizeText.contains(lower, Qt::CaseInsensitive) ||
                    row.folder.contains(lower, Qt::CaseInsensitive))
                    ++found;
        }
        benchmark::DoNotOptimize(found);
    }
}

const int registered = [] {
    RegisterPair("browser_scan", BrowserScan, BareWalkWithSizes, 1.3,
                 "disc browser scan (walk, catalogue, total) vs bare walk with sizes");
    RegisterPair("browser_search", BrowserSearch, BareContainsLoop, 3,
                 "disc browser search of the catalogue vs bare contains loop");
    return 0;
}();

}  // namespace
