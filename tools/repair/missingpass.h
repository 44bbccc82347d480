#pragma once

#include <QString>
#include <vector>

#include "tools/repair/repairrows.h"

enum class MissingAction : int { Select = 0, Remove = 1, Relocate = 2 };

// The selected rows whose path names no existing file or folder, in list order. Entries of
// playlists made on Windows name nothing here and count as missing.
std::vector<RepairEntry> FindMissingEntries(const RepairRows& rows);

// Selects (Select) or removes (Remove, from the last to the first) the missing rows and
// returns the status text. Removing marks the playlist changed, so the exit question
// protects the repaired list.
QString ApplyMissingAction(RepairRows& rows, const std::vector<RepairEntry>& missing, MissingAction action);
