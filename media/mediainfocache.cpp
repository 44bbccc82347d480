/*
 * Keeps media answers in an SQLite table keyed by each file's path bytes, each with its stamp, a
 * code and an encoded blob of duration and texts. find() answers only while the stored stamp
 * equals the caller's; put, drop and move are queued in memory and written by flushLocked in one
 * transaction. Readers from openReader() have their own read-only connection but forward writes
 * and hits to their owner. Runs of finds share one read transaction until a miss, a write or
 * kFindsPerRead answers. sweep() checks a slice of entries, starting at a mark in the sweep table,
 * and deletes those that can never match.
 */
#include "media/mediainfocache.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Files are known by their byte names; size, times and inode decide whether the answer
// still holds.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS media ("
    " path BLOB PRIMARY KEY, size INTEGER, modified INTEGER, changed INTEGER,"
    " inode INTEGER, device INTEGER, code INTEGER, info BLOB) WITHOUT ROWID;"
    // Where the next sweep for entries of files that are gone starts.
    "CREATE TABLE IF NOT EXISTS sweep (next BLOB)";

// First byte of every blob Encode writes; Decode rejects any blob that starts with something else.
constexpr char kEncodingMark = 1;

// The texts kept, in their stored order.
constexpr std::array<QString MediaInfo::*, 9> kTexts{
    &MediaInfo::TypeText, &MediaInfo::Layer, &MediaInfo::Bitrate, &MediaInfo::SampleRate, &MediaInfo::Mode,
    &MediaInfo::Artist,   &MediaInfo::Title, &MediaInfo::Album,   &MediaInfo::Track};

// Example: 300 is 0x12C; its low seven bits 0x2C go out first with the high bit set (0xAC), then
// 300 >> 7 = 2 as 0x02, two bytes in all. Zero still writes one byte, 0x00, because the loop body
// runs once.
void AppendNumber(QByteArray& out, std::uint64_t value) {
    // Seven bits a byte, the high bit set on all but the last.
    do {
        char byte = char(value & 0x7f);
        value >>= 7;
        if (value) byte = char(byte | 0x80);
        out.append(byte);
    } while (value);
}

// Reads AppendNumber's format starting at at and leaves at just past it; false when the bytes run
// out before a byte without the high bit, or when all ten bytes allowed by shifts 0 to 63 have it
// set.
bool TakeNumber(const QByteArray& in, qsizetype& at, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= in.size()) return false;
        const auto byte = static_cast<unsigned char>(in.at(at++));
        value |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

// The stored texts of one file repeat in the next (stream texts, artist, album, track
// numbers): each thread keeps the texts it decoded, so a repeated one comes out shared
// instead of converted and allocated again for every file. Titles seldom repeat.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// Returns this thread's stored QString for these bytes if it decoded them before; otherwise
// decodes, stores and returns it. At 4096 entries the whole memo is cleared before the new one is
// added, so each thread's memory stays bounded without tracking use.
QString SharedText(const char* utf8, qsizetype length) {
    constexpr std::size_t kMemoLimit = 4096;
    // One memo per thread, so no lock is needed; is_transparent and equal_to<> let find take the
    // string_view without building a std::string.
    thread_local std::unordered_map<std::string, QString, TextHash, std::equal_to<>> memo;
    const std::string_view key(utf8, std::size_t(length));
    if (const auto found = memo.find(key); found != memo.end()) return found->second;
    if (memo.size() >= kMemoLimit) memo.clear();
    return memo.emplace(std::string(key), QString::fromUtf8(utf8, length)).first->second;
}

int Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

constexpr int kNotADatabase = -1;
constexpr int kBusy = -2;  // another program holds the file: leave it alone

// The schema version stored in the file.
int StoredVersion(sqlite3* db) {
    // Waits up to two seconds for another connection's lock before reporting busy; the timeout
    // stays set on this connection for the statements that follow.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    int version = kNotADatabase;
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW) version = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    // Busy or locked is reported in place of any version, so open() can tell a file in use from
    // one to be cleared.
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED) return kBusy;
    return version;
}

