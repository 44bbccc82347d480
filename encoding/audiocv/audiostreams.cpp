/*
 * Implements the audiocv sources, sinks and frame processing declared in audiostreams.h. Sources
 * read through libvorbisfile or libsndfile and hand out interleaved float frames. Sinks take such
 * frames and either write 16-bit WAV through libsndfile, or run them through libvorbisenc's
 * analysis and bitrate stages and write the resulting Ogg pages with stdio. Each factory function
 * constructs a concrete class, calls its open, and returns nullptr with the error text when open
 * fails, so callers only ever hold opened objects. FrameProcessor sits between source and sink: it
 * remixes channels, resamples with libsamplerate when the rates differ, then applies the gain, and
 * it reuses its two buffers from call to call.
 */
#include "audiostreams.h"

#include <samplerate.h>
#include <sndfile.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// --- Sources ---------------------------------------------------------------------------------

class VorbisSource : public AudioSource {
public:
    bool open(const std::string& path, std::string& error) {
        const int rc = ov_fopen(path.c_str(), &file_);
        if (rc != 0) {
            error = "cannot read \"" + path + "\" as Ogg Vorbis";
            return false;
        }
        // Set as soon as ov_fopen succeeds, so the destructor runs ov_clear on any file that was
        // opened, even when the info check below then fails.
        opened_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info) {
            error = "\"" + path + "\" holds no Vorbis stream";
            return false;
        }
        channels_ = info->channels;
        rate_ = int(info->rate);
        // ov_pcm_total is negative when the stream is not seekable; that is kept as -1, and
        // Progress then shows no percentage.
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        frames_ = total < 0 ? -1 : std::int64_t(total);
        return true;
    }
    ~VorbisSource() override {
        if (opened_) ov_clear(&file_);
    }
    int channels() const override { return channels_; }
    int rate() const override { return rate_; }
    std::int64_t frames() const override { return frames_; }
    long read(float* interleaved, long maxFrames) override {
        for (;;) {
            float** pcm = nullptr;
            int section = 0;
            // At most 4096 frames are asked for, and ov_read_float may return fewer; the caller's
            // buffer must still hold maxFrames times channels floats.
            const long n = ov_read_float(&file_, &pcm, int(std::min<long>(maxFrames, 4096)), &section);
            if (n == OV_HOLE) continue;  // a gap in the data: go on with what follows
            if (n < 0) return -1;
            if (n == 0) return 0;
            const vorbis_info* info = ov_info(&file_, section);
            // A chained file whose later streams change the layout is not one sound.
            if (!info || info->channels != channels_ || int(info->rate) != rate_) return -1;
            // pcm holds one array per channel; this interleaves them, so in stereo frame 3 lands
            // at indices 6 and 7.
            for (long f = 0; f < n; ++f)
                for (int c = 0; c < channels_; ++c) interleaved[f * channels_ + c] = pcm[c][f];
            return n;
        }
    }
    // Used by the normalising second pass; it fails on a stream ov_pcm_seek cannot seek.
    bool rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

private:
    OggVorbis_File file_{};
    bool opened_ = false;
    int channels_ = 0, rate_ = 0;
    std::int64_t frames_ = -1;
};

class SoundFileSource : public AudioSource {
public:
    bool open(const std::string& path, std::string& error) {
        SF_INFO info{};
        file_ = sf_open(path.c_str(), SFM_READ, &info);
        if (!file_) {
            // With a null handle, sf_strerror reports why the last sf_open failed.
            error = "cannot read \"" + path + "\": " + sf_strerror(nullptr);
            return false;
        }
        channels_ = info.channels;
        rate_ = info.samplerate;
        frames_ = info.frames;
        // A file libsndfile opens without any channels or without a rate is refused here, before a
        // FrameProcessor divides by its rate.
        if (channels_ < 1 || rate_ < 1) {
            error = "\"" + path + "\" holds no sound";
            return false;
        }
        return true;
    }
    ~SoundFileSource() override {
        if (file_) sf_close(file_);
    }
    int channels() const override { return channels_; }
    int rate() const override { return rate_; }
    std::int64_t frames() const override { return frames_; }
    long read(float* interleaved, long maxFrames) override {
        const sf_count_t n = sf_readf_float(file_, interleaved, maxFrames);
        // A short count alone means the end; it is treated as an error only when libsndfile also
        // reports one.
        if (n < 0 || sf_error(file_) != SF_ERR_NO_ERROR) return -1;
        return long(n);
    }
    // sf_seek returns the new frame offset, so 0 means the file is back at its start.
    bool rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }

