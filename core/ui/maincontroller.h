#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/commands/commandid.h"
#include "core/commands/listsorter.h"
#include "core/commands/listtarget.h"
#include "core/commands/recentfolders.h"
#include "core/commands/rightdragmover.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/services.h"
#include "core/settings/formstate.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/tempfiles.h"

class DesktopShell;
class MainWindow;
class MediaInfoService;
class PlayerControl;
class PowerOffControl;
class Prompt;
class QtPrompt;
class SettingsGroup;
class SettingsStore;
class SplashWindow;
class Tool;

// The editor's controller: it holds the one list, the settings block and the services, builds
// the main window, connects the playlist commands to the engine and every registered tool's
// commands to its tool (ToolRegistry), and runs start-up and exit. The window only shows; the
// commands live in the engine (core/commands, core/playlist) and in the tools.
//
// Commands no registered tool claims stay unwired, so the window keeps them disabled.
class MainController : public QObject {
    Q_OBJECT
public:
    // prompt and media may be null: the controller then uses Qt's dialogs over its window, and
    // the list shows rows without stream properties. The others must outlive the controller.
    MainController(SettingsStore& store, DesktopShell& shell, MediaInfoService* media,
                   Prompt* prompt = nullptr, QObject* parent = nullptr);
    ~MainController() override;

    // Where the session keeps its files; defaults to the user's data and autostart folders and
    // the running program.
    void setSessionPaths(const SessionPaths& paths) { paths_ = paths; }
    const SessionPaths& sessionPaths() const { return paths_; }

    // The whole start-up: the splash (when asked for), first run or normal start, the settings
    // applied to the window, the supported file patterns, then the command-line names (each one
    // name, in order) or the last playlist; finally the window is shown and the list counts as
    // unchanged.
    void start(const QStringList& commandLineNames, bool showSplash = true);

    // After the settings block changed (the preferences): the list's options and the window
    // follow it at once.
    void applySettings();

    // Exit (the window's close box, File > "E&xit"): the save-changes question, then the session
    // is saved and the program ends. False when the user chose to stay.
    bool requestExit();

    // The media player and the power-off request the player tools use. Without this call the
    // controller makes the desktop's own (MPRIS 2 on the session bus, logind on the system
    // bus) the first time a tool asks; tests hand in doubles. Both must outlive the controller.
    void setPlayerAdapters(PlayerControl* player, PowerOffControl* powerOff);

    MainList& list() { return list_; }
    // The services every command and tool gets.
    Services services() const { return {prompt_, &shell_, media_, &store_}; }
    KrvpleSettings& settings() { return settings_; }
    MainWindow* window() const { return window_.get(); }
    Prompt& prompt() const { return *prompt_; }
    const RecentFolders& recentFolders() const { return recentFolders_; }
    TempFiles& tempFiles() { return tempFiles_; }
    bool firstRun() const { return firstRun_; }

signals:
    // The session was saved and the window closed: the application may quit.
    void exited();

private:
    ListTarget target() { return ListTarget{*list_.model(), *list_.selectionModel(), list_.PlaylistChanged}; }
    void createWindow();
    // Connects a command to a handler that runs with the busy pointer and ends with the
    // selection views refreshed.
    void wireListCommand(CommandId id, std::function<void()> command);
    void wireFileCommands();
    void wireAddCommands();
    void wireEditCommands();
    void wireViewCommands();
    void wireToolCommands();
    void wireListView();
    void refreshAfterAdding();
    void sortBy(int column);
    void onPlaylistSaved(const QString& path);
    // The registered tool at index, made on first use.
    Tool& tool(std::size_t index);
    PlayerControl& player();
    PowerOffControl& powerOff();
    // The session as a normal exit saves it, without the question (before a power-off).
    void saveSession();
    // The window goes and the program ends, the session already saved.
    void finishExit();

    SettingsStore& store_;
    DesktopShell& shell_;
    MediaInfoService* media_;
    std::unique_ptr<QtPrompt> ownPrompt_;
    Prompt* prompt_;

    MainList list_;
    KrvpleSettings settings_;
    TempFiles tempFiles_;
    RecentFolders recentFolders_;
    ListSorter sorter_;
    RightDragMover rightDrag_;
    SessionPaths paths_;
    bool firstRun_ = false;
    bool exiting_ = false;

    // The program the desktop opens playlists with: the player preferred among several.
    QString playerProgram_;
    std::unique_ptr<PlayerControl> ownPlayer_;
    std::unique_ptr<PowerOffControl> ownPowerOff_;
    PlayerControl* player_ = nullptr;
    PowerOffControl* powerOff_ = nullptr;

    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<SplashWindow> splash_;
    // By registry index: each tool's settings group (null for a tool without keys) and the tool
    // itself once one of its commands ran.
    std::vector<std::unique_ptr<SettingsGroup>> toolSettings_;
    std::vector<std::unique_ptr<Tool>> tools_;
};
