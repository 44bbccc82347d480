/*
 * Carries a file's tags from a source to a converted output through a private AudioComponent and
 * the MediaInfoService built on it. read fills a CopiedTags according to the type ReadMediaInfo
 * reports, and for MP3 takes ID3v2 over ID3v1 field by field. write picks the output's tag kind by
 * its extension, sets only the non-empty fields and saves them. The component loads and saves
 * pictures only through a file, so the cover passes between them as bytes and is staged as
 * cover.img in the scratch folder. Both methods end with Unload, so the component holds no file
 * between calls.
 */
#include "encoding/tagcopy.h"

#include <QFile>

#include "core/util/pathtext.h"
#include "core/util/safewrite.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

namespace {

// The picture type used both when loading and when saving, so only the front cover is carried
// over.
constexpr int kFrontCover = 3;

// A field counts as absent when it is blank after trimming, so an ID3v2 title of "  " falls back
// to b; a chosen value a is returned untrimmed.
QString First(const QString& a, const QString& b) { return a.trimmed().isEmpty() ? b : a; }

// read and write use the same fixed name in the folder, and each removes the file after using it.
QString ScratchPicture(const QString& folder) {
    return WithTrailingSlash(folder) + QStringLiteral("cover.img");
}

// Deletes the staged picture whether or not it could be read; an unreadable file yields empty
// bytes, which later count as no cover.
QByteArray TakeFile(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    file.close();
    QFile::remove(path);
    return bytes;
}

}  // namespace

// True only when all seven text fields and the cover bytes are empty.
bool CopiedTags::isEmpty() const {
    return Title.isEmpty() && Artist.isEmpty() && Album.isEmpty() && Year.isEmpty() && Track.isEmpty() &&
           Genre.isEmpty() && Comment.isEmpty() && FrontCover.isEmpty();
}

// media_ is constructed with the component and is declared after component_, so it is destroyed
// before the component it was given.
TagCopier::TagCopier()
    : component_(std::make_unique<AudioComponent>()),
      media_(std::make_unique<MediaInfoService>(*component_)) {
    media_->BuildGenreList();
}

TagCopier::~TagCopier() = default;

bool TagCopier::read(const QString& source, CopiedTags& tags, const QString& scratchFolder) {
    // Reset first so a failed read, or a field the source lacks, leaves empty values rather than
    // those of an earlier file.
    tags = CopiedTags{};
    AudioComponent& c = *component_;
    const QString picture = ScratchPicture(scratchFolder);
    const int type = media_->ReadMediaInfo(source);
    switch (type) {
        case MediaMp3: {
            const Id3v2Tag& v2 = media_->id3v2;
            const Id3v1Tag& v1 = media_->id3v1;
            tags.Title = First(v2.Title, v1.Title);
            tags.Artist = First(v2.Artist, v1.Artist);
            tags.Album = First(v2.Album, v1.Album);
            tags.Year = First(v2.Year, v1.Year);
            // An ID3v1 track of "0" is treated as no track, so without an ID3v2 track the field
            // stays empty instead of writing track 0.
            tags.Track = First(v2.Track, v1.Track == QLatin1String("0") ? QString() : v1.Track);
            tags.Genre = First(v2.Genre, v1.GenreText);
            // The first ID3v2 comment (index 1) is used only when the tag has at least one;
            // otherwise the ID3v1 comment.
            tags.Comment = First(c.ID3v2Comments() > 0 ? c.ID3v2CommentText(1) : QString(), v1.Comment);
            // FrontCover stays empty unless a front-cover picture was actually loaded into the
            // scratch file.
            if (c.ID3v2LoadPictureWithType(picture, kFrontCover)) tags.FrontCover = TakeFile(picture);
            break;
        }
        case MediaOgg: {
            const OggTag& t = media_->oggTag;
            tags.Title = t.Title;
            tags.Artist = t.Artist;
            tags.Album = t.Album;
            tags.Year = c.OggDate();
            tags.Track = t.Track;
            tags.Genre = t.Genre;
            tags.Comment = t.Comment;
            if (c.XiphLoadPictureWithType(picture, kFrontCover)) tags.FrontCover = TakeFile(picture);
            break;
        }
        case MediaFlac: {
            const FlacTag& t = media_->flacTag;
            tags.Title = t.Title;
            tags.Artist = t.Artist;
            tags.Album = t.Album;
            tags.Year = c.FLACDate();
            tags.Track = t.TrackNumber;
            tags.Genre = t.Genre;
            // The component's FLAC comment wins; the tag's Description is the fallback when that
            // is blank.
            tags.Comment = First(c.FLACComment(), t.Description);
            if (c.XiphLoadPictureWithType(picture, kFrontCover)) tags.FrontCover = TakeFile(picture);
            break;
        }
        // Any other type still unloads the component and leaves tags fully empty.
        default:
            c.Unload();
            return false;
    }
    c.Unload();
    return true;
}

