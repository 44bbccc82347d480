#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "tools/report/reportitem.h"

// Reads the report rows of every second item on a thread of its own (with its own TagLib
// adapter and media service, so the caller's shared records are never touched from two
// threads) while the caller reads the others; the rows come back in item order. The thread
// runs at most kWindow rows ahead, so a long list is never held in memory.
class ReportReadAhead {
public:
    ReportReadAhead(const QStringList& items, const QString& commonFolder);
    ~ReportReadAhead();  // stops the thread

    // The row of item i, read by the thread (for odd i, in increasing order).
    ReportItem take(qsizetype i);

    static constexpr qsizetype kMinimumItems = 16;
    static constexpr qsizetype kWindow = 64;

private:
    void run();

    const QStringList items_;
    const QString commonFolder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ReportItem> ready_;  // the thread's rows not yet taken, in order
    bool stop_ = false;
    std::thread thread_;
};