private:
    SNDFILE* file_ = nullptr;
    int channels_ = 0, rate_ = 0;
    std::int64_t frames_ = -1;
};

// --- Sinks -----------------------------------------------------------------------------------

class WavSink : public AudioSink {
public:
    bool open(const std::string& path, int channels, int rate, std::string& error) {
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = rate;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        file_ = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file_) {
            error = "cannot write \"" + path + "\": " + sf_strerror(nullptr);
            return false;
        }
        // With clipping on, float samples outside -1 to 1 are clipped to the 16-bit limits when
        // converted rather than wrapping around.
        sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        return true;
    }
    ~WavSink() override {
        if (file_) sf_close(file_);
    }
    bool write(const float* interleaved, long frames) override {
        // A short write counts as a failure.
        if (sf_writef_float(file_, interleaved, frames) != frames) {
            error_ = std::string("writing failed: ") + sf_strerror(file_);
            return false;
        }
        return true;
    }
    bool finish() override {
        sf_write_sync(file_);
        const int rc = sf_close(file_);
        // Nulled so the destructor does not close the handle a second time.
        file_ = nullptr;
        if (rc != 0) {
            error_ = "closing the output failed";
            return false;
        }
        return true;
    }
    std::string error() const override { return error_; }

private:
    SNDFILE* file_ = nullptr;
    std::string error_;
};

class VorbisSink : public AudioSink {
public:
    // started_ guards the states that open initialises only after the encoder setup and the file
    // open have succeeded; info_ is initialised at the start of open.
    ~VorbisSink() override {
        if (started_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
            vorbis_comment_clear(&comment_);
        }
        vorbis_info_clear(&info_);
        if (out_) std::fclose(out_);
    }

    bool open(const std::string& path, const VorbisSettings& s, std::string& error) {
        vorbis_info_init(&info_);
        channels_ = s.channels;
        // Quality mode is VBR with q. Otherwise managed mode gets the average in bits per second
        // (128 kbps becomes 128000), and -1 for the minimum and the maximum leaves both unbounded.
        const int rc = s.quality ? vorbis_encode_setup_vbr(&info_, s.channels, s.rate, float(s.q))
                                 : vorbis_encode_setup_managed(&info_, s.channels, s.rate, -1,
                                                               long(s.bitrateKbps) * 1000, -1);
        if (rc != 0) {
            // For example "… for 2 channel(s) at 44100 Hz with quality 0.4".
            error = "the Vorbis encoder has no setup for " + std::to_string(s.channels) + " channel(s) at " +
                    std::to_string(s.rate) + " Hz with " +
                    (s.quality ? "quality " + QualityText(s.q) : std::to_string(s.bitrateKbps) + " kbps");
            return false;
        }
        if (s.lowBitrateTuning) {
            // The lowpass libvorbisenc gives its lowest quality at this rate and layout:
            // the few bits of a low rate go to the band that is heard most.
            double low = VorbisLowpass(s.channels, s.rate, true, -0.1, 0);
            double current = 0;
            // low > 0 skips VorbisLowpass's -1, and the lowpass is only ever lowered: a query of
            // 11 against a current 15.5 sets 11, while 18 against 15.5 leaves 15.5.
            if (low > 0 && vorbis_encode_ctl(&info_, OV_ECTL_LOWPASS_GET, &current) == 0 && low < current)
                vorbis_encode_ctl(&info_, OV_ECTL_LOWPASS_SET, &low);
        }
        // Must come after every encode_ctl change; it fixes the setup that analysis uses.
        if (vorbis_encode_setup_init(&info_) != 0) {
            error = "the Vorbis encoder could not be set up";
            return false;
        }
        // The file is created only after the encoder has accepted the settings, so an unsupported
        // setup leaves no file behind.
        out_ = std::fopen(path.c_str(), "wb");
        if (!out_) {
            error = "cannot write \"" + path + "\": " + std::strerror(errno);
            return false;
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "ENCODER", "audiocv");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        std::random_device random;
        // The Ogg serial number is drawn at random and masked to a non-negative int.
        ogg_stream_init(&stream_, int(random() & 0x7fffffff));
        // Set right after the states are initialised, so a failing header write still has them
        // cleared in the destructor.
        started_ = true;
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flushing, rather than pageout, forces the three header packets out onto pages before any
        // audio packet is added.
        while (ogg_stream_flush(&stream_, &page))
            if (!writePage(page)) {
                // open reports through its parameter, so the text writePage left in error_ is
                // copied there.
                error = error_;
                return false;
            }
        return true;
    }

