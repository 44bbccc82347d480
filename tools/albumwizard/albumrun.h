#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "tools/albumwizard/albumfoldermove.h"
#include "tools/albumwizard/albumjob.h"

class DesktopShell;
class MediaInfoService;
class Prompt;

// Runs the tasks of the last step, one after another; a failed task never stops the later
// ones. Questions (replacing a file the collection holds already, merging into a folder that
// exists at the move's target) are asked whatever the prompting setting; without a prompt
// the answer is No.
class AlbumRun {
public:
    struct Hooks {
        Prompt* prompt = nullptr;
        MediaInfoService* media = nullptr;
        DesktopShell* shell = nullptr;
        // "Add to playlist...": adds the folder to the playlist; false fails the task.
        std::function<bool(const QString& folder)> addToPlaylist{};
        // Told every change of a task's status (the window shows it and keeps painting).
        std::function<void(int task, AlbumTaskStatus status)> statusChanged{};
        MoveMethod moveMethod = MoveMethod::Automatic;
    };

    AlbumRun(AlbumJob job, Hooks hooks);

    // Runs every task of tasks (PlanAlbumTasks of the job), setting their statuses.
    void run(std::vector<AlbumTask>& tasks);

    // The collection after the run: its files' paths and its folder.
    const QStringList& paths() const { return paths_; }
    const QString& folder() const { return folder_; }

private:
    bool runTask(const AlbumTask& task);
    bool renameFile(int index);
    bool writeTrackList(const QString& name);
    bool copyArtwork();
    bool renameFolder();
    bool moveFolder();
    bool mayReplace(const QString& path);

    AlbumJob job_;
    Hooks hooks_;
    QStringList paths_;
    QString folder_;
    int renameState_ = 0;  // 0 not loaded, 1 loaded, -1 failed
    struct RenameState;
    std::shared_ptr<RenameState> rename_;
};
