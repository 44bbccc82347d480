#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "tools/albumwizard/albumtags.h"
#include "tools/albumwizard/albumwizardsettings.h"

// What one run of the wizard works on: the settings record, the collection in track-list
// order with the titles to write, and the tag values taken from the settings.
struct AlbumJob {
    AlbumWizardSettings settings;
    QStringList paths;   // full paths, album order
    QStringList titles;  // one per path
    AlbumTagValues tags;
    bool allowReadOnly = false;  // MRT: read-only files may be made writable for the tag write
};

enum class AlbumTaskKind { UpdateTags, RenameFile, Playlist, Nfo, ImageFile, RenameFolder, MoveFolder, AddToPlaylist, ShowFolder };
enum class AlbumTaskStatus { Waiting, Processing, Complete, Failed };

struct AlbumTask {
    AlbumTaskKind kind;
    int file = -1;  // the file's position for the per-file tasks
    QString caption;
    AlbumTaskStatus status = AlbumTaskStatus::Waiting;
};

// The task list of the last step, in the order they run.
std::vector<AlbumTask> PlanAlbumTasks(const AlbumJob& job);

// The text a status shows: "", "Processing...", "Complete", "Failed".
QString AlbumTaskStatusText(AlbumTaskStatus status);

// The collection's names as the playlist and track list hold them: each path with the
// source folder and its "/" removed.
QStringList AlbumTrackLines(const QStringList& paths, const QString& sourceFolder);
