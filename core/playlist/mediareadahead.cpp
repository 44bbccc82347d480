#include "core/playlist/mediareadahead.h"

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

#include <atomic>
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
    const std::function<void(int)>& progress) {
    const int total = int(paths.size());
    std::vector<Result> results(static_cast<std::size_t>(total));
    std::atomic<int> next{0};
    std::atomic<int> done{0};

    // The second reader's service is made here, before its thread starts, so that its
    // vocabulary lists are built on this thread.
    AudioComponent component;
    MediaInfoService service(component);
    std::thread helper;
    if (total >= kMinimumPaths) {
        try {
            helper = std::thread([&] {
                ReadClaimed(paths, results, next, done, [&](const QString& path, MediaInfo& info) {
                    service.GetMediaInfo(path, info);
                });
            });
        } catch (...) {
            // No thread to be had: this thread reads everything.
        }
    }
    ReadClaimed(paths, results, next, done, [&](const QString& path, MediaInfo& info) {
        read(path, info);
        if (progress) progress(done.load(std::memory_order_relaxed));
    });
    if (helper.joinable()) helper.join();
    return results;
}
