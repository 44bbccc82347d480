/*
 * Turns the three settings records into fixed-size little-endian byte records and back, and reads
 * and writes them as files. Encoding fills a zeroed buffer field by field at fixed offsets and
 * ends with the two-byte stamp. Decoding first checks the size and the stamp through StampOf, then
 * reads the same offsets. Each Load pairs ReadRecord with a decoder, and each Save stamps the
 * caller's record before encoding and hands the bytes to WriteFileSafely.
 */
#include "encoding/encodersettingsfile.h"

#include <QFile>
#include <QtEndian>

#include "core/util/safewrite.h"

namespace {

void Put32(QByteArray& b, int offset, std::int32_t v) { qToLittleEndian<qint32>(v, b.data() + offset); }
void Put16(QByteArray& b, int offset, std::int16_t v) { qToLittleEndian<qint16>(v, b.data() + offset); }
// True is written as -1, with all bits set. GetFlag counts any nonzero value as true, so a file
// holding 1 also loads as set.
void PutFlag(QByteArray& b, int offset, bool v) { Put16(b, offset, v ? -1 : 0); }
std::int32_t Get32(const QByteArray& b, int offset) {
    return qFromLittleEndian<qint32>(b.constData() + offset);
}
std::int16_t Get16(const QByteArray& b, int offset) {
    return qFromLittleEndian<qint16>(b.constData() + offset);
}
bool GetFlag(const QByteArray& b, int offset) { return Get16(b, offset) != 0; }

// leftJustified with truncation makes the stamp exactly two bytes. A one-character version becomes
// that character and a blank, and a longer one keeps its first two characters.
void PutStamp(QByteArray& b, int offset, const QString& version) {
    QByteArray stamp = (version.isEmpty() ? EncoderVersionStamp() : version).toLatin1();
    stamp = stamp.leftJustified(2, ' ', true);
    b[offset] = stamp[0];
    b[offset + 1] = stamp[1];
}

// The stamp of a record of the right size, or "" when the size is wrong.
QString StampOf(const QByteArray& b, int size) {
    if (b.size() != size) return QString();
    return QString::fromLatin1(b.constData() + size - 2, 2);
}

// Returns true for any readable file, whatever its length. Rejecting a wrong size is left to the
// decoders.
bool ReadRecord(const QString& path, int size, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // One byte more than the record shows a file that is too long.
    bytes = file.read(size + 1);
    return file.error() == QFileDevice::NoError;
}

}  // namespace

// Offsets: three 32-bit values at 0, 4 and 8, three 16-bit values at 12 to 16, seven flags at 18
// to 30, and the stamp at 32, which makes the 34 bytes of kMp3RecordSize.
QByteArray EncodeMP3Settings(const MP3Settings& s) {
    QByteArray b(kMp3RecordSize, '\0');
    Put32(b, 0, s.BitrateMin);
    Put32(b, 4, s.BitrateMax);
    Put32(b, 8, s.Samplerate);
    Put16(b, 12, s.Quality);
    Put16(b, 14, s.VBRQuality);
    Put16(b, 16, s.ChannelMode);
    PutFlag(b, 18, s.UseVBR);
    PutFlag(b, 20, s.FastVBR);
    PutFlag(b, 22, s.Private);
    PutFlag(b, 24, s.Copyright);
    PutFlag(b, 26, s.Checksum);
    PutFlag(b, 28, s.Original);
    PutFlag(b, 30, s.AutoSamplerate);
    PutStamp(b, 32, s.Version);
    return b;
}

// Quality is 32-bit at 8, followed by a flag, the 16-bit Channels and another flag, which puts the
// stamp at 18 for 20 bytes in all.
QByteArray EncodeOGGSettings(const OGGSettings& s) {
    QByteArray b(kOggRecordSize, '\0');
    Put32(b, 0, s.Bitrate);
    Put32(b, 4, s.Samplerate);
    Put32(b, 8, s.Quality);
    PutFlag(b, 12, s.Normalize);
    Put16(b, 14, s.Channels);
    PutFlag(b, 16, s.UseQuality);
    PutStamp(b, 18, s.Version);
    return b;
}

