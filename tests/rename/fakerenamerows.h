/*
 * Stands in for a playlist behind the RenameRows interface, keeping each row as a full path with a
 * selection flag. The counters record how often the rename code reports a playlist change or a row
 * refresh. Tests fill the rows with add, reset the selection with selectOnly, and read the results
 * back through fileNames and rows.
 */
#pragma once

#include <QList>
#include <QStringList>

#include "tools/rename/renamerows.h"

// Playlist rows in memory for the rename tests: full paths and selection flags.
class FakeRenameRows : public RenameRows {
public:
    struct Row {
        QString path;
        bool selected = false;
    };
    QList<Row> rows;
    int changedCount = 0;
    int updatedCount = 0;

    void add(const QString& path, bool selected = true) { rows.append({path, selected}); }
    QStringList fileNames() const {
        QStringList names;
        // Takes the text after the last '/'. A path with no '/' is kept whole, because lastIndexOf
        // gives -1 and mid(0) returns everything.
        for (const Row& row : rows) names << row.path.mid(row.path.lastIndexOf(QLatin1Char('/')) + 1);
        return names;
    }
    void selectOnly(const QList<int>& which) {
        for (int i = 0; i < rows.size(); ++i) rows[i].selected = which.contains(i);
    }

    int rowCount() const override { return int(rows.size()); }
    std::vector<int> selectedRows() const override {
        std::vector<int> which;
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).selected) which.push_back(i);
        return which;
    }
    QString rowPath(int row) const override { return rows.at(row).path; }
    void setRowFileName(int row, const QString& fileName) override {
        QString& path = rows[row].path;
        // Keeps the folder part up to and including the last '/' and swaps only the name after it.
        path = path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + fileName;
    }
    void selectRow(int row) override { rows[row].selected = true; }
    void markPlaylistChanged() override { ++changedCount; }
    void rowsUpdated() override { ++updatedCount; }
};
