#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class AudioComponent;
class MediaInfoService;

// The tags a converted file keeps: read from the source before any slot can delete it,
// written to each MP3, Ogg Vorbis or FLAC output. WAV outputs stay untouched.
struct CopiedTags {
    QString Title, Artist, Album, Year, Track, Genre, Comment;
    QByteArray FrontCover;  // the image's bytes as embedded; empty when there is none

    bool isEmpty() const;
};

// Reads and writes the tags through the media layer (a component of its own, so the main
// window's component keeps the file it holds).
class TagCopier {
public:
    TagCopier();
    ~TagCopier();

    // The tags of an MP3 (ID3v2, else ID3v1 field by field), Ogg Vorbis or FLAC source.
    // False when the file has none of these types or cannot be read. scratchFolder takes a
    // temporary picture file.
    bool read(const QString& source, CopiedTags& tags, const QString& scratchFolder);
    // Writes the non-empty fields and the front cover into an MP3 (ID3v2), Ogg Vorbis or
    // FLAC file; other fields of the file are kept. "" on success, else what went wrong.
    QString write(const QString& output, const CopiedTags& tags, const QString& scratchFolder);

private:
    std::unique_ptr<AudioComponent> component_;
    std::unique_ptr<MediaInfoService> media_;
};
