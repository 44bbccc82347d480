/*
 * Builds the three status-bar panel texts and their warning flags from a selection summary. With
 * nothing selected the panels show list totals, one row shows its position, time and size against
 * the totals, and several rows show the selection's count, time and size; warnings are set only
 * when something is selected.
 */
#include "core/ui/statusbartexts.h"

#include <cmath>

#include "core/util/stringprocessing.h"

namespace {

QString Fld(double seconds) { return FormatLongDuration(seconds); }
// Rounds down to whole bytes before formatting, e.g. 1536.9 becomes 1536.
QString Ffs(double bytes) { return FormatFileSize(std::int64_t(std::floor(bytes))); }

}  // namespace

StatusBarTexts ComputeStatusBar(const ClickProps& s, int rowCount, int currentRow,
                                const KrvpleSettings::SseSection& sse) {
    StatusBarTexts t;
    if (s.SelectedCount == 0) {
        t.Panels[0] = QStringLiteral("Total: ") + QString::number(rowCount);
        t.Panels[1] = Fld(s.TotalSeconds);
        t.Panels[2] = Ffs(s.TotalBytes);
        return t;  // no warning with nothing selected
    }
    if (s.SelectedCount == 1) {
        // For the third row of ten this reads "Track: 3 [ 10 ] ".
        t.Panels[0] = QStringLiteral("Track: ") + QString::number(currentRow) + QStringLiteral(" [ ") +
                      QString::number(rowCount) + QStringLiteral(" ] ");
        if (s.AllExist) {
            // The bracket gives the span the row covers: 120 s before the focused row and 30 s
            // selected show 120 s -> 150 s.
            t.Panels[1] = QStringLiteral("Time: ") + Fld(s.SelectedSeconds) + QStringLiteral("  [ ") +
                          Fld(s.SecondsBeforeFocus) + QStringLiteral(" -> ") +
                          Fld(s.SecondsBeforeFocus + s.SelectedSeconds) + QStringLiteral(" ] ");
            t.Panels[2] = QStringLiteral("Size: ") + Ffs(s.SelectedBytes) + QStringLiteral("  [ ") +
                          Ffs(s.TotalBytes) + QStringLiteral(" ] ");
        } else {
            // A missing file has no time or size to show, so both panels hold a dash.
            t.Panels[1] = QStringLiteral("-");
            t.Panels[2] = QStringLiteral("-");
        }
    } else {
        t.Panels[0] =
            QStringLiteral("Selected: ") + QString::number(s.SelectedCount) + QStringLiteral(" Items ");
        t.Panels[1] = Fld(s.SelectedSeconds);
        t.Panels[2] = Ffs(s.SelectedBytes);
    }
    // Each warning needs its switch on and its threshold reached or passed (>=).
    t.Warnings[0] = sse.PLTCC && s.SelectedCount >= sse.PLTCP;
    t.Warnings[1] = sse.PLTTC && s.SelectedSeconds >= double(sse.PLTTP);
    // PLTSP counts units of 1048576 bytes, so a PLTSP of 700 sets the warning from 734003200
    // selected bytes.
    t.Warnings[2] = sse.PLTSC && s.SelectedBytes >= double(sse.PLTSP) * 1048576.0;
    return t;
}
