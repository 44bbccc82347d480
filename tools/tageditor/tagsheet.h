#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "media/mediarecords.h"

class MediaInfoService;
class ProgressReporter;

// One ID3v2 comment as the comment list shows it.
struct TagComment {
    QString description;
    QString text;
    bool operator==(const TagComment&) const = default;
};

// One of the 21 ID3v2 picture types: the image's bytes exactly as read from the tag or the
// chosen file (full resolution, never a preview), and the size text the list shows. A type
// with an empty size text has no picture.
struct TagPicture {
    QByteArray data;
    QString sizeText;
    bool present() const { return !sizeText.isEmpty(); }
};

inline constexpr int kPictureTypeCount = 21;

// Everything the tag editor's panes hold: the four tag records, the comment rows and the 21
// pictures. The copy buffer is one of these too, so Copy and Paste move a whole sheet.
struct TagSheet {
    Id3v1Tag id3v1;
    Id3v2Tag id3v2;
    OggTag ogg;
    FlacTag flac;
    std::vector<TagComment> comments;
    std::array<TagPicture, kPictureTypeCount> pictures;
};

// Copies the service's tag records (as the last read left them) into the sheet's records.
void SheetFromRecords(const MediaInfoService& media, TagSheet& sheet);
// The other way, for the records the next write covers.
void RecordsFromSheet(const TagSheet& sheet, MediaInfoService& media);

// Reads the ID3v2 comments of the file loaded in the media service's component.
std::vector<TagComment> ReadTagComments(MediaInfoService& media);

// Reads the 21 pictures of the loaded MP3 file through pictureFile, a scratch file the
// caller owns. The scratch file is deleted before every read, so a picture left there by an
// earlier file can never be taken for this file's, and after every read. progress (may be
// null) runs from 0 to 20.
void ReadTagPictures(MediaInfoService& media, const QString& pictureFile,
                     std::array<TagPicture, kPictureTypeCount>& pictures, ProgressReporter* progress);

// A picture for one type taken from an image file: its bytes and the file's size text.
// False (and the picture untouched) when the file cannot be read.
bool PictureFromFile(const QString& path, TagPicture& picture);

// The image bytes as a bitmap (BMP), at full size, as pictures are embedded. Bytes that do
// not decode as an image are returned as they are, so nothing is lost.
QByteArray BitmapForm(const QByteArray& image);

// After ReadMediaInfo answered code for a file: copies the records of its type into the sheet
// and, for an MP3, reads its comments and pictures.
void TakeLoadedTags(MediaInfoService& media, int code, const QString& pictureFile, TagSheet& sheet,
                    ProgressReporter* progress);

// Reads the file as the tag editor does for one file: the media records of its type, then
// for an MP3 its comments and pictures. Returns ReadMediaInfo's code; the sheet's records
// of other types keep what they held.
int ReadTagSheet(MediaInfoService& media, const QString& path, const QString& pictureFile, TagSheet& sheet,
                 ProgressReporter* progress);
