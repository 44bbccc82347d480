#pragma once

#include <QHash>
#include <QString>

#include "core/playlist/clickprops.h"

// The enabling of the menus after a selection change (UpdateMenuState). Names are the
// program names of the commands and submenus (MEditEncode "Encode/Decode selected...", MEditTags
// "Edit &Tags...", MEditSeMark "Add &Marker"). Commands not listed keep their state.
struct MenuState {
    QHash<QString, bool> Enabled;
    bool RelocateVisible = false;       // "Replace/Relocate..." and its separator
    bool TagsSeparatorVisible = false;  // the separator before "Edit &Tags..."
};

// firstSelected / lastSelected: whether the first / last row of the list is selected.
MenuState ComputeMenuState(const ClickProps& selection, int rowCount, bool firstSelected, bool lastSelected,
                           bool hme);
