#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "encoding/encodersettings.h"

class Prompt;

// The three encoder panels of the tool's settings page as values: what each control shows,
// which controls are enabled, the presets and the consistency rules. The window only
// mirrors these values in its widgets and forwards the user's choices here, so every rule
// is tested without widgets.
//
// A rule's own changes do not set off further rules: each user choice runs its rule once,
// on the values left by the tests before it.

// What the panels share: the status text and the Load and Save buttons.
class EncoderPanel {
public:
    virtual ~EncoderPanel() = default;

    // Receives every status text the panel sets ("Loaded preset: ...", "... Loaded from: '...'").
    std::function<void(const QString&)> statusChanged;

    int presetIndex() const { return preset_; }
    virtual QStringList presetNames() const = 0;
    // Choosing a preset entry: its values go into the controls (the range rules and the
    // preset reset suspended) and the status becomes "Loaded preset: " + its text. Entry 0
    // changes nothing but sets the status all the same.
    void choosePreset(int index);

    // Reads a settings file into the controls, set one by one in record order with every
    // rule working; the preset list then shows entry 0. False (nothing changed) when the
    // file is missing, of another size or version.
    bool loadFile(const QString& path);
    // Reads the controls into the record and saves it; false on any error.
    bool saveFile(const QString& path);

    // The panel's "Load" and "Save" buttons: the file dialogs (starting in folder), the
    // replace question, the status texts and the failure messages.
    void loadButton(Prompt& prompt, const QString& folder);
    void saveButton(Prompt& prompt, const QString& folder);

protected:
    struct FileTexts {
        const char* filter;
        const char* extension;
        const char* loaded;
        const char* saved;
        const char* older;
    };
    virtual FileTexts fileTexts() const = 0;
    virtual void applyPreset(int index) = 0;
    virtual bool loadRecord(const QString& path) = 0;
    virtual bool saveRecord(const QString& path) = 0;

    void setStatus(const QString& text);
    // Any change of a control puts the preset list back to entry 0, unless the rules are
    // suspended; leaving another entry counts as choosing entry 0.
    void resetPreset();

    int preset_ = 0;
    bool suspended_ = false;
};

// " + - LAME MPEG Encoder Settings".
class Mp3Panel : public EncoderPanel {
public:
    struct Controls {
        int minIndex = 8;     // "Bitrate (min):" (BitrateList index)
        int maxIndex = 12;    // "Bitrate Max:"
        int rateIndex = 7;    // "Samplerate:" (SamplerateList index)
        int quality = 2;      // "Quality:" list index
        int vbrQuality = 1;   // "VBR Quality:" list index
        int channelMode = 3;  // 1 "Mono", 2 "Forced Stereo", 3 "J-Stereo", 4 "Stereo"
        bool useVbr = false;
        bool fastVbr = false;
        bool privateBit = false;
        bool copyright = false;
        bool checksum = true;
        bool original = true;
        bool autoSamplerate = false;

        bool operator==(const Controls&) const = default;
    };

    const Controls& controls() const { return c_; }
    // Enabled (white) only with VBR: the maximum bitrate, fast VBR and VBR quality.
    bool vbrControlsEnabled() const { return c_.useVbr; }
    // The sample-rate list is disabled (grey) while "Auto Samplerate" is checked.
    bool samplerateEnabled() const { return !c_.autoSamplerate; }

    void chooseMinBitrate(int index);
    void chooseMaxBitrate(int index);
    void chooseSamplerate(int index);
    void chooseQuality(int index);
    void chooseVbrQuality(int index);
    void chooseChannelMode(int mode);
    void setUseVbr(bool on);
    void setFastVbr(bool on);
    void setPrivate(bool on);
    void setCopyright(bool on);
    void setChecksum(bool on);
    void setOriginal(bool on);
    void setAutoSamplerate(bool on);

    // Controls to record (Version stays empty).
    MP3Settings record() const;
    // Record to controls, one control at a time in record order. suspendRules: the
    // window's filling at creation and the presets; false when a file is loaded.
    void putRecord(const MP3Settings& settings, bool suspendRules);

    QStringList presetNames() const override { return Mp3PresetNames(); }

protected:
    FileTexts fileTexts() const override;
    void applyPreset(int index) override;
    bool loadRecord(const QString& path) override;
    bool saveRecord(const QString& path) override;

private:
    Controls c_;
};

// " + - AUDIOCV OGG Vorbis Encoder Settings".
class OggPanel : public EncoderPanel {
public:
    struct Controls {
        int bitrateIndex = 8;  // "Bitrate:"
        int rateIndex = 7;     // "Output Samplerate:"
        int slider = 20;       // quality slider 0 to 50; level = slider / 5
        bool normalize = true;
        int channels = 2;  // 1 "Mono", 2 "Stereo"
        bool useQuality = true;

        bool operator==(const Controls&) const = default;
    };

    const Controls& controls() const { return c_; }
    // The slider with quality mode; the bitrate and sample-rate lists without it.
    bool sliderEnabled() const { return c_.useQuality; }
    bool listsEnabled() const { return !c_.useQuality; }
    QString qualityLabel() const { return OggQualityLabel(c_.slider); }

    void chooseBitrate(int index);
    void chooseSamplerate(int index);
    void setSlider(int value);
    void setNormalize(bool on);
    void chooseChannels(int channels);
    void setUseQuality(bool on);

    OGGSettings record() const;
    void putRecord(const OGGSettings& settings, bool suspendRules);

    QStringList presetNames() const override { return OggPresetNames(); }

protected:
    FileTexts fileTexts() const override;
    void applyPreset(int index) override;
    bool loadRecord(const QString& path) override;
    bool saveRecord(const QString& path) override;

private:
    Controls c_;
};

// " + - FLAC Encoder Settings". Its controls do not reset its preset list.
class FlacPanel : public EncoderPanel {
public:
    struct Controls {
        int level = 5;  // compression slider 0 to 8
        bool verify = true;

        bool operator==(const Controls&) const = default;
    };

    const Controls& controls() const { return c_; }
    void setLevel(int level);
    void setVerify(bool on);

    FLACSettings record() const;
    void putRecord(const FLACSettings& settings, bool suspendRules);

    QStringList presetNames() const override { return FlacPresetNames(); }

protected:
    FileTexts fileTexts() const override;
    void applyPreset(int index) override;
    bool loadRecord(const QString& path) override;
    bool saveRecord(const QString& path) override;

private:
    Controls c_;
};
