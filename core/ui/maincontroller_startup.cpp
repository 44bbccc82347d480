// Start-up and exit of the editor.
#include "core/commands/startupsequence.h"
#include "core/settings/formstate.h"
#include "core/settings/settingsgroup.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"
#include "core/ui/splashwindow.h"
#include "core/ui/toolregistry.h"
#include "core/util/defaultplayer.h"
#include "platform/appdirs.h"
#include "widgets/tool.h"

void MainController::start(const QStringList& commandLineNames, bool showSplash) {
    if (showSplash) {
        splash_ = std::make_unique<SplashWindow>();
        splash_->showCentred();
    }
    firstRun_ = BeginSession(store_, paths_.ProgramFile);
    if (splash_)
        splash_->setMessage(QStringLiteral("Restoring Playlist from Previous Session... Please wait"));

    createWindow();
    list_.model()->clear();
    list_.PlaylistChanged = false;
    list_.CurrentPlaylistPath.clear();

    const ScreenMetrics screen = window_->screenMetrics();
    LoadSessionSettings(store_, settings_, screen, firstRun_, AppDirs::ProgramDir());
    // After loading, so that a bookmark file the user chose is kept; an empty one gets the
    // player's default.
    window_->setWinampMenuVisible(IsWinampDefaultPlayer(shell_, paths_.DataDir, settings_.RF.W, &playerProgram_));
    ApplySettingsToList(settings_, list_);
    window_->ApplyKRVPLESettings();
    // A first run writes every setting at once, so the store is complete even if the program
    // never reaches a normal exit.
    if (firstRun_)
        SaveFormState(store_, settings_, window_->CaptureLayout(), screen, QStringList(), tempFiles_, paths_,
                      true);
    BuildSessionMediaPatterns(settings_, list_);
    // The tools' own keys: a first run keeps their first-run values, a later run reads what the
    // tools stored. Each tool writes its keys itself, when it saves its configuration.
    if (!firstRun_)
        for (const std::unique_ptr<SettingsGroup>& group : toolSettings_)
            if (group) LoadSettingsGroup(store_, *group);

    AddStartupNames(list_, PlanStartup(settings_, commandLineNames, paths_.DataDir));
    window_->UpdateCaption();
    window_->RebuildRecentFolderMenu(recentFolders_.entries());
    window_->show();
    if (splash_) {
        splash_->finish();
        splash_.reset();
    }
    for (std::size_t index = 0; index < ToolRegistry().size(); ++index)
        if (ToolRegistry()[index].startsWithSession) tool(index).sessionStarted();
}

void MainController::applySettings() {
    // The list holds the bookmark file chosen during this run; the block must not take it back.
    settings_.RF.W = list_.Options.BookmarkFilePath;
    ApplySettingsToList(settings_, list_);
    if (!window_) return;
    window_->ApplyKRVPLESettings();
    window_->RebuildRecentFolderMenu(recentFolders_.entries());
    list_.UpdateSelectionViews();
}

bool MainController::requestExit() {
    if (exiting_) return true;
    if (!window_) return false;
    const MainWindowLayout layout = window_->CaptureLayout();
    if (!ExitSession(list_, services(), settings_, layout, window_->screenMetrics(), tempFiles_, paths_,
                     firstRun_))
        return false;
    finishExit();
    return true;
}

void MainController::saveSession() {
    if (!window_) return;
    SaveSession(list_, store_, settings_, window_->CaptureLayout(), window_->screenMetrics(), tempFiles_, paths_,
                firstRun_);
}

void MainController::finishExit() {
    if (exiting_ || !window_) return;
    exiting_ = true;
    for (const std::unique_ptr<Tool>& made : tools_)
        if (made) made->shutDown();
    window_->allowClose();
    window_->close();
    // Asked from inside the window's own close event, the nested close is refused by Qt; the
    // window goes all the same.
    if (window_->isVisible()) window_->hide();
    emit exited();
}
