#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/commands/commandid.h"
#include "core/playlist/services.h"

class MainList;
class PlayerControl;
class PowerOffControl;
class QWidget;
class SettingsGroup;
class TempFiles;
struct KrvpleSettings;

// What the main window lends a tool: the list and its selection, the services, the settings
// block, the tool's own settings group, the data folder, the main window's help for placing tool
// windows and showing a status text, the player and power-off adapters, and the session's save
// and end. Everything outlives the tool.
struct ToolContext {
    MainList& list;
    Services services;
    KrvpleSettings& settings;
    TempFiles& tempFiles;
    SettingsGroup* settingsGroup = nullptr;  // the group its registry entry made; null for none
    QWidget* mainWindow = nullptr;
    // The per-user folder the program writes "in its folder" (ends in "/").
    QString dataDir{};
    // Places a tool window beside or over the main window before it is shown.
    std::function<void(QWidget*)> positionForm{};
    // Shows a text in the main window's message panel.
    std::function<void(const QString&)> showStatus{};
    // Runs another command as its menu entry would.
    std::function<void(CommandId)> invokeCommand{};
    // The desktop's media player and the power-off request, made on first use (a tool that
    // never asks never reaches the buses).
    std::function<PlayerControl&()> player{};
    std::function<PowerOffControl&()> powerOff{};
    // Saves the session as a normal exit does, asking nothing (before powering off).
    std::function<void()> saveSession{};
    // Ends the program at once; the session has been saved.
    std::function<void()> endProgram{};
    // The folder of the desktop session's autostart entries (ends in "/").
    QString autostartFolder{};
    // The main window follows the settings block after a change (the preferences).
    std::function<void()> applySettings{};
    // Every registered tool's settings group (none for a tool without keys).
    std::function<std::vector<SettingsGroup*>()> settingsGroups{};
    // This is the program's first run: a tool's window takes its own defaults instead of
    // reading its keys from the store.
    bool firstRun = false;
    // Greys one of the tool's commands (menu item and button) while held, and gives it back.
    std::function<void(CommandId, bool held)> holdCommand{};
};

// A tool of the editor, made by its registry entry the first time one of its commands runs and
// kept until the program ends (its windows keep their choices between openings).
class Tool {
public:
    virtual ~Tool() = default;
    // Runs one of the commands the tool's registry entry claims.
    virtual void run(CommandId command) = 0;
    // The program is ending: hide the tool's windows without asking anything.
    virtual void shutDown() {}
    // The main window has just been shown at start-up (tools whose entry asks for it only).
    virtual void sessionStarted() {}
};

// One line of the tool registry: the tool's name, the commands it serves, its settings group and
// the factory of the tool itself.
struct ToolEntry {
    QString name;
    std::vector<CommandId> commands;
    std::function<std::unique_ptr<SettingsGroup>()> settings;  // empty for a tool without keys
    std::function<std::unique_ptr<Tool>(const ToolContext&)> create;
    // The tool is made as soon as the main window shows and told so (Tool::sessionStarted).
    bool startsWithSession = false;
};
