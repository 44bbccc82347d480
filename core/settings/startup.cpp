/*
 * Handles the start-up and exit keys kept outside the settings block, builds the paths of the
 * program's files in the data folder and decides what the main window loads first. The first-run
 * marker is written and flushed at once, so the next start sees it even if this run never reaches
 * a later flush.
 */
#include "startup.h"

#include <QFileInfo>

#include "core/settings/applicationname.h"
#include "platform/settingsstore.h"

namespace {
const QString StartupSection = QStringLiteral("Startup");
}

bool DetectFirstRun(SettingsStore& store) {
    const QString application = KrvpleApplicationName();
    if (store.read(application, StartupSection, QStringLiteral("ST")) == QLatin1String("1")) return false;
    // The write's result is not checked, so a store that cannot be written reports a first run at
    // every start.
    store.write(application, StartupSection, QStringLiteral("ST"), QStringLiteral("1"));
    store.flush();
    return true;
}

bool WriteProgramPath(SettingsStore& store, const QString& programFile) {
    return store.write(KrvpleApplicationName(), StartupSection, QStringLiteral("insl"), programFile);
}

bool WriteCleanExit(SettingsStore& store) {
    const bool written = store.write(KrvpleApplicationName(), QStringLiteral("CRST"), QStringLiteral("SS"),
                                     QStringLiteral("False"));
    store.flush();
    return written;
}

// Plain concatenation, so dataDir must already end in a separator: "/data/" gives
// "/data/krvple_lp.m3u".
QString LastPlaylistPath(const QString& dataDir) { return dataDir + QStringLiteral("krvple_lp.m3u"); }

QString TagPicturePath(const QString& dataDir) { return dataDir + QStringLiteral("krvple_ti.bmp"); }

StartupPlan PlanStartup(const KrvpleSettings& settings, const QStringList& arguments,
                        const QString& dataDir) {
    StartupPlan plan;
    // Empty arguments are dropped, and the rest keep their command-line order.
    for (const QString& name : arguments)
        if (!name.isEmpty()) plan.NamesToAdd.append(name);
    // Any command-line name wins over restoring the last playlist.
    if (!plan.NamesToAdd.isEmpty()) return plan;
    const QString last = LastPlaylistPath(dataDir);
    // The path must be an existing regular file; a folder of that name or a missing file restores
    // nothing and leaves NamesToAdd empty.
    if (settings.SSE.RESPLAYLIST && QFileInfo(last).isFile()) {
        plan.NamesToAdd.append(last);
        plan.RestoresLastPlaylist = true;
    }
    return plan;
}
