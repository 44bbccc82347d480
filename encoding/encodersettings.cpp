/*
 * Holds the encoder lists, preset tables and argument builders as free functions over the three
 * settings records. The preset tables feed both the preset name lists and the Apply functions.
 * Entry 0 of each name list is the user-defined entry, so list entry i maps to table row i - 1.
 * The argument builders turn a record into the command-line text for each encoder, and the Ogg
 * builder also clamps the record's channel count in place.
 */
#include "encoding/encodersettings.h"

#include <QLocale>
#include <cmath>

#include "core/util/stringprocessing.h"

// Linear search. An unknown value such as 100 gives 0, the 32 kbps entry, so a caller cannot tell
// a miss from the first entry.
int BitrateIndex(int kbps) {
    for (std::size_t i = 0; i < BitrateList.size(); ++i)
        if (BitrateList[i] == kbps) return int(i);
    return 0;
}

int SamplerateIndex(int hz) {
    for (std::size_t i = 0; i < SamplerateList.size(); ++i)
        if (SamplerateList[i] == hz) return int(i);
    return 0;
}

QStringList BitrateTexts() {
    QStringList texts;
    for (int kbps : BitrateList) texts << QString::number(kbps) + QStringLiteral(" kbps");
    return texts;
}

QStringList SamplerateTexts() {
    QStringList texts;
    for (int hz : SamplerateList) texts << QString::number(hz) + QStringLiteral(" Hz");
    return texts;
}

// Entry i is the text for q=i, with the recommended and extreme settings marked in brackets.
QStringList Mp3QualityTexts() {
    return {QStringLiteral("q=0 [Very high - Highest Quality]"),
            QStringLiteral("q=1"),
            QStringLiteral("q=2 [Recommended - For best Quality]"),
            QStringLiteral("q=3"),
            QStringLiteral("q=4"),
            QStringLiteral("q=5 [Recommended - fast]"),
            QStringLiteral("q=6"),
            QStringLiteral("q=7 [Very Fast - ok Quality]"),
            QStringLiteral("q=8"),
            QStringLiteral("q=9 [Very Low - Poor Quality]")};
}

// Ten plain numbers, so entry i reads as the number i.
QStringList Mp3VbrQualityTexts() {
    QStringList texts;
    for (int i = 0; i <= 9; ++i) texts << QString::number(i);
    return texts;
}

namespace {

// Entry 0 of every preset name list. The Apply functions reject index 0, so choosing it changes no
// record.
const QString kUserDefined = QStringLiteral("User defined Configuration");

struct Mp3Preset {
    const char* text;
    int min, max, rate, quality;
    bool vbr, fastVbr;
    int vbrQuality, channelMode;
};
// Row order matters: NamesOf lists the rows after entry 0, and ApplyMp3Preset reads row index - 1,
// so inserting a row shifts the meaning of every later index.
constexpr Mp3Preset kMp3Presets[] = {
    {"64kbps Low quality Mono", 64, 64, 22050, 2, false, false, 5, 1},
    {"128-256kbps Variable Bitrate", 128, 256, 44100, 2, true, true, 1, 3},
    {"192kbps CD quality CBR", 192, 192, 44100, 2, false, false, 1, 3},
    {"320kbps Maximum quality CBR", 320, 320, 44100, 0, false, false, 1, 3},
};

struct OggPreset {
    const char* text;
    int bitrate, rate, channels;
    bool normalize;
    int quality;
    bool useQuality;
};
// Quality is in the record's units of level x 1000, so 4000 is level 4. The third row has
// useQuality false, so its bitrate and sample rate take effect instead of its quality.
constexpr OggPreset kOggPresets[] = {
    {"64kbps Low quality Mono", 64, 22050, 1, true, 0, true},
    {"128kbps Equivalent to near CD quality", 128, 44100, 2, false, 4000, true},
    {"256kbps Very high quality", 256, 44100, 2, false, 8000, false},
    {"320kbps Maximum quality", 320, 44100, 2, false, 9000, true},
};

struct FlacPreset {
    const char* text;
    int level;
    bool verify;
};
constexpr FlacPreset kFlacPresets[] = {
    {"Fastest Larger Output File - CL=0", 0, true},
    {"Best Compression Ratio - CL=8", 8, true},
};

// Works on any table of structs with a text member and keeps the table's order after entry 0.
template <class Table>
QStringList NamesOf(const Table& table) {
    QStringList names{kUserDefined};
    for (const auto& preset : table) names << QString::fromLatin1(preset.text);
    return names;
}

QString Flag(bool on, const char* text) { return on ? QString::fromLatin1(text) : QString(); }

}  // namespace

