/*
 * Locates and decodes MPEG audio frames from bytes that a ByteReader supplies. FindMpegStreamStart
 * skips a leading ID3v2 tag, scans windows for a frame header whose successor agrees, then gives
 * the start of that frame to MpegVbrHeader::parse to look for a Xing/Info or VBRI header. For
 * streams without one, CountVaryingFrames samples eight places through BitRateVaries and walks the
 * whole frame chain only when a sampled bit rate differs. Every search decodes headers with
 * MpegFrameHeader::parse and accepts a neighbour only when sameStream agrees.
 */
#include "media/mpegframeheader.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace {

// Indexed by table (0 for MPEG 1, 1 for MPEG 2 and 2.5), then layer minus one, then the header's
// four bit-rate bits; index 0 holds 0 and index 15 holds -1, and parse refuses both.
const int kBitRates[2][3][16] = {
    // MPEG 1: layer 1, 2, 3
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}},
    // MPEG 2 and 2.5
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}}};

// Rows follow the version (MPEG 1, 2, 2.5) and columns the two sample-rate bits; parse refuses the
// value 3 before any lookup.
const int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// Size of a leading ID3v2 tag (header, body and footer), 0 when the file starts otherwise.
std::int64_t id3v2TagSize(const unsigned char* p, int size) {
    if (size < 10 || p[0] != 'I' || p[1] != 'D' || p[2] != '3') return 0;
    for (int i = 6; i < 10; ++i)
        if (p[i] & 0x80) return 0;  // not a synchsafe size: not a tag
    // The four size bytes are synchsafe, seven bits each: 00 00 02 01 gives 2*128 + 1 = 257 body
    // bytes, so the tag takes 267 bytes, or 277 when flag bit 0x10 adds a footer.
    const std::int64_t body = (std::int64_t(p[6]) << 21) | (std::int64_t(p[7]) << 14) |
                              (std::int64_t(p[8]) << 7) | std::int64_t(p[9]);
    const bool footer = (p[5] & 0x10) != 0;
    return 10 + body + (footer ? 10 : 0);
}

}  // namespace

MpegFrameHeader MpegFrameHeader::parse(const unsigned char* b) {
    MpegFrameHeader h;
    // Eleven set sync bits are required; otherwise the result keeps Valid false and every field
    // zero.
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return h;
    const int versionBits = (b[1] >> 3) & 3;
    const int layerBits = (b[1] >> 1) & 3;
    // Version bits 01 and layer bits 00 are reserved. Otherwise version bits 11, 10, 00 give 10,
    // 20, 25, and layer bits 11, 10, 01 give layers 1, 2, 3.
    if (versionBits == 1 || layerBits == 0) return h;
    h.Version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
    h.Layer = 4 - layerBits;
    h.ProtectionBit = (b[1] & 1) != 0;
    const int bitrateIndex = (b[2] >> 4) & 15;
    const int rateIndex = (b[2] >> 2) & 3;
    if (rateIndex == 3) return h;
    const int table = h.Version == 10 ? 0 : 1;
    h.BitRate = kBitRates[table][h.Layer - 1][bitrateIndex];
    if (h.BitRate <= 0) return h;  // free format or reserved: the frame length cannot be known
    h.SampleRate = kSampleRates[h.Version == 10 ? 0 : h.Version == 20 ? 1 : 2][rateIndex];
    h.PaddingBit = (b[2] & 2) != 0;
    h.PrivateBit = (b[2] & 1) != 0;
    h.ChannelMode = (b[3] >> 6) & 3;
    h.CopyrightBit = (b[3] & 8) != 0;
    h.OriginalBit = (b[3] & 4) != 0;
    h.Emphasis = b[3] & 3;
    const int pad = h.PaddingBit ? 1 : 0;
    if (h.Layer == 1) {
        h.SamplesPerFrame = 384;
        // Layer 1 counts in four-byte slots, so padding adds one slot: 32 kbps at 32000 Hz gives
        // 12*32000/32000 = 12, times 4 = 48 bytes.
        h.FrameLength = (12 * h.BitRate * 1000 / h.SampleRate + pad) * 4;
    } else if (h.Layer == 2 || h.Version == 10) {
        h.SamplesPerFrame = 1152;
        h.FrameLength = 144 * h.BitRate * 1000 / h.SampleRate + pad;
    } else {
        // Only layer 3 of MPEG 2 and 2.5 reaches here, with half the samples and so half the
        // factor.
        h.SamplesPerFrame = 576;
        h.FrameLength = 72 * h.BitRate * 1000 / h.SampleRate + pad;
    }
    // A frame must be longer than its own header, so that each walk that adds FrameLength moves
    // on.
    h.Valid = h.FrameLength > 4;
    return h;
}

bool MpegFrameHeader::sameStream(const MpegFrameHeader& other) const {
    // Bit rate and padding are left out, so the frames of a VBR stream still match one another.
    return other.Valid && other.Version == Version && other.Layer == Layer && other.SampleRate == SampleRate;
}

