/*
 * Each command builds one flag per row (1 for selected), either from the current selection or from
 * the rows' own data, and hands the whole vector to SetSelectedRows, which replaces the selection
 * in one step; only SelectNone clears the selection directly.
 */
#include "core/commands/selectioncommands.h"

#include "core/commands/rowselection.h"
#include "core/util/listprocessing.h"

#include <QSet>

bool SelectAll(ListTarget list) {
    const int n = list.model.count();
    if (n == 0) return false;
    SetSelectedRows(list.selection, list.model, std::vector<char>(std::size_t(n), 1));
    return true;
}

bool SelectNone(ListTarget list) {
    // Clears only when something is selected, yet reports true whenever the list has rows.
    if (list.selection.hasSelection()) list.selection.clearSelection();
    return list.model.count() > 0;
}

bool SelectInFolder(ListTarget list) {
    const int n = list.model.count();
    const std::vector<int> selected = SelectedRowList(list.selection, n);
    if (selected.empty()) return false;
    QStringList paths;
    paths.reserve(qsizetype(selected.size()));
    for (int r : selected) paths << list.model.fullPath(r);
    QStringList collected;
    CollectFolders(paths, collected);
    // The set makes each row's folder test a hash lookup rather than a scan of the collected list.
    const QSet<QString> folders(collected.cbegin(), collected.cend());
    std::vector<char> flags(std::size_t(n), 0);
    for (int r = 0; r < n; ++r)
        flags[std::size_t(r)] = folders.contains(list.model.row(r).text(ColPath)) ? 1 : 0;
    SetSelectedRows(list.selection, list.model, flags);
    return true;
}

bool InvertSelection(ListTarget list) {
    const int n = list.model.count();
    if (n == 0) return false;
    std::vector<char> flags = SelectedRowFlags(list.selection, n);
    for (char& f : flags) f = f ? 0 : 1;
    SetSelectedRows(list.selection, list.model, flags);
    return true;
}

bool RandomSelection(ListTarget list, const RandomFraction& random) {
    const int n = list.model.count();
    if (n == 0) return false;
    std::vector<char> flags(std::size_t(n), 0);
    int chosen = 0;
    // The cap is tested before counting the new row, so with 5 rows (half 2.5) rows are taken
    // while chosen is 0, 1 or 2: at most 3.
    const double half = n / 2.0;
    for (int r = 0; r < n; ++r) {
        const double draw = random();
        if (draw >= 0.5 && chosen <= half) {
            flags[std::size_t(r)] = 1;
            ++chosen;
        }
    }
    SetSelectedRows(list.selection, list.model, flags);
    return true;
}

bool AlternateSelection(ListTarget list) {
    const int n = list.model.count();
    // An empty list gives empty flags, the loop never runs and the false return follows.
    std::vector<char> flags = SelectedRowFlags(list.selection, n);
    bool odd = true;  // the bottom-most selected row is the 1st
    bool any = false;
    // Walking upward with selected rows 2, 5 and 7 deselects 7, keeps 5 and deselects 2.
    for (int r = n - 1; r >= 0; --r) {
        if (!flags[std::size_t(r)]) continue;
        any = true;
        if (odd) flags[std::size_t(r)] = 0;
        odd = !odd;
    }
    if (!any) return false;
    SetSelectedRows(list.selection, list.model, flags);
    return true;
}

bool SelectMarkedItems(ListTarget list) {
    const int n = list.model.count();
    if (n == 0) return false;
    std::vector<char> flags(std::size_t(n), 0);
    // Every state at or above RowBlue counts as marked.
    for (int r = 0; r < n; ++r) flags[std::size_t(r)] = list.model.row(r).state >= RowBlue ? 1 : 0;
    SetSelectedRows(list.selection, list.model, flags);
    return true;
}
