#pragma once

#include <QString>
#include <array>

// The settings of one report: what the report wizard collects, what a ".rpt" file stores and
// what the compilation wizard hands to WriteReport for its index page.

constexpr int kReportColumnCount = 21;
constexpr int kReportLinkColumn = 21;
constexpr int kReportTitleMax = 200;
constexpr int kReportDescriptionMax = 1000;
constexpr int kReportFontSizeCount = 7;  // "8" ... "36" in the wizard's size list

struct ReportSettings {
    int ReportType = 0;  // 0 HTML, 1 text
    QString ReportTitle;
    QString ReportDescription;  // may hold CR LF line breaks
    bool Summary = false;
    bool ColumnHeaders = false;
    bool RelativeMode = false;
    QString TableWidth;  // a number, or "Auto"
    QString CellSpacing;
    QString CellPadding;
    QString TableBorder;
    std::array<int, kReportColumnCount> ColumnOrder{};  // column number (1 to 21) at each position
    std::array<bool, kReportColumnCount> ColumnEnabled{};
    QString Delimiter;
    bool SpaceAligned = false;
    bool TabDelimited = false;
    bool CommaDelimited = false;
    bool CustomDelimited = false;
    QString FontName;
    int FontSize = 0;  // position 0 to 6 in the wizard's size list
    bool ColourTable = false;

    bool operator==(const ReportSettings&) const = default;
};

// What the "Default" button of the report wizard shows.
ReportSettings DefaultReportSettings();

// What the compilation wizard's index page uses ("Use Default"): the wizard's defaults with
// title, an empty description, border 0 and every column shown, the folder column too.
ReportSettings CompilationReportDefaults(const QString& compilationName);
void SetCompilationReportDefaults(ReportSettings& settings, const QString& compilationName);

// One column of a report: the name its header row prints, the text report's width in
// characters and the name the wizard's column list shows.
struct ReportColumn {
    const char* header;
    int width;
    const char* listName;
};
// The column of number 1 to 21; null for any other number.
const ReportColumn* ReportColumnByNumber(int number);
