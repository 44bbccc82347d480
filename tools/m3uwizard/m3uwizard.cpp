/*
 * Plans and writes the M3U playlists of the wizard, one per requested folder, and can delete them
 * again. PlanM3UFiles runs first: it looks for the selection's common root (falling back to
 * base-folder mode when there is none), builds each file's path and entries by mode, and stops on
 * the first duplicate path. ExistingPlannedFiles lets the caller decide which planned paths to
 * skip. WriteM3UFiles then writes the rest and returns the paths it created, which UndoM3UFiles
 * takes to remove exactly those files. Every step appends its own lines to a report list that the
 * caller shows.
 */
#include "tools/m3uwizard/m3uwizard.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/util/fileio.h"
#include "core/util/foldertokens.h"
#include "core/util/listprocessing.h"
#include "core/util/safewrite.h"
#include "core/util/statusticker.h"

namespace {

// Closes the report of a plan with no folders, of a write run and of an undo.
const QString kComplete = QStringLiteral("PROCESS COMPLETE!");

// Folders carry a trailing "/" and the root does not, so root "C:/Music" matches folder
// "C:/Music/" only.
bool IsRootFolder(const QString& folder, const QString& root) { return folder == root + QLatin1Char('/'); }

// FileNamesInFolder fills the names of the selection items in folder; each gets prefix put in
// front (empty, a relative path, or the folder itself for absolute entries).
QStringList Entries(const QStringList& selection, const QString& folder, const QString& prefix) {
    QStringList names;
    FileNamesInFolder(selection, names, folder);
    for (QString& name : names) name.prepend(prefix);
    return names;
}

// An empty common folder cannot serve as root, so the plan is switched to BaseFolderOnly, and the
// root branches of PlanFolder never see an empty root.
void FindRoot(M3UPlan& plan, const QStringList& selection) {
    plan.report << QStringLiteral("Searching for Root Folder...");
    plan.root = GetCommonFolder(selection);
    if (!plan.root.isEmpty()) {
        plan.report << QStringLiteral("Root Folder found as: ") + plan.root;
        return;
    }
    plan.report << QStringLiteral("Could not parse Root Folder, Changing mode...")
                << QStringLiteral("Set mode: Create M3Us in Base folder only...");
    plan.mode = M3UMode::BaseFolderOnly;
}

// rootPlanned is shared across all requested folders so that at most one playlist is planned for
// the root folder itself.
void PlanFolder(M3UPlan& plan, const QStringList& selection, const QString& folder, const QString& target,
                const QString& name, bool& rootPlanned) {
    const M3UMode mode = plan.mode;
    if (mode == M3UMode::MyFolderOnly) {
        plan.files.push_back({target + name, Entries(selection, folder, folder)});
        return;
    }
    // In BothFolders the root folder's base playlist has the path root + "/" + name, the same as
    // its root playlist. Setting rootPlanned in the base branch keeps the root branch from
    // planning it twice.
    const bool isRoot = !plan.root.isEmpty() && IsRootFolder(folder, plan.root);
    if (mode == M3UMode::BaseFolderOnly || mode == M3UMode::BothFolders) {
        plan.files.push_back({folder + name, Entries(selection, folder, QString())});
        if (isRoot) rootPlanned = true;
    }
    if (mode == M3UMode::RootFolderOnly || mode == M3UMode::BothFolders) {
        if (!isRoot) {
            // Example: root "C:/Music" and folder "C:/Music/A/B/" give the prefix "A/B/", so
            // entries read "A/B/track.mp3" inside the playlist at "C:/Music/".
            const QString relative = folder.mid(plan.root.size() + 1);
            plan.files.push_back({plan.root + QLatin1Char('/') + name, Entries(selection, folder, relative)});
        } else if (!rootPlanned) {
            plan.files.push_back(
                {plan.root + QLatin1Char('/') + name, Entries(selection, folder, QString())});
            rootPlanned = true;
        }
    }
}

}  // namespace

// Keeps only the collected folders that still exist as folders, so a vanished folder is never
// offered in step 2.
QStringList M3UWizardFolders(const QStringList& selection) {
    QStringList folders, existing;
    CollectFolders(selection, folders);
    for (const QString& folder : folders)
        if (IsFolder(folder)) existing << folder;
    return existing;
}