QStringList Mp3PresetNames() { return NamesOf(kMp3Presets); }
QStringList OggPresetNames() { return NamesOf(kOggPresets); }
QStringList FlacPresetNames() { return NamesOf(kFlacPresets); }

// Besides the table fields, the five flags that have no table column are set to fixed values, so a
// preset replaces every MP3 field except Version. Index 2, for example, gives VBR from 128 to 256
// kbps at 44100 Hz in joint stereo.
bool ApplyMp3Preset(int index, MP3Settings& s) {
    if (index < 1 || index > int(std::size(kMp3Presets))) return false;
    const Mp3Preset& p = kMp3Presets[index - 1];
    s.BitrateMin = p.min;
    s.BitrateMax = p.max;
    s.Samplerate = p.rate;
    s.Quality = std::int16_t(p.quality);
    s.UseVBR = p.vbr;
    s.FastVBR = p.fastVbr;
    s.VBRQuality = std::int16_t(p.vbrQuality);
    s.ChannelMode = std::int16_t(p.channelMode);
    s.Checksum = true;
    s.Copyright = false;
    s.Original = true;
    s.Private = false;
    s.AutoSamplerate = false;
    return true;
}

bool ApplyOggPreset(int index, OGGSettings& s) {
    if (index < 1 || index > int(std::size(kOggPresets))) return false;
    const OggPreset& p = kOggPresets[index - 1];
    s.Bitrate = p.bitrate;
    s.Samplerate = p.rate;
    s.Channels = std::int16_t(p.channels);
    s.Normalize = p.normalize;
    s.Quality = p.quality;
    s.UseQuality = p.useQuality;
    return true;
}

bool ApplyFlacPreset(int index, FLACSettings& s) {
    if (index < 1 || index > int(std::size(kFlacPresets))) return false;
    s.Level = std::int16_t(kFlacPresets[index - 1].level);
    s.Verify = kFlacPresets[index - 1].verify;
    return true;
}

// Three linear pieces that meet at level 4 (128) and level 8 (256). Level 5 gives 160, level 9
// gives 320 and level 10 gives 384. Levels outside 0 to 10 are not clamped.
int QualityToBitrate(int level) {
    if (level <= 4) return 16 * level + 64;
    if (level <= 8) return 32 * level;
    return 64 * level - 256;
}

// Indices follow BitrateList and SamplerateList. Index 8 (128 kbps) gives 7 (44100 Hz), and index
// 2 (48 kbps) gives 4 (22050 Hz). Any index outside 0 to 13 falls back to 0 (8000 Hz).
int AutoSamplerateIndex(int bitrateIndex) {
    if (bitrateIndex == 0 || bitrateIndex == 1) return 3;
    if (bitrateIndex == 2) return 4;
    if (bitrateIndex == 3 || bitrateIndex == 4) return 5;
    if (bitrateIndex == 5) return 6;
    if (bitrateIndex >= 6 && bitrateIndex <= 13) return 7;
    return 0;
}

// Slider 23 gives level 4.6, which rounds to whole level 5, so the label reads "4.6 [~160 kbps]".
// Slider 50 gives "10 [~384 kbps]".
QString OggQualityLabel(int sliderValue) {
    const double level = sliderValue / 5.0;
    return QString::number(level, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" [~") +
           QString::number(QualityToBitrate(int(RoundHalfEven(level)))) + QStringLiteral(" kbps]");
}

