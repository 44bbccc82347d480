#include "core/commands/addcommands.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/commands/recentfolders.h"
#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistreader.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/refreshscope.h"
#include "core/playlist/services.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/recentfiles.h"
#include "core/util/fileio.h"
#include "core/util/listprocessing.h"
#include "core/util/pathtext.h"
#include "platform/prompt.h"

namespace {

const QString kPlaylistFilter = QStringLiteral(
    "M3U Playlist Files (*.m3u;*.m3u8)|*.m3u;*.m3u8|PLS Playlist Files (*.pls)|*.pls|"
    "Bookmark Files (*.bm)|*.bm|List Files (*.lst)|*.lst|All Files (*.*)|*.*");
const QString kMissingBookmarkFile =
    QStringLiteral("Could not find the Bookmark file, please locate it. You will only need to do this once.");

void ClearList(MainList& list) {
    list.selectionModel()->clear();
    list.model()->clear();
}

// The user-facing half of adding one typed or picked name: refused network names, the
// remembered folder, the selected new rows and the recent-folder entry.
bool AddChosenName(MainList& list, const Services& services, KrvpleSettings& settings, RecentFolders& recent,
                   const QString& name) {
    if (IsNetworkPath(name)) {
        if (services.prompt) services.prompt->warning(NetworkPathWarning());
        return false;
    }
    settings.RF.Wkdir = name;
    int insertPoint = 0;
    const bool added = AddStuff(list, name, true, insertPoint);
    if (added) recent.Add(name);
    return added;
}

// Where a file dialog opens: at the last name browsed to (a file as it is, so the dialog
// opens in its folder with the file chosen; a name that is gone at its folder), else in the
// home folder. Never "", which would be the current folder: after a start that is the
// program's own data folder.
QString BrowseStart(const QString& last) {
    if (!last.isEmpty()) {
        if (PathExists(last)) return last;
        const QString folder = GetFolderPath(last);
        if (!folder.isEmpty() && IsFolder(folder)) return folder;
    }
    return QDir::homePath();
}

}  // namespace

QString NetworkPathWarning() {
    return QStringLiteral("To use files and folders on remote computers within this application,") +
           QLatin1Char('\n') + QStringLiteral("you must map the location to a local mapped network drive.");
}

bool NewPlaylist(MainList& list, const Services& services) {
    if (!QuerySaveChanges(list, services, false)) return false;
    ClearList(list);
    list.PlaylistChanged = false;
    list.CurrentPlaylistPath.clear();
    list.UpdateSelectionViews();
    return true;
}

bool OpenPlaylist(MainList& list, const Services& services, KrvpleSettings& settings, bool import) {
    Prompt* prompt = services.prompt;
    if (!prompt) return false;
    if (!import && !QuerySaveChanges(list, services, false)) return false;

    FileDialogRequest request;
    request.title = import ? QStringLiteral("Import Playlist...") : QStringLiteral("Open Playlist...");
    request.filter = kPlaylistFilter;
    request.defaultExtension = QStringLiteral("m3u");
    if (import) {
        const QString folder = settings.SSE.Idir.trimmed();
        if (!folder.isEmpty() && IsFolder(folder)) {
            request.startFolder = folder;
            request.proposedName = WithTrailingSlash(folder) + QStringLiteral("*.m3u");
        }
    }
    if (request.startFolder.isEmpty()) {
        const QString start = BrowseStart(settings.RF.Wkdir);
        request.startFolder = IsFolder(start) ? start : NormalizedPath(GetFolderPath(start));
    }
    const QString chosen = prompt->openFileName(request);
    if (chosen.isEmpty()) return false;

    if (import) {
        list.PlaylistChanged = true;
    } else {
        // Asked again: a user who answered No before choosing the file is reminded once more
        // before the list goes.
        if (!QuerySaveChanges(list, services, false)) return false;
        ClearList(list);
        list.PlaylistChanged = false;
    }
    RefreshScope refresh(list);
    int insertPoint = 0;
    const bool added = AddStuff(list, chosen, import, insertPoint);
    if (added && !import) {
        list.CurrentPlaylistPath = NormalizedPath(chosen);
        AddRecentFile(settings.RecentFiles, list.CurrentPlaylistPath, settings.SSE.RCount);
        list.PlaylistChanged = false;
    }
    list.selectionModel()->clearSelection();
    list.UpdateSelectionViews();
    return added;
}

