/*
 * Holds the state and rules behind the MP3, OGG and FLAC encoder settings panels. EncoderPanel
 * supplies the shared preset and file handling: a chosen preset is applied with suspended_ set, so
 * the cross-field rules stay off, and a later change through the MP3 or OGG setters returns the
 * preset list to entry 0 via resetPreset. Mp3Panel and OggPanel keep list indexes and enforce
 * rules linking bitrate and sample rate. record() converts the indexes into a settings record, and
 * putRecord feeds a record back through the same setters. The Load and Save buttons wrap each
 * format's file functions with dialogs and status texts.
 */
#include "encoding/encoderpanels.h"

#include <algorithm>

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "encoding/encodersettingsfile.h"
#include "platform/prompt.h"

namespace {

// Out-of-range indexes fall back to entry 0; for example, ListIndex(-1, 10) and ListIndex(10, 10)
// both give 0.
int ListIndex(int index, int count) { return index >= 0 && index < count ? index : 0; }

constexpr int kBitrates = int(BitrateList.size());
constexpr int kSamplerates = int(SamplerateList.size());

}  // namespace

// --- EncoderPanel ----------------------------------------------------------------------------

void EncoderPanel::setStatus(const QString& text) {
    // Status texts go only to a connected callback and are dropped without one.
    if (statusChanged) statusChanged(text);
}

void EncoderPanel::resetPreset() {
    // Does nothing while a preset or record is applied with rules suspended, or when the list
    // already shows entry 0, so no extra status is emitted.
    if (suspended_ || preset_ == 0) return;
    choosePreset(0);
}

// Out-of-range indexes are ignored without a status. Entry 0 only records the choice and reports
// it.
void EncoderPanel::choosePreset(int index) {
    const QStringList names = presetNames();
    if (index < 0 || index >= names.size()) return;
    preset_ = index;
    if (index > 0) {
        // suspended_ stays set for the whole of applyPreset, so its setters neither apply the
        // rules nor reset the preset.
        suspended_ = true;
        applyPreset(index);
        suspended_ = false;
    }
    setStatus(QStringLiteral("Loaded preset: ") + names[index]);
}

// The record goes in through putRecord with the rules active.
bool EncoderPanel::loadFile(const QString& path) {
    if (!loadRecord(path)) return false;
    // The rules may have put the list back already; a preset list on another entry is set
    // to 0 without a status of its own, so the load's status stays.
    preset_ = 0;
    return true;
}

bool EncoderPanel::saveFile(const QString& path) { return saveRecord(path); }

void EncoderPanel::loadButton(Prompt& prompt, const QString& folder) {
    const FileTexts texts = fileTexts();
    FileDialogRequest request;
    // The dialog proposes a wildcard with the format's extension, for example "*.mps".
    request.proposedName = QStringLiteral("*.") + QLatin1String(texts.extension);
    request.filter = QLatin1String(texts.filter);
    request.defaultExtension = QLatin1String(texts.extension);
    request.startFolder = folder;
    const QString path = prompt.openFileName(request);
    // An empty path means the dialog was cancelled. A failed load shows a warning and then the
    // format's note about older files.
    if (path.isEmpty()) return;
    if (loadFile(path)) {
        setStatus(QLatin1String(texts.loaded) + GetFileName(path) + QLatin1Char('\''));
        return;
    }
    prompt.warning(QStringLiteral("An error occured reading this file!   "));
    prompt.information(QLatin1String(texts.older));
}

void EncoderPanel::saveButton(Prompt& prompt, const QString& folder) {
    const FileTexts texts = fileTexts();
    FileDialogRequest request;
    request.proposedName = QStringLiteral("*.") + QLatin1String(texts.extension);
    request.filter = QLatin1String(texts.filter);
    request.defaultExtension = QLatin1String(texts.extension);
    request.startFolder = folder;
    const QString path = prompt.saveFileName(request);
    if (path.isEmpty()) return;
    // The file is written only when ConfirmOverwrite returns false.
    if (ConfirmOverwrite(path, prompt)) return;
    if (saveFile(path)) {
        setStatus(QLatin1String(texts.saved) + GetFileName(path) + QLatin1Char('\''));
        return;
    }
    prompt.warning(QStringLiteral("An error occured writing this file!   "));
}

