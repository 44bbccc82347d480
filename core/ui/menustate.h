#pragma once

#include <array>
#include <optional>

#include "core/commands/commandid.h"
#include "core/playlist/clickprops.h"

// The enabling of the menus after a selection change (UpdateMenuState): for each command and
// submenu (MEditEncode "Encode/Decode selected...", MEditTags "Edit &Tags...", MEditSeMark
// "Add &Marker") whether it is enabled; entries without a value keep their state.
struct MenuState {
    std::array<std::optional<bool>, kCommandCount> Commands{};
    std::array<std::optional<bool>, kMenuCount> Menus{};
    bool RelocateVisible = false;       // "Replace/Relocate..." and its separator
    bool TagsSeparatorVisible = false;  // the separator before "Edit &Tags..."

    // The state asked for, or keep when there is none.
    bool enabled(CommandId id, bool keep) const { return Commands[std::size_t(id)].value_or(keep); }
    bool enabled(MenuId id, bool keep) const { return Menus[std::size_t(id)].value_or(keep); }
};

// firstSelected / lastSelected: whether the first / last row of the list is selected.
MenuState ComputeMenuState(const ClickProps& selection, int rowCount, bool firstSelected, bool lastSelected,
                           bool hme);
