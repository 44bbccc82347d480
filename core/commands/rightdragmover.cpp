#include "core/commands/rightdragmover.h"

#include "core/commands/positioncommands.h"
#include "core/commands/rowselection.h"

bool RightDragMover::RightButtonMove(ListTarget list, int row) {
    const int n = list.model.count();
    if (row < 0 || row >= n) return false;
    if (!anchor_) {
        anchor_ = row + 1;
        return false;
    }
    const std::vector<char> flags = SelectedRowFlags(list.selection, n);
    // The anchor follows the step even when there was nothing selected to move, so the
    // pointer has to travel a whole row again before the next step.
    if (row >= *anchor_ && !flags[std::size_t(n - 1)]) {
        ++*anchor_;
        moved_ = true;
        return MoveDown(list);
    }
    if (row <= *anchor_ - 2 && !flags[0]) {
        --*anchor_;
        moved_ = true;
        return MoveUp(list);
    }
    return false;
}

bool RightDragMover::RightButtonReleased() {
    anchor_.reset();
    return !moved_;
}
