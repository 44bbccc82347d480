// The three encoder panels as values: the range rules, the presets and their reset, files
// loaded with every rule working, and the Load and Save buttons.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include "encoding/diskestimate.h"
#include "encoding/encdecsetup.h"
#include "encoding/encoderpanels.h"
#include "encoding/encodersettings.h"
#include "encoding/encodersettingsfile.h"
#include "encodingtesthelpers.h"
#include "fakeprompt.h"
#include "memorysettingsstore.h"
#include "testenv.h"

class EncoderPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void mp3PanelRules();
    void mp3PanelAutoSamplerate();
    void mp3PanelPresetsAndReset();
    void mp3LoadedFileIsCorrectedByTheRules();
    void oggPanelBitrateRules_data();
    void oggPanelBitrateRules();
    void oggPanelSamplerateRules_data();
    void oggPanelSamplerateRules();
    void oggPanelControls();
    void flacPanelKeepsItsPreset();
    void loadAndSaveButtons();
};

void EncoderPanelsTest::mp3PanelRules() {
    Mp3Panel panel;
    // Choosing 192 kbps as the minimum with 22050 Hz selected moves the rate to 32000 Hz.
    panel.chooseSamplerate(4);
    QCOMPARE(panel.controls().maxIndex, 9);  // 256 kbps was above 160 with 22050 Hz
    panel.chooseMinBitrate(10);
    QCOMPARE(panel.controls().rateIndex, 6);
    QCOMPARE(panel.record().Samplerate, 32000);
    // The maximum follows a minimum above it, and the minimum a maximum below it.
    QCOMPARE(panel.controls().maxIndex, 10);
    panel.chooseMaxBitrate(5);
    QCOMPARE(panel.controls().minIndex, 5);
    // A sample rate under 32000 Hz caps both bitrates at 160 kbps.
    panel.chooseMinBitrate(13);
    QCOMPARE(panel.controls().maxIndex, 13);
    panel.chooseSamplerate(2);
    QCOMPARE(panel.controls().minIndex, 9);
    QCOMPARE(panel.controls().maxIndex, 9);
    // VBR enables its controls.
    QVERIFY(!panel.vbrControlsEnabled());
    panel.setUseVbr(true);
    QVERIFY(panel.vbrControlsEnabled());
    // A channel mode outside 1 to 4 leaves the options alone.
    panel.chooseChannelMode(9);
    QCOMPARE(panel.controls().channelMode, 3);
}

void EncoderPanelsTest::mp3PanelAutoSamplerate() {
    Mp3Panel panel;
    panel.chooseMinBitrate(4);  // 64 kbps
    panel.setAutoSamplerate(true);
    QCOMPARE(panel.controls().rateIndex, 5);  // 24000 Hz
    QVERIFY(!panel.samplerateEnabled());
    panel.chooseMaxBitrate(12);
    QCOMPARE(panel.controls().rateIndex, 7);  // follows the bitrate just chosen
    panel.chooseMinBitrate(0);
    QCOMPARE(panel.controls().rateIndex, 3);
    panel.setAutoSamplerate(false);
    QVERIFY(panel.samplerateEnabled());
    QVERIFY(BuildMP3Args(panel.record(), false).contains("--resample 16000"));
}

void EncoderPanelsTest::mp3PanelPresetsAndReset() {
    Mp3Panel panel;
    QStringList statuses;
    panel.statusChanged = [&](const QString& s) { statuses << s; };
    panel.choosePreset(1);
    QCOMPARE(panel.presetIndex(), 1);
    QCOMPARE(statuses.takeLast(), QStringLiteral("Loaded preset: 64kbps Low quality Mono"));
    QCOMPARE(BuildMP3Args(panel.record(), false), QStringLiteral(" -b 64 --resample 22050 -m m -q 2 -p -S"));
    // Any change puts the list back to entry 0, which counts as choosing it.
    panel.setCopyright(true);
    QCOMPARE(panel.presetIndex(), 0);
    QCOMPARE(statuses, QStringList{"Loaded preset: User defined Configuration"});
    panel.setCopyright(false);
    QCOMPARE(statuses.size(), 1);  // already on entry 0
    panel.choosePreset(0);
    QCOMPARE(statuses.last(), QStringLiteral("Loaded preset: User defined Configuration"));
    // A preset's values are applied with the range rules suspended: the 320 kbps preset
    // over 22050 Hz comes through whole.
    panel.choosePreset(4);
    QCOMPARE(panel.record().BitrateMin, 320);
    QCOMPARE(panel.record().Samplerate, 44100);
    QCOMPARE(panel.presetIndex(), 4);
}

