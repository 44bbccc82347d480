/*
 * Moves tag values between a sheet's ID3v1 and ID3v2 tags. It converts tracks and genres between
 * ID3v2's free text and ID3v1's numeric forms and checks an ID3v1 track. It also derives a title
 * from a path and builds web addresses from field text.
 */
#include "tools/tageditor/tagrules.h"

#include <QRegularExpression>

#include "core/util/pathtext.h"

namespace {

// Only ASCII digits count, and an empty string is not digits, so "" fails the track check.
bool IsDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A number as the copy rule takes it: optional blanks and sign around decimal digits.
bool IsNumeric(const QString& text) {
    // " 7 " trims to "7" and passes; "7/12" fails.
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

void CopyId3v1ToId3v2(TagSheet& sheet, const QStringList& genreList) {
    const Id3v1Tag& v1 = sheet.id3v1;
    // Nothing happens without an ID3v1 tag; otherwise these ID3v2 fields are overwritten and the
    // ID3v2 tag is marked present.
    if (!v1.Present) return;
    Id3v2Tag& v2 = sheet.id3v2;
    v2.Present = true;
    v2.Title = v1.Title;
    v2.Artist = v1.Artist;
    v2.Album = v1.Album;
    v2.Year = v1.Year;
    v2.Track = v1.Track;
    const int id = v1.GenreID;
    // A GenreID outside the list, such as the 255 that Id3v1GenreIdAt uses, gives an empty genre.
    v2.Genre = id >= 0 && id < genreList.size() ? genreList.at(id) : QString();
    // The ID3v1 comment is appended as a new entry with an empty description; existing comments
    // stay.
    if (!v1.Comment.isEmpty()) sheet.comments.push_back({QString(), v1.Comment});
}

void CopyId3v2ToId3v1(TagSheet& sheet, const QStringList& genreList) {
    const Id3v2Tag& v2 = sheet.id3v2;
    if (!v2.Present) return;
    Id3v1Tag& v1 = sheet.id3v1;
    v1.Present = true;
    v1.Title = v2.Title;
    v1.Artist = v2.Artist;
    v1.Album = v2.Album;
    v1.Year = v2.Year;
    // Track and genre change only when they convert; otherwise ID3v1 keeps its old values.
    const QString track = Id3v1TrackFromId3v2(v2.Track);
    if (!track.isEmpty()) v1.Track = track;
    const int genre = Id3v1GenreFromText(v2.Genre, genreList);
    if (genre >= 0) {
        v1.GenreID = std::int16_t(genre);
        v1.GenreText = genreList.at(genre);
    }
    // Only the first comment reaches ID3v1.
    if (!sheet.comments.empty()) v1.Comment = sheet.comments.front().text;
}

QString Id3v1TrackFromId3v2(const QString& track) {
    // "7" stays "7"; "7/12" fails the numeric test and becomes "7"; "/12" gives "" because the
    // search for '/' starts at index 1.
    if (IsNumeric(track)) return track;
    const qsizetype slash = track.indexOf(QLatin1Char('/'), 1);
    if (slash > 0) {
        const QString before = track.left(slash);
        if (IsNumeric(before)) return before;
    }
    return QString();
}

int Id3v1GenreFromText(const QString& text, const QStringList& genreList) {
    const QString lower = text.toLower();
    if (lower.isEmpty()) return -1;
    // Substring match in list order: the first genre whose lowercase name occurs anywhere in the
    // text wins, so "Hard Rock" yields "Rock" if "Rock" is listed before "Hard Rock".
    for (int i = 0; i < genreList.size(); ++i)
        if (lower.contains(genreList.at(i).toLower())) return i;
    return -1;
}

int Id3v1GenreIdAt(int position, const QStringList& genreList) {
    // Positions outside the list map to 255.
    return position >= 0 && position < genreList.size() ? position : 255;
}

int Id3v1GenrePosition(int genreId, const QStringList& genreList) {
    // The reverse mapping: an id outside the list maps to one past the last position.
    return genreId >= 0 && genreId < genreList.size() ? genreId : int(genreList.size());
}

QString Id3v1TrackProblem(const QString& track) {
    // Only a digit string whose value is at most 255 passes; "256" and "" both get the message.
    if (IsDigits(track) && track.toInt() <= 255) return QString();
    return QStringLiteral("The ID3v1 Track must be a number from 0 to 255 (it is \"%1\"). No file was updated.")
        .arg(track);
}

QString TitleFromPath(const QString& path) {
    const QString extension = GetFileExtension(GetFileName(path));
    // ProperCase is applied to the whole path before the name is taken, while the extension comes
    // from the unchanged name.
    QString name = GetFileName(ProperCase(path));
    // Removed whatever its case, so "SONG.MP3" gives "Song" and not "Song.mp3".
    if (!extension.isEmpty()) name.remove(extension, Qt::CaseInsensitive);
    return name;
}

QString FolderNameShortcut(const QString& commonFolder) { return GetPathElement(commonFolder, 0); }

QUrl FieldUrl(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QUrl();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    const qsizetype firstSeparator = trimmed.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    // A scheme counts only when a colon comes before any '/', '?' or '#' and QUrl parses a scheme
    // of exactly that length. "mailto:x" has one but is rejected below as not http or https.
    const bool hasScheme = colon > 0 && (firstSeparator < 0 || colon < firstSeparator) &&
                           QUrl(trimmed).scheme().size() == colon;
    if (!hasScheme) {
        const QUrl url(QStringLiteral("http://") + trimmed);
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    const QUrl url(trimmed);
    const QString scheme = url.scheme().toLower();
    if ((scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && url.isValid() &&
        !url.host().isEmpty())
        return url;
    return QUrl();
}

// Blank text gives an empty URL. Otherwise the whole text is percent-encoded, so '&' or '=' in it
// cannot break the query, and StrictMode keeps that encoding as given.
QUrl WebSearchUrl(const QString& text) {
    if (text.trimmed().isEmpty()) return QUrl();
    QUrl url(QStringLiteral("https://www.google.com/search"));
    url.setQuery(QStringLiteral("hl=en&q=") + QString::fromLatin1(QUrl::toPercentEncoding(text)),
                 QUrl::StrictMode);
    return url;
}
