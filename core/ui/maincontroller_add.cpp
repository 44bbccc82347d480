// The File menu and the adding commands of the controller: new, open, import, save, the
// recent files and folders, Add Items, Import Location, Import Folder and the Winamp bookmark
// file.
#include <QAction>

#include "core/commands/addcommands.h"
#include "core/playlist/playlistwriter.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"

void MainController::refreshAfterAdding() {
    window_->UpdateCaption();
    window_->RebuildRecentMenu();
    window_->RebuildRecentFolderMenu(recentFolders_.entries());
}

void MainController::wireFileCommands() {
    window_->wire(QStringLiteral("MFileNew"), [this] {
        if (NewPlaylist(list_)) window_->UpdateCaption();
    });
    window_->wire(QStringLiteral("MFileOpen"), [this] {
        OpenPlaylist(list_, settings_, false);
        refreshAfterAdding();
    });
    window_->wire(QStringLiteral("MFileImport"), [this] {
        OpenPlaylist(list_, settings_, true);
        refreshAfterAdding();
    });
    // Saving adds the file to the recent files through MainList::playlistSaved.
    window_->wire(QStringLiteral("MFileSave"), [this] { SavePlaylist(list_, false, false, true); });
    window_->wire(QStringLiteral("MFileSaveAs"), [this] { SavePlaylist(list_, true, false, true); });
    window_->wire(QStringLiteral("MFileSaveRel"), [this] { SavePlaylist(list_, true, true, true); });
    window_->wire(QStringLiteral("MEditSelSave"), [this] { SavePlaylist(list_, true, true, false); });
    for (int item = 1; item <= MaxRecentFiles; ++item) {
        window_->wire(QStringLiteral("MFileRecent%1").arg(item), [this, item] {
            OpenRecentFile(list_, settings_, item);
            refreshAfterAdding();
        });
    }
    window_->wire(QStringLiteral("MFileExit"), [this] { requestExit(); });
}

void MainController::wireAddCommands() {
    window_->wire(QStringLiteral("MEditAddDir"), [this] {
        AddItems(list_, settings_, recentFolders_);
        refreshAfterAdding();
    });
    window_->wire(QStringLiteral("MEditImportLocation"), [this] {
        ImportLocation(list_, settings_, recentFolders_);
        refreshAfterAdding();
    });
    window_->wire(QStringLiteral("MEditImportPlaylist"), [this] {
        OpenPlaylist(list_, settings_, true);
        refreshAfterAdding();
    });
    for (int item = 0; item < RecentFolders::MaxEntries; ++item) {
        window_->wire(QStringLiteral("MEditImportRecent%1").arg(item),
                      [this, item] { AddRecentFolderItem(list_, recentFolders_, item); });
    }
    window_->wire(QStringLiteral("MEditSelImport"), [this] { ImportFolder(list_); });
    window_->wire(QStringLiteral("MToolsImportWinamp"), [this] { ImportWinampBookmarkFile(list_); });
}
