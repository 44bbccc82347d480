/*
 * Holds the fixed table of the 21 report columns and builds the two default settings sets. The
 * compilation set starts from the wizard's defaults, then replaces the title, description and
 * border and enables every column.
 */
#include "tools/report/reportsettings.h"

namespace {

// Indexed by column number minus 1. The header and list names differ for the two tag groups, and
// the link column has width 0.
constexpr ReportColumn kColumns[kReportColumnCount] = {
    {"Filename", 40, "FileName"},
    {"Folder", 100, "Folder"},
    {"Time", 9, "Time"},
    {"Filesize", 10, "Size"},
    {"ID", 4, "ID"},
    {"Layer", 9, "Layer"},
    {"BitRate", 10, "BitRate"},
    {"SampleRate", 7, "SampleRate"},
    {"Mode", 13, "Mode"},
    {"CRC Protection", 4, "CRC Protection"},
    {"Emphasis", 6, "Emphasis"},
    {"Copyrighted", 4, "Copyrighted"},
    {"Title", 30, "Tag(1) Title"},
    {"Artist", 30, "Tag(1) Artist"},
    {"Album", 30, "Tag(1) Album"},
    {"Year", 12, "Tag(1) Year"},
    {"Title", 30, "Tag(2)Title"},
    {"Artist", 30, "Tag(2) Artist"},
    {"Album", 30, "Tag(2) Album"},
    {"Year", 12, "Tag(2) Year"},
    {"Link", 0, "Link"},
};

}  // namespace

ReportSettings DefaultReportSettings() {
    ReportSettings s;
    s.ReportType = 0;
    s.ReportTitle = QStringLiteral("Report Title");
    s.ReportDescription = QStringLiteral("Report Description");
    s.Summary = s.ColumnHeaders = s.RelativeMode = s.ColourTable = true;
    s.TableWidth = QStringLiteral("Auto");
    s.TableBorder = QStringLiteral("1");
    s.CellSpacing = QStringLiteral("1");
    s.CellPadding = QStringLiteral("3");
    // Positions show columns 1 to 21 in number order. Every column except number 2, the folder, is
    // enabled.
    for (int i = 0; i < kReportColumnCount; ++i) {
        s.ColumnOrder[std::size_t(i)] = i + 1;
        s.ColumnEnabled[std::size_t(i)] = i != 1;
    }
    s.Delimiter = QStringLiteral(":");
    s.SpaceAligned = true;
    s.FontName = QStringLiteral("Verdana");
    s.FontSize = 0;
    return s;
}

ReportSettings CompilationReportDefaults(const QString& compilationName) {
    ReportSettings s = DefaultReportSettings();
    s.ReportTitle = compilationName;
    s.ReportDescription.clear();
    s.TableBorder = QStringLiteral("0");
    s.ColumnEnabled.fill(true);
    return s;
}

void SetCompilationReportDefaults(ReportSettings& settings, const QString& compilationName) {
    settings = CompilationReportDefaults(compilationName);
}

const ReportColumn* ReportColumnByNumber(int number) {
    if (number < 1 || number > kReportColumnCount) return nullptr;
    // For example, number 3 gives kColumns[2], the Time column.
    return &kColumns[number - 1];
}
