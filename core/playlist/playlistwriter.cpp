#include "core/playlist/playlistwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <thread>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistformats.h"
#include "core/playlist/services.h"
#include "core/util/fileio.h"
#include "core/util/foldertokens.h"
#include "core/util/listprocessing.h"
#include "core/util/pathtext.h"
#include "core/util/textfile.h"
#include "platform/appdirs.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"

namespace {

const QString kSaveTitle = QStringLiteral("Save Playlist...");
const QString kRelativeFilter =
    QStringLiteral("M3U Playlist Files (*.m3u;*.m3u8)|*.m3u;*.m3u8|All Files (*.*)|*.*");
const QString kAllFilter = QStringLiteral(
    "M3U Playlist Files (*.m3u;*.m3u8)|*.m3u;*.m3u8|PLS Playlist Files (*.pls)|*.pls|"
    "Bookmark Files (*.bm)|*.bm|List Files (*.lst)|*.lst|All Files (*.*)|*.*");
const QString kMissingBookmarkFile =
    QStringLiteral("Could not find the Bookmark file, please locate it. You will only need to do this once.");

QString CurrentFolder() { return NormalizedPath(QDir::currentPath()); }

// The folder a relative playlist's entries are made relative to: the target's folder
// without its trailing "/" (the root stays "/", so entries below it lose their "/").
QString BaseFolderOf(const QString& target) {
    QString folder = GetFolderPath(target);
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

bool HoldsLineEnd(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The full path of the first row to be saved whose name holds a line break (a file on
// disk may have one; a playlist line cannot), "" when there is none.
QString FirstMultiLineRow(const MainList& list, bool all) {
    const PlaylistModel& model = *list.model();
    const std::vector<int> selected = all ? std::vector<int>() : list.SelectedRows();
    const int n = all ? model.count() : int(selected.size());
    for (int i = 0; i < n; ++i) {
        const int r = all ? i : selected[std::size_t(i)];
        const PlaylistRow& row = model.row(r);
        if (HoldsLineEnd(row.text(ColFilename)) || HoldsLineEnd(row.text(ColPath))) return model.fullPath(r);
    }
    return QString();
}

void FillFileArray(MainList& list, bool all) {
    list.DestroyFileArray();
    list.SaveFileArrayFromList(all);
}

// Lines of rows from..to-1, each row's "Path" followed by "Filename". Encoding a path is
// quick; waiting for a row and its texts to come from memory is not: they are asked for a
// batch at a time.
void WriteRowPaths(const PlaylistModel& model, int from, int to, LineFileWriter& writer) {
    for (int start = from; start < to; start += PlaylistModel::kPathBatch) {
        const int end = std::min(to, start + PlaylistModel::kPathBatch);
        model.fetchPathTexts(start, end);
        for (int r = start; r < end; ++r) {
            const PlaylistRow& row = model.row(r);
            writer.writeLine(row.text(ColPath), row.text(ColFilename));
        }
    }
}

// From this many rows on, the second half is encoded on a thread of its own.
constexpr int kTwoThreadRows = 20000;

// Every row's "Path" followed by "Filename" as one line: the bytes WriteLinesFile writes
// for the file array of all rows, taken straight from the rows without a text per row.
// A big list is encoded in two halves at once: the time goes to waiting for memory, and
// two processors wait side by side. The rows are only read, and nothing changes them
// until the save returns.
bool WriteAllRowPaths(const MainList& list, const QString& target) {
    const PlaylistModel& model = *list.model();
    const int n = model.count();
    int half = n >= kTwoThreadRows ? n / 2 : n;
    QByteArray secondHalf;
    bool secondDone = false;
    std::thread helper;
    if (half < n) {
        try {
            helper = std::thread([&model, half, n, &secondHalf, &secondDone] {
                try {
                    LineFileWriter memory;
                    WriteRowPaths(model, half, n, memory);
                    secondHalf = memory.takeBytes();
                    secondDone = true;
                } catch (...) {
                    // Encoded again below.
                }
            });
        } catch (...) {
            half = n;  // no thread to be had: this one encodes every row
        }
    }
    LineFileWriter writer(target);
    WriteRowPaths(model, 0, half, writer);
    if (helper.joinable()) {
        helper.join();
        if (secondDone)
            writer.writeBytes(secondHalf);
        else
            WriteRowPaths(model, half, n, writer);
    }
    return writer.finish();
}

}  // namespace

bool SavePlaylist(MainList& list, const Services& services, bool saveAs, bool relative, bool all) {
    if (list.count() == 0) return false;
    Prompt* prompt = services.prompt;
    if (!prompt) return false;
    // With every row saved under the current name the file array is not needed before the
    // write: every row gives an entry, and no name is proposed.
    const bool keepName = !saveAs && !list.CurrentPlaylistPath.isEmpty();
    if (!all || !keepName) {
        FillFileArray(list, all);
        if (list.FileArray.isEmpty()) return false;  // "selected rows" with none selected
    }

    QString target;
    if (keepName) {
        target = list.CurrentPlaylistPath;
    } else {
        const QString common = GetCommonFolder(list.FileArray);
        QString proposal;
        if (relative) {
            if (!common.isEmpty()) {
                proposal = WithTrailingSlash(common) + BuildM3UName(list.Options.NameFormat(), common);
            } else {
                prompt->information(QStringLiteral(
                    "This playlist cannot be saved to a relative directory because it points to files at "
                    "different Root locations or items that are pointed to incorrectly."));
                relative = false;
                proposal = WithTrailingSlash(CurrentFolder()) + QStringLiteral("playlist.m3u");
            }
        } else {
            if (!list.CurrentPlaylistPath.isEmpty())
                proposal = list.CurrentPlaylistPath;
            else
                proposal = WithTrailingSlash(CurrentFolder()) +
                           (common.isEmpty() ? QStringLiteral("playlist.m3u")
                                             : BuildM3UName(list.Options.NameFormat(), common));
            const QString ext = GetFileExtension(GetFileName(proposal));
            if (!ext.isEmpty()) proposal.remove(ext);
        }
        FileDialogRequest request;
        request.title = kSaveTitle;
        request.proposedName = proposal;
        request.filter = relative ? kRelativeFilter : kAllFilter;
        request.defaultExtension = QStringLiteral("m3u");
        target = prompt->saveFileName(request);
        if (target.isEmpty()) return false;
    }

    PathInfo info;
    GetPathInfo(target, info);
    if (ConfirmOverwrite(target, *prompt)) return false;
    // Written as it is, such a name would become two entries naming other files.
    const QString multiLine = FirstMultiLineRow(list, all);
    if (!multiLine.isEmpty()) {
        prompt->critical(QStringLiteral("Unable to write to the specified file.") + QLatin1Char('\n') +
                         QStringLiteral("This item's name holds a line break and cannot be saved in a playlist:") +
                         QLatin1Char('\n') + multiLine);
        return false;
    }

    emit list.busyChanged(true);
    list.ShowStatus(QStringLiteral("Saving file: ") + target);
    const bool pls = GetFileExtension(GetFileName(target)).toLower() == QLatin1String(".pls");
    bool written;
    if (all && !relative && !pls) {
        // The common case, a big list saved as it is: written straight from the rows.
        list.DestroyFileArray();
        written = WriteAllRowPaths(list, target);
    } else {
        FillFileArray(list, all);
        QStringList items = list.FileArray.toStringList();
        if (!pls) {
            if (relative) StripBaseFolder(items, BaseFolderOf(target));
            written = WriteLinesFile(target, items);
        } else {
            if (relative)
                prompt->information(
                    QStringLiteral("A PLS type playlist can only be saved with absolute paths."));
            written = WritePLSPlaylist(target, items, services.media);
        }
    }
    if (written) {
        list.CurrentPlaylistPath = target;
        list.PlaylistChanged = false;
        emit list.playlistSaved(target);
    } else {
        prompt->critical(QStringLiteral("Unable to write to the specified file."));
    }
    list.ShowStatus(QString());
    emit list.busyChanged(false);
    return written;
}

bool QuerySaveChanges(MainList& list, const Services& services, bool atExit) {
    if (atExit && list.Options.RESPLAYLIST && list.count() <= list.Options.PLSIZE) return true;
    if (!list.PlaylistChanged || list.count() == 0) return true;
    Prompt* prompt = services.prompt;
    if (!prompt) return true;
    switch (prompt->message(QStringLiteral("Do you want to save the current playlist first?"), QString(),
                            PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            return SavePlaylist(list, services, false, false, true);
        case PromptAnswer::No:
            return true;
        default:
            return false;
    }
}

QString TemporaryPlaylistPath() {
    const QString dir = AppDirs::DataDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("krvple_tp.m3u");
}

PlayMode DoubleClickPlayMode(const MainList& list) {
    return list.Options.DBLCLKACTN ? PlayMode::Selected : PlayMode::FromFirstSelected;
}

void PrevM3U(MainList& list, const Services& services, PlayMode mode) {
    if (list.count() == 0) return;
    const std::vector<int> selected = list.SelectedRows();
    if (selected.empty()) mode = PlayMode::List;

    list.DestroyFileArray();
    switch (mode) {
        case PlayMode::List:
            list.SaveFileArrayFromList(true);
            break;
        case PlayMode::Selected:
            list.SaveFileArrayFromList(false);
            break;
        case PlayMode::Folders: {
            QStringList folders;
            QSet<QString> seen;
            for (int r : selected) {
                const QString& folder = list.model()->row(r).text(ColPath);
                if (!seen.contains(folder)) {
                    seen.insert(folder);
                    folders << folder;
                }
            }
            QStringList found;
            for (const QString& folder : folders)
                for (const QString& pattern : list.MediaPatterns)
                    ListFilesInFolder(folder, pattern, found, list.MediaPatterns);
            list.FileArray << found;
            break;
        }
        case PlayMode::FromFirstSelected:
            for (int r = selected.front(); r < list.count(); ++r) list.FileArray << list.model()->fullPath(r);
            break;
    }
    QStringList items = list.FileArray.toStringList();
    RemoveMissingItems(items);
    list.FileArray = items;

    if (items.isEmpty()) {
        if (services.prompt)
            services.prompt->warning(
                QStringLiteral("You cannot preview the item(s) because they are pointed to incorrectly.") +
                QLatin1Char('\n') +
                QStringLiteral("Use 'Purge Playlist Entries' to remove or relocate the missing items.."));
        return;
    }
    DesktopShell* shell = services.shell;
    if (!shell) return;
    const QString temporary = TemporaryPlaylistPath();
    if (!temporary.isEmpty() && WriteLinesFile(temporary, items)) {
        shell->open(temporary);
    } else {
        for (const QString& item : items) shell->open(item);
    }
}

bool LocateBookmarkFile(MainList& list, const Services& services) {
    Prompt* prompt = services.prompt;
    if (!prompt) return false;
    FileDialogRequest request;
    request.proposedName =
        list.Options.BookmarkFilePath.isEmpty() ? QStringLiteral("winamp.bm") : list.Options.BookmarkFilePath;
    request.filter = QStringLiteral("Bookmark Files (*.bm)|*.bm|");
    request.defaultExtension = QStringLiteral("bm");
    QString name = prompt->openFileName(request);
    if (name.isEmpty()) return false;
    PathInfo info;
    if (!GetPathInfo(name, info) || info.IsFolder) {
        prompt->warning(name + QStringLiteral(" is not valid."));
        return false;
    }
    if (info.Extension == QLatin1String(".bm") || info.Extension == QLatin1String(".m3u")) {
        list.Options.BookmarkFilePath = name;
        return true;
    }
    prompt->warning(name + QStringLiteral(" is not a valid filename"));
    return false;
}

bool ExportWinampBookmarks(MainList& list, const Services& services) {
    Prompt* prompt = services.prompt;
    if (!prompt) return false;
    for (;;) {
        if (list.count() == 0) {
            ShowNoItemsWarning(prompt);
            return false;
        }
        const QString path = list.Options.BookmarkFilePath;
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            prompt->warning(kMissingBookmarkFile);
            if (!LocateBookmarkFile(list, services)) return false;
            continue;  // the chosen file exists; export to it
        }
        const QString backup = path + QStringLiteral(".bak");
        if (!CopyFile(path, backup)) {
            prompt->warning(QStringLiteral(
                "The process failed because a backup copy of the Bookmarks file could not be created!"));
            return false;
        }
        prompt->information(QStringLiteral("The program just created a backup of the Bookmark file as ") +
                            backup);
        emit list.busyChanged(true);
        FillFileArray(list, true);
        const bool written = WriteWinampBookmarks(path, list.FileArray.toStringList(), services.media);
        emit list.busyChanged(false);
        if (written)
            prompt->information(
                QStringLiteral("The Bookmark file was successfully updated. You may need to restart WinAmp "
                               "to view the changes."));
        else
            prompt->critical(QStringLiteral("Unable to write to the bookmark file."));
        return written;
    }
}
