#pragma once

#include <QString>

class MainList;
class SettingsStore;
class TempFiles;
struct Services;

// "&Flush Settings": the next start becomes a first run and the program's own files go. Only
// Startup/ST and the recent files RF/1..20 are changed in the store; nothing else is deleted.

// The warning shown first (lines joined by CR LF) and the question that follows it.
QString FlushWarningText();
QString FlushQuestionText();

struct FlushPaths {
    QString dataDir;          // ends in "/": krvple_lp.m3u and the other files of the program
    QString autostartFolder;  // ends in "/": see DefaultAutostartFolder
};

// Startup/ST = "0", RF/1..20 = "", the autostart entry of the last playlist removed, every
// temporary file deleted, then krvple_lp.m3u, krvple_tp.m3u, krvple_ti.bmp, krvple_th.htm and
// krvple_tt.txt in the data folder. Missing files are no error; every step runs. True when all
// succeeded.
bool FlushSettings(SettingsStore& store, TempFiles& tempFiles, const FlushPaths& paths);

// Before the flush throws the last playlist away: the save question QuerySaveChanges(false) asks
// for a changed list, asked also for a list that has rows but no playlist path (restored from the
// last playlist at start). False when the user cancelled (or the save failed).
bool QuerySaveBeforeFlush(MainList& list, const Services& services);

// The whole command: the warning, the question (anything but Yes stops), the save question
// (Cancel stops), FlushSettings and "The application will now close...". True when the settings
// were flushed and the program must end now, without the exit's own saving.
bool RunFlushSettings(MainList& list, const Services& services, TempFiles& tempFiles,
                      const FlushPaths& paths);
