/*
 * Converts cue points between positions, 9-digit texts, the marker-prefixed data string and the
 * .tpi file beside an audio file. Decode validates a whole string before replacing anything, and
 * the file functions only touch regular files.
 */
#include "player/cuepoints.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdint>

#include "core/util/safewrite.h"
#include "core/util/stringprocessing.h"
#include "core/util/textfile.h"

namespace CuePoints {

QString Marker() { return QStringLiteral("krvpletpsi_"); }

// Zero-padded to kDigits: 65000 ms gives "000065000".
QString PointText(qint64 ms) { return QStringLiteral("%1").arg(ms, kDigits, 10, QLatin1Char('0')); }

// Computed in 64 bits so large hour counts do not overflow int; 1, 2, 3 gives 3723000.
qint64 ClockMilliseconds(int hours, int minutes, int seconds) {
    return qint64(seconds) * 1000 + qint64(hours) * 3600000 + qint64(minutes) * 60000;
}

// The integer division drops the milliseconds before conversion: "000065400" becomes 65 seconds.
QString ClockText(const QString& point) { return FormatDuration(double(point.toLongLong() / 1000)); }

QString Encode(const QStringList& points) { return Marker() + points.join(QString()); }

bool Decode(const QString& data, QStringList& points) {
    QString digits = data;
    if (digits.endsWith(QLatin1String("\r\n")))
        digits.chop(2);
    else if (digits.endsWith(QLatin1Char('\n')) || digits.endsWith(QLatin1Char('\r')))
        digits.chop(1);
    digits.remove(Marker());
    // After stripping, "krvpletpsi_000065000000125000" leaves 18 digits, which is two points; 17
    // digits would fail here.
    if (digits.size() % kDigits != 0) return false;
    for (const QChar c : std::as_const(digits))
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const QString zero(kDigits, QLatin1Char('0'));
    QStringList decoded;
    QSet<QString> seen;
    for (qsizetype at = 0; at < digits.size(); at += kDigits) {
        const QString point = digits.mid(at, kDigits);
        if (point == zero || seen.contains(point)) return false;
        seen.insert(point);
        decoded << point;
    }
    // The caller's list is only replaced once every group has passed.
    points = decoded;
    return true;
}

Clock ClockFromPosition(qint64 ms) {
    // 3725500 ms is 3725.5 s, which rounds to the even 3726, giving 1 h 2 min 6 s.
    const std::int64_t s = std::max<std::int64_t>(0, RoundHalfEven(double(ms) / 1000.0));
    return Clock{int(s / 3600), int((s % 3600) / 60), int(s % 60)};
}

QString TpiPath(const QString& audioFile) { return audioFile + QStringLiteral(".tpi"); }

QString ReadTpiFile(const QString& audioFile) {
    if (audioFile.isEmpty()) return QString();
    const QString path = TpiPath(audioFile);
    // Only a regular file is read: a pipe or device of that name would never end.
    if (!QFileInfo(path).isFile()) return QString();
    QStringList lines;
    if (!ReadLinesFile(lines, path) || lines.isEmpty() || !lines.constFirst().contains(Marker()))
        return QString();
    return lines.constFirst();
}

bool WriteTpiFile(const QString& audioFile, const QString& data, const QString& credit) {
    if (audioFile.isEmpty() || !QFileInfo(audioFile).isFile()) return false;
    return WriteLinesFileSafely(TpiPath(audioFile), {data, QStringLiteral("Encoded with: ") + credit});
}

}  // namespace CuePoints
