#pragma once

#include <cstdint>

#include "media/bytereader.h"

// The "fmt " and "data" facts of a RIFF WAVE file that TagLib does not hand out (block
// align, the average bytes per second as the header states it, where the samples start).
struct RiffWaveFormat {
    bool Valid = false;  // a "fmt " chunk and a "data" chunk were found
    int FormatID = 0;    // 1 = PCM
    int Channels = 0;
    int SampleRate = 0;
    int BytesPerSecond = 0;
    int BlockAlign = 0;
    int BitsPerSample = 0;
    std::int64_t HeaderSize = 0;  // offset of the first sample byte (44 for a plain file)
    std::int64_t DataSize = 0;    // bytes of samples, cut to what the file really holds
};

// Walks the chunk headers only (at most a few hundred of them), so a damaged size field
// can neither make it read the whole file nor loop.
RiffWaveFormat ReadRiffWaveFormat(const ByteReader& read, std::int64_t fileLength);
