#pragma once

#include "core/commands/listtarget.h"
#include "core/commands/randomfraction.h"

// The commands of Edit > Selection that change which rows are selected. Each sets the new
// selection in one step and leaves the rows, their order and the changed flag alone.
// Each returns true when it had rows to work on.

bool SelectAll(ListTarget list);
bool SelectNone(ListTarget list);
// Rows whose "Path" equals the folder of one of the selected rows become the selection.
// Nothing happens while nothing is selected.
bool SelectInFolder(ListTarget list);
bool InvertSelection(ListTarget list);
// Walks the rows top to bottom; a row is selected when its draw is at least 0.5 and no
// more than half the row count have been chosen so far, so at most half the rows plus one
// end up selected.
bool RandomSelection(ListTarget list, const RandomFraction& random);
// Among the selected rows, counted from the bottom, the 1st, 3rd, 5th ... are deselected.
bool AlternateSelection(ListTarget list);
// Rows carrying a marker or a command (state 3 or more) become the selection.
bool SelectMarkedItems(ListTarget list);
