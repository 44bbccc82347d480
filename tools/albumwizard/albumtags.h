#pragma once

#include <QString>

class MediaInfoService;

// The collection's values written into each file's tags.
struct AlbumTagValues {
    QString Artist;
    QString Album;
    QString Label;
    QString GenreName;  // "" writes no genre name
    int GenreNumber = 255;  // the ID3v1 genre: the position in the genre list, 255 for "N/A"
    QString ArtworkFile;   // embedded into MP3 files as the picture "Other"; "" for none
};

// Writes one file's tags through the media-information service: the file's own tags are read,
// then title, track (decimal), artist and album set, the label put into the ID3v1 comment,
// the ID3v2 publisher and the Ogg and FLAC description, the genre into every tag; all other
// fields keep the file's values. With allowReadOnly a read-only file is made writable for the
// write and read-only again afterwards. False when any part failed.
bool WriteAlbumTags(MediaInfoService& service, const QString& path, const QString& title, int track,
                    const AlbumTagValues& values, bool allowReadOnly);
