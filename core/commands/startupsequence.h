#pragma once

#include <QString>
#include <QStringList>

#include "core/settings/formstate.h"
#include "core/settings/startup.h"

class MainList;
struct Services;
class SettingsStore;
class TempFiles;
struct KrvpleSettings;

// The editor's start-up and exit, as far as they need no window. The window's part (applying
// the block to the window, and its present layout at exit) comes in through the plain records
// of windowplacement.h.

// The splash window's steps: records the program file (Startup/insl) and tells a first run
// (Startup/ST is then set, so the next start is a normal one). A store without the settings
// block counts as a first run too.
bool BeginSession(SettingsStore& store, const QString& programFile);

// Fills the block for this run: the first-run defaults, or everything the last session saved
// (settings, placement check, LastBrowseFolder, recent files, bookmark file).
void LoadSessionSettings(const SettingsStore& store, KrvpleSettings& settings, const ScreenMetrics& screen,
                         bool firstRun, const QString& programDir);

// Copies the values the list and the playlist writer read from the block into list.Options.
// Run after loading and whenever the preferences change the block.
void ApplySettingsToList(const KrvpleSettings& settings, MainList& list);

// The supported file patterns for this run; "all media formats" takes effect only here, at
// start-up.
void BuildSessionMediaPatterns(const KrvpleSettings& settings, MainList& list);

// The names of the plan go to AddStuff one after another (appended, not selected), with the
// status message shown only every 10000 files meanwhile; afterwards every 50, nothing is
// selected and the list counts as unchanged. Returns the rows added.
int AddStartupNames(MainList& list, const StartupPlan& plan);

// Full paths of every row, in list order.
QStringList AllRowPaths(MainList& list);

// The exit after the save-changes question: recent files, bookmark file, temporary files, the
// last playlist within PLSIZE, LastBrowseFolder, the window state and the whole block (when V is
// on, or this is the first run), the autostart entry and the clean-exit mark. Every step runs
// even when an earlier one failed; true when all succeeded.
bool SaveSession(MainList& list, SettingsStore& store, KrvpleSettings& settings,
                 const MainWindowLayout& window, const ScreenMetrics& screen, TempFiles& tempFiles,
                 const SessionPaths& paths, bool firstRun);

// The whole exit: QuerySaveChanges(true) and, unless the user cancelled, SaveSession into the
// store of services. True when the program may end.
bool ExitSession(MainList& list, const Services& services, KrvpleSettings& settings,
                 const MainWindowLayout& window, const ScreenMetrics& screen, TempFiles& tempFiles,
                 const SessionPaths& paths, bool firstRun);
