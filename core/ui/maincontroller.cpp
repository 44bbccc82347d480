/*
 * Builds the main window and connects every menu command, list-view signal and tool entry to the
 * playlist operations that act on list_ and settings_. Commands that change the playlist go
 * through wireListCommand, which wraps each one in a refresh scope and busy notifications and
 * updates the selection views afterwards. Play, folder, sort and tool commands are wired directly,
 * without that wrapping. Tools, the player control and the power-off control are created only on
 * first use, either from the registry or in place of adapters that were not injected.
 */
#include "core/ui/maincontroller.h"

#include <QAction>
#include <QCoreApplication>

#include "core/commands/addcommands.h"
#include "core/commands/locationcommands.h"
#include "core/commands/markercommands.h"
#include "core/commands/positioncommands.h"
#include "core/commands/refreshcommand.h"
#include "core/commands/removecommands.h"
#include "core/commands/selectioncommands.h"
#include "core/playlist/addstuff.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/refreshscope.h"
#include "core/settings/autostartentry.h"
#include "core/settings/settingsgroup.h"
#include "core/ui/mainwindow.h"
#include "core/ui/playlistview.h"
#include "core/ui/splashwindow.h"
#include "core/ui/toolregistry.h"
#include "media/mediainfoservice.h"
#include "platform/appdirs.h"
#include "platform/dbus/logindpoweroff.h"
#include "platform/dbus/mprisplayercontrol.h"
#include "platform/desktopshell.h"
#include "platform/gui/qtprompt.h"
#include "widgets/tool.h"

MainController::MainController(SettingsStore& store, DesktopShell& shell, MediaInfoService* media,
                               Prompt* prompt, QObject* parent)
    : QObject(parent), store_(store), shell_(shell), media_(media), prompt_(prompt) {
    // Without an injected prompt, the controller makes and owns a QtPrompt; createWindow later
    // parents it to the window.
    if (!prompt_) {
        ownPrompt_ = std::make_unique<QtPrompt>();
        prompt_ = ownPrompt_.get();
    }
    list_.setMediaInfoService(media_);
    paths_.DataDir = AppDirs::DataDir();
    paths_.ProgramFile = QCoreApplication::applicationFilePath();
    paths_.AutostartFolder = DefaultAutostartFolder();
    connect(&list_, &MainList::playlistSaved, this, &MainController::onPlaylistSaved);
    // toolSettings_ and tools_ are both indexed like ToolRegistry(). A tool without a settings
    // factory gets a null entry, so the indices stay aligned, and tools_ starts as empty slots
    // that tool() fills.
    for (const ToolEntry& entry : ToolRegistry())
        toolSettings_.push_back(entry.settings ? entry.settings() : nullptr);
    tools_.resize(ToolRegistry().size());
}

MainController::~MainController() {
    // The tool windows are children of the main window; the rows they work on go after them.
    tools_.clear();
    window_.reset();
}

void MainController::createWindow() {
    window_ = std::make_unique<MainWindow>(list_, settings_, services());
    if (ownPrompt_) ownPrompt_->setParent(window_.get());
    wireFileCommands();
    wireAddCommands();
    wireEditCommands();
    wireViewCommands();
    wireToolCommands();
    wireListView();
    // Closing the window goes through requestExit rather than ending anything directly.
    connect(window_.get(), &MainWindow::closeRequested, this, [this] { requestExit(); });
}

void MainController::wireListCommand(CommandId id, std::function<void()> command) {
    // The command is moved into the wrapper, so each wired id owns its own copy.
    window_->wire(id, [this, command = std::move(command)] {
        // The refresh scope spans both busy signals and the selection update, so whatever its
        // destruction does happens after all of them.
        RefreshScope refresh(list_);
        emit list_.busyChanged(true);
        command();
        emit list_.busyChanged(false);
        list_.UpdateSelectionViews();
    });
}

void MainController::onPlaylistSaved(const QString& path) {
    // The recent-file list is updated even without a window; only the menu and the caption need
    // one.
    AddRecentFile(settings_.RecentFiles, path, settings_.SSE.RCount);
    if (!window_) return;
    window_->RebuildRecentMenu();
    window_->UpdateCaption();
}

