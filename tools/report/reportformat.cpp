/*
 * Turns report settings and each item's values into the text of one report, either HTML
 * (ReportType 0) or plain text that is delimited or space-aligned. The constructor fixes the
 * enabled columns in position order, the delimiter, the dash rule and the title texts. Callers
 * then take firstBlock once, rowBlock for each item and lastBlock at the end. rowBlock counts rows
 * and adds up durations and sizes when column 3 or 4 is in use. The first call of rowBlock or
 * lastBlock puts the table opening or header in front through takeOpening, so even a report with
 * no rows gets one.
 */
#include "tools/report/reportformat.h"

#include "core/util/listprocessing.h"
#include "core/util/stringprocessing.h"
#include "tools/report/reportwriter.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// toHtmlEscaped leaves single quotes alone; they are escaped as well because font() puts the face
// name between single quotes.
QString HtmlEscaped(const QString& value) {
    QString escaped = value.toHtmlEscaped();
    escaped.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return escaped;
}

// Title and description may come from a folder name (the wizard's suggestion): escaped as
// well, then their line breaks become "<br>".
QString WithBreaks(const QString& text) { return HtmlEscaped(text).replace(kCrLf, QStringLiteral("<br>")); }

// A text still equal to its wizard placeholder counts as unset: "  Report Title " trims to the
// placeholder and gives an empty string, so no title is written.
QString UsedText(const QString& text, const QString& placeholder) {
    const QString trimmed = text.trimmed();
    return trimmed == placeholder ? QString() : trimmed;
}

}  // namespace

// Zero or negative counts give an empty string; RepeatText(3, "-") gives "---".
QString RepeatText(int n, const QString& text) { return n <= 0 ? QString() : text.repeated(n); }

ReportFormat::ReportFormat(const ReportSettings& settings, const QStringList& items, const QString& relativeBase)
    : s_(settings), html_(settings.ReportType == 0) {
    // width adds up the widths of the enabled columns and sets the length of the dash rule in
    // space-aligned text.
    int width = 0;
    // ColumnOrder maps each position to a column number. A position is skipped when it is disabled
    // or when its number names no known column, so columns_ can hold fewer than kReportColumnCount
    // entries.
    for (int position = 0; position < kReportColumnCount; ++position) {
        const int column = s_.ColumnOrder[std::size_t(position)];
        const ReportColumn* info = ReportColumnByNumber(column);
        if (!s_.ColumnEnabled[std::size_t(position)] || !info) continue;
        columns_.push_back(column);
        width += info->width;
        // Column 3 is the playing time and column 4 the size. rowBlock adds up their totals only
        // when these columns are present.
        timeInUse_ = timeInUse_ || column == 3;
        sizeInUse_ = sizeInUse_ || column == 4;
    }
    // An empty relativeBase falls back to the folder that all items share.
    if (s_.RelativeMode) commonFolder_ = relativeBase.isEmpty() ? GetCommonFolder(items) : relativeBase;
    if (s_.SpaceAligned) dashes_ = RepeatText(width, QStringLiteral("-"));
    // Later settings override earlier ones: with TabDelimited and CustomDelimited both set, the
    // trimmed custom delimiter is used. With none set, delimiter_ stays empty.
    if (s_.CommaDelimited) delimiter_ = QStringLiteral(",");
    if (s_.TabDelimited) delimiter_ = QStringLiteral("\t");
    if (s_.CustomDelimited) delimiter_ = s_.Delimiter.trimmed();
    title_ = UsedText(s_.ReportTitle, QStringLiteral("Report Title"));
    description_ = UsedText(s_.ReportDescription, QStringLiteral("Report Description"));
}

QString ReportFormat::font(int size) const {
    return QStringLiteral("<font face='") + HtmlEscaped(s_.FontName.trimmed()) + QStringLiteral("' size='") +
           QString::number(size) + QStringLiteral("'>");
}

QString ReportFormat::firstBlock() const { return html_ ? htmlFirstBlock() : textFirstBlock(); }

