#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class ProgressReporter;

// Where the wizard writes one M3U playlist per folder of the selection.
enum class M3UMode : int { BaseFolderOnly = 0, RootFolderOnly = 1, BothFolders = 2, MyFolderOnly = 3 };

// The folders of the selection for step 2: each item's folder (ending in "/"), a folder
// equal to the previous one skipped, kept when it exists as a folder.
QStringList M3UWizardFolders(const QStringList& selection);

// One playlist the run writes: its path and its entries (bare names, paths relative to the
// root, or absolute paths by mode).
struct M3UPlannedFile {
    QString path;
    QStringList entries;
};

struct M3UPlan {
    M3UMode mode = M3UMode::BaseFolderOnly;  // after the fall-back when there is no root
    QString root;                            // the common folder, no trailing "/"
    std::vector<M3UPlannedFile> files;
    QStringList report;   // the report lines of the planning
    bool failed = false;  // no folder requested, or two planned names are equal
};

// Plans the files for the requested (ticked) folders: the root search, the names from
// BuildM3UName(format, folder), the entries, and the duplicate-name stop. targetFolder is
// the chosen folder of MyFolderOnly (ending in "/").
M3UPlan PlanM3UFiles(const QStringList& selection, const QStringList& requested, M3UMode mode,
                     const QString& targetFolder, const QString& format,
                     const QDateTime& now = QDateTime::currentDateTime());

// The planned files that exist already (the wizard asks before replacing them).
QStringList ExistingPlannedFiles(const M3UPlan& plan);

struct M3URunResult {
    QStringList created;  // the files this run wrote (new ones, and old ones the user let it replace)
    QStringList report;
    int written = 0;
    int failed = 0;
};
// Writes every planned file except those in skip (each through a temporary file renamed into
// place) and reports "> - " or "X - " for each, then the totals.
M3URunResult WriteM3UFiles(const M3UPlan& plan, const QStringList& skip,
                           ProgressReporter* progress = nullptr);

struct M3UUndoResult {
    QStringList report;
    int deleted = 0;
};
// Deletes the files of a run.
M3UUndoResult UndoM3UFiles(const QStringList& created, ProgressReporter* progress = nullptr);
