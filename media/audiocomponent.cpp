/*
 * Loads one audio file at a time over TagLib into the State held by d, and answers property
 * queries about that file. FileInfo picks a type code from the extension or, failing that, from
 * the file's first bytes. load then opens a stream, builds the TagLib file object for that type
 * and keeps type-specific pointers beside it. For MP3 the first frame and, without a Xing/VBRI
 * header, a frame count are read through readerFor; WAV's RIFF format is read the same way. Each
 * getter passes through a guard and answers empty or zero for a file of another type.
 */
#include "media/audiocomponent.h"

#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/flacproperties.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/vorbisproperties.h>
#include <taglib/wavfile.h>
#include <taglib/wavproperties.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>

#include "core/util/fileio.h"
#include "core/util/pathbytes.h"
#include "media/audiocomponentstate.h"
#include "media/id3v1windows1252.h"
#include "media/readonlyfilestream.h"

namespace {

// Reads through the file TagLib already holds open (a TagLib::File or IOStream), in pieces
// of TagLib's buffer size: a larger readBlock makes TagLib ask for the file's length first,
// which costs three more system calls each time.
template <typename Source>
ByteReader readerFor(Source* file) {
    // Returns the number of bytes copied, which is below size when the file ends first. Example:
    // asking for 2500 bytes reads pieces of 1024, 1024 and 452. If the file ends 1500 bytes in,
    // the second piece brings 476, the loop stops and 1500 is returned.
    return [file](std::int64_t offset, char* dest, int size) -> int {
        if (offset < 0 || size <= 0) return 0;
        file->seek(long(offset));
        const int piece = 1024;  // TagLib's buffer size (protected in its API)
        int got = 0;
        while (got < size) {
            const int want = std::min(piece, size - got);
            const TagLib::ByteVector block = file->readBlock(static_cast<unsigned long>(want));
            const int n = std::min(int(block.size()), want);
            if (n > 0) std::memcpy(dest + got, block.data(), size_t(n));
            got += n;
            if (n < want) break;
        }
        return got;
    };
}

// 6 gives "6 Channels"; zero or a negative count gives an empty string.
QString channelText(int channels) {
    switch (channels) {
        case 1:
            return QStringLiteral("Mono");
        case 2:
            return QStringLiteral("Stereo");
        default:
            return channels > 0 ? QString::number(channels) + QStringLiteral(" Channels") : QString();
    }
}

// The type the first bytes of a file show; 0 when none of ours.
int sniffType(const QString& fileName) {
    QFile f;
    // Codes follow FileInfo's table: 1 MP3, 4 FLAC, 5 WAV, 6 Ogg Vorbis and so on.
    if (!OpenRegularFile(f, fileName)) return 0;
    QByteArray head = f.read(64);
    bool hadId3v2 = false;
    // The ID3v2 size is stored as four 7-bit bytes. For example, 00 00 02 01 gives (2 << 7) | 1 =
    // 257, so the audio is looked for at 10 + 257 = 267, or 10 bytes further when flag bit 0x10
    // marks a footer.
    if (head.size() >= 10 && head.startsWith("ID3")) {
        const auto* p = reinterpret_cast<const unsigned char*>(head.constData());
        const qint64 size = (qint64(p[6] & 0x7F) << 21) | (qint64(p[7] & 0x7F) << 14) |
                            (qint64(p[8] & 0x7F) << 7) | qint64(p[9] & 0x7F);
        // A tag that points past the readable file still counts as MP3, because an ID3v2 tag is
        // only read for MP3 here.
        if (!f.seek(10 + size + ((p[5] & 0x10) ? 10 : 0))) return 1;
        head = f.read(64);
        hadId3v2 = true;
    }
    if (head.size() < 4) return hadId3v2 ? 1 : 0;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    if (head.startsWith("fLaC")) return 4;
    // The codec name sits at bytes 29 to 34 of the first Ogg page, so at least 35 bytes are
    // needed. An Ogg file that carries another codec yields 0.
    if (head.startsWith("OggS")) return head.size() >= 35 && head.mid(29, 6) == "vorbis" ? 6 : 0;
    if (head.startsWith("RIFF") && head.size() >= 12 && head.mid(8, 4) == "WAVE") return 5;
    if (head.startsWith(QByteArray::fromHex("3026b2758e66cf11"))) return 2;
    if (head.startsWith("MAC ")) return 3;
    if (head.startsWith("MPCK") || head.startsWith("MP+")) return 7;
    if (head.size() >= 8 && head.mid(4, 4) == "ftyp") return 9;
    // The frame-sync tests come last, since they match on only a few bits and could otherwise
    // claim files that the longer signatures above identify.
    if (b[0] == 0xFF && (b[1] & 0xF6) == 0xF0) return 8;  // ADTS: sync word with layer bits 00
    // Falls back to MP3 when the bytes parse as an MPEG frame header, or when an ID3v2 tag came
    // before anything the tests above recognized.
    if (MpegFrameHeader::parse(b).Valid || hadId3v2) return 1;
    return 0;
}

}  // namespace

