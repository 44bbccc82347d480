#include "core/commands/startupsequence.h"

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/services.h"
#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/tempfiles.h"
#include "core/util/mediapatterns.h"
#include "platform/settingsstore.h"

bool BeginSession(SettingsStore& store, const QString& programFile) {
    WriteProgramPath(store, programFile);
    const bool firstRun = DetectFirstRun(store);
    // The start-up mark is written before the first run has saved its defaults; a first start
    // that ended in between would otherwise leave a store that says "run before" but holds no
    // settings, and every later start would come up with hidden columns and nothing saved.
    return firstRun || !store.contains(KrvpleApplicationName(), QStringLiteral("SSE"), QStringLiteral("V"));
}

void LoadSessionSettings(const SettingsStore& store, KrvpleSettings& settings, const ScreenMetrics& screen,
                         bool firstRun, const QString& programDir) {
    if (firstRun) {
        ApplyDefaults(settings, programDir);
        ApplyPlacementSanity(settings, screen);
    } else {
        LoadFormState(store, settings, screen);
    }
}

void ApplySettingsToList(const KrvpleSettings& settings, MainList& list) {
    PlaylistOptions& o = list.Options;
    o.DefSName = settings.SSE.DefSName;
    o.SActi = settings.SSE.SActi;
    o.PLSIZE = settings.SSE.PLSIZE;
    // The exit skips the save question only when the list really comes back at the next start,
    // and with "save settings on exit" off nothing is written for it to come back from.
    o.RESPLAYLIST = settings.SSE.RESPLAYLIST && settings.SSE.V;
    o.BookmarkFilePath = settings.RF.W;
    o.DBLCLKACTN = settings.SSE.DBLCLKACTN;
    o.PROMPTMISS = settings.SSE.PROMPTMISS;
}

void BuildSessionMediaPatterns(const KrvpleSettings& settings, MainList& list) {
    list.MediaPatterns = BuildMediaPatterns(settings.Menu.HME);
}

int AddStartupNames(MainList& list, const StartupPlan& plan) {
    const int before = list.count();
    list.StatusUpdateInterval = 10000;
    for (const QString& name : plan.NamesToAdd) {
        int insertPoint = 0;
        AddStuff(list, name, false, insertPoint);
    }
    list.StatusUpdateInterval = 50;
    list.selectionModel()->clearSelection();
    list.PlaylistChanged = false;
    list.UpdateSelectionViews();
    return list.count() - before;
}

QStringList AllRowPaths(MainList& list) {
    list.DestroyFileArray();
    list.SaveFileArrayFromList(true);
    return list.FileArray.toStringList();
}

bool SaveSession(MainList& list, SettingsStore& store, KrvpleSettings& settings,
                 const MainWindowLayout& window, const ScreenMetrics& screen, TempFiles& tempFiles,
                 const SessionPaths& paths, bool firstRun) {
    // The bookmark file may have been located during the run; the list holds the current one.
    settings.RF.W = list.Options.BookmarkFilePath;
    const QStringList rows = AllRowPaths(list);
    bool ok = SaveFormState(store, settings, window, screen, rows, tempFiles, paths, firstRun);
    ok = WriteCleanExit(store) && ok;
    return ok;
}

bool ExitSession(MainList& list, const Services& services, KrvpleSettings& settings,
                 const MainWindowLayout& window, const ScreenMetrics& screen, TempFiles& tempFiles,
                 const SessionPaths& paths, bool firstRun) {
    if (!QuerySaveChanges(list, services, true)) return false;
    if (services.store)
        SaveSession(list, *services.store, settings, window, screen, tempFiles, paths, firstRun);
    return true;
}
