#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The program's one audio-metadata component: stream properties and tags of MP3, Ogg
// Vorbis, FLAC and WAV files (and loading of WMA, APE, Musepack, AAC and MP4 files), over
// TagLib. Like the component the program was designed around, it holds the LAST FILE
// LOADED: every getter, tag property, setter and saver works on that file, and a tag
// setter changes only the copy in memory until one of the Save operations writes it.
//
// Nothing here throws. A file that cannot be read leaves nothing loaded and the getters
// answer "" / 0 / false; TagLib's own exceptions on damaged files are caught here.
//
// Texts are those the program shows: "Layer 3", "MPEG 1.0", "Joint Stereo", "Stereo",
// "Dual Channel", "Mono". Durations are seconds (MPEG whole, Ogg/FLAC/WAV real), bit rates
// kbps, sample rates Hz. Indexes of comments and lyrics count from 1.
//
// Savers write to the loaded file only: handing them another file name answers false.
// After a save the file is loaded afresh from disk, so changes assigned to another tag and
// not yet saved are dropped.
class AudioComponent {
public:
    // ReadOnly: files are opened for reading only and read through a window kept in memory
    // (far fewer system calls a file); every save answers false. For readers that never
    // write, such as the helpers that read a playlist's files.
    enum class Access { ReadWrite, ReadOnly };
    explicit AudioComponent(Access access = Access::ReadWrite);
    ~AudioComponent();
    AudioComponent(const AudioComponent&) = delete;
    AudioComponent& operator=(const AudioComponent&) = delete;

    // --- Loading -------------------------------------------------------------------------
    // Loads the file as the type its extension suggests when its contents agree, otherwise
    // as the type its first bytes show; returns that type's code (1 MP3, 2 WMA, 3 APE,
    // 4 FLAC, 5 WAV, 6 Ogg Vorbis, 7 Musepack, 8 AAC, 9 MP4), 0 when it is none of them.
    int FileInfo(const QString& fileName);
    // Load the file as one type; true when it reads as that type.
    bool ReadMPEGFromFile(const QString& fileName);
    bool ReadWMAFromFile(const QString& fileName);
    bool ReadMonkeyFromFile(const QString& fileName);
    bool ReadFLACFromFile(const QString& fileName);
    bool ReadWAVFromFile(const QString& fileName);
    bool ReadOggFromFile(const QString& fileName);
    bool ReadMPPFromFile(const QString& fileName);
    bool ReadAACFromFile(const QString& fileName);
    bool ReadMP4FromFile(const QString& fileName);
    // The loaded file's name and the type it was loaded as (0 when nothing is loaded).
    QString LoadedFileName() const;
    int LoadedType() const;
    // Forgets the loaded file (closes it).
    void Unload();

    // --- MPEG audio ----------------------------------------------------------------------
    bool MPEGFound() const;
    bool MPEGisVBR() const;
    int GetMPEGBitRate() const;  // average for VBR
    QString GetMPEGChannelMode() const;
    int GetMPEGDuration() const;       // whole seconds
    QString GetMPEGEmphasis() const;   // "None", "50/15 ms", "Reserved", "CCITT J.17"
    QString GetMPEGEncoder() const;    // from the LAME extension of the Xing/Info header
    int GetMPEGFramePosition() const;  // offset of the first frame
    int GetMPEGFrames() const;
    int GetMPEGFrameSize() const;  // bytes of the first frame
    QString GetMPEGLayer() const;
    int GetMPEGSampleRate() const;
    QString GetMPEGVersion() const;  // "MPEG 1.0", "MPEG 2.0", "MPEG 2.5"
    // The raw header bits of the first frame.
    bool GetMPEGProtectionBit() const;
    bool GetMPEGPrivateBit() const;
    bool GetMPEGCopyrightBit() const;
    bool GetMPEGOriginalBit() const;
    bool GetMPEGPaddingBit() const;

    // --- Ogg Vorbis ----------------------------------------------------------------------
    bool OggIsValid() const;
    int GetOggAverageBitrate() const;
    int GetOggBitRateNominal() const;
    QString GetOggChannelMode() const;
    double GetOggDuration() const;
    int GetOggSampleRate() const;

