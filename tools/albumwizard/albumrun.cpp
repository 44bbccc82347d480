/*
 * Carries out the planned tasks on the collection and tracks where its files and folder end up as
 * tasks rename and move them. paths_ and folder_ start from the job and are rewritten by file
 * renames, the folder rename and the move. Later tasks, such as playlist lines, the move, adding
 * to the playlist and opening the folder, therefore see the results of earlier ones. Renaming
 * loads the renaming settings on first use and keeps one file's tags cached for the tag reader.
 * Overwrite and merge questions go through the prompt hook.
 */
#include "tools/albumwizard/albumrun.h"

#include <QFile>
#include <QFileInfo>

#include "core/util/fileio.h"
#include "core/util/safewrite.h"
#include "core/util/textfile.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/albumwizard/albumtext.h"
#include "tools/rename/renameengine.h"
#include "tools/rename/renamesettingsfile.h"
#include "tools/rename/renametagreader.h"

namespace {

QString Title() { return QStringLiteral("Album/Folder Wizard"); }

// Keeps at least one character so "/" stays "/"; "/m/a//" becomes "/m/a".
QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace

// Held through a shared pointer so its address stays fixed for the tag-reading closure stored in
// it, which reaches it by a raw pointer.
struct AlbumRun::RenameState {
    RenameSettings settings;
    RenameTagReader tags;
    // The tags of the file being renamed, read once for its planned and its real rename.
    QString taggedPath;
    MediaInfo taggedInfo;
    bool tagged = false;
};

AlbumRun::AlbumRun(AlbumJob job, Hooks hooks)
    : job_(std::move(job)), hooks_(std::move(hooks)), paths_(job_.paths),
      folder_(WithoutTrailingSlash(job_.settings.SourceFolder)) {}

// Each task is reported twice, first as Processing and then as Complete or Failed; an exception
// from a task counts as a failure and the loop goes on to the next one.
void AlbumRun::run(std::vector<AlbumTask>& tasks) {
    for (int i = 0; i < int(tasks.size()); ++i) {
        tasks[i].status = AlbumTaskStatus::Processing;
        if (hooks_.statusChanged) hooks_.statusChanged(i, tasks[i].status);
        bool done = false;
        try {
            done = runTask(tasks[i]);
        } catch (...) {
            done = false;
        }
        tasks[i].status = done ? AlbumTaskStatus::Complete : AlbumTaskStatus::Failed;
        if (hooks_.statusChanged) hooks_.statusChanged(i, tasks[i].status);
    }
}

bool AlbumRun::runTask(const AlbumTask& task) {
    switch (task.kind) {
        case AlbumTaskKind::UpdateTags:
            // The track number is the position plus one, and a missing title becomes empty through
            // value().
            return hooks_.media && task.file < paths_.size() &&
                   WriteAlbumTags(*hooks_.media, paths_.at(task.file), job_.titles.value(task.file), task.file + 1,
                                  job_.tags, job_.allowReadOnly);
        case AlbumTaskKind::RenameFile: return renameFile(task.file);
        // The playlist and the NFO hold the same track lines under different file names.
        case AlbumTaskKind::Playlist: return writeTrackList(QStringLiteral("00-playlist.m3u"));
        case AlbumTaskKind::Nfo: return writeTrackList(QStringLiteral("00-tracks.nfo"));
        case AlbumTaskKind::ImageFile: return copyArtwork();
        case AlbumTaskKind::RenameFolder: return renameFolder();
        case AlbumTaskKind::MoveFolder: return moveFolder();
        // Both use folder_, so they see the folder after any rename or move, which the plan places
        // before them.
        case AlbumTaskKind::AddToPlaylist: return hooks_.addToPlaylist && hooks_.addToPlaylist(folder_);
        case AlbumTaskKind::ShowFolder: return hooks_.shell && hooks_.shell->explore(folder_);
    }
    return false;
}

bool AlbumRun::renameFile(int index) {
    // First call only: loads the script's settings and builds a tag reader that reads a file once
    // and serves the cached tags to repeated requests for the same path.
    if (renameState_ == 0) {
        rename_ = std::make_shared<RenameState>();
        renameState_ = LoadRenameSettings(job_.settings.RenameScript, rename_->settings) ? 1 : -1;
        RenameTagReader read = MediaInfoTagReader(hooks_.media);
        RenameState* state = rename_.get();
        rename_->tags = [state, read](const QString& path, MediaInfo& info) {
            if (!state->tagged || state->taggedPath != path) {
                state->taggedInfo = MediaInfo();
                read(path, state->taggedInfo);
                state->taggedPath = path;
                state->tagged = true;
            }
            info = state->taggedInfo;
        };
    }
    // The cache is dropped on every call, so each file's tags are read fresh and then shared
    // between its planned and its real rename.
    rename_->tagged = false;
    // A script that failed to load fails every rename task, not just the first.
    if (renameState_ < 0 || index < 0 || index >= paths_.size()) return false;
    const QString path = paths_.at(index);
    const int count = int(paths_.size());
    // The engine gives the old path back both for "nothing to change" and for a failed
    // rename, so the new name is worked out first.
    int width = count;
    const QString planned = RenameByRules(rename_->settings, path, index + 1, width, false, rename_->tags);
    // An unchanged plan, returned either as the full path or as the bare name, succeeds only if
    // the file is still there.
    if (planned == path || planned == QFileInfo(path).fileName()) return QFileInfo::exists(path);
    // Reset so the real rename receives the same file count the plan did.
    width = count;
    const QString result = RenameByRules(rename_->settings, path, index + 1, width, true, rename_->tags);
    // Getting the old path back after a planned change means the rename failed.
    if (result == path || !QFileInfo::exists(result)) return false;
    // Storing the new path means the playlist, the NFO and the folder tasks list the renamed file.
    paths_[index] = result;
    return true;
}

bool AlbumRun::mayReplace(const QString& path) {
    // A dangling link fails exists() but still counts as present here.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    // Without a prompt the answer is No and the file is left alone.
    if (!hooks_.prompt) return false;
    return !ConfirmOverwrite(path, *hooks_.prompt);
}

bool AlbumRun::writeTrackList(const QString& name) {
    // Uses the folder from the settings rather than folder_, which holds because the plan runs
    // these files before any folder rename or move.
    const QString path = WithoutTrailingSlash(job_.settings.SourceFolder) + QLatin1Char('/') + name;
    if (!mayReplace(path)) return false;
    return WriteLinesFileSafely(path, AlbumTrackLines(paths_, job_.settings.SourceFolder));
}

bool AlbumRun::copyArtwork() {
    const QString& artwork = job_.tags.ArtworkFile;
    QFile file;
    // An empty artwork path, a failed open or a failed read fails the task before anything is
    // written.
    if (artwork.isEmpty() || !OpenRegularFile(file, artwork)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    // Example: "/pics/cover.jpg" is written as "<source folder>/00-cover.jpg".
    const QString path = WithoutTrailingSlash(job_.settings.SourceFolder) + QStringLiteral("/00-") +
                         QFileInfo(artwork).fileName();
    if (!mayReplace(path)) return false;
    return WriteFileSafely(path, bytes);
}

bool AlbumRun::renameFolder() {
    const AlbumWizardSettings& s = job_.settings;
    const QString name = ExpandFolderSpec(s.FolderSpec, s.Artist, s.Album, s.CatNumber, s.Label);
    // A name that FolderSpecProblem refuses fails the task without touching the folder.
    if (!FolderSpecProblem(s.FolderSpec, name).isEmpty()) return false;
    const QString source = WithoutTrailingSlash(s.SourceFolder);
    if (!RenameFolderInPlace(source, name)) return false;
    // The new folder sits beside the old one, and every path under the old folder is rewritten to
    // begin with the new one.
    folder_ = QFileInfo(source).absolutePath() + QLatin1Char('/') + name;
    for (QString& path : paths_)
        if (path.startsWith(source + QLatin1Char('/'))) path.replace(0, source.size(), folder_);
    return true;
}

bool AlbumRun::moveFolder() {
    const QString dest = job_.settings.DestFolder;
    // Checked against folder_, which already holds the renamed folder if that task ran.
    const QString problem = MoveDestinationProblem(folder_, dest);
    if (!problem.isEmpty()) {
        if (hooks_.prompt) hooks_.prompt->warning(problem, Title());
        return false;
    }
    // The target is built from real paths with links followed, so the existence test and the merge
    // question concern the folder that the move actually writes to.
    const QString target = MoveTarget(QFileInfo(folder_).canonicalFilePath(), QFileInfo(dest).canonicalFilePath());
    if (QFileInfo::exists(target)) {
        // A merge goes ahead only on an explicit Yes.
        const QString question = target + QStringLiteral(" exists already. Do you want to merge the collection into it?");
        if (!hooks_.prompt ||
            hooks_.prompt->message(question, Title(), PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
            return false;
    }
    // Keeps the old folder, because folder_ changes before the paths under it are rewritten.
    const QString source = folder_;
    if (!MoveFolderTree(source, target, hooks_.moveMethod)) return false;
    folder_ = target;
    for (QString& path : paths_)
        if (path.startsWith(source + QLatin1Char('/'))) path.replace(0, source.size(), target);
    return true;
}