void MainController::wireEditCommands() {
    const std::pair<CommandId, PlayMode> plays[] = {{CommandId::MEditPlaySel, PlayMode::Selected},
                                                    {CommandId::MEditPlayLoc, PlayMode::FromFirstSelected},
                                                    {CommandId::MEditPlayFol, PlayMode::Folders},
                                                    {CommandId::MEditPlayList, PlayMode::List}};
    for (const auto& [id, mode] : plays)
        window_->wire(id, [this, mode = mode] { PrevM3U(list_, services(), mode); });

    // target() is evaluated each time the command runs, not when it is wired.
    wireListCommand(CommandId::MEditRemove, [this] { RemoveItems(target()); });
    wireListCommand(CommandId::MEditMoveUp, [this] { MoveUp(target()); });
    wireListCommand(CommandId::MEditMoveDown, [this] { MoveDown(target()); });
    wireListCommand(CommandId::MEditSelTop, [this] { MoveToTop(target()); });
    wireListCommand(CommandId::MEditSelBottom, [this] { MoveToBottom(target()); });
    wireListCommand(CommandId::MEditSelAll, [this] { SelectAll(target()); });
    wireListCommand(CommandId::MEditSelNone, [this] { SelectNone(target()); });
    wireListCommand(CommandId::MEditSelFol, [this] { SelectInFolder(target()); });
    wireListCommand(CommandId::MEditSelInv, [this] { InvertSelection(target()); });
    // Each run constructs a new ClockSeededRandom.
    wireListCommand(CommandId::MEditSelRnd, [this] { RandomSelection(target(), ClockSeededRandom()); });
    wireListCommand(CommandId::MEditSelAlt, [this] { AlternateSelection(target()); });
    wireListCommand(CommandId::MEditSelShuffle,
                    [this] { ShuffleSelection(target(), settings_.SSE.SHUFFLEINT, ClockSeededRandom()); });
    wireListCommand(CommandId::MEditSelectMark, [this] { SelectMarkedItems(target()); });
    wireListCommand(CommandId::MEditSeMarkBlue, [this] { AddMarker(target(), RowBlue); });
    wireListCommand(CommandId::MEditSeMarkGreen, [this] { AddMarker(target(), RowGreen); });
    wireListCommand(CommandId::MEditSeMarkRed, [this] { AddMarker(target(), RowRed); });
    wireListCommand(CommandId::MEditSeUnMark, [this] { RemoveMarker(target()); });
    wireListCommand(CommandId::MEditDelFiles,
                    [this] { DeleteFiles(target(), *prompt_, settings_.ShowPrompts); });
    // Opening the folder is wired directly, without the refresh scope or busy signals.
    window_->wire(CommandId::MEditSelLoc, [this] { OpenFolder(target(), shell_); });
    wireListCommand(CommandId::Mreloc, [this] {
        RelocateHooks hooks;
        // Automatic relocation is the repair tool's, as the info pane's "Relocate Files...":
        // offered only when that tool is there.
        if (window_->isWired(CommandId::MRelocateAuto))
            hooks.openRepairTool = [this] { window_->invokeCommand(CommandId::MRelocateAuto); };
        // insertPoint is passed by reference, so AddStuff can move it between successive names.
        hooks.addStuff = [this](const QString& name, bool reSelect, int& insertPoint) {
            return AddStuff(list_, name, reSelect, insertPoint);
        };
        ReplaceRelocate(target(), *prompt_, hooks, settings_.RF.Wkdir);
    });
}

void MainController::sortBy(int column) {
    // Sorting an empty list does nothing, not even the busy signals.
    if (list_.count() == 0) return;
    emit list_.busyChanged(true);
    // Unlike wireListCommand, sorting is followed by neither a refresh scope nor a selection-view
    // update.
    sorter_.SortByColumn(target(), column, *prompt_, settings_.SSE.PROMPTSORT);
    emit list_.busyChanged(false);
}

void MainController::wireViewCommands() {
    const std::pair<CommandId, PlaylistColumn> sorts[] = {{CommandId::MViewSortFilename, ColFilename},
                                                          {CommandId::MViewSortLength, ColTime},
                                                          {CommandId::MViewSortSize, ColSize},
                                                          {CommandId::MViewSortFolder, ColPath},
                                                          {CommandId::MViewSortID, ColId},
                                                          {CommandId::MViewSortLayer, ColLayer},
                                                          {CommandId::MViewSortBitrate, ColBitrate},
                                                          {CommandId::MViewSortSamplerate, ColSamplerate},
                                                          {CommandId::MViewSortMode, ColMode},
                                                          {CommandId::MViewSortTitle, ColTitle},
                                                          {CommandId::MViewSortArtist, ColArtist},
                                                          {CommandId::MViewSortAlbum, ColAlbum},
                                                          {CommandId::MViewSortOriginal, ColOriginalOrder}};
    // Sort commands and header clicks both end in sortBy, so they behave alike.
    for (const auto& [id, column] : sorts) window_->wire(id, [this, column = column] { sortBy(column); });
    wireListCommand(CommandId::MViewRefresh, [this] {
        // Refresh rebuilds rows through list_.MakeRow with each row's path and order, showing
        // progress in the window's progress window.
        Refresh(
            target(), [this](const QString& path, int order) { return list_.MakeRow(path, order); },
            window_->progressWindow());
    });
}