// --- Mp3Panel --------------------------------------------------------------------------------

void Mp3Panel::chooseMinBitrate(int index) {
    c_.minIndex = ListIndex(index, kBitrates);
    if (!suspended_) {
        // Outside suspension, a minimum bitrate index above 9 lifts a sample rate index below 6 to
        // 6, and the maximum index is raised to at least the minimum; for example, minimum 11 with
        // rate 3 gives rate 6.
        if (c_.rateIndex < 6 && c_.minIndex > 9) c_.rateIndex = 6;
        if (c_.maxIndex < c_.minIndex) c_.maxIndex = c_.minIndex;
    }
    // Auto samplerate applies even while suspended. The rate follows the index just chosen, so it
    // is set after the rule above.
    if (c_.autoSamplerate) c_.rateIndex = AutoSamplerateIndex(c_.minIndex);
    resetPreset();
}

void Mp3Panel::chooseMaxBitrate(int index) {
    c_.maxIndex = ListIndex(index, kBitrates);
    if (!suspended_) {
        if (c_.rateIndex < 6 && c_.maxIndex > 9) c_.rateIndex = 6;
        if (c_.maxIndex < c_.minIndex) c_.minIndex = c_.maxIndex;
    }
    // The rate follows the maximum here, while setAutoSamplerate and chooseMinBitrate derive it
    // from the minimum.
    if (c_.autoSamplerate) c_.rateIndex = AutoSamplerateIndex(c_.maxIndex);
    resetPreset();
}

void Mp3Panel::chooseSamplerate(int index) {
    c_.rateIndex = ListIndex(index, kSamplerates);
    // The reverse rule: a rate index below 6 caps both bitrate indexes at 9.
    if (!suspended_ && c_.rateIndex < 6) {
        if (c_.minIndex > 9) c_.minIndex = 9;
        if (c_.maxIndex > 9) c_.maxIndex = 9;
    }
    resetPreset();
}

void Mp3Panel::chooseQuality(int index) {
    // Quality indexes run from 0 to 9; anything else becomes 0.
    c_.quality = ListIndex(index, 10);
    resetPreset();
}

void Mp3Panel::chooseVbrQuality(int index) {
    c_.vbrQuality = ListIndex(index, 10);
    resetPreset();
}

void Mp3Panel::chooseChannelMode(int mode) {
    // Modes outside 1 to 4 leave the previous mode in place.
    if (mode >= 1 && mode <= 4) c_.channelMode = mode;
    resetPreset();
}

void Mp3Panel::setUseVbr(bool on) {
    c_.useVbr = on;
    resetPreset();
}

void Mp3Panel::setFastVbr(bool on) {
    c_.fastVbr = on;
    resetPreset();
}

void Mp3Panel::setPrivate(bool on) {
    c_.privateBit = on;
    resetPreset();
}

void Mp3Panel::setCopyright(bool on) {
    c_.copyright = on;
    resetPreset();
}

void Mp3Panel::setChecksum(bool on) {
    c_.checksum = on;
    resetPreset();
}

void Mp3Panel::setOriginal(bool on) {
    c_.original = on;
    resetPreset();
}

void Mp3Panel::setAutoSamplerate(bool on) {
    c_.autoSamplerate = on;
    if (on) c_.rateIndex = AutoSamplerateIndex(c_.minIndex);
    resetPreset();
}

