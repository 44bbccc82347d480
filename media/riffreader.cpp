/*
 * Reads a WAVE file's format and data placement by walking the RIFF chunks after the 12-byte
 * RIFF/WAVE header; the fmt chunk gives the format fields, the data chunk its offset and length,
 * and Valid needs both.
 */
#include "media/riffreader.h"

#include <algorithm>

namespace {

std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

int littleEndian16(const unsigned char* p) { return int(p[0]) | (int(p[1]) << 8); }

bool hasId(const unsigned char* p, const char* id) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}

}  // namespace

RiffWaveFormat ReadRiffWaveFormat(const ByteReader& read, std::int64_t fileLength) {
    RiffWaveFormat f;
    unsigned char head[12];
    if (fileLength < 12 || read(0, reinterpret_cast<char*>(head), 12) != 12) return f;
    if (!hasId(head, "RIFF") || !hasId(head + 8, "WAVE")) return f;
    bool haveFormat = false;
    bool haveData = false;
    std::int64_t pos = 12;
    // At most 512 chunks are read, and the walk stops once both chunks are known.
    for (int count = 0; count < 512 && pos + 8 <= fileLength && !(haveFormat && haveData); ++count) {
        unsigned char chunk[8];
        if (read(pos, reinterpret_cast<char*>(chunk), 8) != 8) break;
        const std::int64_t size = littleEndian32(chunk + 4);
        if (hasId(chunk, "fmt ") && size >= 16) {
            unsigned char fmt[16];
            if (read(pos + 8, reinterpret_cast<char*>(fmt), 16) != 16) break;
            f.FormatID = littleEndian16(fmt);
            f.Channels = littleEndian16(fmt + 2);
            // Masking the top bit keeps these values non-negative as int.
            f.SampleRate = int(littleEndian32(fmt + 4) & 0x7FFFFFFF);
            f.BytesPerSecond = int(littleEndian32(fmt + 8) & 0x7FFFFFFF);
            f.BlockAlign = littleEndian16(fmt + 12);
            f.BitsPerSample = littleEndian16(fmt + 14);
            haveFormat = true;
        } else if (hasId(chunk, "data")) {
            f.HeaderSize = pos + 8;
            // A data size past the file's end is cut to what the file holds, never below 0.
            f.DataSize = std::max<std::int64_t>(0, std::min(size, fileLength - pos - 8));
            haveData = true;
        }
        // Chunks are padded to even length: a size of 17 moves pos on by 8 + 17 + 1 = 26.
        pos += 8 + size + (size & 1);
    }
    f.Valid = haveFormat && haveData;
    return f;
}
