#pragma once

#include <QString>
#include <vector>

// The playlist rows as the repair tool sees them (rows 0-based, in list order).
class RepairRows {
public:
    virtual ~RepairRows() = default;
    virtual int rowCount() const = 0;
    // The selected rows, ascending.
    virtual std::vector<int> selectedRows() const = 0;
    // "Path" followed by "Filename".
    virtual QString rowPath(int row) const = 0;
    virtual void selectNone() = 0;
    // Selects the row and scrolls it into view.
    virtual void selectRow(int row) = 0;
    // Remove Items: takes the selected rows out and marks the playlist changed.
    virtual void removeSelected() = 0;
    virtual void removeRow(int row) = 0;
    // AddFile: a new row for path at row, reading the file's properties.
    virtual void insertFile(const QString& path, int row) = 0;
    // The rows now differ from the saved playlist (PlaylistChanged).
    virtual void markPlaylistChanged() = 0;
    // Called once after a pass changed rows or the selection.
    virtual void rowsUpdated() {}
};

// One selected row: its full path and its 0-based position.
struct RepairEntry {
    QString path;
    int row = 0;
};
std::vector<RepairEntry> SelectionSnapshot(const RepairRows& rows);