// Whether the file an entry was stored for is gone for good: its name finds nothing, and
// the nearest folder above it that exists is on the entry's device (the entries of a disc
// that is not mounted now, whose mount point is a folder of another file system, stay).
bool GoneFrom(const QByteArray& path, std::uint64_t device) {
    // A relative path is never judged gone.
    if (!path.startsWith('/')) return false;
    struct stat st {};
    // The file counts as missing only when stat fails with ENOENT or ENOTDIR; any other error,
    // such as a denied permission, keeps the entry.
    if (::stat(path.constData(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) return false;
    QByteArray folder = path;
    while (folder.size() > 1) {
        const qsizetype slash = folder.lastIndexOf('/');
        // Example: /mnt/disc/a/b.mp3 tries /mnt/disc/a, then /mnt/disc, /mnt and at last / (a
        // slash at index 0 truncates to length 1); the first folder that exists decides by its
        // device.
        folder.truncate(slash > 0 ? slash : 1);
        if (::stat(folder.constData(), &st) == 0) return std::uint64_t(st.st_dev) == device;
        if (errno != ENOENT && errno != ENOTDIR) return false;
    }
    return false;
}

// Forgets the entries of paths, inside the caller's transaction.
bool DeleteEntries(sqlite3* db, const std::vector<QByteArray>& paths) {
    if (paths.empty()) return true;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_prepare_v2(db, "DELETE FROM media WHERE path = ?1", -1, &remove, nullptr) == SQLITE_OK;
    for (const QByteArray& path : paths) {
        if (!ok) break;
        // Each path is bound without a copy (SQLITE_STATIC), which holds because the vector
        // outlives every step; the first failed delete stops the loop, and the false result makes
        // both callers roll back.
        sqlite3_reset(remove);
        sqlite3_bind_blob(remove, 1, path.constData(), int(path.size()), SQLITE_STATIC);
        ok = sqlite3_step(remove) == SQLITE_DONE;
    }
    sqlite3_finalize(remove);
    return ok;
}

}  // namespace

bool FileStamp::Of(const QByteArray& path, FileStamp& stamp) {
    struct stat st {};
    // Folders, devices and other non-regular files give false, as do paths stat cannot reach.
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    stamp = FromStat(st);
    return true;
}

FileStamp FileStamp::FromStat(const struct stat& st) {
    FileStamp stamp;
    stamp.size = std::int64_t(st.st_size);
    // Seconds and nanoseconds are folded into one count, so two writes in the same second differ
    // where the file system keeps nanoseconds; example: 2 s and 5 ns give 2000000005.
    stamp.modified = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changed = std::int64_t(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    stamp.inode = std::uint64_t(st.st_ino);
    stamp.device = std::uint64_t(st.st_dev);
    return stamp;
}

MediaInfoCache::~MediaInfoCache() { close(); }

QString MediaInfoCache::DefaultLocation() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as the XDG base directory rules require.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/krvple30/mediainfo.sqlite");
}

bool MediaInfoCache::isOpen() const { return db_ != nullptr; }

bool MediaInfoCache::open(const QString& file, Mode mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Reopening closes the previous connection first, which discards anything still queued for it
    // instead of writing it.
    closeLocked();
    mode_ = mode;
    hits_ = 0;
    file_ = file;
    const QByteArray name = QFile::encodeName(file);
    // Read-only never creates or clears anything: a file that is missing, unreadable or of another
    // version leaves the cache closed.
    if (mode == Mode::ReadOnly) {
        if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
                SQLITE_OK ||
            StoredVersion(db_) != kVersion || !prepare()) {
            closeLocked();
            return false;
        }
        return true;
    }
    // Read-write needs the folder; when it cannot be made, nothing is opened.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    // A damaged file or one of another version is of no use: the second try starts empty.
    const QByteArray setVersion = "PRAGMA user_version=" + QByteArray::number(kVersion);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1) {
            // The rollback journal goes with the file, so no leftover journal is applied to the
            // new empty database.
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-journal"));
        }
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(name.constData(), &db_, flags, nullptr) == SQLITE_OK) {
            const int version = StoredVersion(db_);
            // Version 0 is a new or empty file, SQLite's default user_version, which then gets the
            // schema and kVersion; any other version fails here and, unless the file is busy,
            // leads to the wipe on the second attempt.
            if ((version == 0 || version == kVersion) && Run(db_, "PRAGMA synchronous=NORMAL") == SQLITE_OK &&
                Run(db_, kSchema) == SQLITE_OK && Run(db_, setVersion.constData()) == SQLITE_OK && prepare())
                return true;
            const int error = sqlite3_errcode(db_);
            if (version == kBusy || error == SQLITE_BUSY || error == SQLITE_LOCKED) {
                closeLocked();
                return false;  // in use by another program: not damaged, and not ours to clear
            }
        }
        // A failed sqlite3_open_v2 still leaves a handle in db_, which closeLocked releases before
        // the next attempt.
        closeLocked();
    }
    return false;
}

