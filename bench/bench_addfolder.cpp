// Adding a folder: the program's folder walk, media information and rows (headless, with
// progress reporting on), against a bare loop that walks the same tree and opens every
// file with TagLib::FileRef for its audio properties, title, artist and album.
#include "benchpairs.h"
#include "benchrows.h"
#include "corpus.h"

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/util/mediapatterns.h"
#include "media/audiocomponent.h"
#include "media/mediainfocache.h"
#include "media/mediainfoservice.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <unistd.h>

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

void AddFolderOnce(MediaInfoService& media, StatusPanel& status, ProgressReporter& progress, int& rows) {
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

void AddFolder(benchmark::State& state) {
    AudioComponent component;
    MediaInfoService media(component);
    CountingStatus status;
    CountingProgress progress;
    int rows = 0;
    for (auto _ : state) AddFolderOnce(media, status, progress, rows);
    state.counters["rows"] = rows;
}

// The same add with the media cache filled by an add before: every row comes from the cache.
void AddFolderCached(benchmark::State& state) {
    QTemporaryDir dir;
    AudioComponent component;
    MediaInfoService media(component);
    MediaInfoCache cache;
    if (!cache.open(dir.filePath(QStringLiteral("mediainfo.sqlite")), MediaInfoCache::Mode::ReadWrite)) {
        state.SkipWithError("the cache could not be opened");
        return;
    }
    media.setCache(&cache);
    CountingStatus status;
    CountingProgress progress;
    int rows = 0;
    AddFolderOnce(media, status, progress, rows);  // fills the cache
    const int filled = cache.hits();
    for (auto _ : state) AddFolderOnce(media, status, progress, rows);
    state.counters["rows"] = rows;
    state.counters["hits_per_add"] = state.iterations() ? double(cache.hits() - filled) / double(state.iterations()) : 0;
}

void AddFolderCold(benchmark::State& state) {
    AudioComponent component;
    MediaInfoService media(component);
    CountingStatus status;
    CountingProgress progress;
    int rows = 0;
    for (auto _ : state) {
        if (!Corpus::StartCold(state)) break;
        AddFolderOnce(media, status, progress, rows);
    }
    Corpus::Warm();
    state.counters["rows"] = rows;
}

// The same walk and FileRef reads as the bare loop below, with 16 threads reading at once
// from a cold page cache: what reads in flight can win from the disc.
void BareFileRefThreadsCold(benchmark::State& state) {
    constexpr int kThreads = 16;
    for (auto _ : state) {
        if (!Corpus::StartCold(state)) break;
        QStringList paths;
        QDirIterator it(Corpus::folder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) paths << it.next();
        std::atomic<qsizetype> next{0};
        std::atomic<long long> seconds{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                for (qsizetype i = next++; i < paths.size(); i = next++) {
                    TagLib::FileRef ref(QFile::encodeName(paths.at(i)).constData(), true,
                                        TagLib::AudioProperties::Average);
                    if (!ref.isNull() && ref.audioProperties()) seconds += ref.audioProperties()->lengthInSeconds();
                }
            });
        }
        for (std::thread& t : threads) t.join();
        benchmark::DoNotOptimize(seconds.load());
    }
    Corpus::Warm();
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
    RegisterPair("add_folder_cached", AddFolderCached, BareFileRefLoop, 0.3,
                 "the same add with the media cache filled by an earlier add vs bare FileRef loop");
    RegisterPair("add_folder_cold", AddFolderCold, BareFileRefThreadsCold, 1.3,
                 "the same from a cold page cache vs the bare FileRef loop on 16 threads, cold (root only)");
    return 0;
}();

}  // namespace
