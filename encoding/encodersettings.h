#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The three encoders' settings records, their lists and presets, and the argument strings
// built from them. One instance of each record lives as long as the tool window; the
// records are kept in files the user saves (encodersettingsfile.h), never in the settings
// store.

// kbps, index 0 to 13; shown as "128 kbps".
inline constexpr std::array<int, 14> BitrateList = {32,  40,  48,  56,  64,  80,  96,
                                                    112, 128, 160, 192, 224, 256, 320};
// Hz, index 0 to 8; shown as "44100 Hz".
inline constexpr std::array<int, 9> SamplerateList = {8000,  11025, 12000, 16000, 22050,
                                                      24000, 32000, 44100, 48000};

// The index of a value in a list; 0 (the list's first entry) when it is not there.
int BitrateIndex(int kbps);
int SamplerateIndex(int hz);
// The lists' texts: "32 kbps", ... and "8000 Hz", ...
QStringList BitrateTexts();
QStringList SamplerateTexts();

// The program's version stamp of the settings files: major and minor digits.
inline QString EncoderVersionStamp() { return QStringLiteral("30"); }

struct MP3Settings {
    std::int32_t BitrateMin = 128;  // kbps, "-b"
    std::int32_t BitrateMax = 256;  // kbps, "-B" with VBR
    std::int32_t Samplerate = 44100;
    std::int16_t Quality = 2;      // 0 to 9, "-q"
    std::int16_t VBRQuality = 1;   // 0 to 9, "-V"
    std::int16_t ChannelMode = 3;  // 1 mono, 2 forced stereo, 3 joint stereo, 4 stereo
    bool UseVBR = false;
    bool FastVBR = false;
    bool Private = false;
    bool Copyright = false;
    bool Checksum = true;
    bool Original = true;
    bool AutoSamplerate = false;
    QString Version;  // written into files only

    bool operator==(const MP3Settings&) const = default;
};

struct OGGSettings {
    std::int32_t Bitrate = 128;       // kbps
    std::int32_t Samplerate = 44100;  // output Hz
    std::int32_t Quality = 4000;      // quality level x 1000 (slider x 200)
    bool Normalize = true;
    std::int16_t Channels = 2;  // 1 mono, 2 stereo
    bool UseQuality = true;
    QString Version;

    bool operator==(const OGGSettings&) const = default;
};

struct FLACSettings {
    std::int16_t Level = 5;  // 0 fastest to 8 best
    bool Verify = true;
    QString Version;

    bool operator==(const FLACSettings&) const = default;
};

// The texts of the MP3 "Quality:" list (ten entries) and of the "VBR Quality:" list.
QStringList Mp3QualityTexts();
QStringList Mp3VbrQualityTexts();

// The presets lists; entry 0 is "User defined Configuration".
QStringList Mp3PresetNames();
QStringList OggPresetNames();
QStringList FlacPresetNames();
// Puts preset index (1 and up) into the record; false (record unchanged) for 0 and for an
// index past the list.
bool ApplyMp3Preset(int index, MP3Settings& settings);
bool ApplyOggPreset(int index, OGGSettings& settings);
bool ApplyFlacPreset(int index, FLACSettings& settings);

// The approximate kbps of a whole Ogg quality level: 64, 80, ... 384 for 0 to 10.
int QualityToBitrate(int level);
// The sample-rate index that goes with an MP3 bitrate index.
int AutoSamplerateIndex(int bitrateIndex);
// The label beside the Ogg quality slider: "4.2 [~128 kbps]".
QString OggQualityLabel(int sliderValue);

// The argument strings, each beginning with one blank. When log is given, the builder's
// line ("FUNCTION: Create ... Commands: " + the string without the blank) is appended.
// BuildOGGArgs sets a Channels value above 2 to 2 in the record.
QString BuildMP3Args(const MP3Settings& settings, bool showConsole, QStringList* log = nullptr);
QString BuildOGGArgs(OGGSettings& settings, bool showConsole, QStringList* log = nullptr);
QString BuildFLACArgs(const FLACSettings& settings, bool showConsole, QStringList* log = nullptr);

// The number of a quality level x 1000 as "-oeq" takes it: Quality / 10000 in its shortest
// form with "." as the decimal point, whatever the desktop's locale (4000 gives 0.4).
QString OggQualityArgument(std::int32_t quality);
