/*
 * Converts between a selection model's ranges and per-row flags, and carries the selection across
 * model edits. SelectedRowFlags and SelectedRowList read the selection. RowRanges and
 * SetSelectedRows write flags back as whole-row ranges. ReorderRows and RemoveRows clear the
 * selection, change the model, then rebuild the selection from flags, so each selected row stays
 * selected wherever it ends up.
 */
#include "core/commands/rowselection.h"

#include "core/playlist/playlistmodel.h"

#include <QItemSelectionModel>
#include <algorithm>

std::vector<char> SelectedRowFlags(const QItemSelectionModel& selection, int rowCount) {
    // A negative rowCount gives an empty vector. Each range is clamped to 0..rowCount-1, so a
    // selection reaching past the current rows flags only the rows that exist, and overlapping
    // ranges just set the same flags again.
    std::vector<char> flags(std::size_t(std::max(rowCount, 0)), 0);
    for (const QItemSelectionRange& range : selection.selection()) {
        const int top = std::max(range.top(), 0);
        const int bottom = std::min(range.bottom(), rowCount - 1);
        if (top <= bottom) std::fill(flags.begin() + top, flags.begin() + bottom + 1, char(1));
    }
    return flags;
}

std::vector<int> SelectedRowList(const QItemSelectionModel& selection, int rowCount) {
    const std::vector<char> flags = SelectedRowFlags(selection, rowCount);
    std::vector<int> rows;
    for (int r = 0; r < rowCount; ++r)
        if (flags[std::size_t(r)]) rows.push_back(r);
    return rows;
}

QItemSelection RowRanges(const PlaylistModel& model, const std::vector<char>& flags) {
    QItemSelection ranges;
    // Only rows present in both the flags and the model become ranges.
    const int n = std::min(int(flags.size()), model.count());
    const int lastColumn = model.columnCount() - 1;
    for (int r = 0; r < n;) {
        if (!flags[std::size_t(r)]) {
            ++r;
            continue;
        }
        const int top = r;
        while (r < n && flags[std::size_t(r)]) ++r;
        ranges.append(QItemSelectionRange(model.index(top, 0), model.index(r - 1, lastColumn)));
    }
    return ranges;
}

void SetSelectedRows(QItemSelectionModel& selection, const PlaylistModel& model,
                     const std::vector<char>& flags) {
    const QItemSelection ranges = RowRanges(model, flags);
    // An equal selection is left as it is, so the selection model is not changed at all.
    if (selection.selection() == ranges) return;
    // Clear first: selecting into an empty selection is linear, replacing a big selection
    // by another (ClearAndSelect) compares the two range by range.
    if (selection.hasSelection()) selection.clearSelection();
    if (!ranges.isEmpty()) selection.select(ranges, QItemSelectionModel::Select);
}

bool ReorderRows(PlaylistModel& model, QItemSelectionModel& selection, const std::vector<int>& order,
                 const std::vector<char>& selectedBefore) {
    const int n = model.count();
    // A size mismatch returns false before the selection is touched.
    if (int(order.size()) != n || int(selectedBefore.size()) != n) return false;
    if (selection.hasSelection()) selection.clearSelection();
    if (!model.reorder(order)) {
        // When the model refuses the order, the old selection is restored over the unchanged rows.
        SetSelectedRows(selection, model, selectedBefore);
        return false;
    }
    std::vector<char> after(std::size_t(n), 0);
    // after[r] takes the flag of the row that now stands at r: order 2, 0, 1 with old row 2
    // selected gives after 1, 0, 0.
    for (int r = 0; r < n; ++r) after[std::size_t(r)] = selectedBefore[std::size_t(order[std::size_t(r)])];
    SetSelectedRows(selection, model, after);
    return true;
}

void RemoveRows(PlaylistModel& model, QItemSelectionModel& selection, std::vector<int> rows,
                const std::vector<char>& selectedBefore) {
    const int n = model.count();
    std::vector<char> gone(std::size_t(n), 0);
    for (int r : rows)
        if (r >= 0 && r < n) gone[std::size_t(r)] = 1;
    std::vector<char> after;
    after.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r)
        if (!gone[std::size_t(r)]) after.push_back(r < int(selectedBefore.size()) ? selectedBefore[std::size_t(r)] : 0);
    // The selection is cleared before the removal and rebuilt from after, which already lists the
    // surviving rows' flags in their new order.
    if (selection.hasSelection()) selection.clearSelection();
    model.removeRowList(std::move(rows));
    SetSelectedRows(selection, model, after);
}
