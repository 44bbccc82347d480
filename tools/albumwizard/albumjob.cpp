/*
 * Turns a job into the ordered task list that the last step shows and runs. It also maps a task
 * status to its label and strips the source folder from track paths for the playlist and
 * track-list files. PlanAlbumTasks puts the per-file tasks first, with tag updates for all files
 * ahead of any renames. After them comes one task for each enabled whole-collection action, in a
 * fixed order.
 */
#include "tools/albumwizard/albumjob.h"

#include <QFileInfo>

std::vector<AlbumTask> PlanAlbumTasks(const AlbumJob& job) {
    const AlbumWizardSettings& s = job.settings;
    std::vector<AlbumTask> tasks;
    // Adds one task per path and keeps its position for the run; for example, "/m/a/01.mp3" gives
    // the caption "Update Tags (01.mp3)".
    auto fileTasks = [&](AlbumTaskKind kind, const char* caption) {
        for (int i = 0; i < job.paths.size(); ++i)
            tasks.push_back({kind, i, QLatin1String(caption) + QFileInfo(job.paths.at(i)).fileName() + QLatin1Char(')')});
    };
    if (!s.NoTagUpdate) fileTasks(AlbumTaskKind::UpdateTags, "Update Tags (");
    if (s.RenameFiles) fileTasks(AlbumTaskKind::RenameFile, "Rename File (");
    // Whole-collection tasks carry -1 as their file position.
    auto add = [&](bool on, AlbumTaskKind kind, const char* caption) {
        if (on) tasks.push_back({kind, -1, QLatin1String(caption)});
    };
    add(s.CreatePlaylist, AlbumTaskKind::Playlist, "Create Playlist...");
    add(s.CreateNfo, AlbumTaskKind::Nfo, "Create NFO file...");
    // The image task is planned only when an artwork file has been chosen as well as switched on.
    add(!s.ArtworkFile.isEmpty() && s.CreateImageFile, AlbumTaskKind::ImageFile, "Create Image File...");
    add(s.RenameFolder, AlbumTaskKind::RenameFolder, "Rename Source Folder...");
    add(s.MoveFolder, AlbumTaskKind::MoveFolder, "Move Source Folder...");
    add(s.AddToPlaylist, AlbumTaskKind::AddToPlaylist, "Add to playlist...");
    add(s.ShowFolder, AlbumTaskKind::ShowFolder, "Open dest folder...");
    return tasks;
}

QString AlbumTaskStatusText(AlbumTaskStatus status) {
    switch (status) {
        case AlbumTaskStatus::Processing: return QStringLiteral("Processing...");
        case AlbumTaskStatus::Complete: return QStringLiteral("Complete");
        case AlbumTaskStatus::Failed: return QStringLiteral("Failed");
        // Waiting falls through to the empty text, so a task that has not started shows nothing.
        case AlbumTaskStatus::Waiting: break;
    }
    return QString();
}

QStringList AlbumTrackLines(const QStringList& paths, const QString& sourceFolder) {
    QString prefix = sourceFolder;
    if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    QStringList lines;
    lines.reserve(paths.size());
    // Example: with sourceFolder "/m/a" the prefix becomes "/m/a/", and "/m/a/01.mp3" turns into
    // "01.mp3"; a path that does not contain the prefix is kept unchanged.
    for (const QString& path : paths) lines << QString(path).remove(prefix);
    return lines;
}
