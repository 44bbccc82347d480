#pragma once

#include <QString>
#include <cstdint>

// Media type codes, decided by the file's extension (compared without regard to case).
enum MediaTypeCode : int {
    MediaUnknown = 0,  // reading raised an error
    MediaMp3 = 1,
    MediaWma = 2,
    MediaApe = 3,
    MediaFlac = 4,
    MediaWav = 5,
    MediaOgg = 6,
    MediaMpp = 7,
    MediaAac = 8,
    MediaMp4 = 9,
    MediaNone = 100,  // file missing, or any other extension
};

// The per-file summary that fills a playlist row. The caller supplies it with every field
// empty, zero or false.
struct MediaInfo {
    bool Exists = false;
    QString FileName;           // text after the last "/"
    QString Extension;          // lower case, with its "."
    std::int64_t Duration = 0;  // seconds
    std::int64_t FileSize = 0;  // bytes
    QString Folder;             // absolute, ending in "/"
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

// The shared stream and tag records of the media-information service. Each exists once;
// every read overwrites it, so a caller reads it right after the call that filled it.

struct MpegInfo {
    bool Found = false;
    int BitRate = 0;  // kbps
    QString ChannelMode;
    bool CopyrightBit = false;
    int Duration = 0;  // seconds
    QString Emphasis;
    QString Encoder;
    int FramePosition = 0;
    int FrameSize = 0;
    int Frames = 0;
    QString Layer;
    bool OriginalBit = false;
    bool PaddingBit = false;
    bool PrivateBit = false;
    bool ProtectionBit = false;
    int SampleRate = 0;  // Hz
    QString Version;
    bool IsVBR = false;
};

struct OggInfo {
    bool Valid = false;
    int AverageBitrate = 0;
    int NominalBitrate = 0;
    QString ChannelMode;
    int Duration = 0;
    int SampleRate = 0;
};

struct FlacInfo {
    bool Valid = false;
    std::int16_t BitsPerSample = 0;
    int Bitrate = 0;  // uncompressed rate of one channel, 1024 bits per second
    QString ChannelText;
    std::int16_t Channels = 0;
    int Duration = 0;
    int Ratio = 0;  // percent
    int SampleRate = 0;
    std::int64_t Samples = 0;  // 64-bit: a 14-hour recording passes 2^31 samples
};

struct WavInfo {
    bool Valid = false;
    std::int16_t BitsPerSample = 0;
    int Bitrate = 0;
    std::int16_t BlockAlign = 0;
    int BytesPerSecond = 0;
    QString ChannelMode;
    int Duration = 0;
    std::int16_t FormatID = 0;
    int HeaderSize = 0;
    int SampleRate = 0;
};

struct Id3v1Tag {
    bool Present = false;
    QString GenreText;
    std::int16_t Version = 0;
    QString Album;
    QString Artist;
    QString Comment;
    std::int16_t GenreID = 255;  // 255: no genre
    QString Title;
    QString Track;  // decimal text; "0" when the tag has no track
    QString Year;
};

struct Id3v2Tag {
    bool Present = false;
    QString Track;
    QString Title;
    QString Artist;
    QString Album;
    QString Composer;
    QString OriginalArtist;
    QString Copyright;
    QString Encoder;
    QString Genre;
    QString Year;
    QString Textwriter;
    QString AudiofileURL;
    QString ArtistURL;
    QString Publisher;
    QString Category;
    QString BPM;
    QString Mediatype;
    QString Lyrics;
};

struct OggTag {
    bool Present = false;
    QString Album;
    QString Artist;
    QString Comment;
    QString Description;
    QString Genre;
    QString Performer;
    QString Title;
    QString Track;
    QString Vendor;
};

struct FlacTag {
    bool Present = false;
    QString Album;
    QString Artist;
    QString Contact;
    QString Copyright;
    QString Description;
    QString Genre;
    QString Location;
    QString Organization;
    QString Performer;
    QString Title;
    QString TrackNumber;
    QString Version;
};

// Which tags the next WriteMediaTags covers. Set before a write, cleared after it.
struct TagWriteFlags {
    bool WriteId3v1 = false;
    bool WriteId3v2 = false;
    bool WriteImages = false;
    bool WriteComments = false;
    bool WriteOgg = false;
    bool WriteFlac = false;

    void setAll() { *this = TagWriteFlags{true, true, true, true, true, true}; }
    void clear() { *this = TagWriteFlags{}; }
};
