#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "tools/repair/repairrows.h"

// The resolving of the missing items after a search: which found paths fit each item, the
// guess among them, the choices made and their application to the rows.
class RelocationSession {
public:
    // useFolder: "Exclude playlist folder info" is off (the folder name takes part).
    RelocationSession(std::vector<RepairEntry> missing, QStringList results, bool useFolder);

    int missingCount() const { return int(missing_.size()); }
    const RepairEntry& missing(int i) const { return missing_[std::size_t(i)]; }
    const QStringList& results() const { return results_; }
    // Indices into results() that fit item i: the item's path ends, without regard to case,
    // with "/" and the result's tail (its file name, or folder name "/" file name).
    std::vector<int> candidates(int i) const;
    // The first candidate whose folder name occurs in the item's lower-cased path; else the
    // first candidate; -1 when there is none.
    int guess(int i) const;

    bool isResolved(int i) const { return !resolutions_[std::size_t(i)].isEmpty(); }
    const QString& resolution(int i) const { return resolutions_[std::size_t(i)]; }
    // Resolves item i to results()[result]; every later item from the same old folder whose
    // file lies in the result's folder goes there too, without a question.
    void resolve(int i, int result);
    // Automatic mode: every unresolved item takes its guess.
    void resolveAutomatically();

    // Replaces each resolved row by a row for its new path at the same position and returns
    // how many were replaced. Any replacement marks the playlist changed.
    int apply(RepairRows& rows) const;

private:
    std::vector<RepairEntry> missing_;
    QStringList results_;
    bool useFolder_;
    std::vector<QString> resolutions_;
};
