#pragma once

#include <QString>
#include <QStringList>

#include "core/settings/krvplesettings.h"

class SettingsStore;

// Start-up and exit values kept outside the settings block, the program's own files in the data
// folder, and what the main window adds to the list when it opens.

// "Startup"/"ST": anything but "1" makes this start a first run; "1" is then written so that the
// next start is a normal one. True for a first run.
bool DetectFirstRun(SettingsStore& store);
// "Startup"/"insl": the editor's full path, written at every start.
bool WriteProgramPath(SettingsStore& store, const QString& programFile);
// "CRST"/"SS" = "False", written at every normal exit.
bool WriteCleanExit(SettingsStore& store);

// Files the program keeps in its data folder (dataDir ends in "/").
QString LastPlaylistPath(const QString& dataDir);  // krvple_lp.m3u
QString TagPicturePath(const QString& dataDir);    // krvple_ti.bmp

// What to add when the main window opens, each name in order through AddStuff(name, false,
// append). Names given on the command line are added as they are and the last playlist is then
// not restored; without names the last playlist is restored when RESPLAYLIST is on and the file
// exists. arguments are the command-line names without the program itself; empty ones are skipped.
struct StartupPlan {
    QStringList NamesToAdd;
    bool RestoresLastPlaylist = false;
};
StartupPlan PlanStartup(const KrvpleSettings& settings, const QStringList& arguments, const QString& dataDir);
