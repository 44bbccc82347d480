/*
 * Takes the tag editor's rows from the main list's selection and, after tags are written, rebuilds
 * those rows from their files inside one refresh scope.
 */
#include "tools/tageditor/mainlisttagrows.h"

#include "core/playlist/mainlist.h"
#include "core/playlist/refreshscope.h"

TagEditRows SelectedTagEditRows(const MainList& list) {
    TagEditRows edit;
    edit.rows = list.SelectedRows();
    // Rows are kept 0-based while FullPath is called with row + 1.
    for (int row : edit.rows) edit.files << list.FullPath(row + 1);
    return edit;
}

void ReReadTagEditRows(MainList& list, const TagEditRows& edited,
                       const std::vector<std::optional<MediaInfo>>& written) {
    RefreshScope scope(list);
    for (size_t i = 0; i < edited.rows.size() && i < size_t(edited.files.size()); ++i) {
        const int row = edited.rows[i];
        const QString& file = edited.files.at(int(i));
        // Skips a row that is out of range, or whose path no longer matches the edited file.
        if (row < 0 || row >= list.count() || list.FullPath(row + 1) != file) continue;
        // Uses the just-written info when there is some; otherwise the row is read from the file
        // again.
        if (i < written.size() && written[i])
            list.model()->setRow(row, list.RowFromInfo(file, *written[i], row + 1));
        else
            list.model()->setRow(row, list.MakeRow(file, row + 1));
    }
    list.UpdateSelectionViews();
}
