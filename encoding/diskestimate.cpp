/*
 * Computes the settings page's disk-space estimate: a byte rate for the job's output mode, then
 * its text in megabytes. The byte rate comes from the mode's fixed rate or from the bitrate the
 * MP3 or Ogg settings select.
 */
#include "encoding/diskestimate.h"

#include <cmath>

#include "core/util/stringprocessing.h"

std::int64_t OutputBytesPerSecond(JobMode mode, const MP3Settings& mp3, const OGGSettings& ogg) {
    switch (mode) {
        case JobMode::DecodeToWav:
            return 176400;
        case JobMode::EncodeToMp3:
            return 128 * std::int64_t(mp3.UseVBR ? mp3.BitrateMax : mp3.BitrateMin);
        case JobMode::EncodeToOgg: {
            if (!ogg.UseQuality) return 128 * std::int64_t(ogg.Bitrate);
            // Integer division first: a Quality of 1400 gives slider 7, then 7 / 5.0 = 1.4 rounds
            // half-even to level 1.
            const int slider = ogg.Quality / 200;
            return 128 * std::int64_t(QualityToBitrate(int(RoundHalfEven(slider / 5.0))));
        }
        case JobMode::EncodeToFlac:
            return 88200;
    }
    return 0;
}

QString DiskSpaceText(std::int64_t seconds, std::int64_t bytesPerSecond) {
    // In double: seconds x bytes per second passes 2^63 only beyond any real collection.
    const double megabytes = double(seconds) * double(bytesPerSecond) / 1048576.0;
    // For example, 3600 seconds at 176400 bytes per second is 635040000 bytes, about 605.6 MB,
    // which rounds to 606.
    const std::int64_t whole = std::int64_t(std::llround(megabytes));
    // A total that rounds to 0 shows no number, only " Mb".
    return (whole == 0 ? QString() : FormatThousands(whole)) + QStringLiteral(" Mb");
}
