/*
 * Writes the wizard's collection values into one audio file's tags through the media-information
 * service. WriteAlbumTags first checks that the path is a file and, when allowed, makes a
 * read-only file writable. It then calls WriteTags and afterwards sets read-only again. WriteTags
 * hands the service a callback that fills the ID3v1, ID3v2, Ogg and FLAC records through
 * SetAlbumFields and switches on writing for all four. For MPEG files it also passes an artwork
 * amendment.
 */
#include "tools/albumwizard/albumtags.h"

#include <QFileInfo>

#include "core/util/fileio.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

namespace {

constexpr int kFailed = 100;
constexpr int kMpeg = 1;

void SetAlbumFields(MediaInfoService& s, const QString& title, const QString& track, const AlbumTagValues& v) {
    // Marks all four tag kinds present so each is written even when the file had none of that
    // kind.
    s.id3v1.Present = s.id3v2.Present = s.oggTag.Present = s.flacTag.Present = true;
    s.id3v1.Title = s.id3v2.Title = s.oggTag.Title = s.flacTag.Title = title;
    s.id3v1.Track = s.id3v2.Track = s.oggTag.Track = s.flacTag.TrackNumber = track;
    s.id3v1.Artist = s.id3v2.Artist = s.oggTag.Artist = s.flacTag.Artist = v.Artist;
    s.id3v1.Album = s.id3v2.Album = s.oggTag.Album = s.flacTag.Album = v.Album;
    // The label goes into a different field for each tag kind.
    s.id3v1.Comment = s.id3v2.Publisher = s.oggTag.Description = s.flacTag.Description = v.Label;
    s.id3v2.Genre = s.oggTag.Genre = s.flacTag.Genre = v.GenreName;
    // ID3v1 takes the genre as a number, with its name set alongside it.
    s.id3v1.GenreID = std::int16_t(v.GenreNumber);
    s.id3v1.GenreText = v.GenreName;
}

bool WriteTags(MediaInfoService& s, const QString& path, const QString& title, int track, const AlbumTagValues& v) {
    // The artwork goes into MP3s only, in the same save as the tags.
    MediaInfoService::TagAmendment artwork;
    // For other media types, or without artwork, the amendment stays empty.
    if (MediaInfoService::MediaTypeFromExtension(path) == kMpeg && !v.ArtworkFile.isEmpty())
        artwork = [&](AudioComponent& c) { return c.ID3v2SavePictureWithType(v.ArtworkFile, 0); };
    const int result = s.RewriteMediaTags(
        path,
        [&](MediaInfoService& records) {
            SetAlbumFields(records, title, QString::number(track), v);
            records.writeFlags.clear();
            records.writeFlags.WriteId3v1 = records.writeFlags.WriteId3v2 = records.writeFlags.WriteOgg =
                records.writeFlags.WriteFlac = true;
        },
        artwork);
    // Cleared on the service again, so the flags set for this write do not stay on it for its next
    // use.
    s.writeFlags.clear();
    // Both kFailed and 0 count as a failed write.
    return result != kFailed && result != 0;
}

}  // namespace

bool WriteAlbumTags(MediaInfoService& service, const QString& path, const QString& title, int track,
                    const AlbumTagValues& values, bool allowReadOnly) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    bool cleared = false;
    if (allowReadOnly && !info.isWritable()) {
        AttributeRequest request;
        request.ReadOnly = QStringLiteral("CLEAR");
        if (!ApplyFileAttributes(path, request)) return false;
        cleared = true;
    }
    const bool written = WriteTags(service, path, title, track, values);
    // Read-only is set back whether or not the write succeeded.
    if (cleared) {
        AttributeRequest request;
        request.ReadOnly = QStringLiteral("SET");
        ApplyFileAttributes(path, request);
    }
    return written;
}
