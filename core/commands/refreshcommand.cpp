#include "core/commands/refreshcommand.h"

#include "core/util/statusticker.h"

bool IsPlayerCommandRow(const PlaylistRow& row) {
    return row.state == RowCommand && row.text(ColPath).isEmpty();
}

bool Refresh(ListTarget list, const RowMaker& makeRow, ProgressReporter* progress) {
    const int n = list.model.count();
    if (n == 0 || !makeRow) return false;
    if (progress) progress->begin(QStringLiteral("Reading audio file data..."), n);
    std::vector<PlaylistRow> rows;
    rows.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        if (progress) progress->setValue(r);
        const PlaylistRow& old = list.model.row(r);
        if (IsPlayerCommandRow(old)) {
            // Read as a path it would come back as a missing file in the current folder,
            // and the saved playlist would lose the command.
            rows.push_back(old);
            continue;
        }
        try {
            rows.push_back(makeRow(old.fullPath(), r + 1));
        } catch (...) {
            rows.push_back(old);  // a row that cannot be read again stays as it was
        }
    }
    if (list.selection.hasSelection()) list.selection.clearSelection();
    list.model.clear();
    list.model.insertRowBlock(0, std::move(rows));
    if (progress) {
        progress->setValue(n);
        progress->end();
    }
    return true;
}
