#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "media/mediarecords.h"

class MainList;

// The rows the tag editor edits, taken from the list's selection: full paths in row order
// and their 0-based positions.
struct TagEditRows {
    QStringList files;
    std::vector<int> rows;
};
TagEditRows SelectedTagEditRows(const MainList& list);

// Reads each edited row again from its file after an update, in place: the row keeps its
// position and selection, and its "Original Order" becomes that position. One refresh at the
// end. written (an update's TagUpdateResult::rows, in the order of edited.files) gives the
// information of files the update has just written; the others are read.
void ReReadTagEditRows(MainList& list, const TagEditRows& edited,
                       const std::vector<std::optional<MediaInfo>>& written = {});
