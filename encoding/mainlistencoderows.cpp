/*
 * Adapts the main playlist to the EncodeRows interface an encoder job uses, forwarding each call
 * to MainList or its model.
 */
#include "encoding/mainlistencoderows.h"

#include "core/playlist/mainlist.h"

int MainListEncodeRows::rowCount() const { return list_.count(); }

std::vector<int> MainListEncodeRows::selectedRows() const { return list_.SelectedRows(); }

QString MainListEncodeRows::rowPath(int row) const { return list_.model()->fullPath(row); }

void MainListEncodeRows::removeRow(int position) {
    // Positions are 1-based here while the model's rows are 0-based; a position outside 1..count
    // is ignored.
    if (position >= 1 && position <= list_.count()) list_.model()->removeRows(position - 1, 1);
}

void MainListEncodeRows::insertFile(const QString& path, int position) { list_.AddFile(path, position, 0); }

void MainListEncodeRows::markPlaylistChanged() { list_.PlaylistChanged = true; }

void MainListEncodeRows::rowsUpdated() { list_.UpdateSelectionViews(); }

std::int64_t MainListEncodeRows::selectedSecondsWhole() const {
    return list_.clickProps().SelectedSecondsWhole;
}
