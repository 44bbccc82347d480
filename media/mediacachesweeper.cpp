#include "media/mediacachesweeper.h"

#include <sys/resource.h>
#include <unistd.h>

#include "media/mediainfocache.h"

MediaCacheSweeper::MediaCacheSweeper(MediaInfoCache* cache, std::chrono::milliseconds delay, int budget) {
    if (!cache) {
        done_ = true;
        return;
    }
    try {
        thread_ = std::thread([this, cache, delay, budget] { run(cache, delay, budget); });
    } catch (...) {
        done_ = true;  // no thread to be had: no sweep this session
    }
}

MediaCacheSweeper::~MediaCacheSweeper() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

int MediaCacheSweeper::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    return forgotten_;
}

void MediaCacheSweeper::run(MediaInfoCache* cache, std::chrono::milliseconds delay, int budget) {
    // The sweep gives way to everything else the program and the desktop do.
    ::setpriority(PRIO_PROCESS, ::gettid(), 19);
    bool stopped = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        stopped = changed_.wait_for(lock, delay, [this] { return stop_.load(); });
    }
    const int forgotten = stopped ? 0 : cache->sweep(budget, &stop_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        forgotten_ = forgotten;
        done_ = true;
    }
    changed_.notify_all();
}
