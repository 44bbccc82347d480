#pragma once

#include <QString>
#include <QStringList>
#include <array>

class SettingsStore;

// The recent playlists: oldest first, newest last, at most RCount entries. In the store they sit in
// section "RF" under "1".."20" with the newest always under "20".

// Appends path unless an entry equals it exactly (that one keeps its place), then drops the oldest
// entries beyond rcount.
void AddRecentFile(QStringList& recent, const QString& path, int rcount);

// Reads keys 21 - rcount .. 20, skipping empty values and, with purgeMissing, paths that no
// longer exist.
QStringList ReadRecentFiles(const SettingsStore& store, int rcount, bool purgeMissing);
// Entry I of C is written under I + 20 - C; the keys below are emptied, so an entry dropped from
// the list cannot come back from an older save. True when every write succeeded.
bool WriteRecentFiles(SettingsStore& store, const QStringList& recent);

// One of the twenty items of the "&Recent Files" submenu.
struct RecentMenuItem {
    bool Visible = false;
    QString Caption;
};
// Item K (1-based) shows entry count - K + 1, so item 1 is the newest: the number padded to the
// digits of rcount, ": ", and the full path or the file name. Items beyond the entries are hidden
// with an empty caption. The submenu itself is enabled only when there are entries.
std::array<RecentMenuItem, 20> RecentMenuItems(const QStringList& recent, int rcount, bool fullPath);
// The path item K stands for; "" when there is no such item.
QString RecentFileForItem(const QStringList& recent, int item);
