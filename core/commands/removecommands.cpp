/*
 * Removes the selected rows, either from the list only or after deleting their files from disc.
 * Both commands read the selection once as flags. Both pass the rows to drop, with those flags, to
 * RemoveRows, which removes them in one step and selects the surviving selected rows again.
 * DeleteListedFile guards each single deletion, and DeleteFiles drops only the rows whose file
 * went.
 */
#include "core/commands/removecommands.h"

#include "core/commands/rowselection.h"
#include "platform/prompt.h"

#include <QFile>
#include <QFileInfo>

bool RemoveItems(ListTarget list) {
    const std::vector<char> flags = SelectedRowFlags(list.selection, list.model.count());
    std::vector<int> rows;
    for (int r = 0; r < int(flags.size()); ++r)
        if (flags[std::size_t(r)]) rows.push_back(r);
    if (rows.empty()) return false;
    RemoveRows(list.model, list.selection, std::move(rows), flags);
    list.playlistChanged = true;
    return true;
}

bool DeleteListedFile(const QString& fullPath) {
    if (fullPath.isEmpty()) return false;
    const QFileInfo info(fullPath);
    if (info.isRelative()) return false;
    if (info.isSymLink()) return QFile::remove(fullPath);  // the link goes, not its target
    // A missing file or a folder gives false, which DeleteFiles counts as a failure, leaving that
    // row in the list.
    if (!info.exists() || info.isDir()) return false;
    return QFile::remove(fullPath);
}

bool DeleteFiles(ListTarget list, Prompt& prompt, bool showPrompts) {
    const std::vector<char> flags = SelectedRowFlags(list.selection, list.model.count());
    std::vector<int> selected;
    for (int r = 0; r < int(flags.size()); ++r)
        if (flags[std::size_t(r)]) selected.push_back(r);
    if (selected.empty()) return false;
    if (showPrompts &&
        prompt.message(QStringLiteral("This function will Delete Files from the disc, this is not undoable! "
                                      "Are you sure you want to continue?"),
                       QString(), PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;
    std::vector<int> deleted;
    bool failed = false;
    // Files are tried from the last selected row upward, so deleted holds rows in descending
    // order. A failure does not stop the remaining deletions.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (DeleteListedFile(list.model.fullPath(*it)))
            deleted.push_back(*it);
        else
            failed = true;
    }
    // When nothing was deleted the list is untouched: the changed flag stays and false comes back,
    // even after the user answered Yes.
    const bool removed = !deleted.empty();
    if (removed) {
        // The rows whose file stayed stay selected, ready for another try.
        RemoveRows(list.model, list.selection, std::move(deleted), flags);
        list.playlistChanged = true;
    }
    // The box appears even when some rows were removed, so a partial success both returns true and
    // warns.
    if (failed)
        prompt.information(QStringLiteral("Some files could not be deleted. Please check that you have "
                                          "permission to delete the files, or that they are not in use."),
                           QStringLiteral("File Delete Error..."));
    return removed;
}
