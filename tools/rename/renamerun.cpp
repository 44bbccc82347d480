/*
 * Runs the renaming tool's rename and undo over the selected rows of a RenameRows, asking the user
 * through a Prompt and reporting through signals and an optional ProgressReporter. runRename asks
 * its questions first, then sets busy, clears the undo lists and hands each selected row to
 * RenameByRules, recording old and new paths in two parallel lists. runUndo walks those lists
 * backwards, renames the files back and updates the matching rows. The enabled states of Rename
 * and Undo are flags that emit only on change, and a single-shot timer brings Rename back after a
 * delay.
 */
#include "tools/rename/renamerun.h"

#include <QHash>
#include <algorithm>

#include "core/util/fileio.h"
#include "core/util/listprocessing.h"
#include "core/util/pathtext.h"
#include "core/util/statusticker.h"
#include "platform/prompt.h"

namespace {

// Shown before a run until the user answers Yes once; runRename then turns the warning off for
// later runs.
const QString kWarningText = QStringLiteral(
    "Warning, you are about to RENAME ALL FILTERABLE SELECTED mp3 files, If two filenames match after "
    "filtering "
    "only the first in the list will be renamed. It is also recommended that you remove duplicate items and "
    "evaluate the result of filename length limiting before processing. Do you want to continue the "
    "process?");
const QString kMissingText = QStringLiteral(
    "Not all of the items you selected are pointed to correctly. Do you want to proceed? [This could cause "
    "inconsistency in the resultant filenames!]");
// Yes numbers each folder from 1, No keeps one count over all rows, and Cancel or closing the
// prompt stops the run.
const QString kFoldersText = QStringLiteral(
    "You have chosen to add incremental numbers to each item to be renamed, yet the items selected exist in "
    "different folders! Do you want to 'Reset' the count for each individual folder? Clicking 'No' will "
    "simply "
    "increment the number for every item renamed.");

// The folder of a path without its trailing "/", the form the per-folder count keys on.
QString FolderKey(const QString& path) {
    // Example: a folder of "/music/a/" becomes "/music/a", so both forms key the same; a lone "/"
    // is kept, since a size of 1 is never chopped.
    QString folder = GetFolderPath(path);
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

}  // namespace

RenameRun::RenameRun(RenameRows& rows, Prompt& prompt, RenameTagReader tags, QStringList mediaPatterns,
                     QObject* parent)
    : QObject(parent),
      rows_(rows),
      prompt_(prompt),
      tags_(std::move(tags)),
      mediaPatterns_(std::move(mediaPatterns)) {
    // Single shot: each start of the delay brings Rename back once, and a later start replaces a
    // pending one.
    reenableTimer_.setSingleShot(true);
    connect(&reenableTimer_, &QTimer::timeout, this, [this] { setRenameEnabled(true); });
}

QStringList RenameRun::selectedPaths() const {
    QStringList paths;
    const std::vector<int> selected = rows_.selectedRows();
    paths.reserve(qsizetype(selected.size()));
    for (int row : selected) paths.append(rows_.rowPath(row));
    return paths;
}

void RenameRun::setStatus(const QString& text) { emit statusChanged(text); }

void RenameRun::setRenameEnabled(bool enabled) {
    // Enabling by hand cancels a pending delayed enable; the signal fires only when the state
    // really changes.
    if (enabled) reenableTimer_.stop();
    if (renameEnabled_ == enabled) return;
    renameEnabled_ = enabled;
    emit renameEnabledChanged(enabled);
}

void RenameRun::setUndoEnabled(bool enabled) {
    if (undoEnabled_ == enabled) return;
    undoEnabled_ = enabled;
    emit undoEnabledChanged(enabled);
}

void RenameRun::setBusy(bool busy) {
    busy_ = busy;
    emit busyChanged(busy);
}

void RenameRun::setSuppressWarning(bool on) {
    if (suppressWarning_ == on) return;
    suppressWarning_ = on;
    emit suppressWarningChanged(on);
}

void RenameRun::setAllowOnce(bool on) {
    allowOnce_ = on;
    // Turned on after a rename left Undo available: Rename goes off at once and any pending
    // re-enable is dropped. Turned off while Rename is off and no run is going: Rename comes back
    // after the delay.
    if (on && undoEnabled_) {
        reenableTimer_.stop();
        setRenameEnabled(false);
    } else if (!on && !renameEnabled_ && !busy_) {
        startReenableDelay();
    }
}

void RenameRun::startReenableDelay() { reenableTimer_.start(reenableDelay()); }

int RenameRun::activate() {
    setStatus(QStringLiteral("Twiddling Thumbs..."));
    const int count = int(selectedPaths().size());
    if (count > 0) {
        setStatus(QString::number(count) + QStringLiteral(" Items Selected."));
        setRenameEnabled(true);
    } else {
        setStatus(QStringLiteral("Nothing Selected..."));
        setRenameEnabled(false);
        prompt_.warning(QStringLiteral("Please select some items to be renamed first..."));
    }
    return count;
}

int RenameRun::countMediaFiles(const QString& folder) const {
    QStringList files;
    // Each pattern's files are appended to one list, and its size becomes the width reference for
    // numbering in that folder.
    for (const QString& pattern : mediaPatterns_) ListFilesInFolder(folder, pattern, files, mediaPatterns_);
    return int(files.size());
}

void RenameRun::runRename() {
    // A click while a run or undo is going does nothing.
    if (busy_) return;
    emit actionsPageWanted();
    if (!suppressWarning_) {
        if (prompt_.message(kWarningText, QString(), PromptIcon::Warning, PromptButtons::YesNo) !=
            PromptAnswer::Yes)
            return;
        setSuppressWarning(true);
    }

    setStatus(QStringLiteral("Building List of Selected Items..."));
    const QStringList selected = selectedPaths();
    if (selected.isEmpty()) {
        setStatus(QStringLiteral("Nothing Selected..."));
        prompt_.warning(QStringLiteral("Note: No items are selected for renaming..."));
        return;
    }
    // Both questions come before setBusy and before the undo lists are cleared, so stopping here
    // leaves the last undo in place.
    if (!confirmMissingItems(selected)) return;
    bool perFolder = false;
    if (!chooseNumbering(selected, perFolder)) return;

    setBusy(true);
    setRenameEnabled(false);
    setStatus(QStringLiteral("Destroying Old Undo File Items..."));
    // Only the latest run can be undone: the previous run's lists are dropped here.
    undoOld_.clear();
    undoNew_.clear();

    const int total = int(selected.size());
    // The bar has total + 1 steps; renameSelectedRows sets it to each place reached.
    if (progress_) progress_->begin(QString(), total + 1);
    setStatus(QStringLiteral("Renaming Items..."));
    int place = 0;
    const int renamed = renameSelectedRows(perFolder, total, place);

    // With "Allow processing only once" on, Rename stays off after a run that renamed something;
    // runUndo brings it back.
    if (!allowOnce_) startReenableDelay();
    if (progress_) progress_->end();
    setStatus(QStringLiteral("Done: ") + QString::number(renamed) + QLatin1Char('/') +
              QString::number(place) + QStringLiteral(" Items were Renamed"));
    setBusy(false);
    if (renamed > 0) {
        setUndoEnabled(true);
        rows_.markPlaylistChanged();
    } else {
        // Nothing changed: Undo has nothing to restore, and Rename is enabled at once, which also
        // stops the delay just started.
        setUndoEnabled(false);
        setRenameEnabled(true);
    }
    rows_.rowsUpdated();
}

bool RenameRun::confirmMissingItems(const QStringList& selected) {
    // Names are compared exactly: this file system tells "A.mp3" from "a.mp3".
    setStatus(QStringLiteral("Searching for Missing Items..."));
    const bool anyMissing =
        std::any_of(selected.begin(), selected.end(), [](const QString& path) { return !IsRegularFile(path); });
    if (anyMissing && prompt_.message(kMissingText, QString(), PromptIcon::Question,
                                      PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        setStatus(QStringLiteral("Use 'Remove Non-Existent Items' to Purge Missing Files..."));
        return false;
    }
    return true;
}

bool RenameRun::chooseNumbering(const QStringList& selected, bool& perFolder) {
    setStatus(QStringLiteral("Looking for Multiple Folders..."));
    // Reset first, so every early return leaves one running count.
    perFolder = false;
    if (!RenameUsesNumbers(settings_)) return true;
    QStringList folders;
    CollectFolders(selected, folders);
    if (folders.size() < 2) return true;
    switch (prompt_.message(kFoldersText, QString(), PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            perFolder = true;
            return true;
        case PromptAnswer::No:
            return true;
        default:
            setStatus(QStringLiteral("Select ALL files from a single folder to be sure..."));
            return false;
    }
}

int RenameRun::renameSelectedRows(bool perFolder, int total, int& place) {
    int renamed = 0;
    // Example without per-folder numbering: the third of 12 rows gets number 3 with width
    // reference 12.
    int widthRef = total;
    QString previousFolder;
    bool firstInRun = true;
    QHash<QString, int> perFolderCount;
    for (int row : rows_.selectedRows()) {
        // Events were let through since the list was read: rows may have gone.
        if (row >= rows_.rowCount()) break;
        ++place;
        const QString path = rows_.rowPath(row);
        // The old path goes in before renaming, so undoOld_ and undoNew_ keep the same length with
        // entry i for the same row, unchanged rows included.
        undoOld_.append(path);
        int number = place;
        if (perFolder) {
            const QString folder = FolderKey(path);
            // Per folder, rows in /a, /a, /b, /a get numbers 1, 2, 1, 3, and the folder's media
            // files are counted again at each change of folder, so three counts here.
            if (firstInRun || folder != previousFolder) widthRef = countMediaFiles(folder);
            firstInRun = false;
            previousFolder = folder;
            number = ++perFolderCount[folder];
        } else {
            widthRef = total;
        }
        const QString result = RenameByRules(settings_, path, number, widthRef, true, tags_);
        undoNew_.append(result);
        rows_.setRowFileName(row, GetFileName(result));
        // A row counts as renamed only when the rules gave a different path.
        if (result != path) ++renamed;
        // The window keeps painting meanwhile; the run's own buttons are off.
        if (progress_) progress_->setValue(place);
    }
    return renamed;
}

void RenameRun::runUndo() {
    if (busy_) return;
    setBusy(true);
    const int entries = int(undoNew_.size());
    if (progress_) progress_->begin(QString(), entries);
    setStatus(QStringLiteral("Restoring Filenames..."));

    // Rows by full path, each list in row order, so every restored entry finds the first
    // row of its new name without a pass over the whole list.
    QHash<QString, QList<int>> rowsByPath;
    // Rows are listed under their current paths, which after a rename are the new names.
    const int rowCount = rows_.rowCount();
    for (int row = 0; row < rowCount; ++row) rowsByPath[rows_.rowPath(row)].append(row);

    int attempted = 0;
    int restored = 0;
    int failed = 0;
    int handled = 0;
    // Last entry first: removeAt(i) then shifts only entries already visited, and later renames
    // are undone before earlier ones.
    for (int i = entries - 1; i >= 0; --i) {
        const QString newPath = undoNew_.at(i);
        const QString oldPath = undoOld_.at(i);
        // Entries the run left unchanged need no file rename and stay in the lists.
        if (newPath != oldPath) {
            ++attempted;
            if (RenameFile(newPath, oldPath)) {
                auto found = rowsByPath.find(newPath);
                // The file is renamed back even when no row holds the new path any more; its entry
                // is still dropped from the lists.
                if (found != rowsByPath.end() && !found->isEmpty()) {
                    const int row = found->takeFirst();
                    rows_.setRowFileName(row, GetFileName(oldPath));
                    rows_.selectRow(row);
                    QList<int>& moved = rowsByPath[oldPath];
                    // The row is now listed under its old path, inserted at its sorted place so
                    // takeFirst keeps finding the lowest row.
                    moved.insert(std::lower_bound(moved.begin(), moved.end(), row), row);
                }
                undoNew_.removeAt(i);
                undoOld_.removeAt(i);
                ++restored;
            } else {
                // A failed entry stays in both lists, so another Undo retries it.
                ++failed;
            }
        }
        if (progress_) progress_->setValue(++handled);
    }

    // Undo stays available only while some entries failed.
    setUndoEnabled(failed > 0);
    if (progress_) progress_->end();
    setStatus(QStringLiteral("Done: Restored the filenames of ") + QString::number(restored) +
              QLatin1Char('/') + QString::number(attempted) + QStringLiteral(" Items"));
    setBusy(false);
    // Restored names change the rows just as the rename did; a save prompt must not be
    // skipped because of an undo.
    if (restored > 0) rows_.markPlaylistChanged();
    // Rename comes back only after a complete undo.
    if (failed == 0) startReenableDelay();
    rows_.rowsUpdated();
}
