#include "core/util/fileio.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <set>
#include <utility>

#include "core/util/pathbytes.h"
#include "core/util/pathtext.h"
#include "core/util/statusticker.h"
#include "platform/prompt.h"

namespace {

bool HasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

QRegularExpression WildcardExpression(const QString& pattern) {
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

// Names in a stable order: without regard to case first (as the user sees them in a file
// manager), exact text to break ties, so a walk gives the same order on every run.
void SortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
}

// The visible files and sub-folders of one folder, from a single listing.
struct FolderListing {
    QStringList files;
    QStringList folders;
    bool opened = false;
};

// The regular files and (when wanted) folders of folder, links followed, hidden names
// skipped. Names are read as bytes and made texts by PathFromBytes, so a name that is not
// valid UTF-8 is listed too, under a text that leads back to it.
FolderListing ListFolder(const QString& folder, bool wantFolders) {
    FolderListing listing;
    const QByteArray folderBytes = PathToBytes(folder);
    DIR* dir = ::opendir(folderBytes.constData());
    if (!dir) return listing;
    listing.opened = true;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;  // ".", ".." and hidden names
        bool isFile = entry->d_type == DT_REG;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(fd, entry->d_name, &st, 0) != 0) continue;  // a dangling link
            isFile = S_ISREG(st.st_mode);
            isFolder = S_ISDIR(st.st_mode);
        }
        if (isFile)
            listing.files.append(PathFromBytes(entry->d_name));
        else if (isFolder && wantFolders)
            listing.folders.append(PathFromBytes(entry->d_name));
    }
    ::closedir(dir);
    SortNames(listing.files);
    SortNames(listing.folders);
    return listing;
}

// How one pattern picks files: "*.ext" by a suffix compared without regard to case (users'
// collections carry upper-case extensions), "*.*" every file, other wildcards by
// expression, and a plain name that one file.
struct PatternMatcher {
    enum Kind { Extension, All, Wildcard, Name } kind;
    QString text;  // lower-case extension with its "." for Extension, the name for Name
    QRegularExpression expression;

    explicit PatternMatcher(const QString& pattern) {
        const QString rest = pattern.mid(2);
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
            kind = All;
        } else if (pattern.startsWith(QLatin1String("*.")) && !HasWildcard(rest) && !rest.isEmpty()) {
            kind = Extension;
            text = pattern.mid(1).toLower();
        } else if (HasWildcard(pattern)) {
            kind = Wildcard;
            expression = WildcardExpression(pattern);
        } else {
            kind = Name;
            text = pattern;
        }
    }
};

// Appends the files of a listing that match one pattern, in listing order. byExtension
// groups the listing's names by lower-case extension so a folder with many patterns is
// walked once.
void AppendMatches(const QString& folder, const PatternMatcher& matcher, const FolderListing& listing,
                   const QHash<QString, QStringList>& byExtension, QStringList& out) {
    switch (matcher.kind) {
        case PatternMatcher::All:
            for (const QString& name : listing.files) out.append(folder + name);
            break;
        case PatternMatcher::Extension: {
            const auto found = byExtension.constFind(matcher.text);
            if (found != byExtension.constEnd())
                for (const QString& name : *found) out.append(folder + name);
            break;
        }
        case PatternMatcher::Wildcard:
            for (const QString& name : listing.files)
                if (matcher.expression.match(name).hasMatch()) out.append(folder + name);
            break;
        case PatternMatcher::Name:
            if (listing.files.contains(matcher.text)) out.append(folder + matcher.text);
            break;
    }
}

QHash<QString, QStringList> GroupByExtension(const QStringList& names) {
    QHash<QString, QStringList> groups;
    for (const QString& name : names) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) groups[name.mid(dot).toLower()].append(name);
    }
    return groups;
}

// One walk's choices. The add-folder walk enters each linked folder once; a disk walk
// never enters one, stays on the file system it started on, keeps only regular files and
// measures them.
struct Walk {
    QList<PatternMatcher> matchers;
    bool recurse = true;
    StatusTicker* ticker = nullptr;
    std::set<std::pair<dev_t, ino_t>> entered;  // every folder entered (add-folder walk)
    bool disk = false;
    dev_t device = 0;
    QList<std::int64_t>* sizes = nullptr;
    const std::function<void(const QString&)>* folderRead = nullptr;
};

