#pragma once

#include "core/commands/listtarget.h"

#include <QString>
#include <functional>

class ProgressReporter;

// Builds the row for a path from the file as it is now (AddFile's reading, no list change).
using RowMaker = std::function<PlaylistRow(const QString& fullPath, int originalOrder)>;

// Refresh: every row is read again from its file, in the present order, with "Original
// Order" renumbered 1, 2, 3 ...; markers are lost (rows come back in state 1, 2 or 6) and
// nothing is selected afterwards. A player-command row (state 6 with no folder) names no
// file and is kept exactly as it is. The changed flag is left alone. Shows progress when a
// reporter is given. True when the list had rows.
bool Refresh(ListTarget list, const RowMaker& makeRow, ProgressReporter* progress = nullptr);

// A row that holds a player command rather than a file: it has no folder to read from.
bool IsPlayerCommandRow(const PlaylistRow& row);
