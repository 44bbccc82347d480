/*
 * Runs a producer thread that reads the rows of the odd-numbered items into a bounded queue, and
 * take hands them to the caller in order. One mutex guards ready_ and stop_. One condition
 * variable wakes both sides: the thread when a row is taken or a stop is asked for, and the caller
 * when a row arrives.
 */
#include "tools/report/reportreadahead.h"

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

// thread_ is the last member, so items_, the mutex and the queue are all built before run starts
// on the new thread.
ReportReadAhead::ReportReadAhead(const QStringList& items, const QString& commonFolder)
    : items_(items), commonFolder_(commonFolder), thread_([this] { run(); }) {}

ReportReadAhead::~ReportReadAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    // This wakes a run that is waiting for room so that it sees stop_ and returns. A read already
    // in progress finishes before join returns.
    changed_.notify_all();
    thread_.join();
}

void ReportReadAhead::run() {
    AudioComponent component(AudioComponent::Access::ReadOnly);  // the report only reads
    MediaInfoService media(component);
    for (qsizetype i = 1; i < items_.size(); i += 2) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || qsizetype(ready_.size()) < kWindow; });
            if (stop_) return;
        }
        ReportItem item = ReadReportItem(items_.at(i), commonFolder_, media);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ready_.push_back(std::move(item));
        }
        changed_.notify_all();
    }
}

ReportItem ReportReadAhead::take(qsizetype) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty(); });
    ReportItem item = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return item;
}
