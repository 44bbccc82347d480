#pragma once

#include <string>

// The command line of audiocv (docs/audiocv.md):
//   audiocv [switches] IN OUT
// encodes IN (WAV, or anything libsndfile reads) to Ogg Vorbis in OUT, or, when IN is an
// Ogg Vorbis file, decodes it to a 16-bit WAV file in OUT.
struct AudiocvOptions {
    bool haveQuality = false;
    double quality = 0.4;           // -oeq: VBR quality, -0.1 to 1.0
    int bitrateKbps = 0;            // -br: average bitrate (managed); 0 = quality mode
    int outputRate = 0;             // -of: output sample rate in Hz; 0 = the input's
    bool lowBitrateTuning = false;  // -ocp
    int channels = 0;               // -oc: 1 or 2; 0 = the input's
    bool normalize = false;         // -nr
    bool quiet = false;             // -q
    bool help = false;
    std::string input;
    std::string output;
};

// Reads the arguments (argv[1] on). "" on success, else the message for stderr.
std::string ParseAudiocvOptions(int argc, const char* const* argv, AudiocvOptions& options);

// The usage text for --help.
const char* AudiocvUsage();
