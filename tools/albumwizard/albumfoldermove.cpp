/*
 * Moves or renames a collection folder with POSIX calls. MoveDestinationProblem checks a chosen
 * destination and returns a message, or an empty string when it is acceptable; MoveTarget builds
 * the path the source folder's name takes under the destination. MoveFolderTree does the move: on
 * one file system it renames or merges by renames, otherwise it copies into a hidden staging
 * folder beside the target, checks and flushes the copy, places it by rename or merge, and only
 * then deletes the source. RenameFolderInPlace renames a folder within its parent without
 * replacing anything.
 */
#include "tools/albumwizard/albumfoldermove.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString RealPath(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// A pure string prefix test, so callers pass canonical paths; the added '/' keeps "/a/bc" from
// counting as inside "/a/b" (the prefix tested is "/a/b/").
bool IsInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// fsync on a folder flushes its entries, so renames and creations in it are on disk; fails if the
// path cannot be opened.
bool SyncPath(const QString& path) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copies one regular file to a new file dest, flushes it and compares the lengths.
bool CopyOneFile(const QString& source, const QString& dest) {
    // O_NOFOLLOW makes a symlink at source fail here rather than copy what it points to.
    const int in = ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    struct stat from {};
    if (::fstat(in, &from) != 0 || !S_ISREG(from.st_mode)) {
        ::close(in);
        return false;
    }
    // O_EXCL makes the copy fail if dest already exists; the permission bits come from the source,
    // still subject to the umask.
    const int out = ::open(Native(dest).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, from.st_mode & 07777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // Loops over short writes, retrying on EINTR, until the whole chunk read is written.
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(out, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) ok = false;
            else done += put;
        }
        if (!ok) break;
    }
    struct stat to {};
    // The data is flushed before the size check, and a length that differs from the source's means
    // a truncated copy.
    ok = ok && ::fsync(out) == 0 && ::fstat(out, &to) == 0 && to.st_size == from.st_size;
    // Close is evaluated even when ok is already false, so out is always closed; a failing close
    // also fails the copy.
    ok = (::close(out) == 0) && ok;
    ::close(in);
    return ok;
}

// Copies the tree below source into the new folder dest (links copied as links).
bool CopyTreeVerified(const QString& source, const QString& dest) {
    struct stat folder {};
    if (::lstat(Native(source).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return false;
    // S_IRWXU is added so the owner can fill the new folder even when the source folder is
    // read-only.
    if (::mkdir(Native(dest).constData(), (folder.st_mode & 07777) | S_IRWXU) != 0) return false;
    const QDir dir(source);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString from = entry.absoluteFilePath();
        const QString to = dest + QLatin1Char('/') + entry.fileName();
        struct stat st {};
        if (::lstat(Native(from).constData(), &st) != 0) return false;
        if (S_ISLNK(st.st_mode)) {
            char link[4096];
            const ssize_t length = ::readlink(Native(from).constData(), link, sizeof link - 1);
            if (length < 0) return false;
            link[length] = '\0';
            if (::symlink(link, Native(to).constData()) != 0) return false;
        } else if (S_ISDIR(st.st_mode)) {
            if (!CopyTreeVerified(from, to)) return false;
        } else if (S_ISREG(st.st_mode)) {
            if (!CopyOneFile(from, to)) return false;
        } else {
            return false;  // a FIFO, socket or device is never opened; the move stops
        }
    }
    // Flushes the new folder's entries once every child has been created.
    return SyncPath(dest);
}

// Moves every entry of source into the existing folder target by renames (one file system),
// replacing files of the same name and merging folders; source's emptied folders are removed.
bool MergeTree(const QString& source, const QString& target) {
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    bool ok = true;
    for (const QFileInfo& entry : entries) {
        const QString from = entry.absoluteFilePath();
        const QString to = target + QLatin1Char('/') + entry.fileName();
        const QFileInfo there(to);
        if (entry.isDir() && !entry.isSymLink() && there.isDir() && !there.isSymLink()) {
            ok = MergeTree(from, to) && ok;
        } else if (there.isDir() && !there.isSymLink()) {
            ok = false;  // a file never replaces a folder
        } else if (::rename(Native(from).constData(), Native(to).constData()) != 0) {
            ok = false;
        }
    }
    // rmdir fails while any entry failed to move, so a partly merged source is kept and the result
    // is false.
    return ::rmdir(Native(source).constData()) == 0 && ok;
}

// Renames a folder to a name that must not exist yet (an empty folder there is not replaced).
bool RenameNoReplace(const QString& from, const QString& to) {
    // RENAME_NOREPLACE fails with EEXIST even when to is an empty folder, which plain rename would
    // silently replace.
    return ::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_NOREPLACE) == 0;
}

