#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "core/settings/recentfiles.h"

// The folders and files added through Add Items or Import Location during this run, oldest
// first. They drive Edit > Import > "Recent Folders" and are never saved: every start begins
// with an empty list.
class RecentFolders {
public:
    static constexpr int MaxEntries = 10;

    // Appends name unless an entry equals it without regard to case, then drops the oldest
    // entries beyond ten.
    void Add(const QString& name);
    const QStringList& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

    // Menu item K (0..9) stands for entry 10 - K (1-based), so the newest entry is the topmost
    // visible item and the items above it are hidden. The caption is the full name, or with
    // fullPath off its last component.
    std::array<RecentMenuItem, MaxEntries> MenuItems(bool fullPath) const;
    // The name item K stands for; "" when the item is hidden.
    QString EntryForItem(int item) const;

private:
    QStringList entries_;
};
