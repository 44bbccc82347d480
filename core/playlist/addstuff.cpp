#include "core/playlist/addstuff.h"

#include <QDir>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistreader.h"
#include "core/playlist/refreshscope.h"
#include "core/util/fileio.h"
#include "core/util/pathtext.h"

namespace {

// Reads the name into rows; the list's own bookkeeping is left to AddStuff.
void AddRows(MainList& list, QString name, int insertPoint) {
    // A relative name means the current folder now: a playlist read earlier may move the
    // current folder, so the name is pinned before anything else runs.
    name = AbsoluteFromCurrentFolder(name);
    switch (ClassifyName(name, list.MediaPatterns)) {
        case NameKind::MediaFile:
            list.AddFile(name, insertPoint, 0);
            break;
        case NameKind::LinePlaylist:
            list.DestroyFileArray();
            SetPlaylistBaseFolder(name);
            if (ReadM3UPlaylist(name, list.MediaPatterns, list.FileArray))
                list.LoadFileArrayToList(insertPoint);
            break;
        case NameKind::PlsPlaylist:
            list.DestroyFileArray();
            SetPlaylistBaseFolder(name);
            if (ParsePLSPlaylist(name, list.MediaPatterns, list.FileArray))
                list.LoadFileArrayToList(insertPoint);
            break;
        case NameKind::Folder: {
            list.DestroyFileArray();
            StatusTicker ticker(list.statusPanel(), &list.StatusUpdateInterval);
            QStringList found;
            ScanFolder(name, list.MediaPatterns, found, true, false, &ticker);
            list.FileArray << found;
            list.LoadFileArrayToList(insertPoint);
            break;
        }
        case NameKind::None:
            break;
    }
}

}  // namespace

bool AddStuff(MainList& list, const QString& fileName, bool reSelect, int& insertPoint) {
    RefreshScope refresh(list);
    emit list.busyChanged(true);
    const int before = list.count();
    if (insertPoint <= 0) insertPoint = before + 1;
    bool added = false;
    try {
        AddRows(list, fileName, insertPoint);
        const int grown = list.count() - before;
        if (grown != 0) {
            if (reSelect) {
                list.selectionModel()->clearSelection();
                list.SelectRange(insertPoint - 1, insertPoint - 1 + grown);
                // The first new row is the current one, so the status bar and the times
                // before it describe what was added.
                list.selectionModel()->setCurrentIndex(list.model()->index(insertPoint - 1, 0),
                                                       QItemSelectionModel::NoUpdate);
                emit list.scrollToRowRequested(insertPoint);
            }
            list.PlaylistChanged = true;
            added = true;
        }
    } catch (...) {
        added = false;
    }
    emit list.busyChanged(false);
    list.UpdateSelectionViews();
    return added;
}