bool SameFileSystem(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    return ::stat(Native(a).constData(), &sa) == 0 && ::stat(Native(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// Symlinks are skipped, since deleting a link needs only its folder to be writable; each folder is
// checked after its children.
bool HasReadOnlyEntry(const QString& folder) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink()) continue;
        if (entry.isDir() ? HasReadOnlyEntry(entry.absoluteFilePath()) : !entry.isWritable()) return true;
    }
    return !QFileInfo(folder).isWritable();
}

// A random 64-bit number in base 36 behind a leading dot, placed in the target's parent so the
// final rename stays on one file system.
QString StagingName(const QString& parent) {
    return parent + QStringLiteral("/.krvple-move-") +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

}  // namespace

// Trailing slashes are chopped, except a lone "/": source "/m/Album" with dest "/x//" gives
// "/x/Album", with dest "/" gives "/Album".
QString MoveTarget(const QString& source, const QString& dest) {
    QString folder = dest;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + QFileInfo(source).fileName();
}

QString MoveDestinationProblem(const QString& source, const QString& dest) {
    const QFileInfo destInfo(dest);
    if (dest.isEmpty() || !destInfo.isDir())
        return QStringLiteral("The destination folder does not exist: ") + dest;
    const QString realSource = RealPath(source);
    if (realSource.isEmpty() || !QFileInfo(realSource).isDir())
        return QStringLiteral("The collection folder does not exist: ") + source;
    const QString realDest = RealPath(dest);
    if (IsInside(realDest, realSource))
        return QStringLiteral("The destination folder is the collection folder or lies inside it, so the "
                              "collection cannot be moved there. Please choose another destination.");
    const QString target = MoveTarget(realSource, realDest);
    // Resolving an existing target catches a link to the source or above it: source /m/A, target
    // /x/A linking to /m gives realTarget /m, which contains the source.
    const QString realTarget = QFileInfo::exists(target) ? RealPath(target) : target;
    if (IsInside(realSource, realTarget))
        return QStringLiteral("Moving the collection to this destination would put it in its own place. "
                              "Please choose another destination.");
    return QString();
}

bool MoveFolderTree(const QString& source, const QString& target, MoveMethod method) {
    const QFileInfo targetInfo(target);
    const QString parent = targetInfo.absolutePath();
    // A symlinked source is refused, so the move never acts through a link.
    if (!QFileInfo(source).isDir() || QFileInfo(source).isSymLink() || !QFileInfo(parent).isDir()) return false;
    // Never into the tree itself: the copy would copy itself, and the delete take both.
    const QString realSource = RealPath(source);
    if (IsInside(RealPath(parent), realSource)) return false;
    // isSymLink also counts a dangling link, which exists() reports as absent; the next line then
    // refuses it.
    const bool merge = targetInfo.exists() || targetInfo.isSymLink();
    if (merge && (!targetInfo.isDir() || targetInfo.isSymLink() || IsInside(realSource, RealPath(target)))) return false;
    if (method == MoveMethod::Automatic && SameFileSystem(source, parent)) {
        if (merge) return MergeTree(source, target) && SyncPath(parent);
        if (RenameNoReplace(source, target)) return SyncPath(parent);
        // EXDEV falls through to the copy path; any other failure, such as a target appearing
        // meanwhile, ends the move.
        if (errno != EXDEV) return false;
    }
    // A read-only entry would refuse the delete after the copy: both trees would remain.
    if (HasReadOnlyEntry(source) || !QFileInfo(QFileInfo(source).absolutePath()).isWritable()) return false;
    const QString staging = StagingName(parent);
    if (!CopyTreeVerified(source, staging) || !SyncPath(parent)) {
        // Removes whatever part of the staging tree was created.
        QDir(staging).removeRecursively();
        return false;
    }
    const bool placed = merge ? MergeTree(staging, target)
                              : RenameNoReplace(staging, target);
    if (!placed || !SyncPath(parent)) {
        if (!merge) QDir(staging).removeRecursively();
        return false;
    }
    // The source is deleted only after the copy is placed and its parent flushed; if this fails,
    // both trees remain.
    return QDir(source).removeRecursively();
}

bool RenameFolderInPlace(const QString& source, const QString& newName) {
    const QFileInfo info(source);
    // Rejecting '/', "." and ".." keeps the new name a single entry in the same parent.
    if (!info.isDir() || newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName == QLatin1String(".") ||
        newName == QLatin1String(".."))
        return false;
    const QString target = info.absolutePath() + QLatin1Char('/') + newName;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) return false;
    if (!RenameNoReplace(info.absoluteFilePath(), target)) return false;
    // Confirms that a folder now stands under the new name.
    return QFileInfo(target).isDir();
}
