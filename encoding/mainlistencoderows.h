/*
 * Declares the EncodeRows view over a MainList through which the encoder job reads and edits rows.
 */
#pragma once

#include "encoding/encoderows.h"

class MainList;

// The main list's rows as an encoder job sees them.
class MainListEncodeRows : public EncodeRows {
public:
    explicit MainListEncodeRows(MainList& list) : list_(list) {}

    int rowCount() const override;
    std::vector<int> selectedRows() const override;
    QString rowPath(int row) const override;
    void removeRow(int position) override;
    void insertFile(const QString& path, int position) override;
    void markPlaylistChanged() override;
    void rowsUpdated() override;
    std::int64_t selectedSecondsWhole() const override;

private:
    // A reference: the MainList must outlive this object.
    MainList& list_;
};