void EncoderPanelsTest::mp3LoadedFileIsCorrectedByTheRules() {
    QTemporaryDir dir;
    MP3Settings s;
    s.BitrateMin = 192;
    s.BitrateMax = 256;
    s.Samplerate = 22050;
    const QString path = dir.filePath("a.mps");
    QVERIFY(SaveMP3Settings(path, s));
    Mp3Panel panel;
    QStringList statuses;
    panel.statusChanged = [&](const QString& t) { statuses << t; };
    panel.choosePreset(3);
    QVERIFY(panel.loadFile(path));
    // Set one by one in record order: 22050 Hz comes last and caps both bitrates.
    QCOMPARE(panel.record().BitrateMin, 160);
    QCOMPARE(panel.record().BitrateMax, 160);
    QCOMPARE(panel.record().Samplerate, 22050);
    QCOMPARE(panel.presetIndex(), 0);
}

void EncoderPanelsTest::oggPanelBitrateRules_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("expectedRate");
    QTest::newRow("low bitrate, high rate") << 7 << 0 << 4;
    QTest::newRow("96 kbps at 8000 Hz") << 0 << 6 << 1;
    QTest::newRow("above 96 kbps under 16000 Hz") << 1 << 8 << 3;
    QTest::newRow("above 192 kbps under 32000 Hz") << 4 << 12 << 6;
    QTest::newRow("two tests in a row") << 0 << 12 << 6;
    QTest::newRow("nothing to do") << 7 << 8 << 7;
}

void EncoderPanelsTest::oggPanelBitrateRules() {
    QFETCH(int, rate);
    QFETCH(int, bitrate);
    QFETCH(int, expectedRate);
    OggPanel panel;
    panel.chooseBitrate(5);
    panel.chooseSamplerate(rate);
    panel.chooseBitrate(bitrate);
    QCOMPARE(panel.controls().bitrateIndex, bitrate);
    QCOMPARE(panel.controls().rateIndex, expectedRate);
}

void EncoderPanelsTest::oggPanelSamplerateRules_data() {
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("expectedBitrate");
    QTest::newRow("low bitrate, high rate") << 1 << 5 << 2;
    QTest::newRow("above 224 kbps under 32000 Hz") << 12 << 5 << 10;
    QTest::newRow("then above 112 under 16000") << 12 << 2 << 7;
    QTest::newRow("then above 96 under 12000") << 12 << 1 << 6;
    QTest::newRow("then above 80 at 8000") << 12 << 0 << 5;
}

void EncoderPanelsTest::oggPanelSamplerateRules() {
    QFETCH(int, bitrate);
    QFETCH(int, rate);
    QFETCH(int, expectedBitrate);
    OggPanel panel;
    panel.chooseSamplerate(8);
    panel.chooseBitrate(bitrate);
    panel.chooseSamplerate(rate);
    QCOMPARE(panel.controls().rateIndex, rate);
    QCOMPARE(panel.controls().bitrateIndex, expectedBitrate);
}

void EncoderPanelsTest::oggPanelControls() {
    OggPanel panel;
    QStringList statuses;
    panel.statusChanged = [&](const QString& t) { statuses << t; };
    QVERIFY(panel.sliderEnabled());
    QVERIFY(!panel.listsEnabled());
    panel.setUseQuality(false);
    QVERIFY(panel.listsEnabled());
    panel.choosePreset(2);
    QCOMPARE(panel.controls().slider, 20);
    // The slider, too, resets the preset list.
    panel.setSlider(21);
    QCOMPARE(panel.presetIndex(), 0);
    QCOMPARE(panel.qualityLabel(), QStringLiteral("4.2 [~128 kbps]"));
    QCOMPARE(panel.record().Quality, 4200);
    // Quality 900 shows as slider 4 (the whole part of 900 / 200).
    OGGSettings s;
    s.Quality = 900;
    s.Channels = 5;  // outside 1 and 2: the options stay as they were
    panel.chooseChannels(1);
    panel.putRecord(s, true);
    QCOMPARE(panel.controls().slider, 4);
    QCOMPARE(panel.controls().channels, 1);
    QCOMPARE(panel.record().Channels, std::int16_t(1));
}