QByteArray EncodeFLACSettings(const FLACSettings& s) {
    QByteArray b(kFlacRecordSize, '\0');
    Put16(b, 0, s.Level);
    PutFlag(b, 2, s.Verify);
    PutStamp(b, 4, s.Version);
    return b;
}

// Fields go into a fresh record, which replaces settings only at the end and only after the stamp
// matched. The stamp that was read becomes Version.
bool DecodeMP3Settings(const QByteArray& b, MP3Settings& settings) {
    const QString stamp = StampOf(b, kMp3RecordSize);
    if (stamp != EncoderVersionStamp()) return false;
    MP3Settings s;
    s.BitrateMin = Get32(b, 0);
    s.BitrateMax = Get32(b, 4);
    s.Samplerate = Get32(b, 8);
    s.Quality = Get16(b, 12);
    s.VBRQuality = Get16(b, 14);
    s.ChannelMode = Get16(b, 16);
    s.UseVBR = GetFlag(b, 18);
    s.FastVBR = GetFlag(b, 20);
    s.Private = GetFlag(b, 22);
    s.Copyright = GetFlag(b, 24);
    s.Checksum = GetFlag(b, 26);
    s.Original = GetFlag(b, 28);
    s.AutoSamplerate = GetFlag(b, 30);
    s.Version = stamp;
    settings = s;
    return true;
}

// Same pattern as the MP3 decoder, at the Ogg offsets.
bool DecodeOGGSettings(const QByteArray& b, OGGSettings& settings) {
    const QString stamp = StampOf(b, kOggRecordSize);
    if (stamp != EncoderVersionStamp()) return false;
    OGGSettings s;
    s.Bitrate = Get32(b, 0);
    s.Samplerate = Get32(b, 4);
    s.Quality = Get32(b, 8);
    s.Normalize = GetFlag(b, 12);
    s.Channels = Get16(b, 14);
    s.UseQuality = GetFlag(b, 16);
    s.Version = stamp;
    settings = s;
    return true;
}

// Same pattern, with the level at 0, the flag at 2 and the stamp at 4.
bool DecodeFLACSettings(const QByteArray& b, FLACSettings& settings) {
    const QString stamp = StampOf(b, kFlacRecordSize);
    if (stamp != EncoderVersionStamp()) return false;
    FLACSettings s;
    s.Level = Get16(b, 0);
    s.Verify = GetFlag(b, 2);
    s.Version = stamp;
    settings = s;
    return true;
}

// Returns false if either step fails, and the decoder runs only after a successful read.
bool LoadMP3Settings(const QString& path, MP3Settings& settings) {
    QByteArray bytes;
    return ReadRecord(path, kMp3RecordSize, bytes) && DecodeMP3Settings(bytes, settings);
}

bool LoadOGGSettings(const QString& path, OGGSettings& settings) {
    QByteArray bytes;
    return ReadRecord(path, kOggRecordSize, bytes) && DecodeOGGSettings(bytes, settings);
}

bool LoadFLACSettings(const QString& path, FLACSettings& settings) {
    QByteArray bytes;
    return ReadRecord(path, kFlacRecordSize, bytes) && DecodeFLACSettings(bytes, settings);
}

// Version is set on the caller's record before encoding, so the record carries the stamp even when
// the write then fails.
bool SaveMP3Settings(const QString& path, MP3Settings& settings) {
    settings.Version = EncoderVersionStamp();
    return WriteFileSafely(path, EncodeMP3Settings(settings));
}

bool SaveOGGSettings(const QString& path, OGGSettings& settings) {
    settings.Version = EncoderVersionStamp();
    return WriteFileSafely(path, EncodeOGGSettings(settings));
}

bool SaveFLACSettings(const QString& path, FLACSettings& settings) {
    settings.Version = EncoderVersionStamp();
    return WriteFileSafely(path, EncodeFLACSettings(settings));
}
