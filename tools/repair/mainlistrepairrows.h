/*
 * Declares the RepairRows implementation over the main playlist list. It keeps only a reference to
 * the MainList, so the list must outlive this object.
 */
#pragma once

#include "tools/repair/repairrows.h"

class MainList;

// The main list's rows as the repair passes see them.
class MainListRepairRows : public RepairRows {
public:
    explicit MainListRepairRows(MainList& list) : list_(list) {}

    int rowCount() const override;
    std::vector<int> selectedRows() const override;
    QString rowPath(int row) const override;
    void selectNone() override;
    void selectRow(int row) override;
    void removeSelected() override;
    void removeRow(int row) override;
    void insertFile(const QString& path, int row) override;
    void markPlaylistChanged() override;
    void rowsUpdated() override;

private:
    MainList& list_;
};