QString TagCopier::write(const QString& output, const CopiedTags& tags, const QString& scratchFolder) {
    AudioComponent& c = *component_;
    // Chosen by extension alone, case-insensitively: "Song.MP3" gives ".mp3", while ".wav" or
    // anything else ends at the "holds no tags" failure.
    const QString extension = GetFileExtension(output).toLower();
    const QString picture = ScratchPicture(scratchFolder);
    // The cover file is written before the output is opened; if that fails, the output is left
    // untouched.
    if (!tags.FrontCover.isEmpty()) {
        if (!WriteFileSafely(picture, tags.FrontCover))
            return QStringLiteral("the cover picture could not be passed on");
    }
    // Empty fields are skipped, so whatever the output already holds for them is kept.
    auto set = [](const QString& value, auto setter) {
        if (!value.isEmpty()) setter(value);
    };
    QString failure;
    bool pictureOk = true;
    if (extension == QLatin1String(".mp3")) {
        if (!c.ReadMPEGFromFile(output)) {
            failure = QStringLiteral("the output could not be read as MP3");
        } else {
            set(tags.Title, [&](const QString& v) { c.SetID3v2Title(v); });
            set(tags.Artist, [&](const QString& v) { c.SetID3v2Artist(v); });
            set(tags.Album, [&](const QString& v) { c.SetID3v2Album(v); });
            set(tags.Year, [&](const QString& v) { c.SetID3v2Year(v); });
            set(tags.Track, [&](const QString& v) { c.SetID3v2Track(v); });
            set(tags.Genre, [&](const QString& v) { c.SetID3v2Genre(v); });
            // Written as ID3v2 comment 1 with language "eng" and an empty description.
            if (!tags.Comment.isEmpty()) c.ID3v2Comment(1, QStringLiteral("eng"), QString(), tags.Comment);
            // A failed picture embed does not stop the text tags from being saved; it is reported
            // only at the end.
            if (!tags.FrontCover.isEmpty()) pictureOk = c.ID3v2SavePictureWithType(picture, kFrontCover);
            if (!c.SaveID3v2ToFile(output)) failure = QStringLiteral("the ID3v2 tag could not be written");
        }
    } else if (extension == QLatin1String(".ogg")) {
        if (!c.ReadOggFromFile(output)) {
            failure = QStringLiteral("the output could not be read as Ogg Vorbis");
        } else {
            set(tags.Title, [&](const QString& v) { c.SetOggTitle(v); });
            set(tags.Artist, [&](const QString& v) { c.SetOggArtist(v); });
            set(tags.Album, [&](const QString& v) { c.SetOggAlbum(v); });
            set(tags.Year, [&](const QString& v) { c.SetOggDate(v); });
            set(tags.Track, [&](const QString& v) { c.SetOggTrack(v); });
            set(tags.Genre, [&](const QString& v) { c.SetOggGenre(v); });
            set(tags.Comment, [&](const QString& v) { c.SetOggComment(v); });
            if (!tags.FrontCover.isEmpty()) pictureOk = c.XiphSavePictureWithType(picture, kFrontCover);
            if (!c.SaveOggtoFile(output))
                failure = QStringLiteral("the Vorbis comments could not be written");
        }
    } else if (extension == QLatin1String(".flac")) {
        if (!c.ReadFLACFromFile(output)) {
            failure = QStringLiteral("the output could not be read as FLAC");
        } else {
            set(tags.Title, [&](const QString& v) { c.SetFLACTitle(v); });
            set(tags.Artist, [&](const QString& v) { c.SetFLACArtist(v); });
            set(tags.Album, [&](const QString& v) { c.SetFLACAlbum(v); });
            set(tags.Year, [&](const QString& v) { c.SetFLACDate(v); });
            set(tags.Track, [&](const QString& v) { c.SetFLACTrackNumber(v); });
            set(tags.Genre, [&](const QString& v) { c.SetFLACGenre(v); });
            set(tags.Comment, [&](const QString& v) { c.SetFLACComment(v); });
            if (!tags.FrontCover.isEmpty()) pictureOk = c.XiphSavePictureWithType(picture, kFrontCover);
            if (!c.SaveFLACCommentsToFile(output))
                failure = QStringLiteral("the FLAC comments could not be written");
        }
    } else {
        failure = QStringLiteral("the output holds no tags of its own");
    }
    // Unloaded on every path past the cover write, then the staged picture is removed if one was
    // written.
    c.Unload();
    if (!tags.FrontCover.isEmpty()) QFile::remove(picture);
    // A read or save failure takes precedence: the picture message is returned only when
    // everything else succeeded.
    if (failure.isEmpty() && !pictureOk) failure = QStringLiteral("the cover picture could not be embedded");
    return failure;
}
