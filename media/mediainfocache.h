#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "media/mediarecords.h"

struct sqlite3;
struct sqlite3_stmt;
struct stat;

// What tells one state of a file from the next: a write changes the size or the times, a
// replacement (another file renamed over it) the inode.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;   // nanoseconds
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    // false when the path names no regular file that can be stat'ed.
    static bool Of(const QByteArray& path, FileStamp& stamp);
    // The stamp of a file already stat'ed.
    static FileStamp FromStat(const struct stat& st);
    bool operator==(const FileStamp&) const = default;
};

// The rows' media information of files read before, kept in an SQLite file, so a playlist
// already seen opens without reading its files again. An entry counts only while the
// file's stamp is the one stored with it; anything else is a miss, and the caller reads
// the file and puts the new answer.
//
// The cache is an optimisation and never the reason a row differs or the program stops: a
// file that cannot be opened, is damaged, or was written by another version leaves the
// cache closed (read-only) or is started again empty (read-write). Answers put are held in
// memory and written together by flush(), in one transaction. Safe to use from several
// threads at once.
class MediaInfoCache {
public:
    enum class Mode { ReadWrite, ReadOnly };

    MediaInfoCache() = default;
    ~MediaInfoCache();  // flushes, then closes
    MediaInfoCache(const MediaInfoCache&) = delete;
    MediaInfoCache& operator=(const MediaInfoCache&) = delete;

    // "$XDG_CACHE_HOME/krvple30/mediainfo.sqlite" (~/.cache when the variable is unset).
    static QString DefaultLocation();

    // false when the cache cannot be used; the program then reads every file.
    bool open(const QString& file, Mode mode);
    bool isOpen() const;
    // The file opened last.
    QString fileName() const { return file_; }
    void close();

    // A connection of its own to the same file, for one reader thread: its finds wait for
    // no other reader. What it is given to keep (put, drop, flush) goes to this cache, and
    // its answers count in this cache's hits. Null when this cache is closed or the file
    // cannot be opened again; the reader then shares this one. Use it from one thread at a
    // time, and close it before this cache.
    std::unique_ptr<MediaInfoCache> openReader();

    // The stored answer for path (the file's byte name) when the stamp matches; code is the
    // media-type code the read gave.
    bool find(const QByteArray& path, const FileStamp& stamp, MediaInfo& info, int& code);
    // Many finds in a row (a playlist being opened) share one read of the file instead of
    // each taking its own lock and check; endLookups() ends it. Calls may nest. A miss ends
    // the shared read (the caller then reads the file, and other programs may write the
    // cache meanwhile); the next find opens another.
    void beginLookups();
    void endLookups();
    // beginLookups() for the life of the object (nothing without a cache).
    class LookupRun {
    public:
        explicit LookupRun(MediaInfoCache* cache) : cache_(cache) {
            if (cache_) cache_->beginLookups();
        }
        ~LookupRun() {
            if (cache_) cache_->endLookups();
        }
        LookupRun(const LookupRun&) = delete;
        LookupRun& operator=(const LookupRun&) = delete;

    private:
        MediaInfoCache* cache_;
    };
    // Queues the answer of a fresh read (ignored when read-only or closed).
    void put(const QByteArray& path, const FileStamp& stamp, const MediaInfo& info, int code);
    // Forgets the file (written by the program).
    void drop(const QByteArray& path);
    // The program renamed the file from to to: its answer follows it, as long as the file
    // now at to is the one stored for from (same inode, size and modification time; a
    // rename changes only the change time). Otherwise the entry of from is forgotten.
    void move(const QByteArray& from, const QByteArray& to);
    // Writes what was put since the last flush; false when that failed (nothing is lost
    // but the speed-up).
    bool flush();
    // How many answers find() gave since open() (with those of its readers).
    int hits() const { return hits_; }

    // Forgets entries that can never answer again, looking at up to budget entries from
    // where the last sweep of the file stopped (kept in the file, so the sweeps of later
    // sessions go round the whole cache): a file that is there with another stamp, or one
    // whose name finds nothing while the nearest folder above it that exists is on the
    // entry's device (deleted or moved away; the entries of a disc that is not mounted now
    // stay). The files are looked at without the cache's lock. Answers how many entries
    // were forgotten, 0 on a read-only cache or a reader; stops early once stop is set.
    int sweep(int budget, const std::atomic<bool>* stop = nullptr);

    // The texts of a row's answer as stored (file name, folder and size come from the path
    // and the stamp, not from the cache).
    static QByteArray Encode(const MediaInfo& info);
    static bool Decode(const QByteArray& bytes, MediaInfo& info);

    static constexpr int kVersion = 1;
    // The most finds one shared read answers before it is given up and opened again.
    static constexpr int kFindsPerRead = 256;

private:
    struct Pending {
        QByteArray path;
        FileStamp stamp;
        int code = 0;
        QByteArray info;
    };

    bool prepare();
    struct Stored {
        QByteArray path;
        FileStamp stamp;
    };
    // Up to budget entries after the last one swept, going round to the first; empty when
    // there are none or the file could not be read.
    std::vector<Stored> entriesToSweep(int budget);
    bool forgetSwept(const std::vector<QByteArray>& paths, const QByteArray& next);
    void closeLocked();
    bool flushLocked();
    bool writeMovesLocked();
    void endReadLocked();

    std::mutex mutex_;
    QString file_;
    MediaInfoCache* owner_ = nullptr;  // set on a reader: the cache that keeps its answers
    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    Mode mode_ = Mode::ReadOnly;
    std::vector<Pending> pending_;
    std::vector<QByteArray> dropped_;
    struct Move {
        QByteArray from;
        QByteArray to;
        FileStamp stamp;  // of the file at to, after the rename
    };
    std::vector<Move> moved_;
    std::atomic<int> hits_{0};
    int lookupRuns_ = 0;       // open beginLookups() calls
    bool readOpen_ = false;    // the shared read is open on the connection
    int findsInRead_ = 0;      // finds answered in the open read
};
