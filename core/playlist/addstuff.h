#pragma once

#include <QString>

class MainList;

// The one way names come into the list: a media file becomes one row, a playlist is read
// from its own folder, a folder is walked depth first. With reSelect the new rows become
// the selection. insertPoint is the 1-based position for the new rows (0 or less
// appends) and receives the position used. True when the row count changed.
bool AddStuff(MainList& list, const QString& fileName, bool reSelect, int& insertPoint);
