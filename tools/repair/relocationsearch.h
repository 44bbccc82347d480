#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class LocalMounts;
class ProgressReporter;

// Path pieces of playlist entries, which may come from Windows ("X:\Music\a.mp3"): "\" and
// "/" both separate.
qsizetype LastSeparator(const QString& path);
QString EntryFileName(const QString& path);
// Up to and including the last separator.
QString EntryFolder(const QString& path);
// The name of the folder that holds the entry ("Rock" for "D:\Old\Rock\song.mp3").
QString EntryFolderName(const QString& path);

// The search pattern of a missing entry: its file name, or with useFolder the name of the
// folder that held it, "/" and the file name ("Album/track.mp3").
QString SearchPattern(const QString& missingPath, bool useFolder);

// The folders a relocation walks, each on its own filesystem: with wholeComputer or an
// empty search folder every local mount; otherwise the search folder and every local mount
// below it. Without trailing "/" (the root stays "/").
QStringList RelocationRoots(const QString& searchFolder, bool wholeComputer, const LocalMounts& mounts);

// Walks every root, depth first, and appends folder + "/" + pattern for every pattern that
// names a file there, matching without regard to case (the names as the disk spells them).
// In each folder the patterns are tried in their order; one listing per folder. Linked
// folders are never entered (a link to a file may match), FIFOs, sockets and devices never
// opened, a root left on its own filesystem, unreadable folders skipped silently.
// folderVisited is told every folder read (for "Reading Directory: "); progress, when set,
// is polled for a stop after each folder. Returns false when the walk was stopped.
struct RelocationWalk {
    std::function<void(const QString& folder, int count)> folderVisited;
    ProgressReporter* progress = nullptr;
};
bool SearchForMissing(const QStringList& roots, const QStringList& patterns, QStringList& results,
                      const RelocationWalk& walk = {});