// A reader cannot open readers: its owner_ is set, so it gets null. Only the file name is read
// under the lock; the new connection opens outside it, so a slow open holds up no find on this
// cache.
std::unique_ptr<MediaInfoCache> MediaInfoCache::openReader() {
    QString file;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!db_ || owner_) return nullptr;
        file = file_;
    }
    auto reader = std::make_unique<MediaInfoCache>();
    const QByteArray name = QFile::encodeName(file);
    // One thread uses the connection: SQLite's own lock would only cost time.
    if (sqlite3_open_v2(name.constData(), &reader->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        StoredVersion(reader->db_) != kVersion || !reader->prepare())
        return nullptr;
    // On a failed check the return above destroys the reader, whose destructor closes its
    // connection. mode_ keeps its ReadOnly default, but put, drop, move and flush forward to the
    // owner before mode_ is looked at.
    reader->file_ = file;
    reader->owner_ = this;
    return reader;
}

// Prepared once per connection and reused by every find; closeLocked finalises it.
bool MediaInfoCache::prepare() {
    if (find_) return true;
    return sqlite3_prepare_v2(db_,
                              "SELECT size, modified, changed, inode, device, code, info FROM media WHERE path = ?1",
                              -1, &find_, nullptr) == SQLITE_OK;
}

void MediaInfoCache::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    flushLocked();
    closeLocked();
}

// Ends any shared read before finalising and closing; queued writes are cleared without being
// written, so a caller that wants them kept flushes first, as close() does.
void MediaInfoCache::closeLocked() {
    endReadLocked();
    lookupRuns_ = 0;
    if (find_) sqlite3_finalize(find_);
    find_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    pending_.clear();
    dropped_.clear();
    moved_.clear();
    owner_ = nullptr;
}

void MediaInfoCache::beginLookups() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++lookupRuns_;
}

void MediaInfoCache::endLookups() {
    std::lock_guard<std::mutex> lock(mutex_);
    // An endLookups without a matching begin is ignored; only the outermost end releases the
    // shared read.
    if (lookupRuns_ > 0 && --lookupRuns_ == 0) endReadLocked();
}

// COMMIT of a transaction that only read just lets go of its lock; readOpen_ is cleared even when
// db_ is already gone.
void MediaInfoCache::endReadLocked() {
    if (readOpen_ && db_) Run(db_, "COMMIT");
    readOpen_ = false;
}

bool MediaInfoCache::find(const QByteArray& path, const FileStamp& stamp, MediaInfo& info, int& code) {
    FileStamp stored;
    int storedCode = 0;
    // Decoding into a copy leaves info untouched unless the whole answer is valid; fields Decode
    // does not set keep the caller's values.
    MediaInfo decoded = info;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!find_) return false;
        // The read is opened by the first find of a run, so a run without finds touches nothing.
        if (lookupRuns_ > 0 && !readOpen_) {
            // If BEGIN fails, readOpen_ stays false and each find runs in its own implicit
            // transaction.
            readOpen_ = Run(db_, "BEGIN") == SQLITE_OK;
            findsInRead_ = 0;
        }
        sqlite3_reset(find_);
        // SQLITE_STATIC holds because path lives past the reset below, within this call.
        if (sqlite3_bind_blob(find_, 1, path.constData(), int(path.size()), SQLITE_STATIC) != SQLITE_OK)
            return false;
        if (sqlite3_step(find_) != SQLITE_ROW) {
            sqlite3_reset(find_);
            endReadLocked();  // the caller now reads the file: hold no lock meanwhile
            return false;
        }
        stored.size = sqlite3_column_int64(find_, 0);
        stored.modified = sqlite3_column_int64(find_, 1);
        stored.changed = sqlite3_column_int64(find_, 2);
        stored.inode = std::uint64_t(sqlite3_column_int64(find_, 3));
        stored.device = std::uint64_t(sqlite3_column_int64(find_, 4));
        storedCode = sqlite3_column_int(find_, 5);
        // A row with another stamp is not decoded: the file changed, the caller reads it again,
        // and its put replaces the row.
        if (stored == stamp) {
            // Decoded straight from SQLite's copy, which lasts until the statement is reset.
            // Every reader thread has a connection of its own, so the lock holds nobody up.
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(find_, 6));
            // A blob that does not decode is a miss, like a changed stamp, and its row stays until
            // a put replaces it.
            found = Decode(QByteArray::fromRawData(blob, sqlite3_column_bytes(find_, 6)), decoded);
        }
        sqlite3_reset(find_);
        // A run of answers lets go of its read now and then, so that a write waiting for it
        // (the answers of the other readers, a flush of another connection) gets its turn.
        if (!(stored == stamp) || ++findsInRead_ >= kFindsPerRead) endReadLocked();
    }
    if (!found) return false;
    info = std::move(decoded);
    info.Exists = true;
    info.FileSize = stamp.size;
    code = storedCode;
    // A reader counts its hit on the owner, so the main cache's hits() covers all readers; hits_
    // is atomic because readers add to it outside the owner's lock.
    ++(owner_ ? owner_->hits_ : hits_);
    return true;
}

