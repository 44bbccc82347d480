#include "media/mediainfoservice.h"

#include <ctime>

#include "media/mediainfocache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "core/util/pathbytes.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "media/audiocomponent.h"
#include "media/tagvocabulary.h"

namespace {

// The genre numbers the program names; a stored number past the last reads as "no genre".
constexpr int kGenreCount = 148;

struct TypeName {
    const char* extension;
    const char* longName;
};

// Position = media type code.
const TypeName kTypes[] = {
    {nullptr, "Unknown Type"},
    {".mp3", "MPEG Layer 3 Audio File"},
    {".wma", "WMA - Windows Media File"},
    {".ape", "MONKEY Audio File"},
    {".flac", "FLAC - Lossless Audio File"},
    {".wav", "WAV - WAVE Format Audio File"},
    {".ogg", "OGG - OGG Vorbis Audio File"},
    {".mpp", "MPP - Musepack Audio File"},
    {".aac", "MPEG-2 Advanced Audio Coding"},
    {".mp4", "MPEG-4 Audio File"},
};

// Stats an existing regular file: false when there is none (a folder, FIFO or device of
// the name is not a media file). One stat call: this runs for every row of a playlist.
bool StatRegularFile(const QByteArray& name, struct stat& st) {
    return !name.isEmpty() && ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether the file stat'ed as st can be read: the permission bits answer a file that
// everyone may read without a second system call.
bool CanReadStatted(const QByteArray& name, const struct stat& st) {
    return (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == (S_IRUSR | S_IRGRP | S_IROTH) ||
           ::access(name.constData(), R_OK) == 0;
}

bool fileExists(const QString& path) {
    struct stat st;
    return StatRegularFile(PathToBytes(path), st);
}

}  // namespace

MediaInfoService::MediaInfoService(AudioComponent& component) : m_component(component) {
    // Built here as well as at start-up so that no caller ever meets empty lists.
    BuildGenreList();
    BuildPictureTypeList();
}

MediaInfoService::~MediaInfoService() = default;

int MediaInfoService::MediaTypeFromExtension(const QString& path) {
    const QString extension = GetFileExtension(path);
    if (extension.isEmpty()) return 0;
    for (int code = 1; code <= 9; ++code)
        if (extension.compare(QLatin1String(kTypes[code].extension), Qt::CaseInsensitive) == 0) return code;
    return 0;
}

QString MediaInfoService::MediaTypeLongName(int code) {
    if (code < 0 || code > 9) return QString();
    return QString::fromLatin1(kTypes[code].longName);
}

QString MediaInfoService::ResolveEntryPath(const QString& path) {
    // A Windows network name (\\server\share\...) is no relative path: it stays as it is.
    if (!IsRelativePath(path) || path.startsWith(QStringLiteral("\\\\"))) return path;
    QString relative = path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Composed, not cleaned: "link/../a.mp3" is whatever the system finds there, which is
    // not "a.mp3" beside the link when the link leads elsewhere.
    return WithTrailingSlash(QDir::currentPath()) + relative;
}

// --- Reading ------------------------------------------------------------------------------

// The public entry points catch whatever the reader lets through (memory exhausted by a
// damaged file): a failure value, never an exception, leaves this service.
int MediaInfoService::DetectMediaType(const QString& path) {
    try {
        if (!fileExists(path)) return 0;
        return detectExisting(path);
    } catch (...) {
        return 0;
    }
}

int MediaInfoService::detectExisting(const QString& path) {
    // The component loads the file by its contents; when they disagree with the extension,
    // the extension wins and the file is loaded again as that type.
    const int answer = m_component.FileInfo(path);
    const int code = MediaTypeFromExtension(path);
    if (code == answer) return code;
    switch (code) {
        case 1:
            m_component.ReadMPEGFromFile(path);
            break;
        case 2:
            m_component.ReadWMAFromFile(path);
            break;
        case 3:
            m_component.ReadMonkeyFromFile(path);
            break;
        case 4:
            m_component.ReadFLACFromFile(path);
            break;
        case 5:
            m_component.ReadWAVFromFile(path);
            break;
        case 6:
            m_component.ReadOggFromFile(path);
            break;
        case 7:
            m_component.ReadMPPFromFile(path);
            break;
        case 8:
            m_component.ReadAACFromFile(path);
            break;
        case 9:
            m_component.ReadMP4FromFile(path);
            break;
        default:
            break;
    }
    return code;
}

int MediaInfoService::ReadMediaInfo(const QString& path) {
    if (!fileExists(path)) return 100;
    return readExisting(path);
}

int MediaInfoService::readExisting(const QString& path) {
    try {
        return readKnownFile(path);
    } catch (...) {
        return 0;
    }
}

int MediaInfoService::readKnownFile(const QString& path) { return readRecords(detectExisting(path)); }

bool MediaInfoService::holdsLoaded(const QString& path) const {
    const int code = m_component.LoadedType();
    return code != 0 && code == MediaTypeFromExtension(path) && m_component.LoadedFileName() == path;
}

int MediaInfoService::readLoaded() {
    try {
        return readRecords(m_component.LoadedType());
    } catch (...) {
        return 0;
    }
}

int MediaInfoService::readRecords(int code) {
    switch (code) {
        case 0:
            return 100;
        case 1:
            if (!ReadMpegInfo() || !ReadId3v1Tag() || !ReadId3v2Tag()) return 0;
            return code;
        case 4:
            if (!ReadFlacInfo() || !ReadFlacTag()) return 0;
            return code;
        case 5:
            return ReadWavInfo() ? code : 0;
        case 6:
            if (!ReadOggInfo() || !ReadOggTag()) return 0;
            return code;
        default:
            return code;  // types whose records the program does not keep
    }
}

bool MediaInfoService::ReadMpegInfo() {
    AudioComponent& c = m_component;
    mpeg.Found = c.MPEGFound();
    if (!mpeg.Found) return false;  // no frame where an MPEG stream should be: a damaged file
    mpeg.BitRate = c.GetMPEGBitRate();
    mpeg.ChannelMode = c.GetMPEGChannelMode();
    mpeg.CopyrightBit = c.GetMPEGCopyrightBit();
    mpeg.Duration = c.GetMPEGDuration();
    if (mpeg.Duration < 0) mpeg.Duration = 1;
    mpeg.Emphasis = c.GetMPEGEmphasis();
    mpeg.Encoder = c.GetMPEGEncoder();
    mpeg.FramePosition = c.GetMPEGFramePosition();
    mpeg.FrameSize = c.GetMPEGFrameSize();
    mpeg.Frames = c.GetMPEGFrames();
    mpeg.Layer = c.GetMPEGLayer();
    mpeg.OriginalBit = c.GetMPEGOriginalBit();
    mpeg.PaddingBit = c.GetMPEGPaddingBit();
    mpeg.PrivateBit = c.GetMPEGPrivateBit();
    mpeg.ProtectionBit = c.GetMPEGProtectionBit();
    mpeg.SampleRate = c.GetMPEGSampleRate();
    mpeg.Version = c.GetMPEGVersion();
    mpeg.IsVBR = c.MPEGisVBR();
    return true;
}

bool MediaInfoService::ReadOggInfo() {
    AudioComponent& c = m_component;
    ogg.Valid = c.OggIsValid();
    if (!ogg.Valid) return false;
    ogg.AverageBitrate = c.GetOggAverageBitrate();
    ogg.NominalBitrate = c.GetOggBitRateNominal();
    ogg.ChannelMode = c.GetOggChannelMode();
    ogg.Duration = int(RoundHalfEven(c.GetOggDuration()));
    ogg.SampleRate = c.GetOggSampleRate();
    return true;
}

bool MediaInfoService::ReadFlacInfo() {
    AudioComponent& c = m_component;
    flac.Valid = c.FLACisValid();
    if (!flac.Valid) return false;
    flac.BitsPerSample = std::int16_t(c.GetFLACBitsPerSample());
    flac.Channels = std::int16_t(c.GetFLACChannels());
    switch (flac.Channels) {
        case 1:
            flac.ChannelText = QStringLiteral("Mono");
            break;
        case 2:
            flac.ChannelText = QStringLiteral("Stereo");
            break;
        case 4:
            flac.ChannelText = QStringLiteral("Quadraphonic");
            break;
        default:
            flac.ChannelText = QString::number(flac.Channels) + QStringLiteral(" Channels");
            break;
    }
    flac.Duration = int(RoundHalfEven(c.GetFLACDuration()));
    flac.Ratio = int(RoundHalfEven(c.GetFLACRatio()));
    flac.SampleRate = c.GetFLACSampleRate();
    flac.Samples = c.GetFLACSamples();
    if (flac.Duration <= 0) return false;  // the bit rate below divides by the duration
    // The uncompressed rate of one channel in 1024-bit units, divided by the rounded
    // duration; 64-bit so that long files do not overflow.
    const std::int64_t bits = std::int64_t(flac.BitsPerSample) * flac.Samples;
    flac.Bitrate = int(bits / (std::int64_t(flac.Duration) * 1024));
    return true;
}

bool MediaInfoService::ReadWavInfo() {
    AudioComponent& c = m_component;
    wav.Valid = c.WAVisValid();
    if (!wav.Valid) return false;
    wav.BitsPerSample = std::int16_t(c.GetWAVBitsPerSample());
    wav.BlockAlign = std::int16_t(c.GetWAVBlockAlign());
    wav.BytesPerSecond = c.GetWAVBytesPerSecond();
    wav.ChannelMode = c.GetWAVChannelMode();
    wav.Duration = int(RoundHalfEven(c.GetWAVDuration()));
    wav.FormatID = std::int16_t(c.GetWAVFormatID());
    wav.HeaderSize = c.GetWAVHeaderSize();
    wav.SampleRate = c.GetWAVSampleRate();
    wav.Bitrate = int(std::int64_t(wav.BytesPerSecond) * 8 / 1024);
    return true;
}

bool MediaInfoService::ReadId3v1Tag() {
    AudioComponent& c = m_component;
    id3v1.Present = c.ExistsID3v1();
    id3v1.GenreText = c.GetID3v1GenreText();
    id3v1.Version = std::int16_t(c.GetID3v1Version());
    id3v1.Album = c.ID3v1Album();
    id3v1.Artist = c.ID3v1Artist();
    id3v1.Comment = c.ID3v1Comment();
    const int genre = c.ID3v1GenreID();
    id3v1.GenreID = std::int16_t(genre >= 0 && genre < kGenreCount ? genre : 255);
    id3v1.Title = c.ID3v1Title();
    id3v1.Track = QString::number(c.ID3v1Track());
    id3v1.Year = c.ID3v1Year();
    return true;
}

bool MediaInfoService::ReadId3v2Tag() {
    AudioComponent& c = m_component;
    id3v2.Present = c.ExistsID3v2();
    id3v2.Track = c.ID3v2Track();
    id3v2.Title = c.ID3v2Title();
    id3v2.Artist = c.ID3v2Artist();
    id3v2.Album = c.ID3v2Album();
    id3v2.Composer = c.ID3v2Composer();
    id3v2.OriginalArtist = c.ID3v2OriginalArtist();
    id3v2.Copyright = c.ID3v2Copyright();
    id3v2.Encoder = c.ID3v2Encoder();
    id3v2.Genre = c.ID3v2Genre();
    id3v2.Year = c.ID3v2Year();
    id3v2.Textwriter = c.ID3v2Textwriter();
    id3v2.AudiofileURL = c.ID3v2AudiofileURL();
    id3v2.ArtistURL = c.ID3v2ArtistURL();
    id3v2.Publisher = c.ID3v2Publisher();
    id3v2.Category = c.ID3v2Category();
    id3v2.BPM = c.ID3v2BPM();
    id3v2.Mediatype = c.ID3v2Mediatype();
    id3v2.Lyrics = c.ID3v2LyricText(1);
    return true;
}

bool MediaInfoService::ReadOggTag() {
    AudioComponent& c = m_component;
    oggTag.Present = c.OggIsValid();
    oggTag.Album = c.OggAlbum();
    oggTag.Artist = c.OggArtist();
    oggTag.Comment = c.OggComment();
    oggTag.Description = c.OggDescription();
    oggTag.Genre = c.OggGenre();
    oggTag.Performer = c.OggPerformer();
    oggTag.Title = c.OggTitle();
    oggTag.Track = c.OggTrack();
    oggTag.Vendor = c.OggVendor();
    return true;
}

bool MediaInfoService::ReadFlacTag() {
    AudioComponent& c = m_component;
    flacTag.Present = true;
    flacTag.Album = c.FLACAlbum();
    flacTag.Artist = c.FLACArtist();
    flacTag.Contact = c.FLACContact();
    flacTag.Copyright = c.FLACCopyright();
    flacTag.Description = c.FLACDescription();
    flacTag.Genre = c.FLACGenre();
    flacTag.Location = c.FLACLocation();
    flacTag.Organization = c.FLACOrganization();
    flacTag.Performer = c.FLACPerformer();
    flacTag.Title = c.FLACTitle();
    flacTag.TrackNumber = c.FLACTrackNumber();
    flacTag.Version = c.FLACVersion();
    return true;
}

// --- Writing ------------------------------------------------------------------------------

bool MediaInfoService::PutId3v1Tag() {
    AudioComponent& c = m_component;
    c.SetID3v1Album(id3v1.Album);
    c.SetID3v1Artist(id3v1.Artist);
    c.SetID3v1Comment(id3v1.Comment);
    c.SetID3v1GenreID(id3v1.GenreID);
    c.SetID3v1Title(id3v1.Title);
    bool ok = false;
    const double number = id3v1.Track.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;  // an empty or non-numeric track: the write must fail, not pass
    double whole = std::trunc(number);
    if (whole > 30000 || whole < 0) whole = 0;
    const int track = int(whole);
    id3v1.Track = QString::number(track);
    c.SetID3v1Track(track);
    c.SetID3v1Year(id3v1.Year);
    return true;
}

bool MediaInfoService::PutId3v2Tag() {
    AudioComponent& c = m_component;
    c.SetID3v2Album(id3v2.Album);
    c.SetID3v2Artist(id3v2.Artist);
    c.SetID3v2ArtistURL(id3v2.ArtistURL);
    c.SetID3v2AudiofileURL(id3v2.AudiofileURL);
    c.SetID3v2Composer(id3v2.Composer);
    c.SetID3v2Copyright(id3v2.Copyright);
    c.SetID3v2Encoder(id3v2.Encoder);
    c.SetID3v2Genre(id3v2.Genre);
    c.SetID3v2Category(id3v2.Category);
    c.SetID3v2OriginalArtist(id3v2.OriginalArtist);
    c.SetID3v2Publisher(id3v2.Publisher);
    c.SetID3v2Mediatype(id3v2.Mediatype);
    c.SetID3v2BPM(id3v2.BPM);
    c.SetID3v2Title(id3v2.Title);
    c.SetID3v2Track(id3v2.Track);
    c.SetID3v2Textwriter(id3v2.Textwriter);
    c.SetID3v2Year(id3v2.Year);
    return c.ID3v2Lyric(1, QStringLiteral("ENG"), QString(), id3v2.Lyrics);
}

bool MediaInfoService::PutOggTag() {
    AudioComponent& c = m_component;
    c.SetOggAlbum(oggTag.Album);
    c.SetOggArtist(oggTag.Artist);
    c.SetOggComment(oggTag.Comment);
    c.SetOggDescription(oggTag.Description);
    c.SetOggGenre(oggTag.Genre);
    c.SetOggVendor(oggTag.Vendor);
    c.SetOggPerformer(oggTag.Performer);
    c.SetOggTitle(oggTag.Title);
    c.SetOggTrack(oggTag.Track);
    return true;
}

bool MediaInfoService::PutFlacTag() {
    AudioComponent& c = m_component;
    c.SetFLACAlbum(flacTag.Album);
    c.SetFLACArtist(flacTag.Artist);
    c.SetFLACContact(flacTag.Contact);
    c.SetFLACCopyright(flacTag.Copyright);
    c.SetFLACDescription(flacTag.Description);
    c.SetFLACVersion(flacTag.Version);
    c.SetFLACGenre(flacTag.Genre);
    c.SetFLACLocation(flacTag.Location);
    c.SetFLACOrganization(flacTag.Organization);
    c.SetFLACPerformer(flacTag.Performer);
    c.SetFLACTitle(flacTag.Title);
    c.SetFLACTrackNumber(flacTag.TrackNumber);
    return true;
}

int MediaInfoService::WriteMediaTags(const QString& path, const TagAmendment& amend) {
    // Every failure answers 100, the one value the callers report: a write that did not
    // happen must never look like one that did.
    int code = 100;
    try {
        code = writeTags(path, amend);
    } catch (...) {
        code = 100;
    }
    // The file's stamp has moved, so its old answer no longer counts; it goes now.
    if (m_cache && code != 100) m_cache->drop(PathToBytes(path));
    return code;
}

int MediaInfoService::RewriteMediaTags(const QString& path, const std::function<void(MediaInfoService&)>& edit,
                                       const TagAmendment& amend) {
    const int code = ReadMediaInfo(path);
    if (code == 100) return 100;
    try {
        if (edit) edit(*this);
        // A file that did not read as its type is loaded again for the write, as always.
        return code == 0 ? writeTags(path, amend) : writeLoaded(path, code, amend);
    } catch (...) {
        return 100;
    }
}

int MediaInfoService::writeTags(const QString& path, const TagAmendment& amend) {
    if (!fileExists(path)) return 100;
    return writeLoaded(path, detectExisting(path), amend);  // reloads the file into the component
}

// The write steps for a file the component holds as the type of code.
int MediaInfoService::writeLoaded(const QString& path, int code, const TagAmendment& amend) {
    constexpr int kFailed = 100;
    AudioComponent& c = m_component;
    const auto amended = [&] { return !amend || amend(c); };
    switch (code) {
        case 1: {
            // Removals are strips of their own (each reloads the file); the tags kept are
            // then filled and written by one save, so a large file is rewritten once.
            const bool keepV1 = writeFlags.WriteId3v1 && id3v1.Present;
            const bool keepV2 = writeFlags.WriteId3v2 && id3v2.Present;
            if (writeFlags.WriteId3v1 && !keepV1 && !c.RemoveID3v1FromFile(path)) return kFailed;
            if (writeFlags.WriteId3v2 && !keepV2 && !c.RemoveID3v2FromFile(path)) return kFailed;
            if (keepV1 && !PutId3v1Tag()) return kFailed;
            if (keepV2 && !PutId3v2Tag()) return kFailed;
            if (!amended()) return kFailed;
            if ((keepV1 || keepV2 || amend) && !c.SaveMpegTagsToFile(path, keepV1, keepV2 || amend)) return kFailed;
            return code;
        }
        case 4: {
            // A FLAC tag is never removed.
            const bool put = writeFlags.WriteFlac && flacTag.Present;
            if (put && !PutFlacTag()) return kFailed;
            if ((put || amend) && !(amended() && c.SaveFLACCommentsToFile(path))) return kFailed;
            return code;
        }
        case 6: {
            const bool put = writeFlags.WriteOgg && oggTag.Present;
            if (writeFlags.WriteOgg && !put && !c.RemoveOGGFromFile(path)) return kFailed;
            if (put && !PutOggTag()) return kFailed;
            if ((put || amend) && !(amended() && c.SaveOggtoFile(path))) return kFailed;
            return code;
        }
        case 0:
            return kFailed;
        default:
            return code;  // types without tags the program writes
    }
}

// --- The row summary ----------------------------------------------------------------------

int MediaInfoService::GetMediaInfo(const QString& path, MediaInfo& info) { return mediaInfo(path, info, false); }

int MediaInfoService::GetWrittenMediaInfo(const QString& path, MediaInfo& info) {
    return mediaInfo(path, info, true);
}

int MediaInfoService::mediaInfo(const QString& path, MediaInfo& info, bool takeLoaded) {
    // Entries of playlists made on Windows keep their drive form and show as missing rows;
    // relative entries are taken from the current folder.
    const QString full = ResolveEntryPath(path);
    const bool network = full.startsWith(QStringLiteral("\\\\"));
    if (network) {
        const qsizetype cut = full.lastIndexOf(QLatin1Char('\\'));
        info.FileName = full.mid(cut + 1);
        info.Folder = full.left(cut + 1);
    } else if (HasDrivePrefix(full)) {
        info.FileName = GetFileName(full);
        info.Folder = NormalizedPath(GetFolderPath(full)) + QLatin1Char('\\');
    } else {
        // The files of a list come a folder at a time, most of one type: the folder's text
        // and the extension's are made once for the files that follow.
        const qsizetype cut = full.lastIndexOf(QLatin1Char('/'));
        info.FileName = full.mid(cut + 1);
        const QStringView folderPart = QStringView(full).left(cut + 1);
        if (folderPart != m_lastFolderPart) {
            m_lastFolderPart = folderPart.toString();
            m_lastFolder = WithTrailingSlash(NormalizedPath(m_lastFolderPart));
        }
        info.Folder = m_lastFolder;
    }
    const qsizetype dot = info.FileName.lastIndexOf(QLatin1Char('.'));
    const QStringView extension = dot < 0 ? QStringView() : QStringView(info.FileName).mid(dot);
    if (extension != m_lastExtensionPart) {
        m_lastExtensionPart = extension.toString();
        m_lastExtension = m_lastExtensionPart.toLower();
    }
    info.Extension = m_lastExtension;

    // Entries in a Windows form name nothing on this system: they show as missing rows.
    if (network || HasDrivePrefix(full)) return 0;
    const QByteArray name = PathToBytes(full);
    struct stat st;
    if (!StatRegularFile(name, st)) return 0;
    info.Exists = true;
    // An empty or unreadable file is not read: an unknown type of size 0, so that its row
    // is made as a missing one.
    const bool canRead = CanReadStatted(name, st);
    const std::int64_t size = std::int64_t(st.st_size);
    if (canRead) info.FileSize = size;
    CacheEntry entry;
    if (size > 0 && canRead && startCacheEntry(name, st, entry)) {
        int cached = 0;
        if (m_cache->find(entry.key, entry.stamp, info, cached)) return cached;
    }
    int code = 0;
    if (size > 0 && canRead) code = takeLoaded && holdsLoaded(full) ? readLoaded() : readExisting(full);
    summarise(code, info);
    if (entry.keep) m_cache->put(entry.key, entry.stamp, info, code);
    return code;
}

// The row's texts of a file read as code, from the records that read filled.
void MediaInfoService::summarise(int code, MediaInfo& info) const {
    const QString none = QStringLiteral("N/A");
    switch (code) {
        case 0:
            info.Title = info.Track = info.Album = info.Artist = none;
            info.Bitrate = QStringLiteral("-");
            info.TypeText = QStringLiteral("Unknown Type");
            info.Layer = QStringLiteral("-");
            info.Duration = 0;
            info.Mode = QStringLiteral("-");
            info.SampleRate = QStringLiteral("-");
            break;
        case 1:
            info.Title = id3v2.Title.isEmpty() ? id3v1.Title : id3v2.Title;
            info.Track = id3v2.Track.isEmpty() ? id3v1.Track : id3v2.Track;
            info.Album = id3v2.Album.isEmpty() ? id3v1.Album : id3v2.Album;
            info.Artist = id3v2.Artist.isEmpty() ? id3v1.Artist : id3v2.Artist;
            info.Bitrate = QString::number(mpeg.BitRate) +
                           (mpeg.IsVBR ? QStringLiteral(" kbps VBR") : QStringLiteral(" kbps"));
            info.TypeText = QStringLiteral("MPEG Layer 3");
            info.Layer = mpeg.Layer;
            info.Duration = mpeg.Duration;
            info.Mode = mpeg.ChannelMode;
            info.SampleRate = QString::number(mpeg.SampleRate) + QStringLiteral(" Hz");
            break;
        case 4:
            info.Title = flacTag.Title;
            info.Track = flacTag.TrackNumber;
            info.Album = flacTag.Album;
            info.Artist = flacTag.Artist;
            info.Bitrate = QString::number(flac.Bitrate) + QStringLiteral(" kbps");
            info.TypeText = QStringLiteral("FLAC Format");
            info.Layer = QStringLiteral("Ratio: ") + QString::number(flac.Ratio) + QLatin1Char('%');
            info.Duration = flac.Duration;
            info.Mode = flac.ChannelText;
            info.SampleRate = QString::number(flac.SampleRate) + QStringLiteral(" Hz");
            break;
        case 5:
            info.Title = info.Track = info.Album = info.Artist = none;
            info.Bitrate = QString::number(wav.Bitrate) + QStringLiteral(" kbps");
            info.TypeText = QStringLiteral("WAV Format");
            info.Layer = QStringLiteral("FormatID: ") + QString::number(wav.FormatID);
            info.Duration = wav.Duration;
            info.Mode = wav.ChannelMode;
            info.SampleRate = QString::number(wav.SampleRate) + QStringLiteral(" Hz");
            break;
        case 6:
            info.Title = oggTag.Title;
            info.Track = oggTag.Track;
            info.Album = oggTag.Album;
            info.Artist = oggTag.Artist;
            info.Bitrate = QString::number(ogg.AverageBitrate) + QStringLiteral(" kbps");
            info.TypeText = QStringLiteral("OGG Vorbis");
            info.Layer = none;
            info.Duration = ogg.Duration;
            info.Mode = ogg.ChannelMode;
            info.SampleRate = QString::number(ogg.SampleRate) + QStringLiteral(" Hz");
            break;
        default:
            break;  // WMA, APE, Musepack, AAC, MP4 and unknown extensions: nothing but the tags' "-"
    }
    const QString dash = QStringLiteral("-");
    for (QString* field : {&info.Artist, &info.Album, &info.Title, &info.Track})
        if (field->isEmpty()) *field = dash;
}

void MediaInfoService::setCache(MediaInfoCache* cache, std::int64_t settleNanoseconds) {
    m_cache = cache && cache->isOpen() ? cache : nullptr;
    m_cacheSettle = settleNanoseconds;
}

void MediaInfoService::shareCacheWith(MediaInfoService& other) const {
    if (&other == this) return;
    std::unique_ptr<MediaInfoCache> reader = m_cache ? m_cache->openReader() : nullptr;
    other.setCache(reader ? reader.get() : m_cache, m_cacheSettle);
    other.m_ownReader = std::move(reader);
}

bool MediaInfoService::startCacheEntry(const QByteArray& name, const struct stat& st, CacheEntry& entry) const {
    if (!m_cache) return false;
    entry.key = name;
    entry.stamp = FileStamp::FromStat(st);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t settled = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec - m_cacheSettle;
    entry.keep = entry.stamp.changed < settled && entry.stamp.modified < settled;
    return true;
}

// --- Vocabularies -------------------------------------------------------------------------

void MediaInfoService::BuildGenreList() { m_genreList = Id3v1GenreNames(); }

void MediaInfoService::BuildPictureTypeList() { m_pictureTypeList = PictureTypeNames(); }
