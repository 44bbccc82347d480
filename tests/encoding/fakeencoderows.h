/*
 * Stands in for the playlist an EncodeJob works on: paths and selected are parallel lists indexed
 * from zero. selectedRows reports those zero-based indexes, while removeRow and insertFile take
 * one-based positions and record each operation as text before applying it. The playlist-change
 * and update callbacks only set a flag and count calls, which tests inspect after the run.
 */
#pragma once

#include <QStringList>
#include <vector>

#include "encoding/encoderows.h"

// A playlist of paths for encoder jobs: which rows are selected, and a record of the
// playlist update.
class FakeEncodeRows : public EncodeRows {
public:
    QStringList paths;
    std::vector<char> selected;
    bool changed = false;
    int updates = 0;
    QStringList operations;  // "remove 2", "insert /x.wav at 2", "insert /x.wav at 0"

    // Resets selected to match the new paths, so the parallel lists stay the same length.
    void setAll(const QStringList& all, bool select = true) {
        paths = all;
        selected.assign(std::size_t(all.size()), select ? 1 : 0);
    }

    int rowCount() const override { return int(paths.size()); }
    std::vector<int> selectedRows() const override {
        std::vector<int> rows;
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i]) rows.push_back(int(i));
        return rows;
    }
    QString rowPath(int row) const override { return paths[row]; }
    void removeRow(int position) override {
        operations << QStringLiteral("remove %1").arg(position);
        // Positions are one-based: "remove 2" drops index 1.
        paths.removeAt(position - 1);
        selected.erase(selected.begin() + (position - 1));
    }
    void insertFile(const QString& path, int position) override {
        operations << QStringLiteral("insert %1 at %2").arg(path).arg(position);
        // Position 0, or one past the end, appends; this is where the job's "at 0" inserts land.
        // Otherwise position 2 inserts before index 1, and every inserted row starts unselected.
        if (position <= 0 || position > paths.size()) {
            paths.append(path);
            selected.push_back(0);
        } else {
            paths.insert(position - 1, path);
            selected.insert(selected.begin() + (position - 1), 0);
        }
    }
    void markPlaylistChanged() override { changed = true; }
    void rowsUpdated() override { ++updates; }
};
