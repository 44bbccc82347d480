#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <thread>

// Keeps the media cache small over the years: a while after the program starts, a
// background thread of low priority, with a connection of its own to the cache file,
// forgets the entries of one part of the cache whose files are gone or changed
// (MediaInfoCache::sweep), so that the sweeps of later sessions go round the whole cache.
// Ending the program stops it; a sweep held up by a file system that does not answer (a
// network share that went away) is left behind rather than waited for.
class MediaCacheSweeper {
public:
    // Sweeps up to budget entries of the cache file (nothing for "") after delay.
    explicit MediaCacheSweeper(const QString& cacheFile, std::chrono::milliseconds delay = kDelay,
                               int budget = kBudget);
    ~MediaCacheSweeper();
    MediaCacheSweeper(const MediaCacheSweeper&) = delete;
    MediaCacheSweeper& operator=(const MediaCacheSweeper&) = delete;

    // Waits until the sweep is over; answers how many entries it forgot.
    int wait();

    // Long enough for the playlist restored at start-up and the first adds.
    static constexpr std::chrono::milliseconds kDelay{60'000};
    // A tenth of a large collection's entries a session.
    static constexpr int kBudget = 10'000;
    // How long the end of the program waits for a sweep that was told to stop.
    static constexpr std::chrono::milliseconds kStopWait{2'000};

    struct Shared;  // the thread's state (mediacachesweeper.cpp)

private:
    std::shared_ptr<Shared> shared_;  // also held by the thread, which may outlive this
    std::thread thread_;
};
