#include "core/playlist/mediareadahead.h"

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Claims paths one at a time from the shared counter and reads them, until none is left.
template <typename Reader>
void ReadClaimed(const PathArray& paths, std::vector<MediaReadAhead::Result>& results,
                 std::atomic<int>& next, std::atomic<int>& done, Reader&& read) {
    const int total = int(paths.size());
    for (int i = next.fetch_add(1); i < total; i = next.fetch_add(1)) {
        MediaReadAhead::Result& r = results[std::size_t(i)];
        try {
            read(paths.at(i), r.info);
        } catch (...) {
            r.failed = true;
        }
        done.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace

std::vector<MediaReadAhead::Result> MediaReadAhead::ReadAll(
    const PathArray& paths, const std::function<void(const QString&, MediaInfo&)>& read,
    const std::function<void(int)>& progress, const MediaInfoService* cacheFrom) {
    const int total = int(paths.size());
    std::vector<Result> results(static_cast<std::size_t>(total));
    std::atomic<int> next{0};
    std::atomic<int> done{0};

    // The helpers' services are made here, before their threads start, so that their
    // vocabulary lists are built on this thread. A cold disk answers many reads in flight
    // far sooner than one after the other, so several helpers wait on it at once.
    const int helpers = std::clamp(total / kMinimumPaths, 0, kReaders - 1);
    std::vector<std::unique_ptr<AudioComponent>> components;
    std::vector<std::unique_ptr<MediaInfoService>> services;
    std::vector<std::thread> threads;
    for (int h = 0; h < helpers; ++h) {
        components.push_back(std::make_unique<AudioComponent>());
        services.push_back(std::make_unique<MediaInfoService>(*components.back()));
        if (cacheFrom) cacheFrom->shareCacheWith(*services.back());
    }
    for (int h = 0; h < helpers; ++h) {
        MediaInfoService* service = services[std::size_t(h)].get();
        try {
            threads.emplace_back([&, service] {
                ReadClaimed(paths, results, next, done,
                            [service](const QString& path, MediaInfo& info) { service->GetMediaInfo(path, info); });
            });
        } catch (...) {
            break;  // no more threads to be had: the readers there are share the rest
        }
    }
    ReadClaimed(paths, results, next, done, [&](const QString& path, MediaInfo& info) {
        read(path, info);
        if (progress) progress(done.load(std::memory_order_relaxed));
    });
    for (std::thread& t : threads) t.join();
    return results;
}
