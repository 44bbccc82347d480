#include "tools/tageditor/mainlisttagrows.h"

#include "core/playlist/mainlist.h"
#include "core/playlist/refreshscope.h"

TagEditRows SelectedTagEditRows(const MainList& list) {
    TagEditRows edit;
    edit.rows = list.SelectedRows();
    for (int row : edit.rows) edit.files << list.FullPath(row + 1);
    return edit;
}

void ReReadTagEditRows(MainList& list, const TagEditRows& edited) {
    RefreshScope scope(list);
    for (size_t i = 0; i < edited.rows.size() && i < size_t(edited.files.size()); ++i) {
        const int row = edited.rows[i];
        if (row < 0 || row >= list.count() || list.FullPath(row + 1) != edited.files.at(int(i))) continue;
        list.model()->setRow(row, list.MakeRow(edited.files.at(int(i)), row + 1));
    }
    list.UpdateSelectionViews();
}
