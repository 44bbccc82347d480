#pragma once

#include "core/commands/listtarget.h"

#include <QString>
#include <functional>

class DesktopShell;
class Prompt;

// Open Folder and Replace/Relocate: the commands that deal with where a row's file is.

// Shows the deepest folder that holds every selected row's file in the file manager.
// Nothing happens when nothing is selected or the files share no folder below the root.
bool OpenFolder(ListTarget list, DesktopShell& shell);

struct RelocateHooks {
    // The repair tool, opened to look for the selection's missing items and relocate them
    // automatically.
    std::function<void()> openRepairTool;
    // AddStuff: adds a name at a 1-based position (written back), selecting the new rows
    // when asked; true when the row count changed.
    std::function<bool(const QString& name, bool reSelect, int& insertPoint)> addStuff;
};

// Replace/Relocate. With one row selected the user chooses between the repair tool and
// picking the file by hand; with more rows the repair tool opens. Picking by hand adds
// the chosen file just below the row and removes the row, so the new row takes its place;
// lastBrowseFolder remembers the choice. True when a row was replaced or the repair tool
// was opened.
bool ReplaceRelocate(ListTarget list, Prompt& prompt, const RelocateHooks& hooks, QString& lastBrowseFolder);
