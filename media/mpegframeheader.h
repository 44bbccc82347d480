#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "media/bytereader.h"

// The MPEG audio facts TagLib keeps to itself: where the first frame starts, its raw header
// bits, its size, and the Xing/Info/VBRI header with the encoder string that LAME writes
// into the first frame. Read from a few KiB at the start of the file, never the whole file.

struct MpegFrameHeader {
    bool Valid = false;
    int Version = 0;             // 10 = MPEG 1.0, 20 = MPEG 2.0, 25 = MPEG 2.5
    int Layer = 0;               // 1 to 3
    int BitRate = 0;             // kbps
    int SampleRate = 0;          // Hz
    int ChannelMode = 0;         // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    int Emphasis = 0;            // 0 none, 1 50/15 ms, 2 reserved, 3 CCITT J.17
    bool ProtectionBit = false;  // the raw bit: set means no CRC follows the header
    bool PaddingBit = false;
    bool PrivateBit = false;
    bool CopyrightBit = false;
    bool OriginalBit = false;
    int FrameLength = 0;  // bytes, padding included
    int SamplesPerFrame = 0;

    // Parses four header bytes; Valid is false for anything that is not a usable frame
    // header (free-format and reserved values included).
    static MpegFrameHeader parse(const unsigned char* bytes);
    // True when other could be the next frame of the same stream.
    bool sameStream(const MpegFrameHeader& other) const;
};

// The Xing/Info or VBRI header inside the first frame.
struct MpegVbrHeader {
    bool Found = false;
    bool IsVbr = false;       // "Xing" and "VBRI" mean VBR; LAME writes "Info" for CBR
    std::int64_t Frames = 0;  // 0 when the header does not say
    QString Encoder;          // e.g. "LAME3.100" from the LAME extension, else ""

    // frame holds the first frame's bytes (at least its header); size is how many.
    static MpegVbrHeader parse(const unsigned char* frame, int size, const MpegFrameHeader& header);
};

struct MpegStreamStart {
    std::int64_t FramePosition = -1;  // offset of the first frame, -1 when none was found
    MpegFrameHeader Header;
    MpegVbrHeader Vbr;
};

// The frames of a stream without a Xing/VBRI header, counted when they vary.
struct MpegFrameCount {
    std::int64_t Frames = 0;  // 0 when the stream was found constant (not counted)
    std::int64_t Bytes = 0;   // the counted frames' bytes
    int SamplesPerFrame = 0;
    int SampleRate = 0;

    bool counted() const { return Frames > 0 && SampleRate > 0; }
    double seconds() const { return counted() ? double(Frames) * SamplesPerFrame / SampleRate : 0.0; }
    int averageBitRate() const;  // kbps
};

// For a stream whose first frame (first, at start) carries no Xing/VBRI header: samples a
// few frames across start..end and, when a bit rate differs from the first frame's, walks
// the frame chain from start and counts every frame. A constant stream costs the few
// samples only; the count stops at the first bytes that are no frame of the stream (a tag
// at the end).
MpegFrameCount CountVaryingFrames(const ByteReader& read, std::int64_t start, std::int64_t end,
                                  const MpegFrameHeader& first);

// Finds the first frame after a leading ID3v2 tag: a header whose successor frame agrees
// (or that ends exactly at the end of the file). Searches at most searchLimit bytes past the
// tag so that a large file of noise costs no more than that.
// lengthOf gives the file's length; it is called only when a frame may end the file.
MpegStreamStart FindMpegStreamStart(const ByteReader& read, const std::function<std::int64_t()>& lengthOf,
                                    std::int64_t searchLimit = 1024 * 1024);
