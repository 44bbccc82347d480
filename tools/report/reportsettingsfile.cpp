/*
 * Converts ReportSettings to and from the fixed 1340-byte .rpt record, and reads or writes that
 * record as a file. Encode fills a zeroed record field by field through the Put helpers at the
 * offsets below. Decode reads the same fields back with the Get helpers into a local copy, and
 * assigns it to the caller's settings only after every check passes. Load checks the file's size
 * before reading, and Save hands the encoded record to WriteFileSafely.
 */
#include "tools/report/reportsettingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "core/util/safewrite.h"
#include "core/util/stringprocessing.h"
#include "core/util/textfile.h"

namespace {

// Each field begins where the previous one ends. The title takes 200 bytes (2 to 201) and the
// description 1000 bytes (to 1201), followed by three 2-byte flags. Width takes 4 bytes, then
// spacing, padding and border take 3 each, up to 1220. The 21 two-byte column numbers start at
// 1221 and the 21 flags at 1263, ending at 1304. The font name's 20 bytes run from 1316 to 1335,
// and the colour flag at 1338 fills the record to 1340.
constexpr int kTypeOffset = 0;
constexpr int kTitleOffset = 2;
constexpr int kDescriptionOffset = 202;
constexpr int kSummaryOffset = 1202;
constexpr int kHeadersOffset = 1204;
constexpr int kRelativeOffset = 1206;
constexpr int kWidthOffset = 1208;
constexpr int kSpacingOffset = 1212;
constexpr int kPaddingOffset = 1215;
constexpr int kBorderOffset = 1218;
constexpr int kOrderOffset = 1221;
constexpr int kEnabledOffset = 1263;
constexpr int kDelimiterOffset = 1305;
constexpr int kSpaceAlignedOffset = 1308;
constexpr int kTabOffset = 1310;
constexpr int kCommaOffset = 1312;
constexpr int kCustomOffset = 1314;
constexpr int kFontNameOffset = 1316;
constexpr int kFontSizeOffset = 1336;
constexpr int kColourOffset = 1338;

void PutInt(QByteArray& record, int offset, int value) {
    // The value is cut to 16 bits. The store goes byte by byte, so it also works at odd offsets
    // such as 1221.
    qToLittleEndian<qint16>(qint16(value), record.data() + offset);
}

int GetInt(const QByteArray& record, int offset) {
    return qFromLittleEndian<qint16>(record.constData() + offset);
}

void PutFlag(QByteArray& record, int offset, bool flag) { PutInt(record, offset, flag ? -1 : 0); }

// Any nonzero value reads as true, not only the -1 that PutFlag writes.
bool GetFlag(const QByteArray& record, int offset) { return GetInt(record, offset) != 0; }

void PutText(QByteArray& record, int offset, int size, const QString& text) {
    // leftJustified with truncate set pads short text with spaces and cuts a longer encoding to
    // size bytes, so a field never spills into the next one.
    const QByteArray bytes = EncodeWindows1252(text).leftJustified(size, ' ', true);
    std::copy(bytes.cbegin(), bytes.cend(), record.data() + offset);
}

// Texts are kept without the fill spaces; the report and the wizard use them trimmed.
QString GetText(const QByteArray& record, int offset, int size) {
    QByteArray field = record.mid(offset, size);
    while (field.endsWith(' ')) field.chop(1);
    return DecodeWindows1252(field);
}

}  // namespace

QByteArray EncodeReportSettings(const ReportSettings& s) {
    QByteArray record(kReportSettingsRecordSize, '\0');
    PutInt(record, kTypeOffset, s.ReportType);
    PutText(record, kTitleOffset, kReportTitleMax, s.ReportTitle);
    PutText(record, kDescriptionOffset, kReportDescriptionMax, s.ReportDescription);
    PutFlag(record, kSummaryOffset, s.Summary);
    PutFlag(record, kHeadersOffset, s.ColumnHeaders);
    PutFlag(record, kRelativeOffset, s.RelativeMode);
    PutText(record, kWidthOffset, 4, s.TableWidth);
    PutText(record, kSpacingOffset, 3, s.CellSpacing);
    PutText(record, kPaddingOffset, 3, s.CellPadding);
    PutText(record, kBorderOffset, 3, s.TableBorder);
    for (int i = 0; i < kReportColumnCount; ++i) {
        PutInt(record, kOrderOffset + 2 * i, s.ColumnOrder[std::size_t(i)]);
        PutFlag(record, kEnabledOffset + 2 * i, s.ColumnEnabled[std::size_t(i)]);
    }
    PutText(record, kDelimiterOffset, 3, s.Delimiter);
    PutFlag(record, kSpaceAlignedOffset, s.SpaceAligned);
    PutFlag(record, kTabOffset, s.TabDelimited);
    PutFlag(record, kCommaOffset, s.CommaDelimited);
    PutFlag(record, kCustomOffset, s.CustomDelimited);
    PutText(record, kFontNameOffset, 20, s.FontName);
    PutInt(record, kFontSizeOffset, s.FontSize);
    PutFlag(record, kColourOffset, s.ColourTable);
    return record;
}

bool DecodeReportSettings(const QByteArray& record, ReportSettings& settings) {
    if (record.size() != kReportSettingsRecordSize) return false;
    ReportSettings s;
    // Any type other than 1 reads as 0, the HTML report.
    s.ReportType = GetInt(record, kTypeOffset) == 1 ? 1 : 0;
    s.ReportTitle = GetText(record, kTitleOffset, kReportTitleMax);
    s.ReportDescription = GetText(record, kDescriptionOffset, kReportDescriptionMax);
    s.Summary = GetFlag(record, kSummaryOffset);
    s.ColumnHeaders = GetFlag(record, kHeadersOffset);
    s.RelativeMode = GetFlag(record, kRelativeOffset);
    s.TableWidth = GetText(record, kWidthOffset, 4);
    s.CellSpacing = GetText(record, kSpacingOffset, 3);
    s.CellPadding = GetText(record, kPaddingOffset, 3);
    s.TableBorder = GetText(record, kBorderOffset, 3);
    for (int i = 0; i < kReportColumnCount; ++i) {
        const int column = GetInt(record, kOrderOffset + 2 * i);
        // A bad column number stops decoding at once. Because s is local, settings keep their old
        // values.
        if (!ReportColumnByNumber(column)) return false;
        s.ColumnOrder[std::size_t(i)] = column;
        s.ColumnEnabled[std::size_t(i)] = GetFlag(record, kEnabledOffset + 2 * i);
    }
    s.Delimiter = GetText(record, kDelimiterOffset, 3);
    s.SpaceAligned = GetFlag(record, kSpaceAlignedOffset);
    s.TabDelimited = GetFlag(record, kTabOffset);
    s.CommaDelimited = GetFlag(record, kCommaOffset);
    s.CustomDelimited = GetFlag(record, kCustomOffset);
    s.FontName = GetText(record, kFontNameOffset, 20);
    s.FontSize = GetInt(record, kFontSizeOffset);
    if (s.FontSize < 0 || s.FontSize >= kReportFontSizeCount) return false;
    s.ColourTable = GetFlag(record, kColourOffset);
    settings = s;
    return true;
}

bool LoadReportSettings(const QString& path, ReportSettings& settings) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() != kReportSettingsRecordSize) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Reading one byte more than a record means that a file which grew after the size check yields
    // 1341 bytes, and Decode rejects that by size.
    return DecodeReportSettings(file.read(kReportSettingsRecordSize + 1), settings);
}

bool SaveReportSettings(const QString& path, const ReportSettings& settings) {
    return WriteFileSafely(path, EncodeReportSettings(settings));
}
