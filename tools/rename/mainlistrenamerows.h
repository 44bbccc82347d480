#pragma once

#include "tools/rename/renamerows.h"

class MainList;

// The main list's rows as the rename and undo runs see them.
class MainListRenameRows : public RenameRows {
public:
    explicit MainListRenameRows(MainList& list) : list_(list) {}

    int rowCount() const override;
    std::vector<int> selectedRows() const override;
    QString rowPath(int row) const override;
    void setRowFileName(int row, const QString& fileName) override;
    void selectRow(int row) override;
    void markPlaylistChanged() override;
    void rowsUpdated() override;

private:
    MainList& list_;
};
