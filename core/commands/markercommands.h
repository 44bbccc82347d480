#pragma once

#include "core/commands/listtarget.h"
#include "core/playlist/playlistrow.h"

// Add Marker (Blue, Green, Red) and Remove Marker. A missing row (state 2) keeps its state:
// its icon is what tells the user the file is gone. The changed flag is left alone.
// Both return true when a selected row was looked at.

// marker is RowBlue, RowGreen or RowRed; anything else does nothing.
bool AddMarker(ListTarget list, PlaylistRowState marker);
// Selected rows go back to state 1, command rows included.
bool RemoveMarker(ListTarget list);
