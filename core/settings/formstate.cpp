/*
 * Loads the whole session state at start-up and saves it at exit through the settings store,
 * covering the settings block, the recent files, the RF values, the last playlist file and the
 * autostart entry. LoadFormState reads the block and checks placement first, because the Wkdir
 * step and the recent-file read depend on V, RCount and RPurge from that block. SaveFormState
 * folds each step's result into one flag and flushes the store once, at the end.
 */
#include "formstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/settings/applicationname.h"
#include "core/settings/autostartentry.h"
#include "core/settings/recentfiles.h"
#include "core/settings/settingsio.h"
#include "core/settings/startup.h"
#include "core/settings/tempfiles.h"
#include "core/util/textfile.h"
#include "platform/settingsstore.h"

namespace {
// W and Wkdir share section "RF" with the numbered recent-file keys that recentfiles.cpp reads and
// writes.
const QString RecentSection = QStringLiteral("RF");
}

void LoadFormState(const SettingsStore& store, KrvpleSettings& settings, const ScreenMetrics& screen) {
    const QString application = KrvpleApplicationName();
    LoadSettings(store, settings);
    ApplyPlacementSanity(settings, screen);
    // V is the value just loaded, so a stored Wkdir is used only when the last session saved its
    // settings.
    if (settings.SSE.V) {
        const QString folder = store.read(application, RecentSection, QStringLiteral("Wkdir"));
        // A folder that was removed, or is now a plain file, is ignored; Wkdir and the process's
        // current folder stay as they were.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            settings.RF.Wkdir = folder;
            QDir::setCurrent(folder);
        }
    }
    settings.RecentFiles = ReadRecentFiles(store, settings.SSE.RCount, settings.SSE.RPurge);
    settings.RF.W = store.read(application, RecentSection, QStringLiteral("W"));
}

bool SaveLastPlaylist(const QString& path, const QStringList& rows, int plsize) {
    // With plsize 200, 201 rows remove the file and 200 rows are written. A file that is already
    // absent counts as success.
    if (rows.size() > plsize) {
        const QFileInfo info(path);
        return !info.exists() || QFile::remove(path);
    }
    return WriteLinesFile(path, rows);
}

bool SaveFormState(SettingsStore& store, KrvpleSettings& settings, const MainWindowLayout& window,
                   const ScreenMetrics& screen, const QStringList& rows, TempFiles& tempFiles,
                   const SessionPaths& paths, bool firstRun) {
    const QString application = KrvpleApplicationName();
    // Each later step is written as "step && ok" so that the step still runs after an earlier
    // failure.
    bool ok = WriteRecentFiles(store, settings.RecentFiles);
    ok = store.write(application, RecentSection, QStringLiteral("W"), settings.RF.W) && ok;
    tempFiles.Add(TagPicturePath(paths.DataDir));
    tempFiles.DeleteAll();  // a file still in use is no reason to keep the settings from being saved
    // On a first run every key is written even though V may be off.
    if (settings.SSE.V || firstRun) {
        const QString lastPlaylist = LastPlaylistPath(paths.DataDir);
        ok = SaveLastPlaylist(lastPlaylist, rows, settings.SSE.PLSIZE) && ok;
        ok = store.write(application, RecentSection, QStringLiteral("Wkdir"), settings.RF.Wkdir) && ok;
        // The window's present placement goes into the block before SaveSettings, so the PS values
        // written are current.
        CaptureWindowState(window, screen, settings);
        ok = SaveSettings(store, settings) && ok;
        ok = UpdateAutostartEntry(settings.SSE.WINSTART, paths.AutostartFolder, paths.ProgramFile,
                                  lastPlaylist) &&
             ok;
    }
    // The store is flushed even when a write failed.
    store.flush();
    return ok;
}

bool LastPlaylistComesBack(const KrvpleSettings& settings, int rowCount) {
    return settings.SSE.V && settings.SSE.RESPLAYLIST && rowCount <= settings.SSE.PLSIZE;
}
