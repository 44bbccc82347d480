#include "core/util/listprocessing.h"

#include "core/util/fileio.h"
#include "core/util/pathtext.h"

namespace {

// A folder text as the items spell it: ending in "/" (or "\" for drive-prefixed texts).
QString WithSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    if (HasDrivePrefix(folder) && folder.endsWith(QLatin1Char('\\'))) return folder;
    return folder + QLatin1Char('/');
}

}  // namespace

bool CollectFolders(const QStringList& items, QStringList& out) {
    bool appended = false;
    QString last;
    for (const QString& item : items) {
        const QString folder = GetFolderPath(item);
        if (appended && folder == last) continue;
        out.append(folder);
        last = folder;
        appended = true;
    }
    return appended;
}

bool FileNamesInFolder(const QStringList& items, QStringList& out, QString folder) {
    folder = WithSeparator(folder);
    bool appended = false;
    for (const QString& item : items) {
        if (GetFolderPath(item) != folder) continue;
        out.append(GetFileName(item));
        appended = true;
    }
    return appended;
}

void StripBaseFolder(QStringList& items, const QString& folder) {
    if (folder.isEmpty()) return;
    // Only a leading folder is taken off: the same text deeper inside a path (/m/x/m/x/a.mp3)
    // or inside a path elsewhere (/other/m/x/a.mp3) is part of another folder's name.
    const QString prefix = WithSeparator(folder);
    for (QString& item : items)
        if (item.startsWith(prefix)) item.remove(0, prefix.size());
}

bool RemoveMissingItems(QStringList& items) {
    const qsizetype before = items.size();
    items.removeIf([](const QString& item) { return !PathExists(item); });
    return items.size() == before;
}

namespace {

template <typename Items>
QString CommonFolderOf(const Items& items) {
    if (items.isEmpty()) return QString();
    QString first = GetFolderPath(QString(items.first()));
    const bool windows = HasDrivePrefix(first);
    const QChar sep = windows && !first.endsWith(QLatin1Char('/')) ? QLatin1Char('\\') : QLatin1Char('/');
    // Items that share only the root have the root as their folder, as items on one drive
    // have the drive's root.
    if (first == QLatin1String("/")) {
        for (QStringView item : items)
            if (!item.startsWith(u'/')) return QString();
        return first;
    }
    if (!first.isEmpty()) first.chop(1);
    if (items.size() == 1 || first.isEmpty()) return first;

    // Candidates from the deepest folder up to the first component, each ending in its
    // separator. An item passes when it lies inside the candidate; paths on this system
    // are case-sensitive, Windows texts are compared without regard to case.
    QStringList candidates;
    QString candidate = first;
    while (true) {
        candidates.append(candidate + sep);
        const qsizetype cut = candidate.lastIndexOf(sep);
        if (cut < 0) break;
        candidate.truncate(cut);
    }
    const Qt::CaseSensitivity cs = windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qsizetype k = 0;
    for (QStringView item : items) {
        while (k < candidates.size() && !item.startsWith(QStringView(candidates.at(k)), cs)) ++k;
        if (k == candidates.size()) return QString();
    }
    QString common = candidates.at(k);
    common.chop(1);
    return common.isEmpty() && sep == QLatin1Char('/') ? QStringLiteral("/") : common;
}

}  // namespace

QString GetCommonFolder(const QStringList& items) { return CommonFolderOf(items); }

QString GetCommonFolder(const PathArray& items) { return CommonFolderOf(items); }