Tool& MainController::tool(std::size_t index) {
    // A reference to the slot, so the created tool stays in tools_ and later calls reuse it; index
    // must be within the registry, because tools_ is indexed without a check.
    std::unique_ptr<Tool>& made = tools_[index];
    if (!made) {
        // The lambdas hold the raw window pointer. The destructor clears tools_ before resetting
        // window_, so the pointer outlives every tool that captured it.
        MainWindow* window = window_.get();
        ToolContext context{
            .list = list_,
            .services = services(),
            .settings = settings_,
            .tempFiles = tempFiles_,
            .settingsGroup = toolSettings_[index].get(),
            .mainWindow = window,
            .dataDir = paths_.DataDir,
            .positionForm = [window](QWidget* toolWindow) { window->PositionForm(toolWindow); },
            .showStatus =
                [window](const QString& text) {
                    if (StatusPanel* panel = window->messagePanel()) panel->showStatus(text);
                },
            .invokeCommand = [window](CommandId id) { window->invokeCommand(id); },
            .player = [this]() -> PlayerControl& { return player(); },
            .powerOff = [this]() -> PowerOffControl& { return powerOff(); },
            .saveSession = [this] { saveSession(); },
            .endProgram = [this] { finishExit(); },
            .autostartFolder = paths_.AutostartFolder,
            .applySettings = [this] { applySettings(); },
            .settingsGroups =
                [this] {
                    std::vector<SettingsGroup*> groups;
                    for (const std::unique_ptr<SettingsGroup>& group : toolSettings_)
                        if (group) groups.push_back(group.get());
                    return groups;
                },
            .firstRun = firstRun_,
            .holdCommand = [window](CommandId id, bool held) { window->setWired(id, !held); },
        };
        // The registry entry's create function builds the tool from the context.
        made = ToolRegistry()[index].create(context);
    }
    return *made;
}

void MainController::setPlayerAdapters(PlayerControl* player, PowerOffControl* powerOff) {
    // Stored as given, without taking ownership; a null adapter makes the getter create its own
    // default on first use.
    player_ = player;
    powerOff_ = powerOff;
}

PlayerControl& MainController::player() {
    if (!player_) {
        auto mpris = std::make_unique<MprisPlayerControl>();
        // The default player control takes playerProgram_ as it is at the moment of first use.
        mpris->setPreferredProgram(playerProgram_);
        // get() is taken before the move, since mpris is empty after it.
        player_ = mpris.get();
        ownPlayer_ = std::move(mpris);
    }
    return *player_;
}

PowerOffControl& MainController::powerOff() {
    if (!powerOff_) {
        // The default power-off control is created and owned here on first use.
        ownPowerOff_ = std::make_unique<LogindPowerOff>();
        powerOff_ = ownPowerOff_.get();
    }
    return *powerOff_;
}

void MainController::wireToolCommands() {
    const std::vector<ToolEntry>& registry = ToolRegistry();
    // Each command a registry entry lists runs that tool with the command id, creating the tool at
    // first use.
    for (std::size_t index = 0; index < registry.size(); ++index)
        for (CommandId id : registry[index].commands)
            window_->wire(id, [this, index, id] { tool(index).run(id); });
    // These two tool commands are not in the registry and act on the list directly.
    window_->wire(CommandId::MToolsSaveWinamp, [this] { ExportWinampBookmarks(list_, services()); });
    window_->wire(CommandId::MToolsLocateBookmark, [this] { LocateBookmarkFile(list_, services()); });
}

void MainController::wireListView() {
    PlaylistView* view = window_->listView();
    connect(view, &PlaylistView::filesDropped, this, [this, view](const QStringList& paths, int row) {
        // Drops that started inside the view are ignored here; only drops from outside add files.
        if (view->internalDrag()) return;
        AddDroppedFiles(list_, paths, row);
        // The window's layout is redone after the dropped files are added.
        window_->LayoutWindow();
    });
    connect(view, &PlaylistView::doubleClickedRow, this,
            [this](int) { PrevM3U(list_, services(), DoubleClickPlayMode(list_)); });
    // The keys go through invokeCommand, so they run the same wiring as the matching menu
    // commands.
    connect(view, &PlaylistView::enterPressed, this,
            [this] { window_->invokeCommand(CommandId::MEditPlaySel); });
    connect(view, &PlaylistView::insertPressed, this,
            [this] { window_->invokeCommand(CommandId::MEditAddDir); });
    connect(view, &PlaylistView::deletePressed, this,
            [this] { window_->invokeCommand(CommandId::MEditRemove); });
    connect(view, &PlaylistView::headerClicked, this, [this](int column) { sortBy(column); });
    // Every button press is reported to rightDrag_, which, together with the move calls, decides
    // whether the right-button release opens the context menu.
    connect(view, &PlaylistView::mouseButtonPressed, this,
            [this](Qt::MouseButton) { rightDrag_.ButtonPressed(); });
    connect(view, &PlaylistView::rightDragMoved, this, [this](int row) {
        // The selection views are updated only when the drag step returns true.
        if (rightDrag_.RightButtonMove(target(), row)) list_.UpdateSelectionViews();
    });
    connect(view, &PlaylistView::otherMouseMove, this, [this] { rightDrag_.OtherMove(); });
    connect(view, &PlaylistView::rightButtonReleased, this, [this](int, const QPoint& globalPos) {
        if (rightDrag_.RightButtonReleased()) window_->ShowContextMenu(globalPos);
    });
}