QString OggQualityArgument(std::int32_t quality) {
    return QString::number(quality / 10000.0, 'g', QLocale::FloatingPointShortest);
}

// The default record with showConsole gives "-b 128 --resample 44100 -m j -q 2 -p --verbose".
QString BuildMP3Args(const MP3Settings& s, bool showConsole, QStringList* log) {
    QString a = QStringLiteral("-b ") + QString::number(s.BitrateMin);
    if (s.UseVBR) a += QStringLiteral(" -B ") + QString::number(s.BitrateMax);
    if (!s.AutoSamplerate) a += QStringLiteral(" --resample ") + QString::number(s.Samplerate);
    // A channel mode outside 1 to 4 adds no -m option at all.
    switch (s.ChannelMode) {
        case 1:
            a += QStringLiteral(" -m m");
            break;
        case 2:
            a += QStringLiteral(" -m f");
            break;
        case 3:
            a += QStringLiteral(" -m j");
            break;
        case 4:
            a += QStringLiteral(" -m s");
            break;
        default:
            break;
    }
    a += QStringLiteral(" -q ") + QString::number(s.Quality);
    if (s.UseVBR) {
        a += QStringLiteral(" -V ") + QString::number(s.VBRQuality);
        a += s.FastVBR ? QStringLiteral(" --vbr-new") : QStringLiteral(" --vbr-old");
    }
    a += Flag(s.Checksum, " -p");
    // The test is inverted: -o is added when Original is off.
    a += Flag(!s.Original, " -o");
    a += Flag(s.Copyright, " -c");
    a += showConsole ? QStringLiteral(" --verbose") : QStringLiteral(" -S");
    if (log) log->append(QStringLiteral("FUNCTION: Create MPEG Commands: ") + a);
    return QLatin1Char(' ') + a;
}

// Quality mode sends only -oeq and the level, while bitrate mode sends -br and -of. The -ocp test
// then checks whichever of the two is active, so the first Ogg preset (quality 0) gets -ocp.
QString BuildOGGArgs(OGGSettings& s, bool showConsole, QStringList* log) {
    QString a = s.UseQuality ? QStringLiteral("-oeq ") + OggQualityArgument(s.Quality)
                             : QStringLiteral("-br ") + QString::number(s.Bitrate) + QStringLiteral(" -of ") +
                                   QString::number(s.Samplerate);
    if ((s.UseQuality && s.Quality < 1000) || (!s.UseQuality && s.Bitrate <= 56))
        a += QStringLiteral(" -ocp");
    // Writes back into the caller's record, which is why the parameter is not const. Values below
    // 1 pass through unchanged.
    if (s.Channels > 2) s.Channels = 2;
    a += QStringLiteral(" -oc ") + QString::number(s.Channels);
    // The blank after -nr stays in the string, so a following -q comes after two blanks.
    if (s.Normalize) a += QStringLiteral(" -nr ");
    if (!showConsole) a += QStringLiteral(" -q");
    if (log) log->append(QStringLiteral("FUNCTION: Create OGG Commands: ") + a);
    return QLatin1Char(' ') + a;
}

// Level 5 with Verify on and the console hidden gives "-5 -V -f --replay-gain -s". The level is
// not range-checked.
QString BuildFLACArgs(const FLACSettings& s, bool showConsole, QStringList* log) {
    QString a = QStringLiteral("-") + QString::number(s.Level);
    a += Flag(s.Verify, " -V");
    a += QStringLiteral(" -f --replay-gain");
    a += showConsole ? QStringLiteral(" --no-silent") : QStringLiteral(" -s");
    if (log) log->append(QStringLiteral("FUNCTION: Create FLAC Commands: ") + a);
    return QLatin1Char(' ') + a;
}
