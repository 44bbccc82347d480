#pragma once

#include "core/commands/listtarget.h"

#include <optional>

// Moving the selected rows by dragging with the right mouse button held. The view feeds
// it the mouse events; each step is one Move Up or Move Down, so a block of rows follows
// the pointer one row at a time.
//
// The anchor is the 1-based row the pointer stood on when the drag began (as adjusted by
// each step). A pointer at least one row below the anchor row moves the selection down,
// one at least one row above moves it up.
class RightDragMover {
public:
    // Any mouse button pressed over the list.
    void ButtonPressed() { moved_ = false; }
    // The mouse moved with only the right button held, over the 0-based row (rowCount or
    // more: below the last row, which is ignored). True when rows moved: the caller then
    // refreshes the views as after Move Up / Move Down. A step counts as a move for the
    // context menu even when nothing was selected.
    bool RightButtonMove(ListTarget list, int row);
    // The mouse moved with any other button state.
    void OtherMove() { anchor_.reset(); }
    // The right button was released. True when nothing was moved since the press, so the
    // context menu is due.
    bool RightButtonReleased();

    std::optional<int> anchor() const { return anchor_; }
    bool moved() const { return moved_; }

private:
    std::optional<int> anchor_;
    bool moved_ = false;
};
