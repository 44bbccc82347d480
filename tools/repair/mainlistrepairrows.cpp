/*
 * Adapts MainList to the RepairRows interface and builds the selection snapshot that the repair
 * passes start from. Every call forwards straight to the list, its model or its selection model,
 * and nothing is cached. Row numbers handed to these methods must therefore match the list as it
 * stands at the moment of the call.
 */
#include "tools/repair/mainlistrepairrows.h"

#include "core/commands/removecommands.h"
#include "core/playlist/mainlist.h"

std::vector<RepairEntry> SelectionSnapshot(const RepairRows& rows) {
    std::vector<RepairEntry> entries;
    // Entries come in the order selectedRows() gives. Each pairs a row's full path with its
    // position at snapshot time, and that position goes stale once rows above it are removed.
    for (int row : rows.selectedRows()) entries.push_back({rows.rowPath(row), row});
    return entries;
}

int MainListRepairRows::rowCount() const { return list_.count(); }

std::vector<int> MainListRepairRows::selectedRows() const { return list_.SelectedRows(); }

QString MainListRepairRows::rowPath(int row) const { return list_.model()->fullPath(row); }

void MainListRepairRows::selectNone() { list_.selectionModel()->clearSelection(); }

void MainListRepairRows::selectRow(int row) {
    const QModelIndex index = list_.model()->index(row, 0);
    list_.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit list_.scrollToRowRequested(row + 1);
}

void MainListRepairRows::removeSelected() {
    // Removal goes through the shared Remove Items command on the current selection. Callers must
    // therefore select the rows first, as RunDuplicatePass does.
    RemoveItems(ListTarget{*list_.model(), *list_.selectionModel(), list_.PlaylistChanged});
}

void MainListRepairRows::removeRow(int row) { list_.model()->removeRows(row, 1); }

void MainListRepairRows::insertFile(const QString& path, int row) { list_.AddFile(path, row + 1, 0); }

void MainListRepairRows::markPlaylistChanged() { list_.PlaylistChanged = true; }

void MainListRepairRows::rowsUpdated() { list_.UpdateSelectionViews(); }