void MediaInfoCache::put(const QByteArray& path, const FileStamp& stamp, const MediaInfo& info, int code) {
    // Readers forward to the owner before touching their own lock or state.
    if (owner_) return owner_->put(path, stamp, info, code);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_ || mode_ != Mode::ReadWrite) return;
    pending_.push_back({path, stamp, code, Encode(info)});
    // A long read is written in parts, so its memory stays small.
    if (pending_.size() >= 20000) flushLocked();
}

void MediaInfoCache::drop(const QByteArray& path) {
    if (owner_) return owner_->drop(path);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_ || mode_ != Mode::ReadWrite) return;
    dropped_.push_back(path);
}

void MediaInfoCache::move(const QByteArray& from, const QByteArray& to) {
    if (owner_) return owner_->move(from, to);
    FileStamp stamp;
    // The new file is stat'ed before the lock is taken; when to is not a regular file, only from
    // is dropped.
    const bool found = FileStamp::Of(to, stamp);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_ || mode_ != Mode::ReadWrite) return;
    if (found)
        moved_.push_back({from, to, stamp});
    else
        dropped_.push_back(from);
}

bool MediaInfoCache::flush() {
    if (owner_) return owner_->flush();
    std::lock_guard<std::mutex> lock(mutex_);
    return flushLocked();
}

