#pragma once

#include "tools/rename/renamerows.h"

class MainList;
class MediaInfoCache;

// The main list's rows as the rename and undo runs see them. A row whose file was renamed
// carries its media-cache entry along to the new name (when there is a cache).
class MainListRenameRows : public RenameRows {
public:
    explicit MainListRenameRows(MainList& list, MediaInfoCache* cache = nullptr) : list_(list), cache_(cache) {}

    int rowCount() const override;
    std::vector<int> selectedRows() const override;
    QString rowPath(int row) const override;
    void setRowFileName(int row, const QString& fileName) override;
    void selectRow(int row) override;
    void markPlaylistChanged() override;
    void rowsUpdated() override;

private:
    MainList& list_;
    MediaInfoCache* cache_;
};
