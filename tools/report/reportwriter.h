#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "tools/report/reportsettings.h"

class MediaInfoService;
class ProgressReporter;

// Writes the report of items (full paths, one row each, in this order) to path as an HTML
// page (ReportType 0) or a text file (1), UTF-8 with CR LF line ends. The file goes to a
// temporary file renamed into place once every row is written: true only then; on any
// failure, or when the user stops the pass through progress, an old file at path stays as
// it was. now is the time the summary prints.
bool WriteReport(const QString& path, const QStringList& items, const ReportSettings& settings,
                 MediaInfoService& media, ProgressReporter* progress = nullptr,
                 const QDateTime& now = QDateTime::currentDateTime());

// WriteReport for a page that lies in folder (no trailing "/"): with RelativeMode the folders
// and links are taken relative to folder rather than to the items' common folder, so the
// links work from where the page lies.
bool WriteReportRelativeTo(const QString& path, const QString& folder, const QStringList& items,
                           const ReportSettings& settings, MediaInfoService& media,
                           ProgressReporter* progress = nullptr,
                           const QDateTime& now = QDateTime::currentDateTime());

// "text" repeated n times; "" for n of 0 or less.
QString RepeatText(int n, const QString& text);
