#include "tools/repair/duplicatepass.h"

#include <QHash>
#include <algorithm>

#include "tools/repair/relocationsearch.h"

QString DuplicateKey(const QString& path, DuplicateBasis basis, bool caseSensitive) {
    const qsizetype cut = LastSeparator(path);
    QString key;
    switch (basis) {
        case DuplicateBasis::FileName:
            key = path.mid(cut + 1);
            break;
        case DuplicateBasis::Folder:
            key = path.left(cut + 1);
            break;
        case DuplicateBasis::FullPath:
            key = path;
            break;
    }
    return caseSensitive ? key : key.toLower();
}

std::vector<int> FindDuplicateRows(const std::vector<RepairEntry>& entries, DuplicateBasis basis,
                                   DuplicateAction action, bool caseSensitive) {
    // One hash look-up per row groups equal keys in list order; only the groups of two or
    // more are then put into key order (as a stable sort of all keys would give them).
    QHash<QString, std::size_t> groupOf;
    groupOf.reserve(qsizetype(entries.size()));
    std::vector<std::pair<QString, std::vector<int>>> groups;
    for (const RepairEntry& entry : entries) {
        QString key = DuplicateKey(entry.path, basis, caseSensitive);
        const auto found = groupOf.constFind(key);
        if (found != groupOf.cend()) {
            groups[*found].second.push_back(entry.row);
            continue;
        }
        groupOf.insert(key, groups.size());
        groups.push_back({std::move(key), {entry.row}});
    }
    std::vector<const std::pair<QString, std::vector<int>>*> repeated;
    for (const auto& group : groups)
        if (group.second.size() >= 2) repeated.push_back(&group);
    std::sort(repeated.begin(), repeated.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    const bool butFirst =
        action == DuplicateAction::SelectButFirst || action == DuplicateAction::RemoveButFirst;
    std::vector<int> taken;
    for (const auto* group : repeated)
        taken.insert(taken.end(), group->second.begin() + (butFirst ? 1 : 0), group->second.end());
    return taken;
}

QString RunDuplicatePass(RepairRows& rows, DuplicateBasis basis, DuplicateAction action, bool caseSensitive) {
    const std::vector<int> taken = FindDuplicateRows(SelectionSnapshot(rows), basis, action, caseSensitive);
    rows.selectNone();
    for (int row : taken) rows.selectRow(row);
    if (action == DuplicateAction::RemoveAll || action == DuplicateAction::RemoveButFirst)
        rows.removeSelected();
    rows.rowsUpdated();
    if (taken.empty()) return QStringLiteral("Done: No Duplicate Items were found.");
    const QString n = QString::number(taken.size());
    if (action == DuplicateAction::SelectButFirst)
        return QStringLiteral("Done: Selected ") + n + QStringLiteral(" Duplicate Items");
    if (action == DuplicateAction::RemoveButFirst)
        return QStringLiteral("Done: Removed ") + n + QStringLiteral(" Duplicate Items");
    return QStringLiteral("Checking for Duplicate Items...");
}
