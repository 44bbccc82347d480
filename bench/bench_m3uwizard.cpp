// The M3U auto-create wizard over 1,000 folders (base folders, three items each) against
// writing the same playlists through the same safe-write helper.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "benchpairs.h"
#include "benchrows.h"
#include "core/util/safewrite.h"
#include "tools/m3uwizard/m3uwizard.h"

namespace {

// Scaled(1000) + 1 album folders, ten to an artist folder: f = 0 to 9 go under "Artist 0", f = 10
// under "Artist 1". Only the folders exist; the three track paths per folder are names in the
// selection.
struct Tree {
    QTemporaryDir dir;
    QStringList selection;
    QStringList folders;
    Tree() {
        const int n = BenchRows::Scaled(1000) + 1;
        for (int f = 0; f < n; ++f) {
            const QString folder = dir.filePath(QStringLiteral("Artist %1/Album %2/").arg(f / 10).arg(f));
            QDir().mkpath(folder);
            folders << folder;
            for (int t = 1; t <= 3; ++t) selection << folder + QStringLiteral("%1 - Track.mp3").arg(t);
        }
    }
};

void RemovePlaylists(const QStringList& paths) {
    for (const QString& path : paths) QFile::remove(path);
}

// Planning and writing are timed together; removing the created playlists is not.
void Wizard(benchmark::State& state) {
    Tree tree;
    for (auto _ : state) {
        const M3UPlan plan = PlanM3UFiles(tree.selection, M3UWizardFolders(tree.selection),
                                          M3UMode::BaseFolderOnly, QString(), QStringLiteral("%1-%2"));
        const M3URunResult run = WriteM3UFiles(plan, ExistingPlannedFiles(plan));
        state.PauseTiming();
        // Every round then finds none of the planned playlists already there.
        RemovePlaylists(run.created);
        state.ResumeTiming();
    }
}

// One "x.m3u" per folder with the same three track names the wizard lists.
void SafeWrites(benchmark::State& state) {
    Tree tree;
    QStringList paths;
    QList<QStringList> entries;
    for (const QString& folder : tree.folders) {
        paths << folder + QStringLiteral("x.m3u");
        entries << QStringList{"1 - Track.mp3", "2 - Track.mp3", "3 - Track.mp3"};
    }
    for (auto _ : state) {
        // One safe write per folder, in folder order.
        for (qsizetype i = 0; i < paths.size(); ++i) WriteLinesFileSafely(paths.at(i), entries.at(i));
        state.PauseTiming();
        RemovePlaylists(paths);
        state.ResumeTiming();
    }
}

const int registered = [] {
    RegisterPair("m3u_wizard_1000_folders", Wizard, SafeWrites, 2,
                 "M3U wizard over 1,000 folders vs the same files through WriteLinesFileSafely");
    return 0;
}();

}  // namespace
