/*
 * Path helpers for comparing, replacing and removing files. FileLocationKey builds a comparable
 * path even for files not yet created. IsSameFile prefers device and inode identity and falls back
 * to those keys. ReplaceFileWith uses both to move one file onto another, copying when a rename
 * cannot cross file systems.
 */
#include "encoding/filesafety.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

namespace {

bool StatOf(const QString& path, struct stat& st) {
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// lstat does not follow a final symlink, so a dangling link still counts as present.
bool ExistsAsName(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

// A missing file is keyed by resolving its nearest existing ancestor and appending the remaining
// names. A new file in a symlinked folder therefore keys under the folder's real path. The root
// ends the recursion.
QString FileLocationKey(const QString& path) {
    if (path.isEmpty()) return QString();
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(absolute);
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty()) return canonical;
    }
    const QString parent = info.path();
    if (parent == absolute) return absolute;  // the root
    return QDir::cleanPath(FileLocationKey(parent) + QLatin1Char('/') + info.fileName());
}

// If both files exist, they match on the same device and inode. If only one exists, they differ.
// If neither exists, their location keys are compared.
bool IsSameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    struct stat sa {
    }, sb{};
    const bool haveA = StatOf(a, sa);
    const bool haveB = StatOf(b, sb);
    if (haveA && haveB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (haveA != haveB) return false;
    return FileLocationKey(a) == FileLocationKey(b);
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool ReplaceFileWith(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile()) return false;
    if (IsSameFile(from, to)) {
        // Two names of one file (a hard link): keep the wanted name only.
        if (FileLocationKey(from) != FileLocationKey(to)) QFile::remove(from);
        return true;
    }
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (std::rename(source.constData(), target.constData()) == 0) return true;
    // Any rename error other than a cross-device move fails at once and leaves both files as they
    // were.
    if (errno != EXDEV) return false;
    // Another file system: copy beside the target, rename into place, then drop the source.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // QSaveFile writes beside the target and renames it into place on commit, so a failed copy
    // leaves the existing target and the source untouched.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0) break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) return false;
    in.close();
    // The source is removed only after the copy committed.
    QFile::remove(from);
    return true;
}

bool RemoveFileIfPresent(const QString& path) {
    // An empty path or a missing file counts as done. A directory is refused rather than removed.
    if (path.isEmpty() || !ExistsAsName(path)) return true;
    if (QFileInfo(path).isDir()) return false;
    return QFile::remove(path);
}
