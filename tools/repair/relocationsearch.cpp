/*
 * Splits playlist-entry paths into pieces, works out which roots to search, and walks those roots
 * for files matching the missing entries' patterns. SearchForMissing builds one Walker from the
 * patterns and calls walkRoot for each root in turn. The Walker reads each folder once through
 * descriptors and matches its files, plus those of any sub-folder a folder pattern names. It then
 * recurses into sub-folders in sorted order. All roots append to the caller's one result list, and
 * a stop reported by progress ends the whole search.
 */
#include "tools/repair/relocationsearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <algorithm>
#include <map>

#include "core/util/statusticker.h"
#include "platform/localmounts.h"

qsizetype LastSeparator(const QString& path) {
    // lastIndexOf gives -1 when a separator is absent. For a path with neither separator, cut + 1
    // is 0, so the whole path is the file name and the folder is empty.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString EntryFileName(const QString& path) { return path.mid(LastSeparator(path) + 1); }

QString EntryFolder(const QString& path) { return path.left(LastSeparator(path) + 1); }

QString EntryFolderName(const QString& path) {
    const QString folder = EntryFolder(path);
    // The trailing separator is dropped and the last piece is taken: "D:\Old\Rock\" becomes
    // "D:\Old\Rock", whose last piece is "Rock". An entry with no separator, or directly under
    // "/", gives an empty name.
    return folder.isEmpty() ? QString() : EntryFileName(folder.left(folder.size() - 1));
}

QString SearchPattern(const QString& missingPath, bool useFolder) {
    const QString name = EntryFileName(missingPath);
    if (!useFolder) return name;
    const QString folder = EntryFolderName(missingPath);
    // Without a folder name, the pattern falls back to the bare file name.
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

QStringList RelocationRoots(const QString& searchFolder, bool wholeComputer, const LocalMounts& mounts) {
    const QStringList points = mounts.mountPoints();
    QString folder = searchFolder.trimmed();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    if (wholeComputer || folder.isEmpty()) return points;
    QStringList roots{folder};
    // Prefix tests use the folder plus "/", so a mount "/mnt/database" is not taken as lying below
    // "/mnt/data". Every other mount point lies below the root "/".
    const QString below = folder == QStringLiteral("/") ? folder : folder + QLatin1Char('/');
    for (const QString& point : points)
        if (point != folder && point.startsWith(below)) roots << point;
    return roots;
}

namespace {

// One search pattern split at its last "/". For example, "Album/Track.MP3" gives folder "album"
// and name "track.mp3".
struct Pattern {
    QString folder;  // lower case; "" for a bare file name
    QString name;    // lower case
};

// One folder's entries as read once: sub-folders (real ones, not links) and the names that
// may be files (regular files, links, and entries of unknown type, checked when they match).
struct Listing {
    std::vector<QByteArray> folders;
    std::vector<QByteArray> files;
};

// Reads the folder name inside parentFd, when it is a real folder on device (a root may be
// reached through a link: followLink).
bool ReadListing(int parentFd, const QByteArray& name, dev_t device, Listing& listing, int* openedFd,
                 bool followLink = false) {
    // Without followLink, O_NOFOLLOW makes opening a linked folder fail, so links below a root are
    // never entered as folders.
    const int fd = openat(parentFd, name.constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) return false;
    struct stat info {};
    // A folder on a different device is skipped here, which leaves a mount point inside the tree
    // to be walked only as a root of its own.
    if (fstat(fd, &info) != 0 || info.st_dev != device) {
        close(fd);
        return false;
    }
    // fdopendir takes over the descriptor it is given and closedir closes it. Handing over a
    // duplicate keeps fd open for fstatat, for child openat calls and for the caller.
    const int readFd = dup(fd);
    DIR* dir = readFd >= 0 ? fdopendir(readFd) : nullptr;
    // The duplicate shares fd's read position, and rewinding makes the listing start at the first
    // entry.
    if (dir) rewinddir(dir);
    if (!dir) {
        if (readFd >= 0) close(readFd);
        close(fd);
        return false;
    }
    while (const dirent* entry = readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        // Every name starting with "." is skipped, so hidden files and folders are neither matched
        // nor walked.
        if (entryName == "." || entryName == ".." || entryName.startsWith('.')) continue;
        unsigned char type = entry->d_type;
        // When readdir reports no type, fstatat classifies the entry without following links. A
        // linked folder becomes DT_LNK and is listed as a possible file, while FIFOs, sockets and
        // devices stay DT_UNKNOWN and are dropped.
        if (type == DT_UNKNOWN) {
            struct stat entryInfo {};
            if (fstatat(dirfd(dir), entry->d_name, &entryInfo, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(entryInfo.st_mode)   ? DT_DIR
                   : S_ISREG(entryInfo.st_mode) ? DT_REG
                   : S_ISLNK(entryInfo.st_mode) ? DT_LNK
                                                : DT_UNKNOWN;
        }
        if (type == DT_DIR)
            listing.folders.push_back(entryName);
        else if (type == DT_REG || type == DT_LNK)
            listing.files.push_back(entryName);
    }
    closedir(dir);
    // Sorting fixes the order of walking and matching to the byte order of the names, whatever
    // order readdir returned.
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    // When openedFd is given, the caller takes over fd and must close it.
    if (openedFd)
        *openedFd = fd;
    else
        close(fd);
    return true;
}

// A matched name is a regular file (or a link to one); a DT_UNKNOWN folder is no file.
bool IsRegularFile(int folderFd, const QByteArray& name) {
    struct stat info {};
    // Flags 0 follows links, so a link counts when its target is a regular file. A dangling link,
    // or a link to a folder, fails the test.
    return fstatat(folderFd, name.constData(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

class Walker {
public:
    Walker(const QStringList& patterns, QStringList& results, const RelocationWalk& walk)
        : results_(results), walk_(walk) {
        // Patterns are lower-cased once. byName_ maps each file name to every pattern index that
        // uses it, so one hash look-up per listed file finds all patterns to check. folderNames_
        // collects the folder parts, which decide which sub-folders get opened.
        for (int i = 0; i < patterns.size(); ++i) {
            const QString lower = patterns.at(i).toLower();
            const qsizetype cut = lower.lastIndexOf(QLatin1Char('/'));
            Pattern p{cut < 0 ? QString() : lower.left(cut), lower.mid(cut + 1)};
            byName_[p.name].push_back(i);
            if (!p.folder.isEmpty()) folderNames_.insert(p.folder, true);
            patterns_.push_back(p);
        }
    }

    bool walkRoot(const QString& root) {
        struct stat info {};
        const QByteArray encoded = QFile::encodeName(root);
        // A root that is missing or is not a folder is passed over, and the walk goes on to the
        // next root. The root's device becomes the limit for its whole tree.
        if (stat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return true;
        device_ = info.st_dev;
        // The root "/" gets an empty path so that children read "/x" rather than "//x". followLink
        // is set because a root itself may be reached through a link.
        return walkFolder(AT_FDCWD, encoded, root == QStringLiteral("/") ? QString() : root, true);
    }

private:
    // path: the folder's text without trailing "/" ("" for the root "/").
    bool walkFolder(int parentFd, const QByteArray& name, const QString& path, bool root = false) {
        Listing listing;
        int fd = -1;
        // An unreadable folder, or one on another device, counts as done rather than as a stop.
        if (!ReadListing(parentFd, name, device_, listing, &fd, root)) return true;
        ++visited_;
        if (walk_.folderVisited) walk_.folderVisited(path + QLatin1Char('/'), visited_);
        if (walk_.progress) {
            walk_.progress->setValue(visited_);
            // A stop is polled only after a folder has been read and reported. The false return
            // passes up through every enclosing walkFolder, each of which closes its own
            // descriptor.
            if (walk_.progress->cancelRequested()) {
                close(fd);
                return false;
            }
        }
        // A folder's matches are appended before its sub-folders are walked, so they come ahead of
        // anything found deeper.
        matchFolder(fd, path, listing);
        bool go = true;
        for (const QByteArray& sub : listing.folders) {
            go = walkFolder(fd, sub, path + QLatin1Char('/') + QFile::decodeName(sub));
            if (!go) break;
        }
        close(fd);
        return go;
    }

    // Appends the matches of this folder: bare names from its own listing, folder patterns
    // from the listing of the named sub-folder.
    void matchFolder(int fd, const QString& path, const Listing& listing) {
        // Keying by pattern index orders the folder's results by pattern order, and equal keys
        // keep the order they were inserted in.
        std::multimap<int, QString> found;  // pattern index -> path, in listing order per pattern
        matchFiles(fd, listing, QString(), path, found);
        if (!folderNames_.isEmpty())
            for (const QByteArray& sub : listing.folders) {
                const QString subName = QFile::decodeName(sub);
                // Only sub-folders whose lower-cased name equals some pattern's folder part are
                // opened here. They are read a second time when the walk descends into them.
                if (!folderNames_.contains(subName.toLower())) continue;
                Listing inner;
                int innerFd = -1;
                if (!ReadListing(fd, sub, device_, inner, &innerFd)) continue;
                // The sub-folder's name is used as the disk spells it in the result path, while
                // matchFiles compares its lower-cased form.
                matchFiles(innerFd, inner, subName, path + QLatin1Char('/') + subName, found);
                close(innerFd);
            }
        for (const auto& [index, result] : found) results_ << result;
    }

    void matchFiles(int fd, const Listing& listing, const QString& folderName, const QString& path,
                    std::multimap<int, QString>& found) {
        const QString folderLower = folderName.toLower();
        for (const QByteArray& file : listing.files) {
            const QString fileName = QFile::decodeName(file);
            const auto hit = byName_.constFind(fileName.toLower());
            if (hit == byName_.cend()) continue;
            // A matching file is checked with fstatat at most once, however many patterns share
            // its name, and only after its name has hit.
            bool checked = false, regular = false;
            for (int index : *hit) {
                // Bare-name patterns have an empty folder, so they match only in a folder's own
                // listing (folderName empty). Folder patterns match only inside the sub-folder
                // they name.
                if (patterns_[std::size_t(index)].folder != folderLower) continue;
                if (!checked) regular = IsRegularFile(fd, file), checked = true;
                if (regular) found.emplace(index, path + QLatin1Char('/') + fileName);
            }
        }
    }

    std::vector<Pattern> patterns_;
    QHash<QString, std::vector<int>> byName_;
    QHash<QString, bool> folderNames_;
    QStringList& results_;
    const RelocationWalk& walk_;
    dev_t device_ = 0;
    // One Walker serves every root, so visited_ counts folders across all roots. This running
    // count is what folderVisited and progress receive.
    int visited_ = 0;
};

}  // namespace

bool SearchForMissing(const QStringList& roots, const QStringList& patterns, QStringList& results,
                      const RelocationWalk& walk) {
    Walker walker(patterns, results, walk);
    // Roots are walked in the order given. A stop ends the search, but results from the roots
    // already walked stay in results.
    for (const QString& root : roots)
        if (!walker.walkRoot(root)) return false;
    return true;
}
