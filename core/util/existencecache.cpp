#include "core/util/existencecache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <atomic>

#include "core/util/fileio.h"
#include "core/util/textfile.h"

namespace {

// File times are taken from a coarse clock (and on network shares from another machine's
// clock): a listing is trusted only once the folder's last change is this far behind it.
constexpr std::int64_t kSettleNs = 2'000'000'000;
constexpr std::size_t kFolderLimit = 100000;

// Listings are numbered across every cache, so a memo made against one listing never
// matches another.
std::atomic<std::uint32_t> listingSerial{0};

std::uint32_t NextSerial() {
    std::uint32_t s = ++listingSerial;
    // The memo keeps the answer in its lowest bit and the serial above; 0 means none.
    s &= 0x7fffffffu;
    if (s == 0) s = ++listingSerial & 0x7fffffffu;
    return s;
}

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::int64_t Now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return Nanoseconds(t);
}

// Names the listing cannot answer for: PathExists matches wildcards, and a separator or a
// dot name points somewhere other than an entry of the folder.
bool AskFileSystem(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return true;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('*') || c == QLatin1Char('?')) return true;
    return false;
}

}  // namespace

void FolderExistenceCache::beginRound() {
    ++round_;
    if (folders_.size() > kFolderLimit) clear();
}

void FolderExistenceCache::clear() {
    folders_.clear();
    lastFolder_.clear();
    lastKnown_ = false;
    last_ = nullptr;
}

FolderExistenceCache::Folder* FolderExistenceCache::look(const QString& folder) {
    // Rows of one folder share one "Path" text: the same data needs no compare at all, and
    // a run of them costs no hash lookup and no second look at the text.
    const bool sameText =
        lastKnown_ && ((folder.constData() == lastFolder_.constData() && folder.size() == lastFolder_.size()) ||
                       folder == lastFolder_);
    if (!sameText) {
        lastFolder_ = folder;
        lastKnown_ = true;
        const bool usable = folder.startsWith(QLatin1Char('/')) && folder.endsWith(QLatin1Char('/'));
        last_ = usable ? &folders_[folder] : nullptr;
    }
    if (last_ && last_->round != round_) refresh(*last_, folder);
    return last_;
}

const char* FolderExistenceCache::encodedPath(const QString& folder) {
    // Plain ASCII (nearly every folder) is its own file-system name: copied into one buffer
    // that lives as long as the cache, instead of a new byte array per folder per round.
    pathBuffer_.resize(std::size_t(folder.size()));
    if (NarrowAscii(folder, pathBuffer_.data()) < 0) {
        const QByteArray encoded = QFile::encodeName(folder);
        pathBuffer_.assign(encoded.constData(), std::size_t(encoded.size()));
    }
    return pathBuffer_.c_str();
}

void FolderExistenceCache::refresh(Folder& f, const QString& folder) {
    f.round = round_;
    const char* path = encodedPath(folder);
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (f.present || f.listed) f = Folder{};
        f.round = round_;
        return;
    }
    const bool same = f.present && f.listed && f.settled && f.device == std::uint64_t(st.st_dev) &&
                      f.inode == std::uint64_t(st.st_ino) && f.modified == Nanoseconds(st.st_mtim) &&
                      f.changed == Nanoseconds(st.st_ctim);
    f.present = true;
    if (same) return;
    f.device = std::uint64_t(st.st_dev);
    f.inode = std::uint64_t(st.st_ino);
    f.modified = Nanoseconds(st.st_mtim);
    f.changed = Nanoseconds(st.st_ctim);
    f.names.clear();
    f.links.clear();
    f.listed = false;
    f.serial = 0;
    // A folder that can be listed but not searched (or the reverse) answers differently
    // from a stat of its files: ask the file system for those.
    if (::access(path, R_OK | X_OK) != 0) return;
    const std::int64_t listedAt = Now();
    DIR* dir = ::opendir(path);
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0))) continue;
        const QString name = QFile::decodeName(raw);
        // A name that does not survive the round trip is not the file a stat of its text
        // would find.
        if (QFile::encodeName(name) != QByteArrayView(raw)) continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat est {};
            if (::fstatat(dirfd(dir), raw, &est, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISLNK(est.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_LNK)
            f.links.insert(name);
        else
            f.names.insert(name);
    }
    ::closedir(dir);
    f.listed = true;
    f.serial = NextSerial();
    const std::int64_t latest = std::max(f.modified, f.changed);
    f.settled = listedAt - latest > kSettleNs;
}

bool FolderExistenceCache::lookAndCheck(const QString& folder, const QString& name, std::uint32_t* memo) {
    Folder* found = look(folder);
    if (!found) return PathExists(folder + name);  // a relative or odd folder text
    Folder& f = *found;
    if (!f.present) return false;
    if (memo && f.serial != 0 && (*memo >> 1) == f.serial) return *memo & 1u;
    if (!f.listed || AskFileSystem(name)) return PathExists(folder + name);
    if (f.links.contains(name)) return PathExists(folder + name);
    const bool listed = f.names.contains(name);
    if (memo) *memo = (f.serial << 1) | (listed ? 1u : 0u);
    return listed;
}
