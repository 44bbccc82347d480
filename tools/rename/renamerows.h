#pragma once

#include <QString>
#include <vector>

// The playlist rows as the rename and undo runs see them: the rows in list order, which
// are selected, each row's full path ("Path" followed by "Filename"), and the two changes
// the runs make (a row's file name, selecting a restored row).
class RenameRows {
public:
    virtual ~RenameRows() = default;
    virtual int rowCount() const = 0;
    // The selected rows, 0-based and ascending.
    virtual std::vector<int> selectedRows() const = 0;
    virtual QString rowPath(int row) const = 0;
    virtual void setRowFileName(int row, const QString& fileName) = 0;
    virtual void selectRow(int row) = 0;
    // The rows now differ from the saved playlist (PlaylistChanged).
    virtual void markPlaylistChanged() = 0;
    // Called once after a run changed rows, so views and summaries refresh in one go.
    virtual void rowsUpdated() {}
};