    // --- FLAC ----------------------------------------------------------------------------
    bool FLACisValid() const;
    int GetFLACBitsPerSample() const;
    int GetFLACChannels() const;
    double GetFLACDuration() const;
    double GetFLACRatio() const;  // file size against the uncompressed size, percent
    int GetFLACSampleRate() const;
    std::int64_t GetFLACSamples() const;

    // --- WAV -----------------------------------------------------------------------------
    bool WAVisValid() const;
    int GetWAVBitsPerSample() const;
    int GetWAVBlockAlign() const;
    int GetWAVBytesPerSecond() const;
    QString GetWAVChannelMode() const;
    double GetWAVDuration() const;
    int GetWAVFormatID() const;
    int GetWAVHeaderSize() const;
    int GetWAVSampleRate() const;

    // --- ID3v1 (MP3) ---------------------------------------------------------------------
    bool ExistsID3v1() const;
    QString GetID3v1GenreText() const;
    int GetID3v1Version() const;  // 0 none, 10 ID3v1.0, 11 ID3v1.1 (with a track)
    QString ID3v1Title() const;
    QString ID3v1Artist() const;
    QString ID3v1Album() const;
    QString ID3v1Comment() const;
    QString ID3v1Year() const;
    int ID3v1GenreID() const;  // the stored byte; 255 means no genre
    int ID3v1Track() const;    // 0 means none
    void SetID3v1Title(const QString& text);
    void SetID3v1Artist(const QString& text);
    void SetID3v1Album(const QString& text);
    void SetID3v1Comment(const QString& text);
    void SetID3v1Year(const QString& text);
    void SetID3v1GenreID(int genre);
    void SetID3v1Track(int track);  // outside 0 to 255 stores 0

    // --- ID3v2 (MP3; read-only for Musepack and AAC) -----------------------------------
    bool ExistsID3v2() const;
    QString ID3v2Track() const { return id3v2Text("TRCK"); }
    QString ID3v2Title() const { return id3v2Text("TIT2"); }
    QString ID3v2Artist() const { return id3v2Text("TPE1"); }
    QString ID3v2Album() const { return id3v2Text("TALB"); }
    QString ID3v2Composer() const { return id3v2Text("TCOM"); }
    QString ID3v2OriginalArtist() const { return id3v2Text("TOPE"); }
    QString ID3v2Copyright() const { return id3v2Text("TCOP"); }
    QString ID3v2Encoder() const { return id3v2Text("TENC"); }
    QString ID3v2Genre() const;  // numeric references such as "(17)" read as names
    QString ID3v2Year() const { return id3v2Text("TDRC"); }
    QString ID3v2Textwriter() const { return id3v2Text("TEXT"); }
    QString ID3v2AudiofileURL() const { return id3v2Text("WOAF"); }
    QString ID3v2ArtistURL() const { return id3v2Text("WOAR"); }
    QString ID3v2Publisher() const { return id3v2Text("TPUB"); }
    QString ID3v2Category() const { return id3v2Text("TIT1"); }
    QString ID3v2BPM() const { return id3v2Text("TBPM"); }
    QString ID3v2Mediatype() const { return id3v2Text("TMED"); }
    void SetID3v2Track(const QString& t) { setId3v2Text("TRCK", t); }
    void SetID3v2Title(const QString& t) { setId3v2Text("TIT2", t); }
    void SetID3v2Artist(const QString& t) { setId3v2Text("TPE1", t); }
    void SetID3v2Album(const QString& t) { setId3v2Text("TALB", t); }
    void SetID3v2Composer(const QString& t) { setId3v2Text("TCOM", t); }
    void SetID3v2OriginalArtist(const QString& t) { setId3v2Text("TOPE", t); }
    void SetID3v2Copyright(const QString& t) { setId3v2Text("TCOP", t); }
    void SetID3v2Encoder(const QString& t) { setId3v2Text("TENC", t); }
    void SetID3v2Genre(const QString& t) { setId3v2Text("TCON", t); }
    void SetID3v2Year(const QString& t) { setId3v2Text("TDRC", t); }
    void SetID3v2Textwriter(const QString& t) { setId3v2Text("TEXT", t); }
    void SetID3v2AudiofileURL(const QString& t) { setId3v2Text("WOAF", t); }
    void SetID3v2ArtistURL(const QString& t) { setId3v2Text("WOAR", t); }
    void SetID3v2Publisher(const QString& t) { setId3v2Text("TPUB", t); }
    void SetID3v2Category(const QString& t) { setId3v2Text("TIT1", t); }
    void SetID3v2BPM(const QString& t) { setId3v2Text("TBPM", t); }
    void SetID3v2Mediatype(const QString& t) { setId3v2Text("TMED", t); }

