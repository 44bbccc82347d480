#pragma once

#include "core/commands/listtarget.h"

class Prompt;

// Remove Items and Delete Files.

// Takes the selected rows out of the list in one step and sets the changed flag. True
// when rows were removed.
bool RemoveItems(ListTarget list);

// Deletes the selected rows' files from disc and removes the rows whose file went. With
// showPrompts the user confirms first. Rows whose file could not be deleted stay, and one
// box at the end says so. True when rows were removed.
bool DeleteFiles(ListTarget list, Prompt& prompt, bool showPrompts);

// Deletes exactly the one file a row names. Refuses a relative name (a command row's
// text, which would otherwise be taken against whatever the current folder is), a folder,
// and reads no wildcards: a row named "*.mp3" must not empty a folder.
bool DeleteListedFile(const QString& fullPath);