MP3Settings Mp3Panel::record() const {
    MP3Settings s;
    // The setters pass every index through ListIndex, which keeps these lookups within the lists.
    s.BitrateMin = BitrateList[std::size_t(c_.minIndex)];
    s.BitrateMax = BitrateList[std::size_t(c_.maxIndex)];
    s.Samplerate = SamplerateList[std::size_t(c_.rateIndex)];
    s.Quality = std::int16_t(c_.quality);
    s.VBRQuality = std::int16_t(c_.vbrQuality);
    s.ChannelMode = std::int16_t(c_.channelMode);
    s.UseVBR = c_.useVbr;
    s.FastVBR = c_.fastVbr;
    s.Private = c_.privateBit;
    s.Copyright = c_.copyright;
    s.Checksum = c_.checksum;
    s.Original = c_.original;
    s.AutoSamplerate = c_.autoSamplerate;
    return s;
}

void Mp3Panel::putRecord(const MP3Settings& s, bool suspendRules) {
    // Fields go through the public setters in a fixed order, and the caller's suspension state is
    // restored at the end. With suspendRules false the rules act after each field, so a later
    // field can change an earlier one; for example, a loaded rate index below 6 caps bitrate
    // indexes loaded above 9.
    const bool was = suspended_;
    suspended_ = suspended_ || suspendRules;
    chooseMinBitrate(BitrateIndex(s.BitrateMin));
    chooseMaxBitrate(BitrateIndex(s.BitrateMax));
    chooseSamplerate(SamplerateIndex(s.Samplerate));
    chooseQuality(s.Quality);
    chooseVbrQuality(s.VBRQuality);
    chooseChannelMode(s.ChannelMode);
    setUseVbr(s.UseVBR);
    setFastVbr(s.FastVBR);
    setPrivate(s.Private);
    setCopyright(s.Copyright);
    setChecksum(s.Checksum);
    setOriginal(s.Original);
    // This is set last, so an automatic rate replaces the sample rate loaded above.
    setAutoSamplerate(s.AutoSamplerate);
    suspended_ = was;
}

EncoderPanel::FileTexts Mp3Panel::fileTexts() const {
    return {"MP3 Encoder Settings (*.mps)|*.mps|", "mps", "MP3 Encoder Configuration Loaded from: '",
            "MP3 Encoder Configuration Saved to: '", "Older MPS files may not work due to an update.   "};
}

void Mp3Panel::applyPreset(int index) {
    MP3Settings s = record();
    if (ApplyMp3Preset(index, s)) putRecord(s, true);
}

bool Mp3Panel::loadRecord(const QString& path) {
    MP3Settings s;
    if (!LoadMP3Settings(path, s)) return false;
    putRecord(s, false);
    return true;
}

bool Mp3Panel::saveRecord(const QString& path) {
    MP3Settings s = record();
    return SaveMP3Settings(path, s);
}

// --- OggPanel --------------------------------------------------------------------------------

void OggPanel::chooseBitrate(int index) {
    c_.bitrateIndex = ListIndex(index, kBitrates);
    if (!suspended_) {
        int& rate = c_.rateIndex;
        const int bitrate = c_.bitrateIndex;
        // Outside suspension the rate index follows the bitrate index; for example, bitrate 8 with
        // rate 1 lifts the rate to 3, and bitrate 11 with rate 4 lifts it to 6.
        if (rate > 4 && bitrate < 2) rate = 4;
        if (rate == 0 && bitrate == 6) rate = 1;
        if (rate < 3 && bitrate > 6) rate = 3;
        if (rate < 6 && bitrate > 10) rate = 6;
    }
    resetPreset();
}

void OggPanel::chooseSamplerate(int index) {
    c_.rateIndex = ListIndex(index, kSamplerates);
    if (!suspended_) {
        int& bitrate = c_.bitrateIndex;
        const int rate = c_.rateIndex;
        // The checks run in order and each can lower the bitrate further; for example, rate 0 with
        // bitrate 12 goes to 10, then 7, then 6, then 5.
        if (bitrate < 2 && rate > 4) bitrate = 2;
        if (bitrate > 10 && rate < 6) bitrate = 10;
        if (bitrate > 7 && rate < 3) bitrate = 7;
        if (bitrate > 6 && rate < 2) bitrate = 6;
        if (bitrate > 5 && rate == 0) bitrate = 5;
    }
    resetPreset();
}

