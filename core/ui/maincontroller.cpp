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
#include "core/settings/autostartentry.h"
#include "core/ui/mainwindow.h"
#include "core/ui/playlistview.h"
#include "core/ui/splashwindow.h"
#include "media/mediainfoservice.h"
#include "platform/appdirs.h"
#include "platform/desktopshell.h"
#include "platform/gui/qtprompt.h"
#include "tools/rename/mainlistrenamerows.h"
#include "tools/rename/ui/renametoolwindow.h"

MainController::MainController(SettingsStore& store, DesktopShell& shell, MediaInfoService* media,
                               Prompt* prompt, QObject* parent)
    : QObject(parent), store_(store), shell_(shell), media_(media), prompt_(prompt) {
    if (!prompt_) {
        ownPrompt_ = std::make_unique<QtPrompt>();
        prompt_ = ownPrompt_.get();
    }
    list_.setMediaInfoService(media_);
    list_.setPrompt(prompt_);
    list_.setDesktopShell(&shell_);
    paths_.DataDir = AppDirs::DataDir();
    paths_.ProgramFile = QCoreApplication::applicationFilePath();
    paths_.AutostartFolder = DefaultAutostartFolder();
    connect(&list_, &MainList::playlistSaved, this, &MainController::onPlaylistSaved);
}

MainController::~MainController() {
    // The tool windows are children of the main window; the rows they work on go after them.
    delete renameTool_.data();
    window_.reset();
}

void MainController::createWindow() {
    window_ = std::make_unique<MainWindow>(list_, settings_, media_);
    if (ownPrompt_) ownPrompt_->setParent(window_.get());
    wireFileCommands();
    wireAddCommands();
    wireEditCommands();
    wireViewCommands();
    wireToolCommands();
    wireListView();
    connect(window_.get(), &MainWindow::closeRequested, this, [this] { requestExit(); });
}

void MainController::wireListCommand(const QString& name, std::function<void()> command) {
    window_->wire(name, [this, command = std::move(command)] {
        emit list_.busyChanged(true);
        command();
        emit list_.busyChanged(false);
        list_.UpdateSelectionViews();
    });
}

bool MainController::listHasRows() {
    if (list_.count() > 0) return true;
    list_.ShowNoItemsWarning();
    return false;
}

void MainController::onPlaylistSaved(const QString& path) {
    AddRecentFile(settings_.RecentFiles, path, settings_.SSE.RCount);
    if (!window_) return;
    window_->RebuildRecentMenu();
    window_->UpdateCaption();
}

void MainController::wireEditCommands() {
    const std::pair<const char*, PlayMode> plays[] = {{"MEditPlaySel", PlayMode::Selected},
                                                      {"MEditPlayLoc", PlayMode::FromFirstSelected},
                                                      {"MEditPlayFol", PlayMode::Folders},
                                                      {"MEditPlayList", PlayMode::List}};
    for (const auto& [name, mode] : plays)
        window_->wire(QLatin1String(name), [this, mode = mode] { PrevM3U(list_, mode); });

    wireListCommand(QStringLiteral("MEditRemove"), [this] { RemoveItems(target()); });
    wireListCommand(QStringLiteral("MEditMoveUp"), [this] { MoveUp(target()); });
    wireListCommand(QStringLiteral("MEditMoveDown"), [this] { MoveDown(target()); });
    wireListCommand(QStringLiteral("MEditSelTop"), [this] { MoveToTop(target()); });
    wireListCommand(QStringLiteral("MEditSelBottom"), [this] { MoveToBottom(target()); });
    wireListCommand(QStringLiteral("MEditSelAll"), [this] { SelectAll(target()); });
    wireListCommand(QStringLiteral("MEditSelNone"), [this] { SelectNone(target()); });
    wireListCommand(QStringLiteral("MEditSelFol"), [this] { SelectInFolder(target()); });
    wireListCommand(QStringLiteral("MEditSelInv"), [this] { InvertSelection(target()); });
    wireListCommand(QStringLiteral("MEditSelRnd"),
                    [this] { RandomSelection(target(), ClockSeededRandom()); });
    wireListCommand(QStringLiteral("MEditSelAlt"), [this] { AlternateSelection(target()); });
    wireListCommand(QStringLiteral("MEditSelShuffle"),
                    [this] { ShuffleSelection(target(), settings_.SSE.SHUFFLEINT, ClockSeededRandom()); });
    wireListCommand(QStringLiteral("MEditSelectMark"), [this] { SelectMarkedItems(target()); });
    wireListCommand(QStringLiteral("MEditSeMarkBlue"), [this] { AddMarker(target(), RowBlue); });
    wireListCommand(QStringLiteral("MEditSeMarkGreen"), [this] { AddMarker(target(), RowGreen); });
    wireListCommand(QStringLiteral("MEditSeMarkRed"), [this] { AddMarker(target(), RowRed); });
    wireListCommand(QStringLiteral("MEditSeUnMark"), [this] { RemoveMarker(target()); });
    wireListCommand(QStringLiteral("MEditDelFiles"),
                    [this] { DeleteFiles(target(), *prompt_, settings_.ShowPrompts); });
    window_->wire(QStringLiteral("MEditSelLoc"), [this] { OpenFolder(target(), shell_); });
    wireListCommand(QStringLiteral("Mreloc"), [this] {
        RelocateHooks hooks;
        // The repair tool is not part of this program yet: the choice of relocating by hand
        // remains (with several rows selected there is nothing to do).
        hooks.addStuff = [this](const QString& name, bool reSelect, int& insertPoint) {
            return AddStuff(list_, name, reSelect, insertPoint);
        };
        ReplaceRelocate(target(), *prompt_, hooks, settings_.RF.Wkdir);
    });
}