    // Lyrics (USLT frames). Setting an empty text removes that lyric frame.
    QString ID3v2LyricText(int index) const;
    bool ID3v2Lyric(int index, const QString& language, const QString& description, const QString& text);

    // Comments (COMM frames). An index past the last appends a comment.
    int ID3v2Comments() const;
    QString ID3v2CommentDescription(int index) const;
    QString ID3v2CommentText(int index) const;
    bool ID3v2DeleteComments();
    bool ID3v2Comment(int index, const QString& language, const QString& description, const QString& text);

    // Pictures (APIC frames, picture types 0 to 20). The Load operations write the
    // embedded image's bytes, as embedded, to fileName: true when there was one.
    bool ID3v2LoadPicture(const QString& fileName);
    bool ID3v2LoadPictureWithType(const QString& fileName, int type);
    // Embeds the image file as the picture of that type, replacing one already there.
    bool ID3v2SavePictureWithType(const QString& fileName, int type);
    // The same from the image's bytes in memory (false when empty or over 16 MiB).
    bool ID3v2SetPictureWithType(const QByteArray& image, int type);
    bool ID3v2DeletePictureFrame(int type);

    // --- Ogg Vorbis comments -------------------------------------------------------------
    QString OggAlbum() const { return xiphText(6, "ALBUM"); }
    QString OggArtist() const { return xiphText(6, "ARTIST"); }
    QString OggComment() const { return xiphText(6, "COMMENT"); }
    QString OggDescription() const { return xiphText(6, "DESCRIPTION"); }
    QString OggGenre() const { return xiphText(6, "GENRE"); }
    QString OggPerformer() const { return xiphText(6, "PERFORMER"); }
    QString OggTitle() const { return xiphText(6, "TITLE"); }
    QString OggTrack() const { return xiphText(6, "TRACKNUMBER"); }
    QString OggVendor() const;
    void SetOggAlbum(const QString& t) { setXiphText(6, "ALBUM", t); }
    void SetOggArtist(const QString& t) { setXiphText(6, "ARTIST", t); }
    void SetOggComment(const QString& t) { setXiphText(6, "COMMENT", t); }
    void SetOggDescription(const QString& t) { setXiphText(6, "DESCRIPTION", t); }
    void SetOggGenre(const QString& t) { setXiphText(6, "GENRE", t); }
    void SetOggPerformer(const QString& t) { setXiphText(6, "PERFORMER", t); }
    void SetOggTitle(const QString& t) { setXiphText(6, "TITLE", t); }
    void SetOggTrack(const QString& t) { setXiphText(6, "TRACKNUMBER", t); }
    // The vendor string is the encoder's and is written back as it was read.
    void SetOggVendor(const QString& text);
    // The year (DATE), which the service's Ogg record does not carry.
    QString OggDate() const { return xiphText(6, "DATE"); }
    void SetOggDate(const QString& t) { setXiphText(6, "DATE", t); }