M3UPlan PlanM3UFiles(const QStringList& selection, const QStringList& requested, M3UMode mode,
                     const QString& targetFolder, const QString& format, const QDateTime& now) {
    M3UPlan plan;
    plan.mode = mode;
    // MyFolderOnly writes absolute entries to a chosen folder, so it needs no root and its mode is
    // never changed by the fall-back.
    if (mode != M3UMode::MyFolderOnly) FindRoot(plan, selection);
    plan.report << QStringLiteral("Building a list of files to be created...");
    // With nothing ticked, the plan fails before any file is planned.
    if (requested.isEmpty()) {
        plan.report << QStringLiteral("No files requested...") << kComplete;
        plan.failed = true;
        return plan;
    }
    bool rootPlanned = false;
    for (const QString& folder : requested)
        PlanFolder(plan, selection, folder, targetFolder, BuildM3UName(format, folder, now), rootPlanned);
    // All planned paths are reported before the duplicate check, so the report shows which names
    // collide.
    for (const M3UPlannedFile& file : plan.files) plan.report << file.path;
    plan.report << QStringLiteral("Searching for duplicates...");
    QSet<QString> seen;
    // Stops at the first repeated path, with failed set; the files stay in the plan but the caller
    // is expected not to write a failed plan.
    for (const M3UPlannedFile& file : plan.files) {
        if (seen.contains(file.path)) {
            plan.report << QStringLiteral("Duplicate Filenames found...") << QStringLiteral("PROCESS FAILED!")
                        << QStringLiteral("You need to check the filenaming format")
                        << QStringLiteral("to make sure it does not result in")
                        << QStringLiteral("duplicate files being created. Try")
                        << QStringLiteral("adding lower-level folders to the")
                        << QStringLiteral("name. E.G %1. Click Next> to continue.");
            plan.failed = true;
            return plan;
        }
        seen.insert(file.path);
    }
    plan.report << QStringLiteral("No duplicates found...");
    return plan;
}

QStringList ExistingPlannedFiles(const M3UPlan& plan) {
    QStringList existing;
    for (const M3UPlannedFile& file : plan.files)
        if (QFileInfo::exists(file.path)) existing << file.path;
    return existing;
}

// skip is matched by exact path string. Every other file is written or counted as failed, so
// written plus failed plus skipped equals the number of planned files.
M3URunResult WriteM3UFiles(const M3UPlan& plan, const QStringList& skip, ProgressReporter* progress) {
    M3URunResult result;
    result.report << QStringLiteral("Creating Files...");
    if (progress) progress->begin(QString(), int(plan.files.size()));
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const M3UPlannedFile& file = plan.files[i];
        if (skip.contains(file.path)) {
            result.report << QStringLiteral("Skipped existing file: ") + file.path;
        } else if (!QFileInfo(file.path).isDir() && WriteLinesFileSafely(file.path, file.entries)) {
            result.created << file.path;
            ++result.written;
            result.report << QStringLiteral("> - ") + file.path;
        } else {
            ++result.failed;
            result.report << QStringLiteral("X - ") + file.path;
        }
        if (progress) progress->setValue(int(i + 1));
    }
    result.report << kComplete << QString::number(plan.files.size()) + QStringLiteral(" Files Requested")
                  << QString::number(result.written) + QStringLiteral(" Files written OK")
                  << QString::number(result.failed) + QStringLiteral(" Files could not be created");
    if (progress) {
        // The bar is set back to zero and ended once the totals are reported.
        progress->setValue(0);
        progress->end();
    }
    return result;
}

M3UUndoResult UndoM3UFiles(const QStringList& created, ProgressReporter* progress) {
    M3UUndoResult result;
    result.report << QStringLiteral("User request UNDO....");
    if (progress) progress->begin(QString(), int(created.size()));
    // Only paths that are regular files at the time are removed. A path that is missing or already
    // deleted counts toward "could not be deleted", which is created.size() minus deleted.
    for (int i = 0; i < created.size(); ++i) {
        const QString& path = created.at(i);
        // Exactly the file written, never a pattern: a name holding "*" must not empty a folder.
        if (QFileInfo(path).isFile() && QFile::remove(path)) {
            ++result.deleted;
            result.report << QStringLiteral("Successfully Deleted file: ") + path;
        } else {
            result.report << QStringLiteral("Could not Delete file: ") + path;
        }
        if (progress) progress->setValue(i + 1);
    }
    result.report << kComplete << QString::number(created.size()) + QStringLiteral(" Files Requested")
                  << QString::number(result.deleted) + QStringLiteral(" Files deleted OK")
                  << QString::number(created.size() - result.deleted) +
                         QStringLiteral(" Files could not be deleted [in use, missing?]");
    if (progress) {
        progress->setValue(0);
        progress->end();
    }
    return result;
}
