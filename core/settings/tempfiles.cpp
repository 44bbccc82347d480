/*
 * Keeps a duplicate-free list of temporary file paths and removes them all in one pass, forgetting
 * the whole list even when some removals fail.
 */
#include "tempfiles.h"

#include <QFile>
#include <QFileInfo>

void TempFiles::Add(const QString& path) {
    if (!path.isEmpty() && !files_.contains(path)) files_.append(path);
}

bool TempFiles::DeleteAll() {
    bool allGone = true;
    for (const QString& path : std::as_const(files_)) {
        const QFileInfo info(path);
        // A dangling symbolic link does not exist by itself, but it is still removed.
        if (!info.exists() && !info.isSymLink()) continue;
        if (info.isDir() || !QFile::remove(path)) allGone = false;
    }
    files_.clear();
    return allGone;
}