void EncoderPanelsTest::flacPanelKeepsItsPreset() {
    FlacPanel panel;
    panel.choosePreset(2);
    QCOMPARE(panel.record().Level, std::int16_t(8));
    panel.setLevel(3);
    panel.setVerify(false);
    QCOMPARE(panel.presetIndex(), 2);
    QCOMPARE(BuildFLACArgs(panel.record(), false), QStringLiteral(" -3 -f --replay-gain -s"));
}

void EncoderPanelsTest::loadAndSaveButtons() {
    QTemporaryDir dir;
    FakePrompt prompt;
    Mp3Panel panel;
    QStringList statuses;
    panel.statusChanged = [&](const QString& t) { statuses << t; };
    const QString path = dir.filePath("mine.mps");
    // Save: the dialog's request, then the status.
    prompt.queueFileName(path);
    panel.chooseMinBitrate(11);
    panel.saveButton(prompt, dir.path());
    QCOMPARE(prompt.last().kind, FakePrompt::Shown::SaveFile);
    QCOMPARE(prompt.last().request.filter, QStringLiteral("MP3 Encoder Settings (*.mps)|*.mps|"));
    QCOMPARE(prompt.last().request.defaultExtension, QStringLiteral("mps"));
    QCOMPARE(prompt.last().request.proposedName, QStringLiteral("*.mps"));
    QCOMPARE(prompt.last().request.startFolder, dir.path());
    QCOMPARE(statuses.last(), QStringLiteral("MP3 Encoder Configuration Saved to: 'mine.mps'"));
    QCOMPARE(TestEnv::readFile(path).size(), kMp3RecordSize);
    // Saving over it asks; No writes nothing.
    panel.chooseMinBitrate(2);
    prompt.queueFileName(path);
    prompt.queueAnswer(PromptAnswer::No);
    panel.saveButton(prompt, dir.path());
    MP3Settings onDisc;
    QVERIFY(LoadMP3Settings(path, onDisc));
    QCOMPARE(onDisc.BitrateMin, 224);
    // Load: the controls, the preset list at 0 and the status.
    panel.choosePreset(1);
    prompt.queueFileName(path);
    panel.loadButton(prompt, dir.path());
    QCOMPARE(panel.record().BitrateMin, 224);
    QCOMPARE(panel.presetIndex(), 0);
    QCOMPARE(statuses.last(), QStringLiteral("MP3 Encoder Configuration Loaded from: 'mine.mps'"));
    // A file of another version: the two messages, nothing changed.
    QByteArray other = TestEnv::readFile(path);
    other[33] = '1';
    QVERIFY(TestEnv::writeFile(dir.filePath("old.mps"), other));
    prompt.clear();
    prompt.queueFileName(dir.filePath("old.mps"));
    panel.chooseMinBitrate(3);
    panel.loadButton(prompt, dir.path());
    QCOMPARE(prompt.messages(), (QStringList{"An error occured reading this file!   ",
                                             "Older MPS files may not work due to an update.   "}));
    QCOMPARE(prompt.shown()[1].icon, PromptIcon::Warning);
    QCOMPARE(prompt.shown()[2].icon, PromptIcon::Information);
    QCOMPARE(panel.controls().minIndex, 3);
    // Cancelled dialogs do nothing.
    const int before = int(statuses.size());
    prompt.queueFileName(QString());
    panel.loadButton(prompt, dir.path());
    QCOMPARE(int(statuses.size()), before);
    // The Ogg and FLAC panels' texts.
    OggPanel ogg;
    QString oggStatus;
    ogg.statusChanged = [&](const QString& t) { oggStatus = t; };
    prompt.queueFileName(dir.filePath("q.ogs"));
    ogg.saveButton(prompt, dir.path());
    QCOMPARE(oggStatus, QStringLiteral("OGG Encoder Configuration Saved to: 'q.ogs'"));
    FlacPanel flac;
    prompt.clear();
    prompt.queueFileName(dir.filePath("missing.fls"));
    flac.loadButton(prompt, dir.path());
    QCOMPARE(prompt.messages().last(), QStringLiteral("Older FLS files may not work due to an update.   "));
}

QTEST_GUILESS_MAIN(EncoderPanelsTest)
#include "tst_encoderpanels.moc"
