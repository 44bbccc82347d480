/*
 * Sets the colour state of the selected rows. MarkSelected finds the first and last selected row,
 * then edits that span in one call, changing only flagged rows that are not missing. AddMarker
 * accepts only the three colours.
 */
#include "core/commands/markercommands.h"

#include "core/commands/rowselection.h"

namespace {

bool MarkSelected(ListTarget list, PlaylistRowState state) {
    const int n = list.model.count();
    const std::vector<char> flags = SelectedRowFlags(list.selection, n);
    int first = -1, last = -1;
    for (int r = 0; r < n; ++r) {
        if (!flags[std::size_t(r)]) continue;
        if (first < 0) first = r;
        last = r;
    }
    if (first < 0) return false;
    // One edit over the span of the selection, so the view hears of one changed range.
    list.model.editRows(first, last, [&](PlaylistRow& row, int r) {
        // Unselected rows inside the span also reach the callback and are left as they are.
        if (flags[std::size_t(r)] && row.state != RowMissing) row.state = std::uint8_t(state);
    });
    return true;
}

}  // namespace

bool AddMarker(ListTarget list, PlaylistRowState marker) {
    if (marker != RowBlue && marker != RowGreen && marker != RowRed) return false;
    return MarkSelected(list, marker);
}

bool RemoveMarker(ListTarget list) { return MarkSelected(list, RowNormal); }