bool MediaInfoCache::flushLocked() {
    // Nothing queued, a read-only cache or a closed one all count as success.
    if (!db_ || mode_ != Mode::ReadWrite || (pending_.empty() && dropped_.empty() && moved_.empty())) return true;
    endReadLocked();  // the write takes a transaction of its own; later finds open a new read
    sqlite3_stmt* insert = nullptr;
    // Drops go first, then puts, then moves, all in one transaction: a path both dropped and put
    // ends up with the put, and a move sees any row just put for from.
    bool ok = Run(db_, "BEGIN") == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO media VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1,
                                 &insert, nullptr) == SQLITE_OK &&
              DeleteEntries(db_, dropped_);
    for (const Pending& p : pending_) {
        if (!ok) break;
        sqlite3_reset(insert);
        sqlite3_bind_blob(insert, 1, p.path.constData(), int(p.path.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, p.stamp.size);
        sqlite3_bind_int64(insert, 3, p.stamp.modified);
        sqlite3_bind_int64(insert, 4, p.stamp.changed);
        sqlite3_bind_int64(insert, 5, sqlite3_int64(p.stamp.inode));
        sqlite3_bind_int64(insert, 6, sqlite3_int64(p.stamp.device));
        sqlite3_bind_int(insert, 7, p.code);
        sqlite3_bind_blob(insert, 8, p.info.constData(), int(p.info.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
    }
    if (insert) sqlite3_finalize(insert);
    ok = ok && writeMovesLocked();
    ok = ok && Run(db_, "COMMIT") == SQLITE_OK;
    // The queues are cleared after a rollback too; the lost answers only cost a later read of
    // their files.
    if (!ok) Run(db_, "ROLLBACK");
    pending_.clear();
    dropped_.clear();
    moved_.clear();
    return ok;
}

// Inside flushLocked's transaction: the entry of each renamed file takes its new name and
// change time when the file is still the one stored; the old name is forgotten either way.
bool MediaInfoCache::writeMovesLocked() {
    if (moved_.empty()) return true;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* rename = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "DELETE FROM media WHERE path = ?1", -1, &clear, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_,
                                 "UPDATE media SET path = ?2, changed = ?3 WHERE path = ?1 AND size = ?4 AND "
                                 "modified = ?5 AND inode = ?6 AND device = ?7",
                                 -1, &rename, nullptr) == SQLITE_OK;
    const auto remove = [&](const QByteArray& path) {
        sqlite3_reset(clear);
        sqlite3_bind_blob(clear, 1, path.constData(), int(path.size()), SQLITE_STATIC);
        return sqlite3_step(clear) == SQLITE_DONE;
    };
    for (const Move& m : moved_) {
        if (!ok) break;
        // A rename onto the same name changes nothing.
        if (m.from == m.to) continue;
        // Any entry already at to is deleted first, since path is the primary key and the UPDATE
        // would otherwise fail on it.
        ok = remove(m.to);
        if (!ok) break;
        sqlite3_reset(rename);
        sqlite3_bind_blob(rename, 1, m.from.constData(), int(m.from.size()), SQLITE_STATIC);
        sqlite3_bind_blob(rename, 2, m.to.constData(), int(m.to.size()), SQLITE_STATIC);
        sqlite3_bind_int64(rename, 3, m.stamp.changed);
        sqlite3_bind_int64(rename, 4, m.stamp.size);
        sqlite3_bind_int64(rename, 5, m.stamp.modified);
        sqlite3_bind_int64(rename, 6, sqlite3_int64(m.stamp.inode));
        sqlite3_bind_int64(rename, 7, sqlite3_int64(m.stamp.device));
        // When the stamp did not match, the UPDATE touched no row and this delete forgets from;
        // when it matched, from no longer exists and the delete removes nothing.
        ok = sqlite3_step(rename) == SQLITE_DONE && remove(m.from);
    }
    if (clear) sqlite3_finalize(clear);
    if (rename) sqlite3_finalize(rename);
    return ok;
}

// Layout: the mark byte, the duration as a varint, then each of the nine texts in kTexts order as
// a varint byte length and its UTF-8 bytes. Example: duration 300 with all texts empty gives 1 + 2
// + 9 = 12 bytes.
QByteArray MediaInfoCache::Encode(const MediaInfo& info) {
    QByteArray out;
    out.reserve(128);
    out.append(kEncodingMark);
    AppendNumber(out, std::uint64_t(info.Duration));
    for (QString MediaInfo::*text : kTexts) {
        const QByteArray utf8 = (info.*text).toUtf8();
        AppendNumber(out, std::uint64_t(utf8.size()));
        out.append(utf8);
    }
    return out;
}

bool MediaInfoCache::Decode(const QByteArray& bytes, MediaInfo& info) {
    if (bytes.isEmpty() || bytes.at(0) != kEncodingMark) return false;
    qsizetype at = 1;
    std::uint64_t duration = 0;
    // Durations above INT64_MAX are refused, so the cast back to int64 below keeps the value.
    if (!TakeNumber(bytes, at, duration) || duration > std::uint64_t(INT64_MAX)) return false;
    std::array<QString, kTexts.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::uint64_t length = 0;
        // Each length is checked against the bytes left, so a damaged blob cannot read past its
        // end.
        if (!TakeNumber(bytes, at, length) || length > std::uint64_t(bytes.size() - at)) return false;
        const char* utf8 = bytes.constData() + at;
        // Titles skip the memo: they seldom repeat and would only push out texts that do.
        texts[i] = kTexts[i] == &MediaInfo::Title ? QString::fromUtf8(utf8, qsizetype(length))
                                                  : SharedText(utf8, qsizetype(length));
        at += qsizetype(length);
    }
    // Trailing bytes also mark a damaged or foreign blob; info is written only after every check
    // has passed.
    if (at != bytes.size()) return false;
    for (std::size_t i = 0; i < kTexts.size(); ++i) info.*kTexts[i] = std::move(texts[i]);
    info.Duration = std::int64_t(duration);
    return true;
}

