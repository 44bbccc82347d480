/*
 * Frees big batches of removed rows on one lazily started worker thread. The hand method queues a
 * batch, and run frees batches one at a time outside the lock. The finish method waits until the
 * queue is empty and nothing is being freed. The destructor lets the worker drain the queue before
 * joining it.
 */
#include "core/playlist/rowdisposal.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

using Batch = std::vector<std::unique_ptr<PlaylistRow>>;

// Below this many rows the freeing costs less than handing the batch over.
constexpr std::size_t kBackgroundBatch = 4096;

class RowDisposer {
public:
    ~RowDisposer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void hand(Batch rows) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The worker starts with the first big batch; a failed start leaves it unstarted, so a
            // later batch tries again.
            if (!worker_.joinable()) {
                try {
                    worker_ = std::thread([this] { run(); });
                } catch (...) {
                    return;  // no thread to be had: the rows are freed here, on return
                }
            }
            queue_.push_back(std::move(rows));
        }
        wake_.notify_all();
    }

    void finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Returns at once when no batch was ever queued.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping with batches still queued frees them first.
            if (queue_.empty()) return;  // stopping, nothing left
            Batch rows = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            // Freeing runs unlocked, so hand can queue more batches meanwhile.
            lock.unlock();
            rows.clear();
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Batch> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

// Made on first use; its destructor runs at program exit.
RowDisposer& Disposer() {
    static RowDisposer disposer;
    return disposer;
}

}  // namespace

void DisposeRows(std::vector<std::unique_ptr<PlaylistRow>> rows) {
    if (rows.size() < kBackgroundBatch) return;  // freed here, as rows goes out of scope
    Disposer().hand(std::move(rows));
}

void FinishRowDisposal() { Disposer().finish(); }