MpegVbrHeader MpegVbrHeader::parse(const unsigned char* frame, int size, const MpegFrameHeader& h) {
    MpegVbrHeader v;
    const bool mono = h.ChannelMode == 3;
    // The tag follows the four header bytes and the side information: 32 bytes for MPEG 1 stereo
    // gives 36, 17 for MPEG 1 mono or MPEG 2 stereo gives 21, and 9 for MPEG 2 mono gives 13.
    const int xingOffset = h.Version == 10 ? (mono ? 21 : 36) : (mono ? 13 : 21);
    if (xingOffset + 8 <= size) {
        const unsigned char* x = frame + xingOffset;
        const bool xing = x[0] == 'X' && x[1] == 'i' && x[2] == 'n' && x[3] == 'g';
        const bool info = x[0] == 'I' && x[1] == 'n' && x[2] == 'f' && x[3] == 'o';
        if (xing || info) {
            v.Found = true;
            // Info shares the Xing layout, so Found is set while IsVbr stays false.
            v.IsVbr = xing;
            const std::uint32_t flags = bigEndian32(x + 4);
            int at = xingOffset + 8;
            // Flag bits say which optional fields follow, in order: frame count (4 bytes), byte
            // count (4), a 100-byte table and a 4-byte field; only the frame count is kept, and
            // the rest are stepped over to reach the encoder text.
            if (flags & 1) {
                // The offset advances even when the count lies past size, so later fields stay
                // aligned.
                if (at + 4 <= size) v.Frames = bigEndian32(frame + at);
                at += 4;
            }
            if (flags & 2) at += 4;
            if (flags & 4) at += 100;
            if (flags & 8) at += 4;
            // The encoder text is taken only when all nine bytes lie within size, and ends at the
            // first unprintable byte.
            if (at + 9 <= size) {
                QByteArray text;
                for (int i = 0; i < 9; ++i) {
                    const unsigned char c = frame[at + i];
                    if (c < 0x20 || c > 0x7E) break;
                    text.append(char(c));
                }
                v.Encoder = QString::fromLatin1(text).trimmed();
            }
            return v;
        }
    }
    // VBRI is looked for at a fixed 36 bytes whatever the version or mode, and only when no
    // Xing/Info tag was found.
    const int vbriOffset = 36;
    if (vbriOffset + 18 <= size) {
        const unsigned char* x = frame + vbriOffset;
        if (x[0] == 'V' && x[1] == 'B' && x[2] == 'R' && x[3] == 'I') {
            v.Found = true;
            v.IsVbr = true;
            // The frame count is the big-endian word 14 bytes into the tag, hence the 18 bytes
            // required above.
            v.Frames = bigEndian32(x + 14);
        }
    }
    return v;
}

int MpegFrameCount::averageBitRate() const {
    const double s = seconds();
    // Example: 4,000,000 bytes over 250 seconds gives 32,000,000 bits / 250 / 1000 = 128 kbps; 0
    // when nothing was counted.
    return s > 0 ? int(std::lround(double(Bytes) * 8 / s / 1000)) : 0;
}

namespace {

constexpr int kFrameSamples = 8;      // places looked at across a stream without a header
constexpr int kSampleWindow = 4096;  // bytes read at each place: room for two whole frames

// The bit rate of the first frame at or after position that the frame after it confirms;
// 0 when the window holds none.
int SampledBitRate(const ByteReader& read, std::int64_t position, const MpegFrameHeader& first) {
    unsigned char window[kSampleWindow];
    const int got = read(position, reinterpret_cast<char*>(window), kSampleWindow);
    for (int i = 0; i + 4 <= got; ++i) {
        if (window[i] != 0xFF || (window[i + 1] & 0xE0) != 0xE0) continue;
        const MpegFrameHeader h = MpegFrameHeader::parse(window + i);
        if (!first.sameStream(h)) continue;
        const int next = i + h.FrameLength;
        // When the following header falls outside the window, the search gives up with 0 instead
        // of trying later candidates.
        if (next + 4 > got) return 0;
        if (first.sameStream(MpegFrameHeader::parse(window + next))) return h.BitRate;
    }
    return 0;
}

bool BitRateVaries(const ByteReader& read, std::int64_t start, std::int64_t end, const MpegFrameHeader& first) {
    for (int k = 1; k <= kFrameSamples; ++k) {
        // The eight places split start..end into nine equal parts: for 0..9,000,000 they are
        // 1,000,000, 2,000,000 and so on up to 8,000,000.
        const std::int64_t position = start + (end - start) * k / (kFrameSamples + 1);
        const int rate = SampledBitRate(read, position, first);
        // A place that yields 0 (no confirmed frame) does not count as a change of rate.
        if (rate > 0 && rate != first.BitRate) return true;
    }
    return false;
}

}  // namespace

