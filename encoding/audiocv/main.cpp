// audiocv: the Ogg Vorbis encoder and decoder of the encoder/decoder tool (docs/audiocv.md).
//   audiocv [switches] IN.wav OUT.ogg    encodes
//   audiocv [switches] IN.ogg OUT.wav    decodes
// Exit status 0 on success; otherwise a message on stderr, and no output file left behind.

#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "audiocvoptions.h"
#include "audiostreams.h"

namespace {

// Set by the handler and polled by RunPass before each block and by main after writing; a signal
// only sets the flag, and main then removes the output.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void CatchSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Device and inode are compared, so a hard link or another spelling of the same path is caught.
// The result is false when either path does not exist yet.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The output, removed again when the run fails (only when this run made or touched it).
struct Output {
    std::string path;
    bool existedBefore = false;
    bool opened = false;
    void discard() const {
        // Removes a file this run opened, or one that did not exist before the run but exists now;
        // a file that already existed and was never opened is kept.
        if (opened || (!existedBefore && Exists(path))) std::remove(path.c_str());
    }
};

class Progress {
public:
    // total is the source's frame count; -1 for unknown turns the display off.
    Progress(bool quiet, std::int64_t total) : quiet_(quiet), total_(total) {}
    void show(const char* what, std::int64_t done) {
        if (quiet_ || total_ <= 0) return;
        // For example, 22050 done of 44100 gives 50.
        const int percent = int(std::min<std::int64_t>(100, done * 100 / total_));
        // what is compared by pointer, so a new label must be a different string literal to force
        // a reprint.
        if (percent == last_ && what == what_) return;
        last_ = percent;
        what_ = what;
        std::fprintf(stderr, "\r%s: %3d%%", what, percent);
        std::fflush(stderr);
    }
    void end() {
        // The newline is written only after something was printed (last_ is then 0 or more).
        if (!quiet_ && last_ >= 0) std::fputc('\n', stderr);
        last_ = -1;
    }

private:
    bool quiet_;
    std::int64_t total_;
    int last_ = -1;
    const char* what_ = nullptr;
};

// Matches the 4096-frame cap of VorbisSource's reads.
constexpr long kBlockFrames = 4096;

// One pass over the source through the processor; each block of output goes to consume.
template <class Consume>
std::string RunPass(AudioSource& source, FrameProcessor& processor, Progress& progress, const char* what,
                    Consume consume) {
    // The block is sized for the source's channels; the processor's output has its own buffer.
    std::vector<float> block(std::size_t(kBlockFrames) * std::size_t(source.channels()));
    std::int64_t done = 0;
    processor.reset();
    for (;;) {
        if (g_stop) return "interrupted";
        const long n = source.read(block.data(), kBlockFrames);
        if (n < 0) return "the input could not be read";
        // The read that returns 0 still goes through process, with last set, so the resampler can
        // flush.
        const bool last = n == 0;
        if (!processor.process(block.data(), n, last)) return processor.error();
        // A false from consume ends the pass with an empty text and no progress.end(); main tells
        // this case apart by its written flag.
        if (processor.outputFrames() > 0 && !consume(processor.output().data(), processor.outputFrames()))
            return std::string();
        done += n;
        progress.show(what, done);
        if (last) break;
    }
    progress.end();
    return std::string();
}

int Fail(const std::string& message, const Output* output) {
    // The output is discarded only when the caller passes it, which happens once a sink may have
    // touched the file.
    if (output) output->discard();
    std::fprintf(stderr, "audiocv: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    AudiocvOptions options;
    const std::string usageError = ParseAudiocvOptions(argc, argv, options);
    if (!usageError.empty()) {
        std::fprintf(stderr, "audiocv: %s\n%s", usageError.c_str(), AudiocvUsage());
        // Usage errors exit with 2; a run that fails exits with 1 through Fail.
        return 2;
    }
    if (options.help) {
        std::fputs(AudiocvUsage(), stdout);
        return 0;
    }
    CatchSignals();

    // existedBefore is recorded before anything writes, so discard can tell a file this run
    // created.
    Output output{options.output, Exists(options.output)};
    if (SameFile(options.input, options.output))
        return Fail("the input and the output are the same file", nullptr);
    if (!Exists(options.input)) return Fail("cannot find \"" + options.input + "\"", nullptr);

    // Whether to decode is decided by the file's content, not its extension.
    const bool decode = IsOggVorbis(options.input);
    if (decode && (options.haveQuality || options.bitrateKbps > 0 || options.lowBitrateTuning)) {
        std::fprintf(stderr, "audiocv: -oeq, -br and -ocp apply to encoding only\n%s", AudiocvUsage());
        return 2;
    }
    std::string error;
    std::unique_ptr<AudioSource> source =
        decode ? OpenVorbisSource(options.input, error) : OpenSoundFileSource(options.input, error);
    if (!source) return Fail(error, nullptr);

    // 0 from the options means the input's value is kept.
    const int channels = options.channels > 0 ? options.channels : source->channels();
    const int rate = options.outputRate > 0 ? options.outputRate : source->rate();
    FrameProcessor processor(source->channels(), source->rate(), channels, rate);
    if (!processor.ok()) return Fail(processor.error(), nullptr);
    Progress progress(options.quiet, source->frames());

    if (!options.quiet)
        std::fprintf(stderr, "audiocv: %s \"%s\" -> \"%s\" (%d channel(s), %d Hz)\n",
                     decode ? "decoding" : "encoding", options.input.c_str(), options.output.c_str(),
                     channels, rate);

    // Normalising: a first pass finds the peak, the second scales it to -0.1 dBFS.
    if (options.normalize) {
        float peak = 0;
        // The peak is measured on the processor's output, after mixing and resampling, while the
        // gain is still 1.
        error = RunPass(*source, processor, progress, "scanning", [&](const float* frames, long count) {
            for (long i = 0; i < count * channels; ++i) peak = std::max(peak, std::fabs(frames[i]));
            return true;
        });
        if (!error.empty()) return Fail(error, nullptr);
        if (!source->rewind()) return Fail("the input could not be read a second time", nullptr);
        // The target of -0.1 dBFS is 10^(-0.1/20) ≈ 0.98855, so a peak of 0.5 gives a gain of
        // about 1.977; silence, with peak 0, keeps the gain at 1.
        if (peak > 0) processor.setGain(float(std::pow(10.0, -0.1 / 20.0) / double(peak)));
    }

    std::unique_ptr<AudioSink> sink;
    if (decode) {
        sink = CreateWavSink(options.output, channels, rate, error);
    } else {
        VorbisSettings settings;
        settings.channels = channels;
        settings.rate = rate;
        // Quality mode is used unless -br gave a bitrate.
        settings.quality = options.bitrateKbps == 0;
        settings.q = options.quality;
        settings.bitrateKbps = options.bitrateKbps;
        settings.lowBitrateTuning = options.lowBitrateTuning;
        sink = CreateVorbisSink(options.output, settings, error);
    }
    if (!sink) return Fail(error, &output);
    // From here on Fail removes the file, because the sink has created or truncated it.
    output.opened = true;

    bool written = true;
    error = RunPass(*source, processor, progress, decode ? "decoding" : "encoding",
                    [&](const float* frames, long count) { return written = sink->write(frames, count); });
    if (!error.empty()) return Fail(error, &output);
    if (!written) return Fail(sink->error(), &output);
    // Checked after the pass and again after finish, so a signal removes even a finished file.
    if (g_stop) return Fail("interrupted", &output);
    if (!sink->finish()) return Fail(sink->error(), &output);
    sink.reset();
    if (g_stop) return Fail("interrupted", &output);
    return 0;
}
