#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Cue points ("TPSI" seek points) of one audio file: positions in milliseconds, each held
// as exactly 9 digits, zero-padded. The data string is "krvpletpsi_" followed by the
// points' texts with no separator; it is the first line of "<audio file>.tpi" and the
// text copied to and pasted from the clipboard.
namespace CuePoints {

inline constexpr int kDigits = 9;
QString Marker();  // "krvpletpsi_"

// The 9-digit text of a position.
QString PointText(qint64 ms);
// The position of hours, minutes and seconds in ms.
qint64 ClockMilliseconds(int hours, int minutes, int seconds);
// The "Offset [HrMnSec]" column: the whole seconds of a point as "1:05" or "1:02:03".
QString ClockText(const QString& point);

// "krvpletpsi_" followed by the points.
QString Encode(const QStringList& points);
// The points of a data string: every "krvpletpsi_" is removed and one line break at the
// end ignored; what is left must be groups of 9 digits, none "000000000", none twice.
// False for anything else, and points is left as it was.
bool Decode(const QString& data, QStringList& points);

// Where the player's clock stands: the position rounded to whole seconds (halves to
// even); a negative position (nothing playing) gives 0.
struct Clock {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
Clock ClockFromPosition(qint64 ms);

// "<audio file>.tpi".
QString TpiPath(const QString& audioFile);
// The data string of the audio file's .tpi file: its first line when that holds
// "krvpletpsi_"; "" when there is no such file or line (nothing is reported).
QString ReadTpiFile(const QString& audioFile);
// Writes the .tpi file beside an existing audio file: the data string, then
// "Encoded with: " + credit. Through a temporary file, so a failed write keeps the old
// points. False when the audio file is missing or the write failed.
bool WriteTpiFile(const QString& audioFile, const QString& data, const QString& credit);

}  // namespace CuePoints
