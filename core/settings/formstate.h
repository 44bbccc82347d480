#pragma once

#include <QString>
#include <QStringList>

#include "core/settings/krvplesettings.h"
#include "core/settings/windowplacement.h"

class SettingsStore;
class TempFiles;

// Loading the whole session state at start-up and saving it at exit (also before a shutdown
// and on the first run). The window's part is exchanged as plain records: the caller applies
// LayoutFromSettings after loading and hands its present layout in when saving.
//
// Start-up: WriteProgramPath and DetectFirstRun (splash); then a first run does ApplyDefaults,
// applies LayoutFromSettings and calls SaveFormState(..., firstRun = true) so that every key is
// written, while a normal start calls LoadFormState and applies LayoutFromSettings. Then
// PlanStartup says what to add. Exit: SaveFormState, then WriteCleanExit.

struct SessionPaths {
    QString DataDir;          // ends in "/": krvple_lp.m3u, krvple_ti.bmp
    QString ProgramFile;      // the editor, run by the autostart entry
    QString AutostartFolder;  // ends in "/": see DefaultAutostartFolder
};

// SetFormState(false): LoadSettings and the placement check; with V on, RF/Wkdir becomes
// LastBrowseFolder and the current folder when that folder still exists; the recent files of the
// last RCount keys (missing ones dropped with RPurge); RF/W as BookmarkFilePath.
void LoadFormState(const SettingsStore& store, KrvpleSettings& settings, const ScreenMetrics& screen);

// SetFormState(true): the recent files and RF/W; the tag picture joins the temporary files, which
// are all deleted; then, when V is on or this is the first run, the last playlist (see
// SaveLastPlaylist), RF/Wkdir, the window state (CaptureWindowState), the whole block and the
// autostart entry for WINSTART. rows are the full paths of every row, in order. Every step runs
// even when an earlier one failed; true when all succeeded.
bool SaveFormState(SettingsStore& store, KrvpleSettings& settings, const MainWindowLayout& window,
                   const ScreenMetrics& screen, const QStringList& rows, TempFiles& tempFiles,
                   const SessionPaths& paths, bool firstRun);

// The last playlist is kept only up to plsize rows: a longer list deletes the file, otherwise
// the rows are written to it (an empty list gives an empty file). True when the file is as it
// should be.
bool SaveLastPlaylist(const QString& path, const QStringList& rows, int plsize);

// True when a list of rowCount rows will be saved at exit and restored at the next start, so that
// the exit need not ask about saving it: V and RESPLAYLIST on and rowCount at most PLSIZE.
bool LastPlaylistComesBack(const KrvpleSettings& settings, int rowCount);
