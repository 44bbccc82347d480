/*
 * Moves tag data between the media service and the editor's TagSheet. ReadTagSheet is the entry
 * point: ReadMediaInfo loads the file, then TakeLoadedTags copies only that type's records and,
 * for an MP3, pulls comments and pictures from the loaded component, so it must follow the read.
 * Pictures pass through a scratch file the caller owns, which the component writes and
 * ReadSmallFile reads back. SheetFromRecords and RecordsFromSheet copy all four records in either
 * direction.
 */
#include "tools/tageditor/tagsheet.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "core/util/fileio.h"
#include "core/util/statusticker.h"
#include "core/util/stringprocessing.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"

namespace {

// Pictures larger than this are not taken into the editor (the component refuses them too).
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// Gives false for anything but a regular file, for an empty file and for one larger than
// kMaxPictureBytes; a file of exactly 16 MiB is still read. An empty readAll result also gives
// false.
bool ReadSmallFile(const QString& path, QByteArray& bytes) {
    QFile file;
    if (!OpenRegularFile(file, path)) return false;
    if (file.size() <= 0 || file.size() > kMaxPictureBytes) return false;
    bytes = file.readAll();
    return !bytes.isEmpty();
}

}  // namespace

void SheetFromRecords(const MediaInfoService& media, TagSheet& sheet) {
    sheet.id3v1 = media.id3v1;
    sheet.id3v2 = media.id3v2;
    sheet.ogg = media.oggTag;
    sheet.flac = media.flacTag;
}

void RecordsFromSheet(const TagSheet& sheet, MediaInfoService& media) {
    media.id3v1 = sheet.id3v1;
    media.id3v2 = sheet.id3v2;
    media.oggTag = sheet.ogg;
    media.flacTag = sheet.flac;
}

std::vector<TagComment> ReadTagComments(MediaInfoService& media) {
    AudioComponent& c = media.component();
    std::vector<TagComment> comments;
    const int count = c.ID3v2Comments();
    comments.reserve(size_t(qMax(count, 0)));
    // The component's comment indexes start at 1; a zero or negative count reads nothing and
    // reserves nothing.
    for (int i = 1; i <= count; ++i) comments.push_back({c.ID3v2CommentDescription(i), c.ID3v2CommentText(i)});
    return comments;
}

void ReadTagPictures(MediaInfoService& media, const QString& pictureFile,
                     std::array<TagPicture, kPictureTypeCount>& pictures, ProgressReporter* progress) {
    AudioComponent& c = media.component();
    // The range ends at kPictureTypeCount - 1 because setValue receives each type number from 0.
    if (progress) progress->begin(QString(), kPictureTypeCount - 1);
    for (int type = 0; type < kPictureTypeCount; ++type) {
        if (progress) progress->setValue(type);
        TagPicture& picture = pictures[size_t(type)];
        // Each entry is reset first, so a type whose load fails, or whose file is empty or too
        // large, ends without a picture.
        picture = TagPicture();
        QFile::remove(pictureFile);
        if (!c.ID3v2LoadPictureWithType(pictureFile, type)) continue;
        QByteArray bytes;
        if (ReadSmallFile(pictureFile, bytes)) {
            picture.data = bytes;
            picture.sizeText = FormatFileSize(bytes.size());
        }
        QFile::remove(pictureFile);
    }
    if (progress) progress->end();
}

bool PictureFromFile(const QString& path, TagPicture& picture) {
    QByteArray bytes;
    if (!ReadSmallFile(path, bytes)) return false;
    picture.data = bytes;
    picture.sizeText = FormatFileSize(bytes.size());
    return true;
}

QByteArray BitmapForm(const QByteArray& image) {
    // Bytes that already start with the BMP signature are returned without decoding.
    if (image.startsWith("BM")) return image;
    QImage decoded;
    // Bytes that fail to decode, or fail to re-encode below, come back unchanged.
    if (!decoded.loadFromData(image)) return image;
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    if (!decoded.save(&buffer, "BMP")) return image;
    return bitmap;
}

void TakeLoadedTags(MediaInfoService& media, int code, const QString& pictureFile, TagSheet& sheet,
                    ProgressReporter* progress) {
    switch (code) {
        case MediaMp3:
            sheet.id3v1 = media.id3v1;
            sheet.id3v2 = media.id3v2;
            ReadTagPictures(media, pictureFile, sheet.pictures, progress);
            sheet.comments = ReadTagComments(media);
            break;
        case MediaFlac:
            sheet.flac = media.flacTag;
            break;
        case MediaOgg:
            sheet.ogg = media.oggTag;
            break;
        // Any other code leaves the sheet as it was.
        default:
            break;
    }
}

int ReadTagSheet(MediaInfoService& media, const QString& path, const QString& pictureFile, TagSheet& sheet,
                 ProgressReporter* progress) {
    const int code = media.ReadMediaInfo(path);
    TakeLoadedTags(media, code, pictureFile, sheet, progress);
    return code;
}
