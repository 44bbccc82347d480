/*
 * Adapts the main playlist to the rename interface. Rows are counted, read and renamed through the
 * list's model, selection goes through its selection model, and changes are flagged on the list
 * itself. A media cache, when one is given, follows renamed files.
 */
#include "tools/rename/mainlistrenamerows.h"

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistcolumns.h"
#include "core/util/pathbytes.h"
#include "media/mediainfocache.h"

int MainListRenameRows::rowCount() const { return list_.count(); }

std::vector<int> MainListRenameRows::selectedRows() const { return list_.SelectedRows(); }

QString MainListRenameRows::rowPath(int row) const { return list_.model()->fullPath(row); }

// The full path is read before and after the filename column changes. The cache entry is moved, as
// path bytes, only when the path really changed.
void MainListRenameRows::setRowFileName(int row, const QString& fileName) {
    const QString before = list_.model()->fullPath(row);
    list_.model()->setText(row, ColFilename, fileName);
    const QString after = list_.model()->fullPath(row);
    if (cache_ && after != before) cache_->move(PathToBytes(before), PathToBytes(after));
}

void MainListRenameRows::selectRow(int row) {
    const QModelIndex index = list_.model()->index(row, 0);
    list_.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void MainListRenameRows::markPlaylistChanged() { list_.PlaylistChanged = true; }

// Refreshes the selection views, then flushes the cache once to cover the moves that
// setRowFileName made.
void MainListRenameRows::rowsUpdated() {
    list_.UpdateSelectionViews();
    if (cache_) cache_->flush();
}
