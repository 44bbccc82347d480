#pragma once

#include <QString>
#include <cstdint>

// Media type codes, decided by the file's extension (compared without regard to case).
enum MediaTypeCode : int {
    MediaUnknown = 0,   // reading raised an error
    MediaMp3 = 1,
    MediaWma = 2,
    MediaApe = 3,
    MediaFlac = 4,
    MediaWav = 5,
    MediaOgg = 6,
    MediaMpp = 7,
    MediaAac = 8,
    MediaMp4 = 9,
    MediaNone = 100,    // file missing, or any other extension
};

// The per-file summary that fills a playlist row. The caller supplies it with every field
// empty, zero or false.
struct MediaInfo {
    bool Exists = false;
    QString FileName;     // text after the last "/"
    QString Extension;    // lower case, with its "."
    std::int64_t Duration = 0;  // seconds
    std::int64_t FileSize = 0;  // bytes
    QString Folder;       // absolute, ending in "/"
    QString TypeText;
    QString Layer;
    QString Bitrate;
    QString SampleRate;
    QString Mode;
    QString Artist;
    QString Title;
    QString Album;
    QString Track;
};