// Disk walk: keeps the regular files among out[from...] (a link to one counts as the file;
// FIFOs, sockets and devices are dropped without being opened) and appends their lengths.
// A file that cannot be measured stays with a length of 0.
void KeepRegularFiles(QStringList& out, qsizetype from, QList<std::int64_t>& sizes) {
    qsizetype kept = from;
    for (qsizetype i = from; i < out.size(); ++i) {
        struct stat st {};
        std::int64_t size = 0;
        if (::stat(PathToBytes(out.at(i)).constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) continue;
            size = std::int64_t(st.st_size);
        }
        if (kept != i) out[kept] = std::move(out[i]);
        sizes.append(size);
        ++kept;
    }
    out.resize(kept);
}

// Whether the walk goes into a sub-folder.
// Notes the folder at path (links followed) as entered; false when it was entered before
// or is no folder.
bool EnterOnce(Walk& walk, const QString& path) {
    struct stat st {};
    if (::stat(PathToBytes(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return walk.entered.insert({st.st_dev, st.st_ino}).second;
}

bool EntersFolder(Walk& walk, const QString& sub) {
    if (walk.disk) {
        struct stat st {};
        if (::lstat(PathToBytes(sub).constData(), &st) != 0) return false;
        // A link is never followed, and another file system mounted here is not ours.
        return S_ISDIR(st.st_mode) && st.st_dev == walk.device;
    }
    // Every folder is entered once per walk, however it is reached (through a link, a
    // link back up the tree, a bind mount), so no subtree is listed twice and no loop lasts.
    return EnterOnce(walk, sub);
}

void Scan(const QString& folderIn, Walk& walk, QStringList& out, bool quiet) {
    if (!quiet && walk.ticker) walk.ticker->tick(QStringLiteral("Reading Directory: ") + folderIn);
    const QString folder = WithTrailingSlash(folderIn);
    if (folder.isEmpty()) return;
    if (walk.folderRead && *walk.folderRead) (*walk.folderRead)(folder);
    const FolderListing listing = ListFolder(folder, walk.recurse);
    if (!listing.opened) return;
    const QHash<QString, QStringList> byExtension = GroupByExtension(listing.files);
    const qsizetype before = out.size();
    for (const PatternMatcher& matcher : walk.matchers)
        AppendMatches(folder, matcher, listing, byExtension, out);
    if (walk.sizes) KeepRegularFiles(out, before, *walk.sizes);
    if (!walk.recurse) return;
    for (const QString& name : listing.folders) {
        const QString sub = folder + name;
        if (EntersFolder(walk, sub)) Scan(sub + QLatin1Char('/'), walk, out, false);
    }
}

QList<PatternMatcher> Matchers(const QStringList& patterns) {
    QList<PatternMatcher> matchers;
    matchers.reserve(patterns.size());
    for (const QString& pattern : patterns)
        if (!pattern.isEmpty()) matchers.append(PatternMatcher(pattern));
    return matchers;
}

// Copies one file over dest through a temporary file, so a failed copy leaves dest as it was.
bool CopyOver(const QString& source, const QString& dest) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(buffer) != buffer.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) return false;
    QFile::setPermissions(dest, in.permissions());
    return true;
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    if (::stat(PathToBytes(a).constData(), &sa) != 0) return false;
    if (::stat(PathToBytes(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// True when lstat finds the same entry under both names (links are not followed).
bool SameEntry(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    if (::lstat(PathToBytes(a).constData(), &sa) != 0) return false;
    if (::lstat(PathToBytes(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// True when path's folder holds an entry of exactly path's name, byte for byte (lstat
// would also find it under another letter case on a file system that ignores case).
bool HasEntryNamed(const QString& path) {
    const QByteArray bytes = PathToBytes(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : bytes.left(slash);
    const QByteArray name = bytes.mid(slash + 1);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (name == entry->d_name) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool Exists(const QString& path) {
    struct stat st {};
    return ::lstat(PathToBytes(path).constData(), &st) == 0;
}

bool RenameNoReplace(const QString& oldPath, const QString& newPath) {
    const QByteArray from = PathToBytes(oldPath);
    const QByteArray to = PathToBytes(newPath);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EXDEV) {
        // Another file system: copy, then remove the original; QFile::copy refuses to
        // replace an existing file.
        if (QFileInfo(oldPath).isDir()) return false;
        if (!QFile::copy(oldPath, newPath)) return false;
        if (QFile::remove(oldPath)) return true;
        QFile::remove(newPath);
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the no-replace flag: check, then rename.
    if (Exists(newPath)) return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

bool HasReadOnlyFile(const QString& folder) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) continue;
        if (!(info.permissions() & QFileDevice::WriteOwner)) return true;
    }
    return false;
}

bool CopyTree(const QString& source, const QString& dest) {
    QDir destDir(dest);
    if (!destDir.exists() && !QDir().mkpath(dest)) return false;
    bool ok = true;
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = dest + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() && !entry.isSymLink())
            ok = CopyTree(entry.filePath(), target) && ok;
        else if (entry.isFile())
            ok = CopyOver(entry.filePath(), target) && ok;
    }
    return ok;
}

}  // namespace

bool PathExists(const QString& path) {
    if (path.isEmpty()) return false;
    if (Exists(path)) {
        struct stat st {};
        return ::stat(PathToBytes(path).constData(), &st) == 0;  // a dangling link is no file
    }
    const QString name = GetFileName(path);
    if (!HasWildcard(name)) return false;
    const QString folder = GetFolderPath(path);
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    return !dir.entryList(QStringList{name}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                 QDir::System | QDir::CaseSensitive)
                .isEmpty();
}

bool IsFolder(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(PathToBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const QString& path) {
    if (path.isEmpty()) return false;
    struct stat st {};
    return ::stat(PathToBytes(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extraMode) {
    if (path.isEmpty()) return false;
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int fd = ::open(PathToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly | extraMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool GetPathInfo(QString& path, PathInfo& info) {
    NormalizePath(path);
    info.Path = path;
    struct stat st {};
    if (!path.isEmpty() && ::stat(PathToBytes(path).constData(), &st) == 0) {
        info.Exists = true;
        if (S_ISDIR(st.st_mode)) {
            info.IsFolder = true;
            info.IsFile = false;
        } else {
            // A FIFO, socket or device is neither.
            info.IsFolder = false;
            info.IsFile = S_ISREG(st.st_mode);
            info.Extension = GetFileExtension(GetFileName(path)).toLower();
        }
    } else {
        info.Exists = info.IsFolder = info.IsFile = false;
        info.Extension.clear();
    }
    return info.Exists;
}

std::int64_t GetFileSize(const QString& path) {
    if (path.isEmpty()) return 0;
    struct stat st {};
    if (::stat(PathToBytes(path).constData(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return std::int64_t(st.st_size);
}

bool CreateFolder(const QString& path) { return !path.isEmpty() && QDir().mkdir(path); }

bool DeleteFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (Exists(path)) return !info.isDir() && QFile::remove(path);
    const QString name = GetFileName(path);
    if (!HasWildcard(name)) return false;
    const QString folder = GetFolderPath(path);
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList matches = dir.entryList(QStringList{name}, QDir::Files | QDir::CaseSensitive);
    if (matches.isEmpty()) return false;
    bool ok = true;
    for (const QString& match : matches) ok = QFile::remove(dir.filePath(match)) && ok;
    return ok;
}

bool RenameFile(const QString& oldPath, const QString& newPath) {
    if (oldPath.isEmpty() || newPath.isEmpty() || !Exists(oldPath)) return false;
    if (oldPath == newPath) return true;
    if (Exists(newPath)) {
        // On a file system that ignores case the new name finds the old entry itself: a
        // change of letter case only. A link or a second hard link under the new name is
        // another entry, which the rename would replace (or, for hard links, leave both).
        if (QString::compare(oldPath, newPath, Qt::CaseInsensitive) != 0 || !SameEntry(oldPath, newPath) ||
            HasEntryNamed(newPath))
            return false;
        if (::rename(PathToBytes(oldPath).constData(), PathToBytes(newPath).constData()) != 0)
            return false;
        // Done only when the old name is gone.
        return !HasEntryNamed(oldPath);
    }
    return RenameNoReplace(oldPath, newPath);
}

bool CopyFile(const QString& source, const QString& dest) {
    if (!PathExists(source) || dest.isEmpty()) return false;
    if (!QFileInfo(source).isFile()) return false;
    if (Exists(dest)) {
        if (SameFile(source, dest)) return false;
        // A read-only file is not replaced, whoever runs the program.
        if (!(QFile::permissions(dest) & QFileDevice::WriteOwner)) return false;
    }
    return CopyOver(source, dest);
}

bool MoveFile(const QString& source, const QString& dest) {
    if (!PathExists(source)) return false;
    return RenameFile(source, dest);
}

bool CopyFolder(const QString& source, const QString& dest) {
    if (source.isEmpty() || dest.isEmpty()) return false;
    const QFileInfo from(source);
    if (!from.isDir()) return false;
    // Copying a folder into itself would never end.
    const QString fromPath = from.canonicalFilePath();
    const QString toPath = QFileInfo(dest).absoluteFilePath();
    const QString toCanonical = QFileInfo(dest).exists() ? QFileInfo(dest).canonicalFilePath() : toPath;
    if (toCanonical == fromPath || toCanonical.startsWith(WithTrailingSlash(fromPath))) return false;
    return CopyTree(fromPath, toPath);
}

bool DeleteFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isDir() || info.isRoot()) return false;
    if (info.isSymLink()) return QFile::remove(NormalizedPath(QString(path)));
    // A read-only file refuses the delete; finding it first leaves the tree whole.
    if (HasReadOnlyFile(path)) return false;
    return QDir(path).removeRecursively();
}

bool ApplyFileAttributes(const QString& path, const AttributeRequest& request) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    if (request.ReadOnly.isEmpty()) return true;
    QFileDevice::Permissions permissions = QFile::permissions(path);
    constexpr QFileDevice::Permissions kWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (request.ReadOnly == QLatin1String("SET"))
        permissions &= ~kWrite;
    else
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    return QFile::setPermissions(path, permissions);
}

QString GetShortPath(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return QString();
    return path;
}

void ListFilesInFolder(const QString& folder, const QString& pattern, QStringList& out,
                       const QStringList& mediaPatterns) {
    Q_UNUSED(mediaPatterns);
    const QString withSlash = WithTrailingSlash(folder);
    if (withSlash.isEmpty() || pattern.isEmpty()) return;
    const FolderListing listing = ListFolder(withSlash, false);
    if (!listing.opened) return;
    const PatternMatcher matcher(pattern);
    const QHash<QString, QStringList> byExtension = matcher.kind == PatternMatcher::Extension
                                                        ? GroupByExtension(listing.files)
                                                        : QHash<QString, QStringList>();
    AppendMatches(withSlash, matcher, listing, byExtension, out);
}

void ScanFolder(const QString& folder, const QStringList& patterns, QStringList& out, bool recurse,
                bool quiet, StatusTicker* ticker) {
    Walk walk;
    walk.matchers = Matchers(patterns);
    walk.recurse = recurse;
    walk.ticker = ticker;
    EnterOnce(walk, folder);
    Scan(folder, walk, out, quiet);
}

void WalkDisk(const QString& root, const QStringList& patterns, QStringList& out, QList<std::int64_t>& sizes,
              const std::function<void(const QString&)>& folderRead) {
    if (root.isEmpty()) return;
    struct stat st {};
    if (::stat(PathToBytes(root).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    Walk walk;
    walk.matchers = Matchers(patterns);
    walk.disk = true;
    walk.device = st.st_dev;
    walk.sizes = &sizes;
    walk.folderRead = &folderRead;
    Scan(root, walk, out, true);
}

bool ConfirmOverwrite(const QString& path, Prompt& prompt) {
    if (path.isEmpty()) return true;
    struct stat st {};
    if (::stat(PathToBytes(path).constData(), &st) != 0) return !(errno == ENOENT || errno == ENOTDIR);
    if (S_ISDIR(st.st_mode)) return false;
    const PromptAnswer answer = prompt.message(path + QStringLiteral(" exists, do you want to replace it?"),
                                               QString(), PromptIcon::Question, PromptButtons::YesNoCancel);
    return answer != PromptAnswer::Yes;
}
