/*
 * Writes a report through a QSaveFile: the first block, then one block per item in list order,
 * then the last block. Each block is followed by CR LF and encoded as UTF-8. ReportFormat builds
 * the blocks. Each row comes from ReadReportItem or, for the odd items of a long list, from a
 * ReportReadAhead.
 */
#include "tools/report/reportwriter.h"

#include <QSaveFile>
#include <memory>

#include "core/util/statusticker.h"
#include "tools/report/reportformat.h"
#include "tools/report/reportreadahead.h"

namespace {

bool WriteBlock(QSaveFile& file, const QString& block) {
    // A short write counts as a failure, which stops the remaining rows.
    const QByteArray bytes = (block + QStringLiteral("\r\n")).toUtf8();
    return file.write(bytes) == bytes.size();
}

}  // namespace

bool WriteReport(const QString& path, const QStringList& items, const ReportSettings& settings,
                 MediaInfoService& media, ProgressReporter* progress, const QDateTime& now) {
    return WriteReportRelativeTo(path, QString(), items, settings, media, progress, now);
}

bool WriteReportRelativeTo(const QString& path, const QString& folder, const QStringList& items,
                           const ReportSettings& settings, MediaInfoService& media, ProgressReporter* progress,
                           const QDateTime& now) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    ReportFormat format(settings, items, folder);
    if (progress) progress->begin(QString(), int(items.size()));
    bool ok = WriteBlock(file, format.firstBlock());
    // From a few items on, every second one is read on a thread of its own meanwhile.
    std::unique_ptr<ReportReadAhead> ahead;
    if (items.size() >= ReportReadAhead::kMinimumItems)
        ahead = std::make_unique<ReportReadAhead>(items, format.commonFolder());
    // With no items the loop is skipped, and the file holds only the first and last blocks.
    for (qsizetype i = 0; ok && i < items.size(); ++i) {
        if (progress) {
            progress->setValue(int(i + 1));
            if (progress->cancelRequested()) ok = false;
        }
        if (!ok) break;
        // The thread reads the odd items in increasing order, and this loop asks for them in the
        // same order, so the queue's front is always item i.
        const ReportItem item = ahead && i % 2 == 1 ? ahead->take(i)
                                                    : ReadReportItem(items.at(i), format.commonFolder(), media);
        ok = WriteBlock(file, format.rowBlock(item));
    }
    if (ok) ok = WriteBlock(file, format.lastBlock(now));
    if (progress) {
        progress->setValue(0);
        progress->end();
    }
    if (!ok) {
        // Dropping the temporary file leaves any earlier report at path untouched. If a read-ahead
        // thread exists, it stops when ahead is destroyed on return.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