bool OpenRecentFile(MainList& list, const Services& services, KrvpleSettings& settings, int item) {
    if (!QuerySaveChanges(list, services, false)) return false;
    const QString file = RecentFileForItem(settings.RecentFiles, item);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        if (services.prompt)
            services.prompt->critical(QStringLiteral(
                "Could not open the file, check that it hasnt been moved, renamed or deleted!"));
        return false;
    }
    ClearList(list);
    int insertPoint = 0;
    const bool added = AddStuff(list, file, false, insertPoint);
    if (added) list.CurrentPlaylistPath = file;
    list.PlaylistChanged = false;
    return added;
}

bool AddItems(MainList& list, const Services& services, KrvpleSettings& settings, RecentFolders& recent) {
    Prompt* prompt = services.prompt;
    if (!prompt) return false;
    const QString importFolder = settings.SSE.Idir.trimmed();
    if (!importFolder.isEmpty()) settings.RF.Wkdir = importFolder;
    const QString name = prompt->browseForFolder(QStringLiteral("Select Audio File/Playlist/Folder..."), true,
                                                 BrowseStart(settings.RF.Wkdir));
    RefreshScope refresh(list);
    bool added = false;
    if (!name.isEmpty()) added = AddChosenName(list, services, settings, recent, name);
    list.UpdateSelectionViews();
    return added;
}

bool ImportLocation(MainList& list, const Services& services, KrvpleSettings& settings,
                    RecentFolders& recent) {
    Prompt* prompt = services.prompt;
    if (!prompt) return false;
    QString text;
    if (!prompt->input(QStringLiteral("Enter the location of a local file, folder or playlist to be imported "
                                      "into the playlist..."),
                       QStringLiteral("Import Path"), QString(), text))
        return false;
    if (text.isEmpty()) return false;
    return AddChosenName(list, services, settings, recent, text);
}

bool AddRecentFolderItem(MainList& list, const RecentFolders& recent, int item) {
    const QString name = recent.EntryForItem(item);
    if (name.isEmpty()) return false;
    int insertPoint = 0;
    return AddStuff(list, name, true, insertPoint);
}

bool ImportFolder(MainList& list) {
    RefreshScope refresh(list);
    list.DestroyFileArray();
    list.SaveFileArrayFromList(false);
    QStringList folders;
    CollectFolders(list.FileArray.toStringList(), folders);
    bool added = false;
    emit list.busyChanged(true);
    for (const QString& folder : folders) {
        int insertPoint = 0;
        added = AddStuff(list, folder, true, insertPoint) || added;
    }
    emit list.busyChanged(false);
    return added;
}

bool ImportWinampBookmarkFile(MainList& list, const Services& services) {
    // Locating succeeds only with an existing file, so the second round adds or stops.
    for (int round = 0; round < 2; ++round) {
        const QString path = list.Options.BookmarkFilePath;
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            int insertPoint = 0;
            return AddStuff(list, path, true, insertPoint);
        }
        if (!services.prompt) return false;
        services.prompt->warning(kMissingBookmarkFile);
        if (!LocateBookmarkFile(list, services)) return false;
    }
    return false;
}

bool AddDroppedFiles(MainList& list, const QStringList& names, int rowUnderPointer) {
    if (names.isEmpty()) return false;
    const int position = std::clamp(rowUnderPointer, 0, list.count()) + 1;
    const int before = list.count();
    RefreshScope refresh(list);
    emit list.busyChanged(true);
    // A run of plain media files goes in as one block (dropping a few thousand files on a big
    // list must not insert them one row at a time); folders and playlists go through AddStuff
    // one by one. The groups are inserted from the last to the first, each at the same place,
    // so every group pushes the ones inserted before it down and all end up in dropped order.
    struct Group {
        QStringList names;
        bool mediaFiles = false;
    };
    std::vector<Group> groups;
    for (const QString& name : names) {
        const QString absolute = AbsoluteFromCurrentFolder(name);
        QString classified = absolute;
        const bool media = ClassifyName(classified, list.MediaPatterns) == NameKind::MediaFile;
        if (media && !groups.empty() && groups.back().mediaFiles)
            groups.back().names.append(absolute);
        else
            groups.push_back(Group{{absolute}, media});
    }
    for (auto it = groups.crbegin(); it != groups.crend(); ++it) {
        if (it->mediaFiles) {
            list.DestroyFileArray();
            list.FileArray = it->names;
            list.LoadFileArrayToList(position);
        } else {
            int insertPoint = position;
            AddStuff(list, it->names.first(), false, insertPoint);
        }
    }
    const bool added = list.count() != before;
    if (added) list.PlaylistChanged = true;
    emit list.busyChanged(false);
    list.UpdateSelectionViews();
    return added;
}