QString toQString(const TagLib::String& text) {
    if (text.isEmpty()) return QString();
    // An empty TagLib string gives a null QString; other strings go through wchar_t with their
    // TagLib length.
    return QString::fromWCharArray(text.toCWString(), qsizetype(text.size()));
}

TagLib::String toTString(const QString& text) {
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

std::int64_t AudioComponent::State::length() const {
    // A negative fileLength means not yet measured. The first call caches the answer, preferring
    // the stream over the TagLib file; with neither, or when TagLib throws, it caches 0.
    if (fileLength < 0) {
        try {
            fileLength = stream ? std::int64_t(stream->length()) : file ? std::int64_t(file->length()) : 0;
        } catch (...) {
            fileLength = 0;
        }
    }
    return fileLength;
}

AudioComponent::AudioComponent(Access access) : access_(access), d(std::make_unique<State>()) {
    // Runs on every construction, so it has run before the first file is loaded.
    Id3v1Windows1252::install();
}

AudioComponent::~AudioComponent() = default;

QString AudioComponent::LoadedFileName() const { return d->path; }

int AudioComponent::LoadedType() const { return d->file ? d->type : 0; }

// Replacing the whole State drops the file, the stream, every type pointer and the cached length
// together.
void AudioComponent::Unload() { d = std::make_unique<State>(); }

bool AudioComponent::load(int type, const QString& fileName) {
    Unload();  // close the previous file before opening the next
    const bool readOnly = access_ == Access::ReadOnly;
    // A FIFO would block the reader and a device never end (the read-only stream checks the
    // file it opened instead).
    if (!readOnly && !IsRegularFile(fileName)) return false;
    try {
        const QByteArray encoded = PathToBytes(fileName);
        const TagLib::FileName name(encoded.constData());
        const auto style = TagLib::AudioProperties::Average;
        // Every accepted code has a case in the switch below, so d->file is always set when the
        // code reaches the isOpen check.
        if (type < 1 || type > 9) return false;
        if (readOnly)
            d->stream = std::make_unique<ReadOnlyFileStream>(encoded);
        else
            d->stream = std::make_unique<TagLib::FileStream>(name);
        if (!d->stream->isOpen()) {
            Unload();
            return false;
        }
        TagLib::IOStream* stream = d->stream.get();
        switch (type) {
            case 1: {
                // The first frame is looked for before TagLib reads the file: on a file of noise
                // TagLib's own search walks the whole file, ours stops after a mebibyte.
                const MpegStreamStart start =
                    FindMpegStreamStart(readerFor(stream), [stream] { return std::int64_t(stream->length()); });
                if (start.FramePosition < 0) {
                    Unload();
                    return false;
                }
                // Without a Xing/VBRI header the first frame tells nothing of the rest: a
                // varying stream is counted frame by frame.
                if (!start.Vbr.Found)
                    d->mpegCount = CountVaryingFrames(readerFor(stream), start.FramePosition,
                                                      std::int64_t(stream->length()), start.Header);
                auto* f = new TagLib::MPEG::File(stream, TagLib::ID3v2::FrameFactory::instance(), true, style);
                d->file.reset(f);
                d->mpeg = f;
                d->mpegStart = start;
                break;
            }
            case 2:
                d->file.reset(new TagLib::ASF::File(stream, true, style));
                break;
            case 3:
                d->file.reset(new TagLib::APE::File(stream, true, style));
                break;
            case 4: {
                auto* f = new TagLib::FLAC::File(stream, TagLib::ID3v2::FrameFactory::instance(), true, style);
                d->file.reset(f);
                d->flac = f;
                break;
            }
            case 5: {
                auto* f = new TagLib::RIFF::WAV::File(stream, true, style);
                d->file.reset(f);
                d->wav = f;
                break;
            }
            case 6: {
                auto* f = new TagLib::Vorbis::File(stream, true, style);
                d->file.reset(f);
                d->vorbis = f;
                break;
            }
            case 7:
                d->file.reset(new TagLib::MPC::File(stream, true, style));
                break;
            case 8: {
                auto* f = new Id3v2OnlyFile(stream);
                d->file.reset(f);
                d->raw = f;
                break;
            }
            case 9:
                d->file.reset(new TagLib::MP4::File(stream, true, style));
                break;
        }
        // Path and type are recorded before the open check, and Unload clears them again if that
        // check fails.
        d->path = fileName;
        d->type = type;
        if (!d->file->isOpen()) {
            Unload();
            return false;
        }
        // The RIFF format is parsed only for a WAV that TagLib accepts, using the cached file
        // length; type 5 then succeeds only if this parse is valid.
        if (d->wav && d->wav->isValid()) d->riff = ReadRiffWaveFormat(readerFor(d->file.get()), d->length());
        // For type 8, success depends only on the first two audio bytes, using the same sync test
        // as sniffType; TagLib's isValid is not consulted.
        if (d->raw) {
            // An AAC file is one when an ADTS frame starts the audio.
            d->raw->seek(d->raw->audioStart());
            const TagLib::ByteVector sync = d->raw->readBlock(2);
            return sync.size() == 2 && uchar(sync[0]) == 0xFF && (uchar(sync[1]) & 0xF6) == 0xF0;
        }
        if (!d->file->isValid()) return false;
        if (type == 1) return d->mpegStart.FramePosition >= 0;
        if (type == 5) return d->riff.Valid;
        return true;
    } catch (...) {
        Unload();
        return false;
    }
}

bool AudioComponent::isLoaded(int type, const QString& fileName) const {
    if (!d->file || d->type != type) return false;
    if (fileName == d->path) return true;
    // Differently spelled paths can still match, because QFileInfo's comparison looks at the file
    // they name.
    return QFileInfo(fileName) == QFileInfo(d->path);
}

int AudioComponent::FileInfo(const QString& fileName) {
    static const struct {
        const char* ext;
        int code;
    } kHints[] = {{"mp3", 1}, {"wma", 2}, {"ape", 3}, {"flac", 4}, {"wav", 5},
                  {"ogg", 6}, {"mpp", 7}, {"aac", 8}, {"mp4", 9}};
    // Only the text after the last dot counts. "song.MP3" matches "mp3" case-insensitively and is
    // loaded as 1; a name without a dot matches no hint.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QStringView ext = dot >= 0 ? QStringView(fileName).mid(dot + 1) : QStringView();
    int tried = 0;
    for (const auto& hint : kHints) {
        if (ext.compare(QLatin1String(hint.ext), Qt::CaseInsensitive) == 0) {
            if (load(hint.code, fileName)) return hint.code;
            tried = hint.code;
            break;
        }
    }
    const int sniffed = sniffType(fileName);
    // A sniffed type equal to the one that just failed is not loaded again. For example, "a.mp3"
    // that fails as 1 but sniffs as 4 is loaded as FLAC.
    if (sniffed != 0 && sniffed != tried && load(sniffed, fileName)) return sniffed;
    // Clears whatever state the failed loads left behind before 0 is returned.
    Unload();
    return 0;
}

bool AudioComponent::ReadMPEGFromFile(const QString& f) { return load(1, f); }
bool AudioComponent::ReadWMAFromFile(const QString& f) { return load(2, f); }
bool AudioComponent::ReadMonkeyFromFile(const QString& f) { return load(3, f); }
bool AudioComponent::ReadFLACFromFile(const QString& f) { return load(4, f); }
bool AudioComponent::ReadWAVFromFile(const QString& f) { return load(5, f); }
bool AudioComponent::ReadOggFromFile(const QString& f) { return load(6, f); }
bool AudioComponent::ReadMPPFromFile(const QString& f) { return load(7, f); }
bool AudioComponent::ReadAACFromFile(const QString& f) { return load(8, f); }
bool AudioComponent::ReadMP4FromFile(const QString& f) { return load(9, f); }

// --- MPEG ----------------------------------------------------------------------------------

namespace {
const TagLib::MPEG::Properties* mpegProperties(const AudioComponent::State& s) {
    return s.mpeg ? s.mpeg->audioProperties() : nullptr;
}
}  // namespace

bool AudioComponent::MPEGFound() const { return d->mpeg && d->mpegStart.FramePosition >= 0; }

bool AudioComponent::MPEGisVBR() const {
    // VBR when the Xing/VBRI header says so, or when the frame-by-frame count from load reports a
    // result.
    return MPEGFound() && (d->mpegStart.Vbr.IsVbr || d->mpegCount.counted());
}

int AudioComponent::GetMPEGBitRate() const {
    if (!MPEGFound()) return 0;
    // A constant stream has the rate of its frames; TagLib's average over a short file
    // with an Info frame drifts from it (131 for a 128 kbps file).
    if (d->mpegCount.counted()) return d->mpegCount.averageBitRate();
    const auto* p = mpegProperties(*d);
    if (d->mpegStart.Vbr.IsVbr && p && p->bitrate() > 0) return p->bitrate();
    return d->mpegStart.Header.BitRate;
}

QString AudioComponent::GetMPEGChannelMode() const {
    if (!MPEGFound()) return QString();
    static const char* const kModes[] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono"};
    // Masking with 3 keeps the index inside the four texts, whatever the header holds.
    return QString::fromLatin1(kModes[d->mpegStart.Header.ChannelMode & 3]);
}

int AudioComponent::GetMPEGDuration() const {
    if (MPEGFound() && d->mpegCount.counted()) return int(std::lround(d->mpegCount.seconds()));
    const auto* p = MPEGFound() ? mpegProperties(*d) : nullptr;
    if (!p) return 0;
    // Rounds half away from zero: 215499 ms gives 215 and 215500 gives 216.
    return int(std::lround(p->lengthInMilliseconds() / 1000.0));
}

QString AudioComponent::GetMPEGEmphasis() const {
    if (!MPEGFound()) return QString();
    static const char* const kEmphasis[] = {"None", "50/15 ms", "Reserved", "CCITT J.17"};
    return QString::fromLatin1(kEmphasis[d->mpegStart.Header.Emphasis & 3]);
}

QString AudioComponent::GetMPEGEncoder() const { return MPEGFound() ? d->mpegStart.Vbr.Encoder : QString(); }

int AudioComponent::GetMPEGFramePosition() const { return MPEGFound() ? int(d->mpegStart.FramePosition) : 0; }

int AudioComponent::GetMPEGFrames() const {
    if (!MPEGFound()) return 0;
    // The Xing/VBRI frame count wins, then the counted frames, then the estimate below.
    if (d->mpegStart.Vbr.Frames > 0) return int(d->mpegStart.Vbr.Frames);
    if (d->mpegCount.counted()) return int(d->mpegCount.Frames);
    // Without a Xing/VBRI count the stream is taken as constant: its bytes over the size of
    // one frame, the ID3v1 tag at the end left out.
    std::int64_t end = d->length();
    if (d->mpeg->hasID3v1Tag()) end -= 128;
    // Example: a 4,000,128-byte file with an ID3v1 tag, first frame at 1000 and frames of 418
    // bytes: (4,000,000 − 1000) / 418 = 9566 frames, with the remainder dropped.
    const std::int64_t bytes = end - d->mpegStart.FramePosition;
    const int frameLength = d->mpegStart.Header.FrameLength;
    return bytes > 0 && frameLength > 0 ? int(bytes / frameLength) : 0;
}

int AudioComponent::GetMPEGFrameSize() const { return MPEGFound() ? d->mpegStart.Header.FrameLength : 0; }

QString AudioComponent::GetMPEGLayer() const {
    if (!MPEGFound()) return QString();
    return QStringLiteral("Layer ") + QString::number(d->mpegStart.Header.Layer);
}

int AudioComponent::GetMPEGSampleRate() const { return MPEGFound() ? d->mpegStart.Header.SampleRate : 0; }

QString AudioComponent::GetMPEGVersion() const {
    if (!MPEGFound()) return QString();
    // Any value other than 10 or 20 is shown as "MPEG 2.5".
    switch (d->mpegStart.Header.Version) {
        case 10:
            return QStringLiteral("MPEG 1.0");
        case 20:
            return QStringLiteral("MPEG 2.0");
        default:
            return QStringLiteral("MPEG 2.5");
    }
}

bool AudioComponent::GetMPEGProtectionBit() const { return MPEGFound() && d->mpegStart.Header.ProtectionBit; }
bool AudioComponent::GetMPEGPrivateBit() const { return MPEGFound() && d->mpegStart.Header.PrivateBit; }
bool AudioComponent::GetMPEGCopyrightBit() const { return MPEGFound() && d->mpegStart.Header.CopyrightBit; }
bool AudioComponent::GetMPEGOriginalBit() const { return MPEGFound() && d->mpegStart.Header.OriginalBit; }
bool AudioComponent::GetMPEGPaddingBit() const { return MPEGFound() && d->mpegStart.Header.PaddingBit; }

// --- Ogg Vorbis ----------------------------------------------------------------------------

namespace {
const TagLib::Vorbis::Properties* oggProperties(const AudioComponent::State& s) {
    // A stream cut after its first pages parses, but has no length: count it as damaged.
    if (!s.vorbis || !s.vorbis->isValid()) return nullptr;
    const auto* p = s.vorbis->audioProperties();
    return p && p->sampleRate() > 0 && p->lengthInMilliseconds() > 0 ? p : nullptr;
}
}  // namespace

bool AudioComponent::OggIsValid() const { return oggProperties(*d) != nullptr; }

int AudioComponent::GetOggAverageBitrate() const {
    const auto* p = oggProperties(*d);
    return p ? p->bitrate() : 0;
}

int AudioComponent::GetOggBitRateNominal() const {
    const auto* p = oggProperties(*d);
    // TagLib gives the nominal rate in bits per second; 128000 is shown as 128.
    return p ? p->bitrateNominal() / 1000 : 0;
}

QString AudioComponent::GetOggChannelMode() const {
    const auto* p = oggProperties(*d);
    return p ? channelText(p->channels()) : QString();
}

double AudioComponent::GetOggDuration() const {
    const auto* p = oggProperties(*d);
    return p ? p->lengthInMilliseconds() / 1000.0 : 0.0;
}

int AudioComponent::GetOggSampleRate() const {
    const auto* p = oggProperties(*d);
    return p ? p->sampleRate() : 0;
}

// --- FLAC ----------------------------------------------------------------------------------

namespace {
const TagLib::FLAC::Properties* flacProperties(const AudioComponent::State& s) {
    return s.flac && s.flac->isValid() ? s.flac->audioProperties() : nullptr;
}
}  // namespace

bool AudioComponent::FLACisValid() const { return flacProperties(*d) != nullptr; }

int AudioComponent::GetFLACBitsPerSample() const {
    const auto* p = flacProperties(*d);
    return p ? p->bitsPerSample() : 0;
}

int AudioComponent::GetFLACChannels() const {
    const auto* p = flacProperties(*d);
    return p ? p->channels() : 0;
}

double AudioComponent::GetFLACDuration() const {
    const auto* p = flacProperties(*d);
    if (!p || p->sampleRate() <= 0) return 0.0;
    // Example: 10,584,000 sample frames at 44100 Hz give 240.0 seconds.
    return double(p->sampleFrames()) / p->sampleRate();
}

double AudioComponent::GetFLACRatio() const {
    const auto* p = flacProperties(*d);
    if (!p) return 0.0;
    // Example: 10,584,000 frames × 2 channels × 16 bits / 8 = 42,336,000 bytes. A 25,401,600-byte
    // file, metadata included, gives 60.0.
    const double uncompressed = double(p->sampleFrames()) * p->channels() * p->bitsPerSample() / 8.0;
    return uncompressed > 0 ? d->length() * 100.0 / uncompressed : 0.0;
}

int AudioComponent::GetFLACSampleRate() const {
    const auto* p = flacProperties(*d);
    return p ? p->sampleRate() : 0;
}

std::int64_t AudioComponent::GetFLACSamples() const {
    const auto* p = flacProperties(*d);
    return p ? std::int64_t(p->sampleFrames()) : 0;
}

// --- WAV -----------------------------------------------------------------------------------

// A file that holds no sample at all (a header cut off from its data) counts as damaged.
bool AudioComponent::WAVisValid() const {
    return d->wav && d->wav->isValid() && d->riff.Valid && d->riff.DataSize > 0;
}

// Every WAV getter answers 0 or empty unless WAVisValid holds.
int AudioComponent::GetWAVBitsPerSample() const { return WAVisValid() ? d->riff.BitsPerSample : 0; }
int AudioComponent::GetWAVBlockAlign() const { return WAVisValid() ? d->riff.BlockAlign : 0; }
int AudioComponent::GetWAVBytesPerSecond() const { return WAVisValid() ? d->riff.BytesPerSecond : 0; }
int AudioComponent::GetWAVFormatID() const { return WAVisValid() ? d->riff.FormatID : 0; }
int AudioComponent::GetWAVHeaderSize() const { return WAVisValid() ? int(d->riff.HeaderSize) : 0; }
int AudioComponent::GetWAVSampleRate() const { return WAVisValid() ? d->riff.SampleRate : 0; }

QString AudioComponent::GetWAVChannelMode() const {
    return WAVisValid() ? channelText(d->riff.Channels) : QString();
}

double AudioComponent::GetWAVDuration() const {
    if (!WAVisValid()) return 0.0;
    // Example: 1,764,000 data bytes at 176,400 bytes per second give 10.0 seconds. A zero byte
    // rate falls back to TagLib's length.
    if (d->riff.BytesPerSecond > 0) return double(d->riff.DataSize) / d->riff.BytesPerSecond;
    const auto* p = d->wav->audioProperties();
    return p ? p->lengthInMilliseconds() / 1000.0 : 0.0;
}
