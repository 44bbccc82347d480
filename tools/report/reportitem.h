#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "tools/report/reportsettings.h"

class MediaInfoService;

// The values of one report row, read once per item: the texts of columns 1 to 20 (index 0
// unused), the link address, and what the summary adds up.
struct ReportItem {
    std::array<QString, kReportColumnCount + 1> values;
    QString link;  // "" for a missing file
    bool exists = false;
    std::int64_t duration = 0;  // seconds, from the stream record; 0 for other types
    std::int64_t size = 0;      // bytes
};

// Reads path through the media service and fills the row's values. commonFolder (without
// trailing "/") is the items' common folder in relative mode, "" otherwise or when they share
// none; folders and links are then taken relative to it.
ReportItem ReadReportItem(const QString& path, const QString& commonFolder, MediaInfoService& media);

// "file://" and the percent-encoded absolute path; in relative mode the path after the
// common folder, percent-encoded the same way. "\" of Windows entries becomes "/".
QString ReportLink(const QString& path, const QString& commonFolder);
