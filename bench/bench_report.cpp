// The report generator: WriteReport (HTML, every column but Folder) of the corpus files
// against the bare TagLib FileRef loop over the same files.
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <QFile>
#include <QTemporaryDir>

#include "benchpairs.h"
#include "corpus.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "tools/report/reportwriter.h"

namespace {

// Each iteration writes the whole report over the same file in a temporary folder, which is
// removed with its contents when the folder goes out of scope; a failed write stops the loop at
// once.
void Report(benchmark::State& state) {
    QTemporaryDir dir;
    AudioComponent component;
    MediaInfoService media(component);
    const QString path = dir.filePath(QStringLiteral("report.htm"));
    for (auto _ : state) {
        if (!WriteReport(path, Corpus::files(), DefaultReportSettings(), media)) {
            state.SkipWithError("report not written");
            break;
        }
    }
    state.counters["files"] = double(Corpus::files().size());
}

// Opens each corpus file through TagLib, sums its length in seconds and touches its title; files
// TagLib cannot open are passed over.
void BareFileRefLoop(benchmark::State& state) {
    for (auto _ : state) {
        long long seconds = 0;
        for (const QString& file : Corpus::files()) {
            const TagLib::FileRef ref(QFile::encodeName(file).constData());
            if (ref.isNull()) continue;
            if (ref.audioProperties()) seconds += ref.audioProperties()->lengthInSeconds();
            if (ref.tag()) benchmark::DoNotOptimize(ref.tag()->title().size());
        }
        benchmark::DoNotOptimize(seconds);
    }
}

const int registered = [] {
    RegisterPair("report_corpus", Report, BareFileRefLoop, 1.2,
                 "HTML report of the corpus files vs the bare TagLib FileRef loop");
    return 0;
}();

}  // namespace
