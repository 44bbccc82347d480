/*
 * Implements the Flush Settings command: the texts of its two prompts, the flush itself, and a
 * save question asked before the list is lost. RunFlushSettings fixes the order: the warning, then
 * the Yes/No question, then the save question, then FlushSettings against the settings store, the
 * temporary files and the data folder, and finally a closing notice. FlushSettings does not stop
 * at a failed step; it only folds each result into one flag.
 */
#include "tools/preferences/flushsettings.h"

#include <QFile>
#include <QStringList>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/services.h"
#include "core/settings/applicationname.h"
#include "core/settings/autostartentry.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/startup.h"
#include "core/settings/tempfiles.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"

QString FlushWarningText() {
    return QStringList{
        QStringLiteral("WARNING!:"),
        QStringLiteral("This macro will remove all stored settings and temporary files. "),
        QStringLiteral("You will lose ALL settings made and this macro should only be"),
        QStringLiteral("used if the current settings stored are causing problems, or"),
        QStringLiteral("an update requires that stored settings from older versions"),
        QStringLiteral("be removed. This process is NOT undo-able and the application"),
        QStringLiteral("will terminate if you click 'YES' in the next dialogue..."),
    }
        .join(QStringLiteral("\r\n"));
}

QString FlushQuestionText() {
    return QStringLiteral(
        "Are you sure you want to continue with the removal of ALL settings and temporary files?");
}

bool FlushSettings(SettingsStore& store, TempFiles& tempFiles, const FlushPaths& paths) {
    const QString application = KrvpleApplicationName();
    // Each later step is written as "step && ok" with the call first, so it still runs after an
    // earlier failure. Writing "ok && step" would short-circuit and skip the remaining steps.
    bool ok = store.write(application, QStringLiteral("Startup"), QStringLiteral("ST"), QStringLiteral("0"));
    for (int n = 1; n <= MaxRecentFiles; ++n)
        ok = store.write(application, QStringLiteral("RF"), QString::number(n), QString()) && ok;
    // The store writes are flushed before any file is touched.
    store.flush();

    const QString lastPlaylist = LastPlaylistPath(paths.dataDir);
    ok = RemoveAutostartEntry(paths.autostartFolder, lastPlaylist) && ok;
    ok = tempFiles.DeleteAll() && ok;
    for (const char* name :
         {"krvple_lp.m3u", "krvple_tp.m3u", "krvple_ti.bmp", "krvple_th.htm", "krvple_tt.txt"}) {
        const QString path = paths.dataDir + QLatin1String(name);
        // A file that does not exist is skipped and does not count as a failure; only a failed
        // removal clears ok.
        if (QFile::exists(path) && !QFile::remove(path)) ok = false;
    }
    return ok;
}

bool QuerySaveBeforeFlush(MainList& list, const Services& services) {
    const bool changed = list.PlaylistChanged;
    // A list with rows but no playlist path is marked changed, so the save question is asked. For
    // example, 5 rows and an empty path set the flag even if it was false.
    if (list.count() > 0 && list.CurrentPlaylistPath.isEmpty()) list.PlaylistChanged = true;
    const bool goOn = QuerySaveChanges(list, services, false);
    // On cancel the flag goes back to its earlier value, so the list is not left falsely marked as
    // changed.
    if (!goOn) list.PlaylistChanged = changed;
    return goOn;
}

bool RunFlushSettings(MainList& list, const Services& services, TempFiles& tempFiles,
                      const FlushPaths& paths) {
    Prompt* prompt = services.prompt;
    // Without a prompt or a store, nothing is shown and the command reports that no flush
    // happened.
    if (!prompt || !services.store) return false;
    prompt->message(FlushWarningText(), QString(), PromptIcon::Critical, PromptButtons::Ok);
    if (prompt->message(FlushQuestionText(), QString(), PromptIcon::Question, PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return false;
    if (!QuerySaveBeforeFlush(list, services)) return false;
    // The result of FlushSettings is not checked: once the user has confirmed, the command returns
    // true even if a step failed.
    FlushSettings(*services.store, tempFiles, paths);
    prompt->information(QStringLiteral("The application will now close..."));
    return true;
}
