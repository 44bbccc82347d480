// Opening a large playlist whose files were read before: the program reads the M3U and
// makes every row with the media-information cache filled, against reading the same M3U
// alone. The playlist holds the corpus ten times over (100,000 rows of 10,000 files).
#include "benchpairs.h"
#include "benchrows.h"
#include "corpus.h"

#include "core/commands/addcommands.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/services.h"
#include "core/settings/krvplesettings.h"
#include "core/ui/mainwindow.h"
#include "core/playlist/playlistreader.h"
#include "core/util/mediapatterns.h"
#include "media/audiocomponent.h"
#include "media/mediainfocache.h"
#include "media/mediainfoservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr int kRepeats = 10;

// The playlist and the filled cache, made once per run.
struct SeenPlaylist {
    QTemporaryDir dir;
    QString m3u;
    QString cacheFile;
    QStringList patterns = BuildMediaPatterns(false);
    qint64 cacheBytes = 0;
    int files = 0;

    SeenPlaylist() {
        m3u = dir.filePath(QStringLiteral("seen.m3u"));
        cacheFile = dir.filePath(QStringLiteral("cache/mediainfo.sqlite"));
        QByteArray bytes;
        for (int r = 0; r < kRepeats; ++r)
            for (const QString& path : Corpus::files()) bytes += QFile::encodeName(path) + "\r\n";
        QFile out(m3u);
        if (out.open(QIODevice::WriteOnly)) out.write(bytes);
        out.close();
        files = int(Corpus::files().size());
        // The first open reads every file and fills the cache.
        AudioComponent component;
        MediaInfoService media(component);
        MediaInfoCache cache;
        if (!cache.open(cacheFile, MediaInfoCache::Mode::ReadWrite)) return;
        media.setCache(&cache);
        MainList list;
        list.setMediaInfoService(&media);
        ReadM3UPlaylist(m3u, patterns, list.FileArray);
        list.LoadFileArrayToList(1);
        cache.close();
        cacheBytes = QFileInfo(cacheFile).size();
    }
};

SeenPlaylist& Seen() {
    static SeenPlaylist seen;
    return seen;
}

// Gives one file in a hundred a new modification time (and so a new change time), as if
// another program had touched them since; the times are put back afterwards.
class ChangedFiles {
public:
    explicit ChangedFiles(int step) {
        const QStringList& files = Corpus::files();
        for (qsizetype i = 0; i < files.size(); i += step) {
            struct stat st {};
            const QByteArray name = QFile::encodeName(files.at(i));
            if (::stat(name.constData(), &st) == 0) kept_.push_back({name, st.st_atim, st.st_mtim});
        }
    }
    void touch(int round) {
        for (const Kept& k : kept_) {
            timespec times[2] = {k.access, k.modified};
            times[1].tv_sec -= 1 + round;  // a different time on every round
            ::utimensat(AT_FDCWD, k.name.constData(), times, 0);
        }
    }
    ~ChangedFiles() {
        for (const Kept& k : kept_) {
            timespec times[2] = {k.access, k.modified};
            ::utimensat(AT_FDCWD, k.name.constData(), times, 0);
        }
    }
    int count() const { return int(kept_.size()); }

private:
    struct Kept {
        QByteArray name;
        timespec access;
        timespec modified;
    };
    std::vector<Kept> kept_;
};

// A media service answering from the cache the playlist's first open filled.
struct SeenMedia {
    AudioComponent component;
    MediaInfoService media{component};
    MediaInfoCache cache;

    bool open(const SeenPlaylist& seen, benchmark::State& state) {
        if (!cache.open(seen.cacheFile, MediaInfoCache::Mode::ReadWrite)) {
            state.SkipWithError("the cache could not be opened");
            return false;
        }
        media.setCache(&cache);
        return true;
    }
};

