#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "media/mediainfocache.h"
#include "media/mediarecords.h"

class AudioComponent;

// The one place where the program turns an audio file into data: picks a file's media type
// from its extension, has the audio component load it, copies the component's answers into
// the shared records below and condenses them into the MediaInfo summary of a playlist row.
// It also writes edited tag records back, and owns the genre and picture-type lists.
//
// The records are public and shared: every read overwrites them, so read them right after
// the call that filled them. Nothing here throws.
class MediaInfoService {
public:
    explicit MediaInfoService(AudioComponent& component);
    ~MediaInfoService();
    MediaInfoService(const MediaInfoService&) = delete;
    MediaInfoService& operator=(const MediaInfoService&) = delete;

    AudioComponent& component() { return m_component; }

    // Rows' answers of files read before come from cache while the file is unchanged; a
    // file changed less than settleNanoseconds before it is read is not kept (file times
    // move in coarse steps, so a change within the same step could not be told apart).
    // Null: every file is read.
    void setCache(MediaInfoCache* cache, std::int64_t settleNanoseconds = kCacheSettle);
    MediaInfoCache* cache() const { return m_cache; }
    // Gives other (a reader on another thread) the same cache and rule, through a
    // connection of its own when one can be made.
    void shareCacheWith(MediaInfoService& other) const;
    static constexpr std::int64_t kCacheSettle = 2'000'000'000;

    // The shared records.
    MpegInfo mpeg;
    OggInfo ogg;
    FlacInfo flac;
    WavInfo wav;
    Id3v1Tag id3v1;
    Id3v2Tag id3v2;
    OggTag oggTag;
    FlacTag flacTag;
    TagWriteFlags writeFlags;

    // Code of the file's extension (compared without regard to case), 0 when none of ours.
    static int MediaTypeFromExtension(const QString& path);
    // "MPEG Layer 3 Audio File", ... for codes 0 to 9; "" otherwise.
    static QString MediaTypeLongName(int code);
    // The absolute path GetMediaInfo reads for an entry: a relative entry is resolved
    // against the current folder with "\" read as "/"; others are returned unchanged.
    static QString ResolveEntryPath(const QString& path);

    // 0 when the file is missing or its extension is none of ours; else the extension's
    // code, with the file loaded into the component as that type.
    int DetectMediaType(const QString& path);
    // Fills the records of the file's type. 100 when the file is missing or of no known
    // type, 0 when it cannot be read as its type (damaged, empty, a FLAC file shorter than
    // half a second), else the type's code.
    int ReadMediaInfo(const QString& path);
    // Writes the tags that writeFlags select from the tag records, each file saved once
    // (an MP3's ID3v1 and ID3v2 tags together). amend, when given, changes the loaded file
    // right before that save (a picture to embed); false from it fails the write. The
    // type's code on success, 100 on any failure (a tag that cannot be filled or a failed
    // amendment stops the write before the save).
    using TagAmendment = std::function<bool(AudioComponent&)>;
    int WriteMediaTags(const QString& path, const TagAmendment& amend = {});
    // ReadMediaInfo, then edit changes the records, then WriteMediaTags: the file is loaded
    // once for both when it reads as its type. The answer is WriteMediaTags's.
    int RewriteMediaTags(const QString& path, const std::function<void(MediaInfoService&)>& edit,
                         const TagAmendment& amend = {});
    // The summary of one playlist row; see the rules in the source. Returns the code of
    // ReadMediaInfo, or 0 when the file is missing (FileName and Folder still filled).
    int GetMediaInfo(const QString& path, MediaInfo& info);
    // GetMediaInfo right after a write of path: a write leaves the file loaded in the
    // component as its save left it on disk, so the records are taken from there instead of
    // reading the file once more. Any other file is read as GetMediaInfo reads it.
    int GetWrittenMediaInfo(const QString& path, MediaInfo& info);

    // Component to record; false when the component has no valid stream of that type.
    bool ReadMpegInfo();
    bool ReadOggInfo();
    bool ReadFlacInfo();
    bool ReadWavInfo();
    bool ReadId3v1Tag();
    bool ReadId3v2Tag();
    bool ReadOggTag();
    bool ReadFlacTag();
    // Record to component (every field, changed or not). PutId3v1Tag fails when the track
    // text is empty or not a number.
    bool PutId3v1Tag();
    bool PutId3v2Tag();
    bool PutOggTag();
    bool PutFlacTag();

    void BuildGenreList();
    void BuildPictureTypeList();
    // 148 genre names (position = ID3v1 genre number) and 21 picture-type names.
    const QStringList& GenreList() const { return m_genreList; }
    const QStringList& PictureTypeList() const { return m_pictureTypeList; }

private:
    struct CacheEntry {
        QByteArray key;  // the file's byte name
        FileStamp stamp;
        bool keep = false;  // settled: a fresh answer may be kept
    };
    // The cache key and stamp of the file name, stat'ed as st; false when there is no cache.
    bool startCacheEntry(const QByteArray& name, const struct stat& st, CacheEntry& entry) const;

    int detectExisting(const QString& path);
    int readExisting(const QString& path);
    int readKnownFile(const QString& path);
    // readKnownFile's records for a file the component holds as code.
    int readRecords(int code);
    // The component holds path, loaded as the type of its extension; readLoaded reads it.
    bool holdsLoaded(const QString& path) const;
    int readLoaded();
    int mediaInfo(const QString& path, MediaInfo& info, bool takeLoaded);
    void summarise(int code, MediaInfo& info) const;
    int writeTags(const QString& path, const TagAmendment& amend);
    int writeLoaded(const QString& path, int code, const TagAmendment& amend);

    AudioComponent& m_component;
    MediaInfoCache* m_cache = nullptr;
    std::unique_ptr<MediaInfoCache> m_ownReader;  // m_cache, when it was opened for this service
    QString m_lastFolderPart;  // the folder part of the last path read, and its row text
    QString m_lastFolder;
    QString m_lastExtensionPart;  // the last file name's extension as written, and lower-cased
    QString m_lastExtension;
    std::int64_t m_cacheSettle = kCacheSettle;
    QStringList m_genreList;
    QStringList m_pictureTypeList;
};
