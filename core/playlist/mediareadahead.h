#pragma once

#include "core/util/patharray.h"
#include "media/mediarecords.h"

class AudioComponent;
class MediaInfoService;

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

// Reads the media information of many paths with helper reader threads beside the calling
// one. Each helper has its own TagLib adapter and media service, so nothing of the caller's
// shared records is touched from two threads; the answers are handed to the caller in path
// order, exactly as reading them one by one would give them.
class MediaReadAhead {
public:
    struct Result {
        MediaInfo info;
        bool failed = false;  // reading raised an error: the path gets no row
    };

    // One thread's reader: a TagLib adapter that only reads (a window of each file in
    // memory, few system calls) and a media service on it, made on the thread that builds
    // it, with a connection of its own to the media cache of cacheFrom when that has one.
    class Reader {
    public:
        explicit Reader(const MediaInfoService* cacheFrom);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        MediaInfoService& service() { return *service_; }
        void read(const QString& path, MediaInfo& info);

    private:
        std::unique_ptr<AudioComponent> component_;
        std::unique_ptr<MediaInfoService> service_;
    };

    // read: the caller's own reader, run on the calling thread.
    // take: called on the calling thread with each path's place and answer, in path order,
    //   as soon as that answer and all before it are there; the calling thread reads paths
    //   of its own while it waits for the next.
    // progress: called on the calling thread with the number of paths read so far, after
    //   each answer taken and each path read there.
    // cacheFrom: the caller's service, whose media cache the helpers use as well.
    static void ReadAll(const PathArray& paths, const std::function<void(const QString&, MediaInfo&)>& read,
                        const std::function<void(int, Result&)>& take, const std::function<void(int)>& progress,
                        const MediaInfoService* cacheFrom = nullptr);

    // Below this many paths a second thread costs more than it saves; one helper more for
    // every further kMinimumPaths paths, up to kReaders readers in all.
    static constexpr int kMinimumPaths = 16;
    static constexpr int kReaders = 16;
    // Readers beyond one a processor help only while the disc keeps them waiting (answers
    // from memory or the media cache need processors, not more threads): they start once
    // a read has taken this long,
    static constexpr std::chrono::microseconds kSlowRead{1000};
    // or once a read that took this long had the system read blocks from the disc for it
    // (a disc answering from its own cache, or a fast one, often takes less than kSlowRead).
    static constexpr std::chrono::microseconds kDiscCheckAfter{50};
};