    bool write(const float* interleaved, long frames) override {
        // vorbis_analysis_wrote with 0 would end the stream, so an empty block is skipped.
        if (frames <= 0) return true;
        // The buffer has one array per channel, so the interleaved frames are split back out.
        float** buffer = vorbis_analysis_buffer(&dsp_, int(frames));
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels_; ++c) buffer[c][f] = interleaved[f * channels_ + c];
        vorbis_analysis_wrote(&dsp_, int(frames));
        return drain();
    }

    bool finish() override {
        // Marks the end of input, so the final partial blocks become available to drain.
        vorbis_analysis_wrote(&dsp_, 0);
        if (!drain()) return false;
        ogg_page page;
        // Flushes the last page, which pageout in drain would keep waiting to fill.
        while (ogg_stream_flush(&stream_, &page))
            if (!writePage(page)) return false;
        const bool closed = std::fclose(out_) == 0;
        // Nulled so the destructor does not fclose the file again.
        out_ = nullptr;
        if (!closed) error_ = "closing the output failed";
        return closed;
    }

    std::string error() const override { return error_; }

    static std::string QualityText(double q) {
        char text[32];
        // %g gives the short form: 0.4 prints "0.4", -0.1 prints "-0.1" and 1.0 prints "1".
        std::snprintf(text, sizeof text, "%g", q);
        return text;
    }

private:
    // Each finished block is analysed and handed to the bitrate manager. Each packet the manager
    // releases goes into the stream, and only full pages are written. The loop stops at the first
    // failing write, with error_ set.
    bool drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page))
                    if (!writePage(page)) return false;
            }
        }
        return true;
    }
    bool writePage(const ogg_page& page) {
        // Header and then body; a partial write of either counts as a failure.
        if (std::fwrite(page.header, 1, size_t(page.header_len), out_) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, size_t(page.body_len), out_) != size_t(page.body_len)) {
            error_ = std::string("writing failed: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool started_ = false;
    // Overwritten by open before write uses it.
    int channels_ = 2;
    std::FILE* out_ = nullptr;
    std::string error_;
};

}  // namespace

// Only test-opens the stream, which identifies it without setting up decoding, and then clears it.
bool IsOggVorbis(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    OggVorbis_File vf;
    // ov_test_callbacks takes the FILE and closes it with ov_clear.
    if (ov_test_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        // When ov_test_callbacks fails the FILE is still the caller's, so it is closed here.
        std::fclose(file);
        return false;
    }
    ov_clear(&vf);
    return true;
}

std::unique_ptr<AudioSource> OpenVorbisSource(const std::string& path, std::string& error) {
    auto source = std::make_unique<VorbisSource>();
    if (!source->open(path, error)) return nullptr;
    return source;
}

std::unique_ptr<AudioSource> OpenSoundFileSource(const std::string& path, std::string& error) {
    auto source = std::make_unique<SoundFileSource>();
    if (!source->open(path, error)) return nullptr;
    return source;
}

std::unique_ptr<AudioSink> CreateVorbisSink(const std::string& path, const VorbisSettings& settings,
                                            std::string& error) {
    auto sink = std::make_unique<VorbisSink>();
    if (!sink->open(path, settings, error)) return nullptr;
    return sink;
}

std::unique_ptr<AudioSink> CreateWavSink(const std::string& path, int channels, int rate,
                                         std::string& error) {
    auto sink = std::make_unique<WavSink>();
    if (!sink->open(path, channels, rate, error)) return nullptr;
    return sink;
}

// Builds a throwaway vorbis_info with the same setup call the sink makes, reads its lowpass and
// clears it again.
double VorbisLowpass(int channels, int rate, bool quality, double q, int bitrateKbps) {
    vorbis_info info;
    vorbis_info_init(&info);
    const int rc = quality
                       ? vorbis_encode_setup_vbr(&info, channels, rate, float(q))
                       : vorbis_encode_setup_managed(&info, channels, rate, -1, long(bitrateKbps) * 1000, -1);
    double lowpass = -1;
    if (rc != 0 || vorbis_encode_ctl(&info, OV_ECTL_LOWPASS_GET, &lowpass) != 0) lowpass = -1;
    vorbis_info_clear(&info);
    return lowpass;
}

// --- FrameProcessor ----------------------------------------------------------------------------

