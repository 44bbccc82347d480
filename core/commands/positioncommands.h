#pragma once

#include "core/commands/listtarget.h"
#include "core/commands/randomfraction.h"

// The commands that change where rows stand. Each builds the new order in one pass and
// hands it to the model as one reorder, so the selection and the current row travel with
// their rows. Each returns true when rows moved.

// Every selected row moves up one place; an unselected row just above a block of selected
// rows ends up just below it. Nothing happens when the first row is selected. Sets the
// changed flag.
bool MoveUp(ListTarget list);
// The mirror of MoveUp; nothing happens when the last row is selected.
bool MoveDown(ListTarget list);
// The selected rows move to the top (bottom), keeping their order; the others keep theirs
// below (above) them. The changed flag is left alone.
bool MoveToTop(ListTarget list);
bool MoveToBottom(ListTarget list);
// The selected rows change places among themselves; the positions that are selected stay
// selected and the other rows stay where they are. shuffleIntensity is the number of
// passes minus one; 0 is raised to 1 in the caller's setting. The changed flag is left
// alone.
bool ShuffleSelection(ListTarget list, int& shuffleIntensity, const RandomFraction& random);
