#pragma once

#include <QByteArray>
#include <QString>

#include "tools/report/reportsettings.h"

// Report settings files (".rpt"): one record of 1340 bytes, little-endian, no header. Flags
// are 16-bit (-1 true, 0 false); texts single-byte Windows-1252, left-aligned and filled
// with spaces.

constexpr int kReportSettingsRecordSize = 1340;

QByteArray EncodeReportSettings(const ReportSettings& settings);
// False (settings unchanged) for a record of another size, a column number outside 1 to 21
// or a font size outside 0 to 6: such values would index past the column and size tables.
bool DecodeReportSettings(const QByteArray& record, ReportSettings& settings);

// False when the file does not exist, cannot be read or holds no valid record; settings
// are then unchanged.
bool LoadReportSettings(const QString& path, ReportSettings& settings);
// Replaces the whole file (through a temporary file). False on a write error; an old file
// then stays as it was.
bool SaveReportSettings(const QString& path, const ReportSettings& settings);