// The page title uses the raw ReportTitle, cut or padded with spaces to kReportTitleMax
// characters. The visible title uses title_, one font size larger than the description.
QString ReportFormat::htmlFirstBlock() const {
    QString block = QStringLiteral("<head><html><title>") +
                    s_.ReportTitle.leftJustified(kReportTitleMax, QLatin1Char(' '), true) +
                    QStringLiteral("</title></head><body>");
    if (!title_.isEmpty())
        block += QStringLiteral("<p align=center>") + font(s_.FontSize + 1) + QStringLiteral("<b>") +
                 WithBreaks(title_) + QStringLiteral("</b></font></p>") + kCrLf;
    if (!description_.isEmpty())
        block += QStringLiteral("<p align=center>") + font(s_.FontSize) + WithBreaks(description_) +
                 QStringLiteral("</font></p>") + kCrLf;
    return block;
}

// In text, the title and description are written as they are. The dash rule, which is empty unless
// SpaceAligned is set, ends the block without its own CR LF.
QString ReportFormat::textFirstBlock() const {
    QString block;
    if (!title_.isEmpty()) block += title_ + kCrLf;
    if (!description_.isEmpty()) block += description_ + kCrLf;
    return block + dashes_;
}

// Border, spacing and padding are written as typed, after trimming. A width of "Auto" leaves the
// width attribute out. With ColumnHeaders, each enabled column adds one bold header cell.
QString ReportFormat::htmlTableOpening() const {
    QString opening = QStringLiteral("<center><table border=") + s_.TableBorder.trimmed();
    const QString width = s_.TableWidth.trimmed();
    if (width != QStringLiteral("Auto")) opening += QStringLiteral(" width=") + width;
    opening += QStringLiteral(" cellspacing=") + s_.CellSpacing.trimmed() + QStringLiteral(" cellpadding=") +
               s_.CellPadding.trimmed() + QStringLiteral(">");
    if (s_.ColumnHeaders)
        for (int column : columns_)
            opening += QStringLiteral("<td>") + font(s_.FontSize) + QStringLiteral("<b>") +
                       QLatin1String(ReportColumnByNumber(column)->header) +
                       QStringLiteral("</b></font></td>") + kCrLf;
    return opening + kCrLf;
}

// Delimited headers end every name with the delimiter, the last one included. Space-aligned
// headers pad each name to its column width and leave out the link column.
QString ReportFormat::textHeader() const {
    if (!s_.ColumnHeaders) return QString();
    QString header;
    for (int column : columns_) {
        const ReportColumn* info = ReportColumnByNumber(column);
        if (!s_.SpaceAligned)
            header += QLatin1String(info->header) + delimiter_;
        else if (column != kReportLinkColumn)
            header += FixedWidthField(QLatin1String(info->header), info->width);
    }
    // When SpaceAligned is off, dashes_ is empty, so the header line is followed by an empty line.
    return header + kCrLf + dashes_ + kCrLf;
}

QString ReportFormat::takeOpening() {
    // openingWritten_ makes the opening appear exactly once, whether rowBlock or lastBlock asks
    // for it first.
    if (openingWritten_) return QString();
    openingWritten_ = true;
    return html_ ? htmlTableOpening() : textHeader();
}

QString ReportFormat::cellOpening(int row) const {
    if (!s_.ColourTable) return QStringLiteral("<td>");
    // Rows alternate shades by the 1-based row count: row 1 gets #DDDDDD and row 2 gets #EEEEEE.
    return row % 2 == 1 ? QStringLiteral("<td bgcolor=#DDDDDD>") : QStringLiteral("<td bgcolor=#EEEEEE>");
}