// cold: each open starts from an emptied page cache (the M3U, the cache file and the
// files' entries come from the disc), as after a restart of the machine; root only.
void OpenWithCache(benchmark::State& state, ChangedFiles* changed, bool cold = false) {
    SeenPlaylist& seen = Seen();
    SeenMedia seenMedia;
    if (!seenMedia.open(seen, state)) return;
    MediaInfoService& media = seenMedia.media;
    MediaInfoCache& cache = seenMedia.cache;
    int rows = 0;
    int round = 0;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            changed->touch(round++);
            state.ResumeTiming();
        }
        if (cold && !Corpus::StartCold(state)) break;
        auto list = std::make_unique<MainList>();
        list->setMediaInfoService(&media);
        ReadM3UPlaylist(seen.m3u, seen.patterns, list->FileArray);
        list->LoadFileArrayToList(1);
        rows = list->count();
        // Letting go of the 100,000 rows is not part of opening them.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    if (cold) Corpus::Warm();
    state.counters["rows"] = rows;
    state.counters["hits"] = cache.hits();
    if (seen.files > 0) state.counters["cache_bytes_per_file"] = double(seen.cacheBytes) / seen.files;
}

void OpenSeen(benchmark::State& state) { OpenWithCache(state, nullptr); }
void OpenSeenCold(benchmark::State& state) { OpenWithCache(state, nullptr, true); }

void OpenSeenOneInHundredChanged(benchmark::State& state) {
    ChangedFiles changed(100);
    OpenWithCache(state, &changed);
    state.counters["changed_files"] = changed.count();
}

// The same open as the user sees it: File > Recent Files in the main window (shown
// offscreen) empties the list of the previous open's 100,000 rows, makes the playlist's rows
// and the window shows them (the refresh and the one repaint).
void OpenSeenInWindow(benchmark::State& state) {
    SeenPlaylist& seen = Seen();
    SeenMedia seenMedia;
    if (!seenMedia.open(seen, state)) return;
    MediaInfoService& media = seenMedia.media;
    MainList list;
    list.setMediaInfoService(&media);
    KrvpleSettings settings;
    settings.RecentFiles = QStringList{seen.m3u};
    Services services;
    services.media = &media;
    MainWindow window(list, settings, services);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        OpenRecentFile(list, services, settings, 1);
        list.UpdateSelectionViews();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = list.count();
}

void ReadM3UAlone(benchmark::State& state) {
    SeenPlaylist& seen = Seen();
    qsizetype entries = 0;
    for (auto _ : state) {
        PathArray paths;
        ReadM3UPlaylist(seen.m3u, seen.patterns, paths);
        entries = paths.size();
    }
    state.counters["entries"] = double(entries);
}

// What checking the entries against the cache cannot do without: the M3U read and one
// stat() of every entry (size, times and inode), in one thread; cold as for OpenWithCache.
void StatEntries(benchmark::State& state, bool cold) {
    SeenPlaylist& seen = Seen();
    qsizetype found = 0;
    for (auto _ : state) {
        if (cold && !Corpus::StartCold(state)) break;
        PathArray paths;
        ReadM3UPlaylist(seen.m3u, seen.patterns, paths);
        found = 0;
        for (qsizetype i = 0; i < paths.size(); ++i) {
            struct stat st {};
            if (::stat(QFile::encodeName(paths.at(i)).constData(), &st) == 0) ++found;
        }
    }
    if (cold) Corpus::Warm();
    state.counters["found"] = double(found);
}

void ReadM3UAndStat(benchmark::State& state) { StatEntries(state, false); }
void ReadM3UAndStatCold(benchmark::State& state) { StatEntries(state, true); }

const int registered = [] {
    RegisterPair("open_seen_100k", OpenSeen, ReadM3UAlone, 3.0,
                 "open an M3U of 100,000 rows already read (cache filled) vs reading the M3U alone");
    RegisterPair("open_seen_100k_1pct_changed", OpenSeenOneInHundredChanged, ReadM3UAlone, 0,
                 "the same with one file in a hundred touched since vs reading the M3U alone");
    RegisterPair("open_seen_100k_window", OpenSeenInWindow, ReadM3UAlone, 0,
                 "the same open through File > Recent Files in the main window, shown offscreen, vs the M3U alone");
    RegisterPair("open_seen_100k_stat_floor", ReadM3UAndStat, ReadM3UAlone, 0,
                 "the M3U read and one stat() per entry, the least a check of the files needs, vs the M3U alone");
    RegisterPair("open_seen_100k_cold", OpenSeenCold, ReadM3UAndStatCold, 0,
                 "the seen open from a cold page cache vs the M3U read and a stat() per entry, cold (root only)");
    return 0;
}();

}  // namespace
