#pragma once

#include <QByteArray>
#include <QString>

#include "encoding/encodersettings.h"

// The encoder settings files: one fixed little-endian record at offset 0, fields packed
// in record order, flags as 16-bit -1/0, the last two bytes the version stamp ("30").
//   .mps  34 bytes   .ogs  20 bytes   .fls  6 bytes
inline constexpr int kMp3RecordSize = 34;
inline constexpr int kOggRecordSize = 20;
inline constexpr int kFlacRecordSize = 6;

// The records' bytes; the stamp written is the record's Version, or this program's when
// the record has none.
QByteArray EncodeMP3Settings(const MP3Settings& settings);
QByteArray EncodeOGGSettings(const OGGSettings& settings);
QByteArray EncodeFLACSettings(const FLACSettings& settings);
// Reads a record of exactly the right size stamped with this program's version; false
// (settings untouched) otherwise.
bool DecodeMP3Settings(const QByteArray& bytes, MP3Settings& settings);
bool DecodeOGGSettings(const QByteArray& bytes, OGGSettings& settings);
bool DecodeFLACSettings(const QByteArray& bytes, FLACSettings& settings);

// Loading: false when the file is missing, cannot be read, has another size or another
// version stamp; the settings are then left as they were.
bool LoadMP3Settings(const QString& path, MP3Settings& settings);
bool LoadOGGSettings(const QString& path, OGGSettings& settings);
bool LoadFLACSettings(const QString& path, FLACSettings& settings);
// Saving stamps the record with this program's version and writes it through a temporary
// file renamed into place, so a failed save leaves an existing file as it was.
bool SaveMP3Settings(const QString& path, MP3Settings& settings);
bool SaveOGGSettings(const QString& path, OGGSettings& settings);
bool SaveFLACSettings(const QString& path, FLACSettings& settings);
