#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The playlist as an encoder job sees it: the rows in list order, which are selected, each
// row's full path, and the changes of the playlist update after a job (PAE appends, PRS
// replaces a source row by its new file).
class EncodeRows {
public:
    virtual ~EncodeRows() = default;
    virtual int rowCount() const = 0;
    // The selected rows, 0-based and ascending.
    virtual std::vector<int> selectedRows() const = 0;
    virtual QString rowPath(int row) const = 0;
    // Removes the row at a 1-based position.
    virtual void removeRow(int position) = 0;
    // Makes a row for the file (with its media information) at a 1-based position; 0
    // appends (AddFile with original order 0).
    virtual void insertFile(const QString& path, int position) = 0;
    // The rows now differ from the saved playlist (PlaylistChanged).
    virtual void markPlaylistChanged() = 0;
    // Called once after the update changed rows, so views and summaries refresh in one go.
    virtual void rowsUpdated() {}
    // The selection's whole total length in seconds (SelectedSecondsWhole), for the
    // disk-space estimate.
    virtual std::int64_t selectedSecondsWhole() const { return 0; }
};
