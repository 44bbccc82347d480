/*
 * Keeps at most ten recent names, oldest first, and maps the ten menu items onto them in reverse.
 */
#include "core/commands/recentfolders.h"

#include "core/util/pathtext.h"

void RecentFolders::Add(const QString& name) {
    if (name.isEmpty()) return;
    // A folder typed in another letter case is the same folder to the user who typed it.
    if (entries_.contains(name, Qt::CaseInsensitive)) return;
    entries_.append(name);
    while (entries_.size() > MaxEntries) entries_.removeFirst();
}

QString RecentFolders::EntryForItem(int item) const {
    // Item 9 maps to entry 1. With three entries, items 7, 8 and 9 show entries 3, 2 and 1, and
    // items 0..6 come back empty.
    const int entry = MaxEntries - item;  // 1-based
    if (item < 0 || item >= MaxEntries || entry > entries_.size()) return QString();
    return entries_.at(entry - 1);
}

std::array<RecentMenuItem, RecentFolders::MaxEntries> RecentFolders::MenuItems(bool fullPath) const {
    std::array<RecentMenuItem, MaxEntries> items;
    for (int k = 0; k < MaxEntries; ++k) {
        const QString name = EntryForItem(k);
        if (name.isEmpty()) continue;
        items[std::size_t(k)].Visible = true;
        items[std::size_t(k)].Caption = fullPath ? name : GetPathElement(name, 0);
    }
    return items;
}