void MainController::sortBy(int column) {
    if (list_.count() == 0) return;
    emit list_.busyChanged(true);
    sorter_.SortByColumn(target(), column, *prompt_, settings_.SSE.PROMPTSORT);
    emit list_.busyChanged(false);
}

void MainController::wireViewCommands() {
    const std::pair<const char*, PlaylistColumn> sorts[] = {{"MViewSortFilename", ColFilename},
                                                            {"MViewSortLength", ColTime},
                                                            {"MViewSortSize", ColSize},
                                                            {"MViewSortFolder", ColPath},
                                                            {"MViewSortID", ColId},
                                                            {"MViewSortLayer", ColLayer},
                                                            {"MViewSortBitrate", ColBitrate},
                                                            {"MViewSortSamplerate", ColSamplerate},
                                                            {"MViewSortMode", ColMode},
                                                            {"MViewSortTitle", ColTitle},
                                                            {"MViewSortArtist", ColArtist},
                                                            {"MViewSortAlbum", ColAlbum},
                                                            {"MViewSortOriginal", ColOriginalOrder}};
    for (const auto& [name, column] : sorts)
        window_->wire(QLatin1String(name), [this, column = column] { sortBy(column); });
    wireListCommand(QStringLiteral("MViewRefresh"), [this] {
        Refresh(
            target(), [this](const QString& path, int order) { return list_.MakeRow(path, order); },
            window_->progressWindow());
    });
}

void MainController::openRenameTool() {
    if (!listHasRows()) return;
    if (!renameTool_) {
        renameRows_ = std::make_unique<MainListRenameRows>(list_);
        RenameTagReader tags = [this](const QString& path, MediaInfo& info) {
            if (media_) media_->GetMediaInfo(path, info);
        };
        MainWindow* window = window_.get();
        renameTool_ = new RenameToolWindow(
            *renameRows_, *prompt_, tags, list_.MediaPatterns,
            [window](const QString& text) {
                if (StatusPanel* panel = window->messagePanel()) panel->showStatus(text);
            },
            window);
        connect(renameTool_, &RenameToolWindow::toolClosed, &list_, &MainList::UpdateSelectionViews);
    }
    window_->PositionForm(renameTool_);
    renameTool_->showTool();
}

void MainController::wireToolCommands() {
    window_->wire(QStringLiteral("MToolsRename"), [this] { openRenameTool(); });
    window_->wire(QStringLiteral("MEditBatchRename"), [this] { openRenameTool(); });
    window_->wire(QStringLiteral("MToolsSaveWinamp"), [this] { ExportWinampBookmarks(list_); });
    window_->wire(QStringLiteral("MToolsLocateBookmark"), [this] { LocateBookmarkFile(list_); });
}

void MainController::wireListView() {
    PlaylistView* view = window_->listView();
    connect(view, &PlaylistView::filesDropped, this, [this, view](const QStringList& paths, int row) {
        if (view->internalDrag()) return;
        AddDroppedFiles(list_, paths, row);
        window_->LayoutWindow();
    });
    connect(view, &PlaylistView::doubleClickedRow, this,
            [this](int) { PrevM3U(list_, DoubleClickPlayMode(list_)); });
    connect(view, &PlaylistView::enterPressed, this,
            [this] { window_->invokeCommand(QStringLiteral("MEditPlaySel")); });
    connect(view, &PlaylistView::insertPressed, this,
            [this] { window_->invokeCommand(QStringLiteral("MEditAddDir")); });
    connect(view, &PlaylistView::deletePressed, this,
            [this] { window_->invokeCommand(QStringLiteral("MEditRemove")); });
    connect(view, &PlaylistView::headerClicked, this, [this](int column) { sortBy(column); });
    connect(view, &PlaylistView::mouseButtonPressed, this,
            [this](Qt::MouseButton) { rightDrag_.ButtonPressed(); });
    connect(view, &PlaylistView::rightDragMoved, this, [this](int row) {
        if (rightDrag_.RightButtonMove(target(), row)) list_.UpdateSelectionViews();
    });
    connect(view, &PlaylistView::otherMouseMove, this, [this] { rightDrag_.OtherMove(); });
    connect(view, &PlaylistView::rightButtonReleased, this, [this](int, const QPoint& globalPos) {
        if (rightDrag_.RightButtonReleased()) window_->ShowContextMenu(globalPos);
    });
}