// Entries are fetched under the lock, their files are stat'ed with no lock held, then the
// deletions and the new mark are written in one transaction.
int MediaInfoCache::sweep(int budget, const std::atomic<bool>* stop) {
    if (owner_ || budget <= 0) return 0;
    const std::vector<Stored> entries = entriesToSweep(budget);
    if (entries.empty()) return 0;
    std::vector<QByteArray> forget;
    std::size_t looked = 0;
    for (const Stored& entry : entries) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        ++looked;
        FileStamp now;
        // A file there with another stamp is forgotten; a missing one only when GoneFrom says so.
        // A path that now names a folder or other non-regular file goes to GoneFrom, whose stat
        // finds it, so it is kept.
        if (FileStamp::Of(entry.path, now) ? !(now == entry.stamp) : GoneFrom(entry.path, entry.stamp.device))
            forget.push_back(entry.path);
    }
    // Stopped before the first entry: nothing is written and the mark stays where it was.
    if (looked == 0) return 0;
    // The mark is the last entry looked at, so a stopped sweep resumes just after it; example:
    // stopped after 300 of 10000, the next session starts at entry 301. A failed write answers 0,
    // as nothing was forgotten.
    return forgetSwept(forget, entries[looked - 1].path) ? int(forget.size()) : 0;
}

std::vector<MediaInfoCache::Stored> MediaInfoCache::entriesToSweep(int budget) {
    std::vector<Stored> entries;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_ || mode_ != Mode::ReadWrite) return entries;
    // Any shared read is ended first, so these selects run in their own implicit transactions.
    endReadLocked();
    QByteArray next;
    sqlite3_stmt* statement = nullptr;
    // With no row the mark stays empty, and path > an empty blob then selects from the first
    // entry.
    if (sqlite3_prepare_v2(db_, "SELECT next FROM sweep LIMIT 1", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        next = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                          sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    // From after the last one swept to the end, then round from the first.
    const char* const kAfter =
        "SELECT path, size, modified, changed, inode, device FROM media WHERE path > ?1 ORDER BY path LIMIT ?2";
    const char* const kUpTo =
        "SELECT path, size, modified, changed, inode, device FROM media WHERE path <= ?1 ORDER BY path LIMIT ?2";
    // Example: 25 entries, mark at the 20th, budget 10: kAfter gives entries 21 to 25 and kUpTo
    // then 1 to 5. The two ranges never overlap, so no entry is fetched twice; with an empty mark
    // only kAfter runs.
    for (const char* sql : {kAfter, kUpTo}) {
        const int wanted = budget - int(entries.size());
        if (wanted <= 0 || (sql == kUpTo && next.isEmpty())) break;
        statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            break;
        }
        sqlite3_bind_blob(statement, 1, next.constData(), int(next.size()), SQLITE_STATIC);
        sqlite3_bind_int(statement, 2, wanted);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Stored entry;
            entry.path = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                    sqlite3_column_bytes(statement, 0));
            entry.stamp.size = sqlite3_column_int64(statement, 1);
            entry.stamp.modified = sqlite3_column_int64(statement, 2);
            entry.stamp.changed = sqlite3_column_int64(statement, 3);
            entry.stamp.inode = std::uint64_t(sqlite3_column_int64(statement, 4));
            entry.stamp.device = std::uint64_t(sqlite3_column_int64(statement, 5));
            entries.push_back(std::move(entry));
        }
        sqlite3_finalize(statement);
    }
    return entries;
}

bool MediaInfoCache::forgetSwept(const std::vector<QByteArray>& paths, const QByteArray& next) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_ || mode_ != Mode::ReadWrite) return false;
    endReadLocked();
    sqlite3_stmt* mark = nullptr;
    // Deleting the entries and replacing the single mark row share one transaction, so the mark
    // never moves past entries whose deletion failed.
    bool ok = Run(db_, "BEGIN") == SQLITE_OK && DeleteEntries(db_, paths) &&
              Run(db_, "DELETE FROM sweep") == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT INTO sweep VALUES (?1)", -1, &mark, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_blob(mark, 1, next.constData(), int(next.size()), SQLITE_STATIC);
        ok = sqlite3_step(mark) == SQLITE_DONE;
    }
    if (mark) sqlite3_finalize(mark);
    ok = ok && Run(db_, "COMMIT") == SQLITE_OK;
    // On failure both the deletions and the mark are rolled back, and the next sweep looks at the
    // same entries again.
    if (!ok) Run(db_, "ROLLBACK");
    return ok;
}
