// Adding a folder: the program's folder walk, media information and rows (headless, with
// progress reporting on), against a bare loop that walks the same tree and opens every
// file with TagLib::FileRef for its audio properties, title, artist and album.
#include "benchpairs.h"
#include "corpus.h"

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/util/mediapatterns.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <QDirIterator>
#include <QFile>

namespace {

// Progress sinks that count what they are told, as the status bar and progress window
// would be told.
struct CountingStatus : StatusPanel {
    int messages = 0;
    void showStatus(const QString&) override { ++messages; }
};
struct CountingProgress : ProgressReporter {
    int steps = 0;
    void begin(const QString&, int) override {}
    void setValue(int) override { ++steps; }
    void end() override {}
};

void AddFolder(benchmark::State& state) {
    AudioComponent component;
    MediaInfoService media(component);
    CountingStatus status;
    CountingProgress progress;
    int rows = 0;
    for (auto _ : state) {
        MainList list;
        list.setMediaInfoService(&media);
        list.setStatusPanel(&status);
        list.setProgressReporter(&progress);
        list.MediaPatterns = BuildMediaPatterns(false);
        list.StatusUpdateInterval = 50;
        int insertPoint = 0;
        AddStuff(list, Corpus::folder(), false, insertPoint);
        rows = list.count();
    }
    state.counters["rows"] = rows;
}

void BareFileRefLoop(benchmark::State& state) {
    for (auto _ : state) {
        long long seconds = 0;
        qsizetype textLength = 0;
        QDirIterator it(Corpus::folder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            TagLib::FileRef ref(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Average);
            if (ref.isNull()) continue;
            if (ref.audioProperties()) seconds += ref.audioProperties()->lengthInSeconds();
            if (TagLib::Tag* tag = ref.tag())
                textLength += tag->title().size() + tag->artist().size() + tag->album().size();
        }
        benchmark::DoNotOptimize(seconds);
        benchmark::DoNotOptimize(textLength);
    }
    state.counters["files"] = static_cast<double>(Corpus::files().size());
}

const int registered = [] {
    RegisterPair("add_folder", AddFolder, BareFileRefLoop, 1.15,
                 "walk + media info + rows vs bare FileRef loop");
    return 0;
}();

}  // namespace
