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
    // more are then put into key order (as a stable sort of all keys would give them). The
    // entries of a group are chained through one array, so a group costs no allocation.
    struct Group {
        QString key;
        int head = 0;   // its first entry
        int tail = 0;   // its last entry so far
        int count = 0;
    };
    QHash<QString, std::size_t> groupOf;
    groupOf.reserve(qsizetype(entries.size()));
    std::vector<Group> groups;
    groups.reserve(entries.size());
    std::vector<int> next(entries.size(), -1);  // the next entry of the same group
    for (int i = 0; i < int(entries.size()); ++i) {
        QString key = DuplicateKey(entries[std::size_t(i)].path, basis, caseSensitive);
        const auto found = groupOf.constFind(key);
        if (found != groupOf.cend()) {
            Group& group = groups[*found];
            next[std::size_t(group.tail)] = i;
            group.tail = i;
            ++group.count;
            continue;
        }
        groupOf.insert(key, groups.size());
        groups.push_back({std::move(key), i, i, 1});
    }
    std::vector<const Group*> repeated;
    for (const Group& group : groups)
        if (group.count >= 2) repeated.push_back(&group);
    std::sort(repeated.begin(), repeated.end(), [](const Group* a, const Group* b) { return a->key < b->key; });
    const bool butFirst =
        action == DuplicateAction::SelectButFirst || action == DuplicateAction::RemoveButFirst;
    std::vector<int> taken;
    for (const Group* group : repeated)
        for (int i = butFirst ? next[std::size_t(group->head)] : group->head; i >= 0; i = next[std::size_t(i)])
            taken.push_back(entries[std::size_t(i)].row);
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
