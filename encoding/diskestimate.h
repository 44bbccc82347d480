#pragma once

#include <QString>
#include <cstdint>

#include "encoding/encodersettings.h"
#include "encoding/slotcodes.h"

// The settings page's "Estimated disk-space required:" figure, in 64-bit throughout (a
// 32-bit product overflows at 100 hours of audio).

// Bytes per second of the mode's output: decode 176400; MP3 128 x the bitrate (the maximum
// with VBR, else the minimum); Ogg 128 x QualityToBitrate of the slider's whole level in
// quality mode, else 128 x the bitrate; FLAC 88200.
std::int64_t OutputBytesPerSecond(JobMode mode, const MP3Settings& mp3, const OGGSettings& ogg);
// seconds x bytesPerSecond / 1048576, rounded, with "," between thousands ("" for 0),
// followed by " Mb".
QString DiskSpaceText(std::int64_t seconds, std::int64_t bytesPerSecond);
