/*
 * Keeps the recent playlists in memory oldest first and maps them onto the twenty store keys,
 * right-aligned so the newest sits under "20". It also maps them onto the twenty menu items, which
 * run newest first. The RF section name matches the one formstate.cpp uses for W and Wkdir.
 */
#include "recentfiles.h"

#include <QFileInfo>

#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "platform/settingsstore.h"

namespace {

const QString RecentSection = QStringLiteral("RF");

}  // namespace

void AddRecentFile(QStringList& recent, const QString& path, int rcount) {
    // With rcount 3 and four entries, the oldest one is dropped. A negative rcount counts as 0 and
    // empties the list.
    if (!recent.contains(path, Qt::CaseSensitive)) recent.append(path);
    while (!recent.isEmpty() && recent.size() > std::max(rcount, 0)) recent.removeFirst();
}

QStringList ReadRecentFiles(const SettingsStore& store, int rcount, bool purgeMissing) {
    const QString application = KrvpleApplicationName();
    QStringList recent;
    // With rcount 10, keys 11..20 are read. An rcount above 20 starts at key 1, and an rcount of 0
    // or less reads nothing.
    for (int n = std::max(MaxRecentFiles + 1 - rcount, 1); n <= MaxRecentFiles; ++n) {
        const QString path = store.read(application, RecentSection, QString::number(n));
        // Empty keys are skipped, so the list can be shorter than rcount.
        if (path.isEmpty()) continue;
        if (purgeMissing && !QFileInfo::exists(path)) continue;
        recent.append(path);
    }
    return recent;
}

bool WriteRecentFiles(SettingsStore& store, const QStringList& recent) {
    const QString application = KrvpleApplicationName();
    // With 3 entries, keys 1..17 are emptied and the entries go to 18, 19 and 20. With 25 entries,
    // first is 5, and entries 5..24 fill keys 1..20.
    const int count = int(std::min<qsizetype>(recent.size(), MaxRecentFiles));
    const int first = int(recent.size()) - count;  // older entries beyond 20 have no key
    bool allWritten = true;
    for (int key = 1; key <= MaxRecentFiles - count; ++key)
        allWritten = store.write(application, RecentSection, QString::number(key), QString()) && allWritten;
    for (int i = 1; i <= count; ++i)
        allWritten = store.write(application, RecentSection, QString::number(i + MaxRecentFiles - count),
                                 recent.at(first + i - 1)) &&
                     allWritten;
    return allWritten;
}

std::array<RecentMenuItem, 20> RecentMenuItems(const QStringList& recent, int rcount, bool fullPath) {
    std::array<RecentMenuItem, 20> items;
    const int count = int(recent.size());
    // Items are capped at twenty, not at rcount; rcount only sets the padding width.
    for (int k = 1; k <= MaxRecentFiles && k <= count; ++k) {
        // k = 1 takes the last entry, the newest.
        const QString& path = recent.at(count - k);
        items[k - 1].Visible = true;
        items[k - 1].Caption =
            PadNumber(k, rcount) + QStringLiteral(": ") + (fullPath ? path : GetFileName(path));
    }
    return items;
}

QString RecentFileForItem(const QStringList& recent, int item) {
    const int count = int(recent.size());
    // Item numbers outside 1..count, or above 20, give an empty path.
    if (item < 1 || item > count || item > MaxRecentFiles) return {};
    return recent.at(count - item);
}
