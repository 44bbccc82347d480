/*
 * Finds the selected rows whose paths name nothing on disk, then selects or removes them. Both
 * steps work on the row numbers taken in one selection snapshot.
 */
#include "tools/repair/missingpass.h"

#include "core/util/fileio.h"
#include "core/util/pathtext.h"

std::vector<RepairEntry> FindMissingEntries(const RepairRows& rows) {
    std::vector<RepairEntry> missing;
    for (RepairEntry& entry : SelectionSnapshot(rows))
        if (HasDrivePrefix(entry.path) || !PathExists(entry.path)) missing.push_back(std::move(entry));
    return missing;
}

QString ApplyMissingAction(RepairRows& rows, const std::vector<RepairEntry>& missing, MissingAction action) {
    rows.selectNone();
    const QString n = QString::number(missing.size());
    QString status;
    if (action == MissingAction::Select) {
        for (const RepairEntry& entry : missing) rows.selectRow(entry.row);
        status = QStringLiteral("Done: ") + n + QStringLiteral(" Items Selected");
    } else if (action == MissingAction::Remove) {
        // Removing from the highest row down keeps the lower stored rows valid. For rows 2 and 5,
        // row 5 goes first and row 2 is still where it was.
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) rows.removeRow(it->row);
        // Any other action leaves the status empty, but the selection has still been cleared.
        if (!missing.empty()) rows.markPlaylistChanged();
        status = QStringLiteral("Done: ") + n + QStringLiteral(" Items Removed");
    }
    rows.rowsUpdated();
    return status;
}
