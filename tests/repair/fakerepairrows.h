/*
 * Implements RepairRows over a plain path list and a sorted set of selected indices. It counts
 * removal calls and row updates, and it raises changed when selected rows are removed or a change
 * is marked, so tests can see what a repair pass did to the rows.
 */
#pragma once

#include <QStringList>
#include <set>

#include "tools/repair/repairrows.h"

// Rows as plain paths with a selection, recording what the passes did to them.
class FakeRepairRows : public RepairRows {
public:
    QStringList paths;
    std::set<int> selected;
    bool changed = false;
    int updates = 0;
    int removeSelectedCalls = 0;

    int rowCount() const override { return int(paths.size()); }
    // The selection comes out in ascending order, because std::set keeps it sorted.
    std::vector<int> selectedRows() const override { return {selected.begin(), selected.end()}; }
    QString rowPath(int row) const override { return paths.at(row); }
    void selectNone() override { selected.clear(); }
    void selectRow(int row) override { selected.insert(row); }
    void removeSelected() override {
        ++removeSelectedCalls;
        // Removal runs from the highest index down, so earlier removals never shift indices still
        // to be removed. For example, {1, 3} removes 3 and then 1.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) paths.removeAt(*it);
        // The call is counted even on an empty selection, but changed is raised only when
        // something was removed.
        if (!selected.empty()) changed = true;
        selected.clear();
    }
    void removeRow(int row) override {
        paths.removeAt(row);
        std::set<int> shifted;
        // Selected indices above the removed row move down one: removing 1 from {0, 1, 3} leaves
        // {0, 2}.
        for (int s : selected)
            if (s != row) shifted.insert(s > row ? s - 1 : s);
        selected = shifted;
    }
    void insertFile(const QString& path, int row) override { paths.insert(row, path); }
    void markPlaylistChanged() override { changed = true; }
    void rowsUpdated() override { ++updates; }

    void selectAll() {
        for (int i = 0; i < rowCount(); ++i) selected.insert(i);
    }
};
