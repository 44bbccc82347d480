#pragma once

#include <QString>
#include <vector>

#include "tools/repair/repairrows.h"

// What the duplicate pass compares: the file name, the folder, or the full path.
enum class DuplicateBasis : int { FileName = 0, Folder = 1, FullPath = 2 };
// Select all / remove all / select all but first / remove all but first of each group.
enum class DuplicateAction : int { SelectAll = 0, RemoveAll = 1, SelectButFirst = 2, RemoveButFirst = 3 };

// The key of one path. Entries of playlists made on Windows are split on "\" as well as "/".
// Unless caseSensitive, the key is lower-cased.
QString DuplicateKey(const QString& path, DuplicateBasis basis, bool caseSensitive);

// The rows the action takes: the groups of equal keys in key order (a group keeps its list
// order), every member or every member but the first.
std::vector<int> FindDuplicateRows(const std::vector<RepairEntry>& entries, DuplicateBasis basis,
                                   DuplicateAction action, bool caseSensitive);

// The whole pass over the selected rows: selects the duplicates (and removes them for the
// remove actions) and returns the status text it ends with.
QString RunDuplicatePass(RepairRows& rows, DuplicateBasis basis, DuplicateAction action, bool caseSensitive);