FrameProcessor::FrameProcessor(int inChannels, int inRate, int outChannels, int outRate)
    : inChannels_(inChannels), outChannels_(outChannels), ratio_(double(outRate) / double(inRate)) {
    // A resampler exists only when the rates differ. It runs on frames that are already remixed,
    // so it is made for outChannels; 44100 to 22050 Hz gives a ratio of 0.5.
    if (inRate != outRate) {
        int rc = 0;
        resampler_ = src_new(SRC_SINC_MEDIUM_QUALITY, outChannels, &rc);
        // The failure is kept in error_; main checks ok() before using the processor.
        if (!resampler_) error_ = std::string("the resampler could not be set up: ") + src_strerror(rc);
    }
}

FrameProcessor::~FrameProcessor() {
    // resampler_ is held as void*, so it is cast back to SRC_STATE* for each libsamplerate call.
    if (resampler_) src_delete(static_cast<SRC_STATE*>(resampler_));
}

void FrameProcessor::reset() {
    // Drops frames the resampler still holds from the previous pass, so the second pass starts
    // clean.
    if (resampler_) src_reset(static_cast<SRC_STATE*>(resampler_));
}

bool FrameProcessor::process(const float* in, long frames, bool last) {
    // Channels: kept, mixed down to one (the mean), one doubled, or more than two mixed
    // into two (even channels left, odd channels right).
    mixed_.resize(std::size_t(frames) * std::size_t(outChannels_));
    for (long f = 0; f < frames; ++f) {
        const float* frame = in + f * inChannels_;
        float* target = mixed_.data() + f * outChannels_;
        if (outChannels_ == inChannels_) {
            std::copy(frame, frame + inChannels_, target);
        } else if (outChannels_ == 1) {
            float sum = 0;
            for (int c = 0; c < inChannels_; ++c) sum += frame[c];
            target[0] = sum / float(inChannels_);
        } else if (inChannels_ == 1) {
            target[0] = target[1] = frame[0];
        } else {
            // With 5 channels, channels 0, 2 and 4 are averaged into the left side and channels 1
            // and 3 into the right.
            float left = 0, right = 0;
            int nLeft = 0, nRight = 0;
            for (int c = 0; c < inChannels_; ++c) {
                if (c % 2 == 0) {
                    left += frame[c];
                    ++nLeft;
                } else {
                    right += frame[c];
                    ++nRight;
                }
            }
            target[0] = left / float(nLeft);
            target[1] = right / float(std::max(nRight, 1));
        }
    }
    if (!resampler_) {
        // A swap instead of a copy. mixed_ then holds the old output, which the next call
        // overwrites.
        out_.swap(mixed_);
        outFrames_ = frames;
    } else {
        // A first guess at the output size in frames: 4096 frames at ratio 0.5 give 2048 + 64 =
        // 2112.
        long room = long(double(frames) * ratio_) + 64;
        out_.resize(std::size_t(room) * std::size_t(outChannels_));
        outFrames_ = 0;
        long consumed = 0;
        // The resampler may hold frames back; at the end it is asked until it has none.
        for (;;) {
            SRC_DATA data{};
            // Each call continues where the previous one stopped, in both the input and the
            // output.
            data.data_in = mixed_.data() + consumed * outChannels_;
            data.input_frames = frames - consumed;
            data.data_out = out_.data() + outFrames_ * outChannels_;
            data.output_frames = room - outFrames_;
            // On the last call RunPass passes 0 frames with last set, and this flag makes the
            // resampler give up the frames it holds back.
            data.end_of_input = last ? 1 : 0;
            data.src_ratio = ratio_;
            const int rc = src_process(static_cast<SRC_STATE*>(resampler_), &data);
            if (rc != 0) {
                error_ = std::string("resampling failed: ") + src_strerror(rc);
                return false;
            }
            consumed += data.input_frames_used;
            outFrames_ += data.output_frames_gen;
            // Done once all input is used and, at the end of input, once a call produces nothing
            // more.
            if (consumed >= frames && (!last || data.output_frames_gen == 0)) break;
            if (outFrames_ >= room) {
                // Doubles the buffer when it is full; room is recomputed in frames.
                out_.resize(out_.size() * 2);
                room = long(out_.size() / std::size_t(outChannels_));
            }
        }
    }
    // The gain comes after resampling and is clamped to -1 to 1; it differs from 1 only after
    // normalising set it.
    if (gain_ != 1.0f) {
        for (long i = 0; i < outFrames_ * outChannels_; ++i)
            out_[std::size_t(i)] = std::clamp(out_[std::size_t(i)] * gain_, -1.0f, 1.0f);
    }
    return true;
}
