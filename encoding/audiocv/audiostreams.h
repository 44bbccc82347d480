#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The audio sides of audiocv: a source of interleaved float frames (a file libsndfile
// reads, or an Ogg Vorbis file), the processing between (channels, sample rate, gain), and
// a sink (an Ogg Vorbis encoder or a 16-bit WAV writer). Errors are returned as texts.

class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual int channels() const = 0;
    virtual int rate() const = 0;
    // Frames in the file, -1 when unknown.
    virtual std::int64_t frames() const = 0;
    // Reads up to maxFrames frames; 0 at the end, -1 on a read error.
    virtual long read(float* interleaved, long maxFrames) = 0;
    // Back to the first frame, for a second pass.
    virtual bool rewind() = 0;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual bool write(const float* interleaved, long frames) = 0;
    // Writes what is left and closes the file.
    virtual bool finish() = 0;
    virtual std::string error() const = 0;
};

// True when the file is an Ogg Vorbis stream.
bool IsOggVorbis(const std::string& path);
// nullptr with error set when the file cannot be opened.
std::unique_ptr<AudioSource> OpenVorbisSource(const std::string& path, std::string& error);
std::unique_ptr<AudioSource> OpenSoundFileSource(const std::string& path, std::string& error);

struct VorbisSettings {
    int channels = 2;
    int rate = 44100;
    bool quality = true;
    double q = 0.4;
    int bitrateKbps = 0;
    bool lowBitrateTuning = false;
};
std::unique_ptr<AudioSink> CreateVorbisSink(const std::string& path, const VorbisSettings& settings,
                                            std::string& error);
std::unique_ptr<AudioSink> CreateWavSink(const std::string& path, int channels, int rate, std::string& error);

// The lowpass (kHz) libvorbisenc chooses for a setup, -1 when it cannot say.
double VorbisLowpass(int channels, int rate, bool quality, double q, int bitrateKbps);

// Frames from a source to the output's channel count and sample rate, scaled by gain.
class FrameProcessor {
public:
    FrameProcessor(int inChannels, int inRate, int outChannels, int outRate);
    ~FrameProcessor();
    FrameProcessor(const FrameProcessor&) = delete;
    FrameProcessor& operator=(const FrameProcessor&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void setGain(float gain) { gain_ = gain; }
    // Starts a new pass over the input.
    void reset();
    // Processes frames (last: no more input follows); the result is in output().
    bool process(const float* in, long frames, bool last);
    const std::vector<float>& output() const { return out_; }
    long outputFrames() const { return outFrames_; }

private:
    int inChannels_, outChannels_;
    double ratio_;
    void* resampler_ = nullptr;
    float gain_ = 1.0f;
    std::vector<float> mixed_;
    std::vector<float> out_;
    long outFrames_ = 0;
    std::string error_;
};
