#pragma once

#include <QString>
#include <optional>
#include <span>

#include "core/commands/commandid.h"

// The one table of the program's commands: every menu entry, toolbar and hot button and
// quick-launch button is described here, and the main window builds its menus, toolbar and
// enabling from it. Handlers are connected by CommandId, never by name.

// Who connects a command's handler.
enum class CommandOwner : unsigned char {
    Window,      // the main window itself (view toggles, about box, web site, shortcuts)
    Controller,  // the main controller: the playlist core's commands
    Tool,        // a tool of the tool registry; greyed while no registered tool claims it
};

struct CommandInfo {
    CommandId id;
    const char* name;      // the menu object name, "MEditMoveUp"
    const char* caption;   // "Move &Up"; "" for the recent items, whose text is set at run time
    const char* shortcut;  // QKeySequence portable text ("Ctrl+N", "Shift+F1", "Del"), "" for none
    CommandOwner owner;
    int button;   // toolbar button 0-17 or track-pane hot button 18-22 that runs it; -1 for none
    int palette;  // quick-launch palette button 0-7 that runs it; -1 for none
    bool checkable;
};

struct MenuInfo {
    MenuId id;
    const char* name;     // "MEditSel"
    const char* caption;  // "&Selection"
};

// Separators the window shows and hides with the selection or the default player.
enum class SeparatorId : unsigned char { Plain, BeforeTags, BeforeRelocate, BeforeWinamp };

enum class MenuItemKind : unsigned char { Command, Submenu, Separator };

// One entry of a menu, in menu order. parent None is the menu bar.
struct MenuItem {
    MenuId parent;
    MenuItemKind kind;
    int target;  // CommandId, MenuId or SeparatorId as an int, by kind
};

const CommandInfo& Command(CommandId id);
const MenuInfo& Menu(MenuId id);
std::span<const CommandInfo> Commands();
std::span<const MenuInfo> Menus();
// Every menu entry, menu by menu in the order they are built. Commands in no menu (the hidden
// "Show &Properties..." and the info pane's "Relocate Files...") are absent.
std::span<const MenuItem> MenuLayout();

QString CommandName(CommandId id);
// The command of a menu object name ("MEditMoveUp"); none for an unknown name.
std::optional<CommandId> CommandFromName(const QString& name);
// The command a toolbar or hot button runs; none for the buttons with a behaviour of their own
// (19, the tools menu, and 21, the context command). Button 3 is "&Save"; with SSE/SActi on the
// window runs "Save to Relative Folder..." instead.
std::optional<CommandId> ButtonCommand(int button);
// The command of a quick-launch palette button 0-7.
std::optional<CommandId> PaletteCommand(int button);
