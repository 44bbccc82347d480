#include "core/playlist/mediareadahead.h"

#include "media/audiocomponent.h"
#include "media/mediainfocache.h"
#include "media/mediainfoservice.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The answers and the counters the readers share.
struct SharedReads {
    explicit SharedReads(int total) : results(std::size_t(total)), ready(std::size_t(total)) {}
    std::vector<MediaReadAhead::Result> results;
    std::vector<std::atomic<bool>> ready;  // results[i] is complete
    std::atomic<int> next{0};              // the first path nobody has claimed
    std::atomic<int> done{0};
    std::atomic<bool> slow{false};  // a read waited for the disc
};

// Whether the thread that made it has had the system read blocks from the disc since: the
// kernel's count of the thread's block reads, asked only after a read that took a while,
// so answers from memory or the cache cost no system call.
class DiscWatch {
public:
    DiscWatch() : start_(BlocksRead()) {}
    bool waited() const { return BlocksRead() > start_; }

private:
    static long BlocksRead() {
        struct rusage usage {};
        return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_inblock : 0;
    }
    long start_;
};

// Reads path i into its slot and marks it ready.
template <typename Reader>
void ReadOne(const PathArray& paths, SharedReads& shared, const DiscWatch& disc, int i, Reader&& read) {
    MediaReadAhead::Result& r = shared.results[std::size_t(i)];
    const auto start = std::chrono::steady_clock::now();
    try {
        read(paths.at(i), r.info);
    } catch (...) {
        r.failed = true;
    }
    if (!shared.slow.load(std::memory_order_relaxed)) {
        const auto took = std::chrono::steady_clock::now() - start;
        if (took >= MediaReadAhead::kSlowRead || (took >= MediaReadAhead::kDiscCheckAfter && disc.waited()))
            shared.slow.store(true, std::memory_order_relaxed);
    }
    shared.done.fetch_add(1, std::memory_order_relaxed);
    shared.ready[std::size_t(i)].store(true, std::memory_order_release);
    shared.ready[std::size_t(i)].notify_one();
}

// Claims paths one at a time from the shared counter and reads them, until none is left.
template <typename Reader>
void ReadClaimed(const PathArray& paths, SharedReads& shared, Reader&& read) {
    const int total = int(paths.size());
    const DiscWatch disc;
    for (int i = shared.next.fetch_add(1); i < total; i = shared.next.fetch_add(1))
        ReadOne(paths, shared, disc, i, read);
}

// The helper readers, each with a Reader of its own (made on the calling thread).
class Helpers {
public:
    Helpers(const PathArray& paths, SharedReads& shared, const MediaInfoService* cacheFrom)
        : paths_(paths), shared_(shared), cacheFrom_(cacheFrom) {}
    ~Helpers() {
        for (std::thread& t : threads_) t.join();
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    int started() const { return int(threads_.size()); }
    // Starts helpers until count run; false when no more threads are to be had.
    bool startUpTo(int count) {
        while (started() < count) {
            auto owned = std::make_unique<MediaReadAhead::Reader>(cacheFrom_);
            MediaReadAhead::Reader* reader = owned.get();
            try {
                threads_.emplace_back([this, reader] {
                    // The helper's own connection keeps one read open for all its finds.
                    const MediaInfoCache::LookupRun lookups(reader->service().cache());
                    ReadClaimed(paths_, shared_,
                                [reader](const QString& path, MediaInfo& info) { reader->read(path, info); });
                });
            } catch (...) {
                return false;  // the readers there are share the rest
            }
            readers_.push_back(std::move(owned));
        }
        return true;
    }

private:
    const PathArray& paths_;
    SharedReads& shared_;
    const MediaInfoService* cacheFrom_;
    // Declared before the threads, so that they outlive them.
    std::vector<std::unique_ptr<MediaReadAhead::Reader>> readers_;
    std::vector<std::thread> threads_;
};

}  // namespace

MediaReadAhead::Reader::Reader(const MediaInfoService* cacheFrom)
    : component_(std::make_unique<AudioComponent>(AudioComponent::Access::ReadOnly)),
      service_(std::make_unique<MediaInfoService>(*component_)) {
    if (cacheFrom) cacheFrom->shareCacheWith(*service_);
}

MediaReadAhead::Reader::~Reader() = default;

void MediaReadAhead::Reader::read(const QString& path, MediaInfo& info) { service_->GetMediaInfo(path, info); }

void MediaReadAhead::ReadAll(const PathArray& paths, const std::function<void(const QString&, MediaInfo&)>& read,
                             const std::function<void(int, Result&)>& take, const std::function<void(int)>& progress,
                             const MediaInfoService* cacheFrom) {
    const int total = int(paths.size());
    SharedReads shared(total);

    // One reader a processor from the start; a cold disc answers many reads in flight far
    // sooner than one after the other, so once it keeps a reader waiting the other helpers
    // join and wait on it at once.
    const int helpers = std::clamp(total / kMinimumPaths, 0, kReaders - 1);
    const int processors = std::max(1, int(std::thread::hardware_concurrency()));
    Helpers started(paths, shared, cacheFrom);
    const DiscWatch disc;
    bool more = started.startUpTo(std::min(helpers, processors - 1));

    // This thread hands the answers over in order as they arrive, so the caller's work on
    // them overlaps the reading; while the next answer is still out it reads a path itself,
    // and once every path is claimed it waits for the reader that has it.
    for (int taken = 0; taken < total;) {
        if (more && started.started() < helpers && shared.slow.load(std::memory_order_relaxed))
            more = started.startUpTo(helpers);
        std::atomic<bool>& ready = shared.ready[std::size_t(taken)];
        if (ready.load(std::memory_order_acquire)) {
            Result& r = shared.results[std::size_t(taken)];
            take(taken, r);
            r = Result();  // its texts are in the caller's hands now
            ++taken;
        } else if (const int claimed = shared.next.fetch_add(1); claimed < total) {
            ReadOne(paths, shared, disc, claimed, read);
        } else {
            ready.wait(false, std::memory_order_acquire);
            continue;
        }
        if (progress) progress(shared.done.load(std::memory_order_relaxed));
    }
}
