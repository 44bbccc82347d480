// The playlist statistics of 100,000 rows in 50 folders of real (empty) files against a bare
// pass that sums the same numbers; the existence cache warm, so the figures cost one stat per
// distinct folder. "Opens with" (a process start) is not part of it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "benchpairs.h"
#include "benchrows.h"
#include "core/playlist/mainlist.h"
#include "tools/stats/playliststats.h"

namespace {

struct StatsRows {
    QTemporaryDir dir;
    MainList list;
    StatsRows() {
        const int n = BenchRows::Scaled(100000);
        const int folders = 50;
        std::vector<PlaylistRow> rows;
        rows.reserve(std::size_t(n));
        // One text per folder, shared by its rows, as the list shares them.
        QStringList folderTexts;
        for (int f = 0; f < folders; ++f) {
            QDir().mkpath(dir.filePath(QString::number(f)));
            folderTexts << dir.filePath(QString::number(f)) + QLatin1Char('/');
        }
        for (int i = 0; i < n; ++i) {
            // Rows come in runs of a folder, as an added tree gives them.
            const int f = int(qint64(i) * folders / n);
            const QString& folder = folderTexts.at(f);
            const QString name = QStringLiteral("%1 - Track %2 of the collection.mp3").arg(i % 20 + 1).arg(i);
            QFile file(folder + name);
            if (i % 10 != 0) (void)file.open(QIODevice::WriteOnly);  // one in ten missing
            PlaylistRow row;
            row.setText(ColPath, folder);
            row.setText(ColFilename, name);
            row.setText(ColHiddenLen, QString::number(120 + (i * 37) % 400));
            row.setText(ColHiddenSize, QString::number(2'000'000 + (qint64(i) * 7919) % 9'000'000));
            rows.push_back(std::move(row));
        }
        list.model()->insertRowBlock(0, std::move(rows));
    }
};

void Stats(benchmark::State& state) {
    StatsRows rows;
    FolderExistenceCache& cache = rows.list.existenceCache();
    // Warm: the folders were just written, so their listings settle only once the clock has moved
    // two seconds past their last change (as for any folder that is not being written to).
    QThread::msleep(BenchRows::Smoke() ? 50 : 2100);
    ComputePlaylistStats(*rows.list.model(), cache);
    ComputePlaylistStats(*rows.list.model(), cache);
    for (auto _ : state) {
        const PlaylistStats stats = ComputePlaylistStats(*rows.list.model(), cache);
        benchmark::DoNotOptimize(FormatPlaylistStats(stats, QString(), QString()).totalSize.size());
    }
}

void BareSums(benchmark::State& state) {
    StatsRows rows;
    for (auto _ : state) {
        std::int64_t seconds = 0, bytes = 0, characters = 0;
        for (const PlaylistRow& r : rows.list.model()->rows()) {
            seconds += r.seconds;
            bytes += r.bytes;
            characters += r.texts[ColPath].size() + r.texts[ColFilename].size() + 2;
        }
        benchmark::DoNotOptimize(seconds);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(characters);
    }
}

const int registered = [] {
    RegisterPair("stats_100k_50_folders", Stats, BareSums, 5,
                 "Playlist statistics (existence cache warm) vs a bare pass summing the same numbers");
    return 0;
}();

}  // namespace
