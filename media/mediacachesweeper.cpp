/*
 * Runs one cache sweep on a thread of its own and lets the owner wait for its count or give up on
 * it. The thread waits out the delay unless stopped, opens its own read-write MediaInfoCache,
 * sweeps, and records the result through finish(). Shared holds the stop flag, the done flag and
 * the count under one mutex, and object and thread own it jointly, so a detached thread still has
 * live state.
 */
#include "media/mediacachesweeper.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "media/mediainfocache.h"

struct MediaCacheSweeper::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> stop{false};
    bool done = false;
    int forgotten = 0;

    void finish(int count) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            forgotten = count;
            done = true;
        }
        changed.notify_all();
    }
};

namespace {

int Sweep(const QString& file, std::chrono::milliseconds delay, int budget, MediaCacheSweeper::Shared& shared) {
    // The sweep gives way to everything else the program and the desktop do.
    ::setpriority(PRIO_PROCESS, ::gettid(), 19);
    {
        std::unique_lock<std::mutex> lock(shared.mutex);
        // wait_for with a predicate returns true when stop was set before the delay ran out; the
        // sweep is then skipped and 0 reported.
        if (shared.changed.wait_for(lock, delay, [&shared] { return shared.stop.load(); })) return 0;
    }
    MediaInfoCache cache;
    if (!cache.open(file, MediaInfoCache::Mode::ReadWrite)) return 0;
    return cache.sweep(budget, &shared.stop);
}

}  // namespace

MediaCacheSweeper::MediaCacheSweeper(const QString& cacheFile, std::chrono::milliseconds delay, int budget)
    : shared_(std::make_shared<Shared>()) {
    if (cacheFile.isEmpty()) {
        shared_->done = true;
        return;
    }
    try {
        thread_ = std::thread([shared = shared_, cacheFile, delay, budget] {
            shared->finish(Sweep(cacheFile, delay, budget, *shared));
        });
    } catch (...) {
        shared_->done = true;  // no thread to be had: no sweep this session
    }
}

MediaCacheSweeper::~MediaCacheSweeper() {
    if (!thread_.joinable()) return;
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // Set under the mutex, so the thread cannot check stop and then miss this notify.
    shared_->stop = true;
    shared_->changed.notify_all();
    const bool done = shared_->changed.wait_for(lock, kStopWait, [this] { return shared_->done; });
    lock.unlock();
    if (done)
        thread_.join();
    else
        thread_.detach();  // it holds its own state; the end of the program ends it
}

int MediaCacheSweeper::wait() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->changed.wait(lock, [this] { return shared_->done; });
    return shared_->forgotten;
}