void OggPanel::setSlider(int value) {
    // record() stores the slider times 200, so the top value 50 gives Quality 10000.
    c_.slider = std::clamp(value, 0, 50);
    resetPreset();
}

void OggPanel::setNormalize(bool on) {
    c_.normalize = on;
    resetPreset();
}

void OggPanel::chooseChannels(int channels) {
    if (channels == 1 || channels == 2) c_.channels = channels;
    resetPreset();
}

void OggPanel::setUseQuality(bool on) {
    c_.useQuality = on;
    resetPreset();
}

OGGSettings OggPanel::record() const {
    OGGSettings s;
    s.Bitrate = BitrateList[std::size_t(c_.bitrateIndex)];
    s.Samplerate = SamplerateList[std::size_t(c_.rateIndex)];
    s.Quality = c_.slider * 200;
    s.Normalize = c_.normalize;
    // Any channel count other than 1 is written as 2.
    s.Channels = std::int16_t(c_.channels == 1 ? 1 : 2);
    s.UseQuality = c_.useQuality;
    return s;
}

void OggPanel::putRecord(const OGGSettings& s, bool suspendRules) {
    const bool was = suspended_;
    suspended_ = suspended_ || suspendRules;
    chooseBitrate(BitrateIndex(s.Bitrate));
    chooseSamplerate(SamplerateIndex(s.Samplerate));
    // The whole part of Quality / 200, within the slider's range.
    const int slider = s.Quality >= 0 ? s.Quality / 200 : -((-s.Quality + 199) / 200);
    setSlider(slider);
    setNormalize(s.Normalize);
    chooseChannels(s.Channels);
    setUseQuality(s.UseQuality);
    suspended_ = was;
}

EncoderPanel::FileTexts OggPanel::fileTexts() const {
    return {"OGG Encoder Settings (*.ogs)|*.ogs|", "ogs", "OGG Encoder Configuration Loaded from: '",
            "OGG Encoder Configuration Saved to: '", "Older OGS files may not work due to an update.   "};
}

void OggPanel::applyPreset(int index) {
    OGGSettings s = record();
    if (ApplyOggPreset(index, s)) putRecord(s, true);
}

bool OggPanel::loadRecord(const QString& path) {
    OGGSettings s;
    if (!LoadOGGSettings(path, s)) return false;
    putRecord(s, false);
    return true;
}

bool OggPanel::saveRecord(const QString& path) {
    OGGSettings s = record();
    return SaveOGGSettings(path, s);
}

// --- FlacPanel -------------------------------------------------------------------------------

void FlacPanel::setLevel(int level) { c_.level = std::clamp(level, 0, 8); }

// Unlike the MP3 and OGG setters, the FLAC setters do not call resetPreset.
void FlacPanel::setVerify(bool on) { c_.verify = on; }

FLACSettings FlacPanel::record() const {
    FLACSettings s;
    s.Level = std::int16_t(c_.level);
    s.Verify = c_.verify;
    return s;
}

// FLAC has no cross-field rules, so the suspend flag is not used; the level is clamped to 0
// through 8.
void FlacPanel::putRecord(const FLACSettings& s, bool) {
    setLevel(s.Level);
    setVerify(s.Verify);
}

EncoderPanel::FileTexts FlacPanel::fileTexts() const {
    return {"FLAC Encoder Settings (*.fls)|*.fls|", "fls", "FLAC Encoder Configuration Loaded from: '",
            "FLAC Encoder Configuration Saved to: '", "Older FLS files may not work due to an update.   "};
}

void FlacPanel::applyPreset(int index) {
    FLACSettings s = record();
    if (ApplyFlacPreset(index, s)) putRecord(s, true);
}

bool FlacPanel::loadRecord(const QString& path) {
    FLACSettings s;
    if (!LoadFLACSettings(path, s)) return false;
    putRecord(s, false);
    return true;
}

bool FlacPanel::saveRecord(const QString& path) {
    FLACSettings s = record();
    return SaveFLACSettings(path, s);
}
