#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class MediaInfoCache;

// Keeps the media cache small over the years: a while after the program starts, a
// background thread of low priority forgets the entries of one part of the cache whose
// files are gone or changed (MediaInfoCache::sweep), so that the sweeps of later sessions go
// round the whole cache. Ending the program stops it at once.
class MediaCacheSweeper {
public:
    // Sweeps up to budget entries of cache (nothing without a cache) after delay.
    MediaCacheSweeper(MediaInfoCache* cache, std::chrono::milliseconds delay = kDelay, int budget = kBudget);
    ~MediaCacheSweeper();
    MediaCacheSweeper(const MediaCacheSweeper&) = delete;
    MediaCacheSweeper& operator=(const MediaCacheSweeper&) = delete;

    // Waits until the sweep is over; answers how many entries it forgot.
    int wait();

    // Long enough for the playlist restored at start-up and the first adds.
    static constexpr std::chrono::milliseconds kDelay{60'000};
    // A tenth of a large collection's entries a session.
    static constexpr int kBudget = 10'000;

private:
    void run(MediaInfoCache* cache, std::chrono::milliseconds delay, int budget);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_{false};
    bool done_ = false;
    int forgotten_ = 0;
    std::thread thread_;  // last: it starts once the members above are made
};