// One row is one text grown in place: the cell openings and the font tag are the same for
// every cell of a row, so they are made once per report, not once per cell.
QString ReportFormat::htmlRow(const ReportItem& item, int row) const {
    // The tags are built at the first row and reused. s_ does not change after construction, so
    // the cached tags stay valid.
    if (cellFont_.isEmpty()) {
        cellFont_ = font(s_.FontSize);
        linkFont_ = QStringLiteral("<font face='Webdings' size='") + QString::number(s_.FontSize + 2) +
                    QStringLiteral("'><a href=");
    }
    const QString cellOpen = cellOpening(row);
    QString block;
    // About 96 characters are reserved per cell to avoid most regrowth as the cells are appended.
    block.reserve(qsizetype(columns_.size()) * 96);
    block += QStringLiteral("<tr>");
    block += kCrLf;
    for (int column : columns_) {
        block += cellOpen;
        // The link column shows an X in the Webdings font, linking to item.link, which is inserted
        // as it stands.
        if (column == kReportLinkColumn) {
            block += linkFont_;
            block += item.link;
            block += QStringLiteral(">X</a></font>");
        } else {
            const QString& value = item.values[std::size_t(column)];
            block += cellFont_;
            // Empty values show as "-" so that no cell is left blank.
            block += value.isEmpty() ? QStringLiteral("-") : HtmlEscaped(value);
            block += QStringLiteral("</font>");
        }
        block += QStringLiteral("</td>");
        block += kCrLf;
    }
    block += QStringLiteral("</tr>");
    block += kCrLf;
    return block;
}

// Text rows skip the link column. Space-aligned fields are padded to their column width, and
// delimited fields each end with the delimiter.
QString ReportFormat::textRow(const ReportItem& item) const {
    QString line;
    for (int column : columns_) {
        if (column == kReportLinkColumn) continue;
        const QString& value = item.values[std::size_t(column)];
        line += s_.SpaceAligned ? FixedWidthField(value, ReportColumnByNumber(column)->width)
                                : value + delimiter_;
    }
    return line;
}

QString ReportFormat::rowBlock(const ReportItem& item) {
    // rows_ is counted first so that htmlRow sees a 1-based number. A zero duration or a missing
    // file sets a flag, and the summary then shows ">" before that total to mark it as a lower
    // bound.
    ++rows_;
    if (timeInUse_) {
        totalSeconds_ += item.duration;
        durationMissing_ = durationMissing_ || item.duration == 0;
    }
    if (sizeInUse_) {
        totalBytes_ += item.size;
        fileMissing_ = fileMissing_ || !item.exists;
    }
    const QString opening = takeOpening();
    return opening + (html_ ? htmlRow(item, rows_) : textRow(item));
}

// Totals of zero are left out. With 12 rows, a time total of 3600 seconds that includes one
// unknown duration, and no size column, the text is "12 Items, Total Playing Time >" followed by
// the formatted duration and " page created hh:mm:ss [MM-dd-yyyy]".
QString ReportFormat::summary(const QDateTime& now) const {
    QString text = QString::number(rows_) + QStringLiteral(" Items");
    if (totalSeconds_ != 0)
        text += QStringLiteral(", Total Playing Time ") +
                (durationMissing_ ? QStringLiteral(">") : QString()) + FormatDuration(double(totalSeconds_));
    if (totalBytes_ != 0)
        text += QStringLiteral(", [") + (fileMissing_ ? QStringLiteral(">") : QString()) +
                FormatFileSize(totalBytes_) + QStringLiteral("]");
    return text + QStringLiteral(" page created ") + now.toString(QStringLiteral("hh:mm:ss")) +
           QStringLiteral(" [") + now.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral("]");
}

QString ReportFormat::lastBlock(const QDateTime& now) {
    // Calling takeOpening here gives a report with no rows its opening. In HTML the summary is one
    // row spanning every enabled column; in text it follows the dash rule.
    QString block = takeOpening();
    if (html_) {
        if (s_.Summary)
            block += QStringLiteral("<tr><td colspan=") + QString::number(columns_.size()) +
                     QStringLiteral(">") + font(s_.FontSize) + summary(now) +
                     QStringLiteral("</font></td></tr>") + kCrLf;
        return block + QStringLiteral("</table></center></body></html>");
    }
    if (s_.Summary) block += dashes_ + kCrLf + summary(now) + kCrLf;
    return block;
}