    // --- FLAC comments -------------------------------------------------------------------
    QString FLACAlbum() const { return xiphText(4, "ALBUM"); }
    QString FLACArtist() const { return xiphText(4, "ARTIST"); }
    QString FLACContact() const { return xiphText(4, "CONTACT"); }
    QString FLACCopyright() const { return xiphText(4, "COPYRIGHT"); }
    QString FLACDescription() const { return xiphText(4, "DESCRIPTION"); }
    QString FLACGenre() const { return xiphText(4, "GENRE"); }
    QString FLACLocation() const { return xiphText(4, "LOCATION"); }
    QString FLACOrganization() const { return xiphText(4, "ORGANIZATION"); }
    QString FLACPerformer() const { return xiphText(4, "PERFORMER"); }
    QString FLACTitle() const { return xiphText(4, "TITLE"); }
    QString FLACTrackNumber() const { return xiphText(4, "TRACKNUMBER"); }
    QString FLACVersion() const { return xiphText(4, "VERSION"); }
    void SetFLACAlbum(const QString& t) { setXiphText(4, "ALBUM", t); }
    void SetFLACArtist(const QString& t) { setXiphText(4, "ARTIST", t); }
    void SetFLACContact(const QString& t) { setXiphText(4, "CONTACT", t); }
    void SetFLACCopyright(const QString& t) { setXiphText(4, "COPYRIGHT", t); }
    void SetFLACDescription(const QString& t) { setXiphText(4, "DESCRIPTION", t); }
    void SetFLACGenre(const QString& t) { setXiphText(4, "GENRE", t); }
    void SetFLACLocation(const QString& t) { setXiphText(4, "LOCATION", t); }
    void SetFLACOrganization(const QString& t) { setXiphText(4, "ORGANIZATION", t); }
    void SetFLACPerformer(const QString& t) { setXiphText(4, "PERFORMER", t); }
    void SetFLACTitle(const QString& t) { setXiphText(4, "TITLE", t); }
    void SetFLACTrackNumber(const QString& t) { setXiphText(4, "TRACKNUMBER", t); }
    void SetFLACVersion(const QString& t) { setXiphText(4, "VERSION", t); }
    // The year (DATE) and comment (COMMENT), which the service's FLAC record does not carry.
    QString FLACDate() const { return xiphText(4, "DATE"); }
    QString FLACComment() const { return xiphText(4, "COMMENT"); }
    void SetFLACDate(const QString& t) { setXiphText(4, "DATE", t); }
    void SetFLACComment(const QString& t) { setXiphText(4, "COMMENT", t); }

    // --- Pictures of Ogg Vorbis and FLAC files (picture types 0 to 20) --------------------
    // Ogg Vorbis keeps them as METADATA_BLOCK_PICTURE comments, FLAC as PICTURE blocks; the
    // savers SaveOggtoFile and SaveFLACCommentsToFile write them. The Load operation writes
    // the first embedded image of that type, as embedded, to fileName.
    bool XiphLoadPictureWithType(const QString& fileName, int type);
    // Embeds the image file as the picture of that type, replacing one already there.
    bool XiphSavePictureWithType(const QString& fileName, int type);

    // --- Saving (true when written) ------------------------------------------------------
    bool SaveID3v1ToFile(const QString& fileName);
    bool RemoveID3v1FromFile(const QString& fileName);
    bool SaveID3v2ToFile(const QString& fileName);
    // The chosen ID3 tags of the loaded MP3 in one save (false when neither is chosen).
    bool SaveMpegTagsToFile(const QString& fileName, bool id3v1, bool id3v2);
    bool RemoveID3v2FromFile(const QString& fileName);
    bool SaveOggtoFile(const QString& fileName);
    bool RemoveOGGFromFile(const QString& fileName);
    bool SaveFLACCommentsToFile(const QString& fileName);

    struct State;  // the loaded file; defined in audiocomponentstate.h

private:
    QString id3v2Text(const char* frameId) const;
    void setId3v2Text(const char* frameId, const QString& text);
    QString xiphText(int type, const char* key) const;
    void setXiphText(int type, const char* key, const QString& text);
    bool load(int type, const QString& fileName);
    bool isLoaded(int type, const QString& fileName) const;
    // checkKind: the SaveCheck::Kind the write must satisfy.
    bool finishSave(int checkKind, const std::function<bool()>& write);
    std::int64_t durationMs() const;  // Ogg Vorbis length in milliseconds, else 0

    const Access access_;
    std::unique_ptr<State> d;
};
