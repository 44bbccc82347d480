#include "tools/report/reportwriter.h"

#include <QSaveFile>
#include <memory>

#include "core/util/statusticker.h"
#include "tools/report/reportformat.h"
#include "tools/report/reportreadahead.h"

namespace {

bool WriteBlock(QSaveFile& file, const QString& block) {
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
    for (qsizetype i = 0; ok && i < items.size(); ++i) {
        if (progress) {
            progress->setValue(int(i + 1));
            if (progress->cancelRequested()) ok = false;
        }
        if (ok)
            ok = WriteBlock(file, format.rowBlock(ReadReportItem(items.at(i), format.commonFolder(), media)));
    }
    if (ok) ok = WriteBlock(file, format.lastBlock(now));
    if (progress) {
        progress->setValue(0);
        progress->end();
    }
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