MpegFrameCount CountVaryingFrames(const ByteReader& read, std::int64_t start, std::int64_t end,
                                  const MpegFrameHeader& first) {
    MpegFrameCount count;
    // A bad range, an invalid first header or a constant stream returns an empty count, which
    // counted() reports as false.
    if (!first.Valid || start < 0 || end - start < 4 || !BitRateVaries(read, start, end, first)) return count;
    constexpr int chunk = 64 * 1024;
    QByteArray buffer(chunk, Qt::Uninitialized);
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.constData());
    std::int64_t base = start;
    int got = 0;
    std::int64_t position = start;
    while (position + 4 <= end) {
        // A new chunk, starting at the header, is read whenever the header's four bytes are not
        // all inside the current one.
        if (position + 4 > base + got) {
            base = position;
            got = read(base, buffer.data(), chunk);
            if (got < 4) break;
        }
        const MpegFrameHeader h = MpegFrameHeader::parse(bytes + (position - base));
        if (!first.sameStream(h)) break;
        ++count.Frames;
        // A last frame cut off by end adds only its bytes before end.
        count.Bytes += std::min<std::int64_t>(h.FrameLength, end - position);
        position += h.FrameLength;
    }
    count.SamplesPerFrame = first.SamplesPerFrame;
    count.SampleRate = first.SampleRate;
    return count;
}

MpegStreamStart FindMpegStreamStart(const ByteReader& read, const std::function<std::int64_t()>& lengthOf,
                                    std::int64_t searchLimit) {
    MpegStreamStart result;
    // The file's length is asked for only when a frame seems to end the file: finding it
    // costs system calls on every file otherwise.
    std::int64_t length = -1;
    auto fileLength = [&] {
        if (length < 0) length = lengthOf();
        return length;
    };
    constexpr int chunk = 16 * 1024;
    char data[chunk];  // on the stack: this runs for every MP3 of a playlist
    char* const buffer = data;
    auto bytes = [buffer] { return reinterpret_cast<const unsigned char*>(buffer); };

    // The first window starts at 0: a small tag and the first frame after it usually lie
    // within it, so one read serves both.
    int want = 4096;
    int got = read(0, buffer, want);
    if (got < 4) return result;
    // start is the size of any leading ID3v2 tag and so where the search begins; stop bounds the
    // search to searchLimit bytes past it.
    const std::int64_t start = got >= 10 ? id3v2TagSize(bytes(), got) : 0;
    const std::int64_t stop = start + searchLimit;
    std::int64_t base = 0;
    int from = int(start);
    if (start + 4 > got) {
        base = start;  // a large tag: the next window starts where it ends
        got = 0;
    }
    // Each later window overlaps the previous one by 3 bytes so that no header is cut in two.
    while (base < stop) {
        if (got == 0) {
            got = read(base, buffer, want);
            from = 0;
        }
        if (got < 4) break;
        // last keeps i + 3 inside the window and the position below stop.
        const int last = int(std::min<std::int64_t>(got - 4, stop - base - 1));
        for (int i = from; i <= last; ++i) {
            if (bytes()[i] != 0xFF || (bytes()[i + 1] & 0xE0) != 0xE0) continue;
            const MpegFrameHeader h = MpegFrameHeader::parse(bytes() + i);
            if (!h.Valid) continue;
            const std::int64_t position = base + i;
            const std::int64_t next = position + h.FrameLength;
            bool confirmed = false;
            // The successor is read from the window when all four of its bytes are there, else by
            // a separate four-byte read.
            if (next + 4 <= base + got) {
                confirmed = h.sameStream(MpegFrameHeader::parse(bytes() + (next - base)));
            } else {
                unsigned char nextBytes[4];
                const int n = read(next, reinterpret_cast<char*>(nextBytes), 4);
                if (n == 4)
                    confirmed = h.sameStream(MpegFrameHeader::parse(nextBytes));
                else
                    confirmed = n == 0 && next == fileLength();  // one frame ends the file
            }
            if (!confirmed) continue;
            result.FramePosition = position;
            result.Header = h;
            // The Xing/VBRI header lies within the first 200 bytes of the frame.
            const int need = std::min(h.FrameLength, 200);
            // The VBR tag is parsed in place when the frame's first need bytes are in the window;
            // otherwise they are read again, and parse is told how many arrived.
            if (position + need <= base + got) {
                result.Vbr = MpegVbrHeader::parse(bytes() + i, need, h);
            } else {
                QByteArray frame(need, '\0');
                const int n = read(position, frame.data(), need);
                result.Vbr =
                    MpegVbrHeader::parse(reinterpret_cast<const unsigned char*>(frame.constData()), n, h);
            }
            return result;
        }
        if (got < want) break;  // that was the end of the file
        // Positions from got - 3 on were never tried as header starts, because i stops at got - 4;
        // windows after the first grow from 4096 bytes to 16 KiB.
        base += got - 3;
        got = 0;
        want = chunk;
    }
    return result;
}
