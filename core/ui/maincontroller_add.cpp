// The File menu and the adding commands of the controller: new, open, import, save, the
// recent files and folders, Add Items, Import Location, Import Folder and the Winamp bookmark
// file.
#include <QAction>

#include "core/commands/addcommands.h"
#include "core/playlist/playlistwriter.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"

// Runs after every command that may have loaded a playlist or added rows: the caption picks up the
// new path and changed state, and both recent menus are rebuilt so a file just opened or a folder
// just used shows at once.
void MainController::refreshAfterAdding() {
    window_->UpdateCaption();
    window_->RebuildRecentMenu();
    window_->RebuildRecentFolderMenu(recentFolders_.entries());
}

void MainController::wireFileCommands() {
    window_->wire(CommandId::MFileNew, [this] {
        // The caption is renewed only when NewPlaylist returns true; otherwise the list and its
        // caption are left as they were.
        if (NewPlaylist(list_, services())) window_->UpdateCaption();
    });
    window_->wire(CommandId::MFileOpen, [this] {
        // The last argument is the only difference between Open (false) and Import (true); the
        // Edit menu's MEditImportPlaylist below makes the same call with true.
        OpenPlaylist(list_, services(), settings_, false);
        refreshAfterAdding();
    });
    window_->wire(CommandId::MFileImport, [this] {
        OpenPlaylist(list_, services(), settings_, true);
        refreshAfterAdding();
    });
    // Saving adds the file to the recent files through MainList::playlistSaved.
    window_->wire(CommandId::MFileSave, [this] { SavePlaylist(list_, services(), false, false, true); });
    window_->wire(CommandId::MFileSaveAs, [this] { SavePlaylist(list_, services(), true, false, true); });
    window_->wire(CommandId::MFileSaveRel, [this] { SavePlaylist(list_, services(), true, true, true); });
    window_->wire(CommandId::MEditSelSave, [this] { SavePlaylist(list_, services(), true, true, false); });
    // Recent-file commands are numbered from 1 to MaxRecentFiles inclusive, while recent-folder
    // commands below run from 0 to MaxEntries - 1; each lambda keeps its own item number by value.
    for (int item = 1; item <= MaxRecentFiles; ++item) {
        window_->wire(RecentFileCommand(item), [this, item] {
            OpenRecentFile(list_, services(), settings_, item);
            refreshAfterAdding();
        });
    }
    window_->wire(CommandId::MFileExit, [this] { requestExit(); });
}

void MainController::wireAddCommands() {
    window_->wire(CommandId::MEditAddDir, [this] {
        AddItems(list_, services(), settings_, recentFolders_);
        refreshAfterAdding();
    });
    window_->wire(CommandId::MEditImportLocation, [this] {
        ImportLocation(list_, services(), settings_, recentFolders_);
        refreshAfterAdding();
    });
    window_->wire(CommandId::MEditImportPlaylist, [this] {
        OpenPlaylist(list_, services(), settings_, true);
        refreshAfterAdding();
    });
    for (int item = 0; item < RecentFolders::MaxEntries; ++item) {
        window_->wire(RecentFolderCommand(item),
                      [this, item] { AddRecentFolderItem(list_, recentFolders_, item); });
    }
    window_->wire(CommandId::MEditSelImport, [this] { ImportFolder(list_); });
    window_->wire(CommandId::MToolsImportWinamp, [this] { ImportWinampBookmarkFile(list_, services()); });
}
