/*
 * Reads the audiocv command line into AudiocvOptions and returns an error text, or "" when it
 * succeeds. Switches and their values are checked one at a time as they appear, and a later copy
 * of a switch overrides an earlier one. Once the loop ends, help short-cuts every other check,
 * then clashing switches and the path count are checked.
 */
#include "audiocvoptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A decimal number with "." as its point and nothing after it.
bool ParseNumber(const char* text, double& value) {
    if (!text || !*text) return false;
    // Only digits, ".", "+" and "-" pass, so exponents, spaces and "," as a decimal point are
    // rejected before strtod sees the text.
    for (const char* p = text; *p; ++p)
        if (!(std::strchr("0123456789.+-", *p))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    // end must sit on the terminator, so "0.4x" fails. errno catches values out of range.
    return errno == 0 && end && *end == '\0';
}

bool ParseWhole(const char* text, long& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    // "12abc" fails because strtol stops before the letters.
    return errno == 0 && end && *end == '\0';
}

}  // namespace

const char* AudiocvUsage() {
    return "usage: audiocv [switches] IN.wav OUT.ogg   encode to Ogg Vorbis\n"
           "       audiocv [switches] IN.ogg OUT.wav   decode Ogg Vorbis to WAV\n"
           "switches:\n"
           "  -oeq Q   VBR quality Q, -0.1 to 1.0 (encoding; the default is 0.4)\n"
           "  -br K    average bitrate of K kbps, managed (encoding)\n"
           "  -of HZ   output sample rate, resampled when it differs from the input's\n"
           "  -ocp     low-bitrate tuning: the lowpass of the encoder's lowest quality (encoding)\n"
           "  -oc N    output channels: 1 (down-mixed) or 2\n"
           "  -nr      normalise: scale so the peak reaches -0.1 dBFS\n"
           "  -q       no progress output\n";
}

std::string ParseAudiocvOptions(int argc, const char* const* argv, AudiocvOptions& o) {
    bool switchesEnded = false;
    int paths = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.empty()) continue;  // blank pieces of a split argument string
        // A lone "-" is taken as a path. After "--" every argument is a path.
        const bool isSwitch = !switchesEnded && arg.size() > 1 && arg[0] == '-';
        if (!isSwitch) {
            if (paths == 0)
                o.input = arg;
            else if (paths == 1)
                o.output = arg;
            // Paths past the second are counted but not stored, so the count check at the end
            // rejects them.
            ++paths;
            continue;
        }
        // Takes the next argument as the value even when it begins with "-", so "-oeq -0.1" works.
        // At the end of the line it gives null, which the parsers reject, and the message quotes
        // "".
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (arg == "--") {
            switchesEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg == "-oeq") {
            const char* text = value("-oeq");
            double q = 0;
            if (!ParseNumber(text, q) || q < -0.1 || q > 1.0)
                return std::string("-oeq takes a quality from -0.1 to 1.0 written with \".\", not \"") +
                       (text ? text : "") + "\"";
            o.quality = q;
            o.haveQuality = true;
        } else if (arg == "-br") {
            const char* text = value("-br");
            long k = 0;
            if (!ParseWhole(text, k) || k < 8 || k > 1000)
                return std::string("-br takes a bitrate from 8 to 1000 kbps, not \"") + (text ? text : "") +
                       "\"";
            o.bitrateKbps = int(k);
        } else if (arg == "-of") {
            const char* text = value("-of");
            long hz = 0;
            if (!ParseWhole(text, hz) || hz < 8000 || hz > 192000)
                return std::string("-of takes a sample rate from 8000 to 192000 Hz, not \"") +
                       (text ? text : "") + "\"";
            o.outputRate = int(hz);
        } else if (arg == "-oc") {
            const char* text = value("-oc");
            long n = 0;
            if (!ParseWhole(text, n) || (n != 1 && n != 2))
                return std::string("-oc takes 1 or 2 channels, not \"") + (text ? text : "") + "\"";
            o.channels = int(n);
        } else if (arg == "-ocp") {
            o.lowBitrateTuning = true;
        } else if (arg == "-nr") {
            o.normalize = true;
        } else if (arg == "-q") {
            o.quiet = true;
        } else {
            return "unknown switch \"" + arg + "\"";
        }
    }
    // Help wins over missing paths and conflicts. An unknown or malformed switch seen before this
    // point has already returned its error.
    if (o.help) return std::string();
    // Both rate controls given at once: -oeq sets quality, while a positive bitrate means -br was
    // given.
    if (o.haveQuality && o.bitrateKbps > 0) return "-oeq and -br cannot be used together";
    if (paths != 2) return "expected an input and an output file";
    return std::string();
}
