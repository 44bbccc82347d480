// The encoder settings: argument strings, lists and presets, the .mps/.ogs/.fls files
// byte for byte, the EncDec setup and the disk-space estimate.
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

namespace {

// Remembers the order of the writes.
class OrderedStore : public MemorySettingsStore {
public:
    // Collects every key handed to write, in call order, so a test can check the sequence
    // WriteEncDecSetup writes in and not only the values it leaves behind.
    QStringList keys;
    bool write(const QString& application, const QString& section, const QString& key,
               const QString& value) override {
        // The key is recorded before the base write runs, so it is listed whatever that write
        // returns; the base class still stores the value, so later reads see it.
        keys << key;
        return MemorySettingsStore::write(application, section, key, value);
    }
};

// Removes the spaces that group the expected bytes into readable fields and decodes the hex digits
// that remain, so "ab cd" gives the two bytes 0xab and 0xcd.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

}  // namespace

// Tests the free functions the panels build on: argument strings, lists and presets, record
// encoding and the three file formats, the EncDec setup in a settings store, and the disk-space
// estimate.
class EncoderSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void mp3Arguments_data();
    void mp3Arguments();
    void mp3ArgumentsLogLine();
    void oggArguments_data();
    void oggArguments();
    void oggChannelsAboveTwoAreStoredAsTwo();
    void oggQualityIgnoresTheDesktopLocale();
    void flacArguments_data();
    void flacArguments();
    void listsAndHelpers();
    void presets();

    void mpsBytes();
    void ogsBytes();
    void flsBytes();
    void loadRefusesAndChangesNothing_data();
    void loadRefusesAndChangesNothing();
    void saveReplacesThroughATemporaryFile();

    void setupDefaultsAndStore();
    void setupReadFailsOnMissingOrBadKey();

    void diskEstimate();
};

// Each row copies the defaults and changes a few fields. The expected strings show that -B and -V
// appear only when UseVBR is set, that AutoSamplerate drops --resample, and that console mode puts
// --verbose where -S would be.
void EncoderSettingsTest::mp3Arguments_data() {
    QTest::addColumn<MP3Settings>("settings");
    QTest::addColumn<bool>("console");
    QTest::addColumn<QString>("expected");
    MP3Settings d;
    QTest::newRow("defaults") << d << false << " -b 128 --resample 44100 -m j -q 2 -p -S";
    QTest::newRow("console") << d << true << " -b 128 --resample 44100 -m j -q 2 -p --verbose";
    MP3Settings vbr = d;
    vbr.UseVBR = true;
    vbr.FastVBR = true;
    vbr.VBRQuality = 4;
    QTest::newRow("vbr new") << vbr << false
                             << " -b 128 -B 256 --resample 44100 -m j -q 2 -V 4 --vbr-new -p -S";
    vbr.FastVBR = false;
    QTest::newRow("vbr old") << vbr << false
                             << " -b 128 -B 256 --resample 44100 -m j -q 2 -V 4 --vbr-old -p -S";
    // Without UseVBR, BitrateMax and VBRQuality leave no trace: 320 and 9 give the same string as
    // the defaults.
    MP3Settings noVbr = d;
    noVbr.BitrateMax = 320;
    noVbr.VBRQuality = 9;
    QTest::newRow("max and vbr quality ignored")
        << noVbr << false << " -b 128 --resample 44100 -m j -q 2 -p -S";
    MP3Settings autoRate = d;
    autoRate.AutoSamplerate = true;
    QTest::newRow("auto samplerate") << autoRate << false << " -b 128 -m j -q 2 -p -S";
    // Modes 1, 2 and 4 give -m m, -m f and -m s, and the default 3 gives -m j. Mode 0 and the
    // out-of-range 7 give no -m switch at all.
    for (int mode : {1, 2, 4, 0, 7}) {
        MP3Settings m = d;
        m.ChannelMode = std::int16_t(mode);
        const QString sw = mode == 1 ? " -m m" : mode == 2 ? " -m f" : mode == 4 ? " -m s" : "";
        QTest::addRow("channel mode %d", mode)
            << m << false << " -b 128 --resample 44100" + sw + " -q 2 -p -S";
    }
    MP3Settings flags = d;
    flags.Checksum = false;
    flags.Original = false;
    flags.Copyright = true;
    flags.Private = true;
    QTest::newRow("flags") << flags << false << " -b 128 --resample 44100 -m j -q 2 -o -c -S";
}

void EncoderSettingsTest::mp3Arguments() {
    QFETCH(MP3Settings, settings);
    QFETCH(bool, console);
    QFETCH(QString, expected);
    QCOMPARE(BuildMP3Args(settings, console), expected);
}

void EncoderSettingsTest::mp3ArgumentsLogLine() {
    // With a log list passed, each builder appends one line: its "FUNCTION: Create … Commands:"
    // prefix followed directly by the argument string, leading space included. The OGG line
    // therefore keeps the double space before -q.
    QStringList log;
    BuildMP3Args(MP3Settings{}, false, &log);
    BuildFLACArgs(FLACSettings{}, false, &log);
    OGGSettings ogg;
    BuildOGGArgs(ogg, false, &log);
    QCOMPARE(log, (QStringList{"FUNCTION: Create MPEG Commands: -b 128 --resample 44100 -m j -q 2 -p -S",
                               "FUNCTION: Create FLAC Commands: -5 -V -f --replay-gain -s",
                               "FUNCTION: Create OGG Commands: -oeq 0.4 -oc 2 -nr  -q"}));
}

void EncoderSettingsTest::oggArguments_data() {
    QTest::addColumn<OGGSettings>("settings");
    QTest::addColumn<bool>("console");
    QTest::addColumn<QString>("expected");
    // Quality is stored as the level times 1000, and -oeq prints it divided by 10000: 4200 gives
    // 0.42 and 800 gives 0.08. -ocp shows up for 0 and 800 but not for 1000, and for 56 kbps in
    // bitrate mode. Normalize false drops "-nr ", and console mode drops " -q".
    OGGSettings d;
    QTest::newRow("defaults") << d << false << " -oeq 0.4 -oc 2 -nr  -q";
    QTest::newRow("console") << d << true << " -oeq 0.4 -oc 2 -nr ";
    OGGSettings level0 = d;
    level0.Quality = 0;
    level0.Normalize = false;
    QTest::newRow("level 0") << level0 << false << " -oeq 0 -ocp -oc 2 -q";
    OGGSettings low = d;
    low.Quality = 800;
    QTest::newRow("level 0.8 tunes low") << low << false << " -oeq 0.08 -ocp -oc 2 -nr  -q";
    OGGSettings one = d;
    one.Quality = 1000;
    QTest::newRow("level 1 does not") << one << false << " -oeq 0.1 -oc 2 -nr  -q";
    OGGSettings top = d;
    top.Quality = 10000;
    QTest::newRow("level 10") << top << false << " -oeq 1 -oc 2 -nr  -q";
    OGGSettings br56 = d;
    br56.UseQuality = false;
    br56.Bitrate = 56;
    br56.Samplerate = 22050;
    QTest::newRow("bitrate 56") << br56 << false << " -br 56 -of 22050 -ocp -oc 2 -nr  -q";
    OGGSettings br64 = br56;
    br64.Bitrate = 64;
    br64.Channels = 1;
    QTest::newRow("bitrate 64 mono") << br64 << false << " -br 64 -of 22050 -oc 1 -nr  -q";
}

void EncoderSettingsTest::oggArguments() {
    QFETCH(OGGSettings, settings);
    QFETCH(bool, console);
    QFETCH(QString, expected);
    QCOMPARE(BuildOGGArgs(settings, console), expected);
}

void EncoderSettingsTest::oggChannelsAboveTwoAreStoredAsTwo() {
    // A 20-byte .ogs with Channels = 5.
    QTemporaryDir dir;
    // Offset 14 of the encoded record is the byte that comes back as Channels. The loader accepts
    // 5 as it is, and BuildOGGArgs both writes -oc 2 and stores 2 back into the record it is
    // given.
    QByteArray bytes = EncodeOGGSettings(OGGSettings{});
    bytes[14] = 5;
    const QString path = dir.filePath("five.ogs");
    QVERIFY(TestEnv::writeFile(path, bytes));
    OGGSettings s;
    QVERIFY(LoadOGGSettings(path, s));
    QCOMPARE(s.Channels, std::int16_t(5));
    QVERIFY(BuildOGGArgs(s, false).contains(" -oc 2"));
    QCOMPARE(s.Channels, std::int16_t(2));
}

void EncoderSettingsTest::oggQualityIgnoresTheDesktopLocale() {
    const QLocale saved;
    // The default locale is switched to German, whose decimal separator is a comma, and restored
    // before any check. A failing check returns from the test, so it must not leave the locale
    // changed for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OGGSettings s;
    s.Quality = 4200;
    const QString args = BuildOGGArgs(s, false);
    QLocale::setDefault(saved);
    QVERIFY2(args.startsWith(" -oeq 0.42 "), qPrintable(args));
    // The label is built from the slider position times 0.2, so 21 shows 4.2, and it also prints a
    // point.
    QCOMPARE(OggQualityLabel(21), QStringLiteral("4.2 [~128 kbps]"));
}

void EncoderSettingsTest::flacArguments_data() {
    QTest::addColumn<FLACSettings>("settings");
    QTest::addColumn<bool>("console");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << FLACSettings{} << false << " -5 -V -f --replay-gain -s";
    // The braces fill Level, then Verify, then leave the last member empty. With Verify false, -V
    // is absent, and console mode gives --no-silent in place of -s.
    FLACSettings fast{0, false, {}};
    QTest::newRow("level 0 console") << fast << true << " -0 -f --replay-gain --no-silent";
    FLACSettings best{8, true, {}};
    QTest::newRow("level 8") << best << false << " -8 -V -f --replay-gain -s";
}

void EncoderSettingsTest::flacArguments() {
    QFETCH(FLACSettings, settings);
    QFETCH(bool, console);
    QFETCH(QString, expected);
    QCOMPARE(BuildFLACArgs(settings, console), expected);
}

void EncoderSettingsTest::listsAndHelpers() {
    QCOMPARE(BitrateTexts().first(), QStringLiteral("32 kbps"));
    QCOMPARE(BitrateTexts().size(), 14);
    QCOMPARE(SamplerateTexts().last(), QStringLiteral("48000 Hz"));
    // A value not in the list maps to 0, the same index as the first entry: 130 kbps and 44000 Hz
    // both give 0.
    QCOMPARE(BitrateIndex(128), 8);
    QCOMPARE(BitrateIndex(130), 0);
    QCOMPARE(SamplerateIndex(44100), 7);
    QCOMPARE(SamplerateIndex(44000), 0);
    QCOMPARE(Mp3QualityTexts().size(), 10);
    QCOMPARE(Mp3QualityTexts()[2], QStringLiteral("q=2 [Recommended - For best Quality]"));
    const int rates[] = {64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    // Quality levels 0 to 10 map onto the eleven rates in this table, in order.
    for (int level = 0; level <= 10; ++level) QCOMPARE(QualityToBitrate(level), rates[level]);
    // One auto sample-rate index for each of the fourteen bitrate indexes. Indexes outside 0 to 13
    // give 0.
    const int autoIndex[] = {3, 3, 4, 5, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int i = 0; i < 14; ++i) QCOMPARE(AutoSamplerateIndex(i), autoIndex[i]);
    QCOMPARE(AutoSamplerateIndex(14), 0);
    QCOMPARE(AutoSamplerateIndex(-1), 0);
    // The slider divided by 5 gives the level shown: 27 shows 5.4. The bracketed figure follows
    // the whole part of the level, so both 20 and 21 show ~128 kbps.
    QCOMPARE(OggQualityLabel(20), QStringLiteral("4 [~128 kbps]"));
    QCOMPARE(OggQualityLabel(0), QStringLiteral("0 [~64 kbps]"));
    QCOMPARE(OggQualityLabel(27), QStringLiteral("5.4 [~160 kbps]"));
    QCOMPARE(OggQualityLabel(50), QStringLiteral("10 [~384 kbps]"));
}

void EncoderSettingsTest::presets() {
    QCOMPARE(Mp3PresetNames(), (QStringList{"User defined Configuration", "64kbps Low quality Mono",
                                            "128-256kbps Variable Bitrate", "192kbps CD quality CBR",
                                            "320kbps Maximum quality CBR"}));
    QCOMPARE(OggPresetNames().size(), 5);
    QCOMPARE(FlacPresetNames(),
             (QStringList{"User defined Configuration", "Fastest Larger Output File - CL=0",
                          "Best Compression Ratio - CL=8"}));
    // Entry 0, "User defined Configuration", and an index past the last preset both return false.
    // Preset 2 still produces --resample although AutoSamplerate was set beforehand, so applying a
    // preset overwrites that field.
    MP3Settings m;
    m.Copyright = true;
    m.AutoSamplerate = true;
    QVERIFY(!ApplyMp3Preset(0, m));
    QVERIFY(ApplyMp3Preset(2, m));
    QCOMPARE(BuildMP3Args(m, false),
             QStringLiteral(" -b 128 -B 256 --resample 44100 -m j -q 2 -V 1 --vbr-new -p -S"));
    QVERIFY(ApplyMp3Preset(1, m));
    QCOMPARE(BuildMP3Args(m, false), QStringLiteral(" -b 64 --resample 22050 -m m -q 2 -p -S"));
    QVERIFY(ApplyMp3Preset(4, m));
    QCOMPARE(BuildMP3Args(m, false), QStringLiteral(" -b 320 --resample 44100 -m j -q 0 -p -S"));
    QVERIFY(!ApplyMp3Preset(5, m));
    OGGSettings o;
    // OGG presets switch modes as well: 1 is quality 0 in mono, 3 is 256 kbps bitrate mode, and 4
    // returns to quality mode at level 9.
    QVERIFY(ApplyOggPreset(1, o));
    QCOMPARE(BuildOGGArgs(o, false), QStringLiteral(" -oeq 0 -ocp -oc 1 -nr  -q"));
    QVERIFY(ApplyOggPreset(3, o));
    QCOMPARE(BuildOGGArgs(o, false), QStringLiteral(" -br 256 -of 44100 -oc 2 -q"));
    QVERIFY(ApplyOggPreset(4, o));
    QCOMPARE(BuildOGGArgs(o, false), QStringLiteral(" -oeq 0.9 -oc 2 -q"));
    FLACSettings f;
    QVERIFY(ApplyFlacPreset(1, f));
    QCOMPARE(f.Level, std::int16_t(0));
    QVERIFY(ApplyFlacPreset(2, f));
    QCOMPARE(f.Level, std::int16_t(8));
    QVERIFY(f.Verify);
}

void EncoderSettingsTest::mpsBytes() {
    MP3Settings s;
    s.BitrateMin = 128;
    s.BitrateMax = 320;
    s.Samplerate = 44100;
    s.Quality = 2;
    s.VBRQuality = 1;
    s.ChannelMode = 3;
    s.UseVBR = true;
    s.FastVBR = false;
    s.Private = true;
    s.Copyright = false;
    s.Checksum = true;
    s.Original = true;
    s.AutoSamplerate = false;
    // The expected record is written out field by field. The size check guards this table itself,
    // so a mistyped group fails on the size before the byte comparison.
    const QByteArray expected =
        Hex("80000000 40010000 44ac0000 0200 0100 0300 ffff 0000 ffff 0000 ffff ffff 0000 3330");
    QCOMPARE(expected.size(), kMp3RecordSize);
    QCOMPARE(EncodeMP3Settings(s).toHex(' '), expected.toHex(' '));
    QTemporaryDir dir;
    const QString path = dir.filePath("x.mps");
    MP3Settings saved = s;
    // SaveMP3Settings sets Version to "30" on the record passed in, which is why the round trip
    // compares against saved and not against s.
    QVERIFY(SaveMP3Settings(path, saved));
    QCOMPARE(saved.Version, QStringLiteral("30"));
    QCOMPARE(TestEnv::readFile(path), expected);
    MP3Settings back;
    QVERIFY(LoadMP3Settings(path, back));
    QCOMPARE(back, saved);
}

void EncoderSettingsTest::ogsBytes() {
    OGGSettings s;
    s.Bitrate = 256;
    s.Samplerate = 22050;
    s.Quality = 4200;
    s.Normalize = true;
    s.Channels = 1;
    s.UseQuality = false;
    // EncodeOGGSettings does not depend on Version being set, but DecodeOGGSettings fills it with
    // "30", so s gets that value before the two records are compared.
    const QByteArray expected = Hex("00010000 22560000 68100000 ffff 0100 0000 3330");
    QCOMPARE(expected.size(), kOggRecordSize);
    QCOMPARE(EncodeOGGSettings(s).toHex(' '), expected.toHex(' '));
    OGGSettings back;
    QVERIFY(DecodeOGGSettings(expected, back));
    s.Version = QStringLiteral("30");
    QCOMPARE(back, s);
}

void EncoderSettingsTest::flsBytes() {
    FLACSettings s{8, false, {}};
    const QByteArray expected = Hex("0800 0000 3330");
    QCOMPARE(EncodeFLACSettings(s), expected);
    FLACSettings back;
    QVERIFY(DecodeFLACSettings(expected, back));
    QCOMPARE(back.Level, std::int16_t(8));
    QVERIFY(!back.Verify);
    // A default FLAC record holds level 5 with verify on.
    QCOMPARE(EncodeFLACSettings(FLACSettings{}), Hex("0500 ffff 3330"));
}

void EncoderSettingsTest::loadRefusesAndChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    // For each format there are five inputs that must be refused: the last byte changed (the row
    // named version 3.1), one byte short, one byte too long, empty, and a missing file. The
    // missing file is marked by a text the test function never writes to disk.
    for (const char* kind : {"mps", "ogs", "fls"}) {
        const QByteArray good = QByteArray(kind) == "mps"   ? EncodeMP3Settings(MP3Settings{})
                                : QByteArray(kind) == "ogs" ? EncodeOGGSettings(OGGSettings{})
                                                            : EncodeFLACSettings(FLACSettings{});
        QByteArray version31 = good;
        version31[version31.size() - 1] = '1';
        QTest::addRow("%s version 3.1", kind) << kind << version31;
        QTest::addRow("%s one byte short", kind) << kind << good.left(good.size() - 1);
        QTest::addRow("%s one byte long", kind) << kind << good + '\0';
        QTest::addRow("%s empty", kind) << kind << QByteArray();
        QTest::addRow("%s missing", kind) << kind << QByteArray("<missing>");
    }
}

void EncoderSettingsTest::loadRefusesAndChangesNothing() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("f." + kind);
    if (bytes != "<missing>") QVERIFY(TestEnv::writeFile(path, bytes));
    // Each record is set away from its defaults before loading, so a loader that wrote part of a
    // record before failing would show up in the comparisons that follow.
    MP3Settings mp3;
    mp3.BitrateMin = 40;
    OGGSettings ogg;
    ogg.Bitrate = 40;
    FLACSettings flac{1, false, {}};
    const MP3Settings mp3Before = mp3;
    const OGGSettings oggBefore = ogg;
    const FLACSettings flacBefore = flac;
    if (kind == "mps") QVERIFY(!LoadMP3Settings(path, mp3));
    if (kind == "ogs") QVERIFY(!LoadOGGSettings(path, ogg));
    if (kind == "fls") QVERIFY(!LoadFLACSettings(path, flac));
    QCOMPARE(mp3, mp3Before);
    QCOMPARE(ogg, oggBefore);
    QCOMPARE(flac, flacBefore);
    // Through the panel: the controls keep their values.
    Mp3Panel mp3Panel;
    OggPanel oggPanel;
    FlacPanel flacPanel;
    // The MP3 panel is moved off its defaults first, so a failed load that reset the controls
    // would still be caught.
    mp3Panel.chooseMinBitrate(1);
    const auto mp3Controls = mp3Panel.controls();
    const auto oggControls = oggPanel.controls();
    const auto flacControls = flacPanel.controls();
    QVERIFY(!(kind == "mps"   ? mp3Panel.loadFile(path)
              : kind == "ogs" ? oggPanel.loadFile(path)
                              : flacPanel.loadFile(path)));
    QVERIFY(mp3Panel.controls() == mp3Controls);
    QVERIFY(oggPanel.controls() == oggControls);
    QVERIFY(flacPanel.controls() == flacControls);
}

void EncoderSettingsTest::saveReplacesThroughATemporaryFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.fls");
    FLACSettings first{2, true, {}};
    QVERIFY(SaveFLACSettings(path, first));
    const QByteArray before = TestEnv::readFile(path);
    // A save the system stops half-way (a file-size limit, as a full disc would): the old
    // file stays whole, and no temporary file is left.
    const bool saved = EncodingTest::RunWithFileSizeLimit(3, [&] {
        FLACSettings second{7, false, {}};
        return SaveFLACSettings(path, second);
    });
    QVERIFY(!saved);
    QCOMPARE(TestEnv::readFile(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.fls"});
    // The same for a folder that is not there.
    FLACSettings second{7, false, {}};
    // A save into a folder that does not exist fails. The next save over the existing file must
    // replace its bytes and still leave only keep.fls in the folder.
    QVERIFY(!SaveFLACSettings(dir.filePath("none/x.fls"), second));
    QVERIFY(SaveFLACSettings(path, second));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.fls"});
    QCOMPARE(TestEnv::readFile(path), EncodeFLACSettings(second));
}

void EncoderSettingsTest::setupDefaultsAndStore() {
    const EncDecSetup d;
    // A fresh setup has only PAE, ERO and OCL set.
    QVERIFY(!d.CFD && !d.DII && !d.DSF && !d.DWF && !d.DRF && !d.PRS && d.PAE && !d.PDU && d.ERO && !d.ECO &&
            !d.OSS && !d.OSC && d.OCL);
    OrderedStore store;
    EncDecSetup s;
    s.CFD = true;
    s.OSC = true;
    s.PAE = false;
    s.PRS = true;
    WriteEncDecSetup(store, "App30", s);
    // Keys are written in a fixed order that is not alphabetical (DSF comes before DRF), and
    // booleans are stored as the texts "True" and "False" in the "EncDec" section.
    QCOMPARE(store.keys, (QStringList{"CFD", "DSF", "DRF", "DWF", "DII", "ECO", "ERO", "OCL", "OSC", "OSS",
                                      "PAE", "PDU", "PRS"}));
    QCOMPARE(store.read("App30", "EncDec", "CFD"), QStringLiteral("True"));
    QCOMPARE(store.read("App30", "EncDec", "PAE"), QStringLiteral("False"));
    EncDecSetup back;
    QVERIFY(ReadEncDecSetup(store, "App30", back));
    QCOMPARE(back, s);
}

void EncoderSettingsTest::setupReadFailsOnMissingOrBadKey() {
    MemorySettingsStore store;
    EncDecSetup s;
    s.OSS = true;
    WriteEncDecSetup(store, "App30", s);
    // Once PDU is removed, the read fails and kept is left as it was: DII is still true and OSS is
    // not taken from the store.
    store.remove("App30", "EncDec", "PDU");
    EncDecSetup kept;
    kept.DII = true;
    QVERIFY(!ReadEncDecSetup(store, "App30", kept));
    QVERIFY(kept.DII);
    QVERIFY(!kept.OSS);
    WriteEncDecSetup(store, "App30", s);
    // A value that is neither "True" nor "False" also makes the whole read fail, with nothing
    // applied.
    store.write("App30", "EncDec", "ERO", "maybe");
    QVERIFY(!ReadEncDecSetup(store, "App30", kept));
    QVERIFY(!kept.OSS);
    QCOMPARE(
        EncDecSetupLoadFailedText(),
        QStringLiteral("Be sure to set the encoder/decoder tool up correctly in the main preferences..."));
}

void EncoderSettingsTest::diskEstimate() {
    MP3Settings mp3;
    OGGSettings ogg;
    // Encoded formats give kbps × 128 bytes per second, using BitrateMax under VBR (256 by
    // default). FLAC gives half of the WAV figure.
    QCOMPARE(OutputBytesPerSecond(JobMode::DecodeToWav, mp3, ogg), 176400);
    QCOMPARE(OutputBytesPerSecond(JobMode::EncodeToMp3, mp3, ogg), 128 * 128);
    mp3.UseVBR = true;
    QCOMPARE(OutputBytesPerSecond(JobMode::EncodeToMp3, mp3, ogg), 128 * 256);
    QCOMPARE(OutputBytesPerSecond(JobMode::EncodeToOgg, mp3, ogg), 128 * 128);
    // Quality 5400 is level 5.4. Its whole part, 5, maps to 160 kbps through QualityToBitrate.
    ogg.Quality = 5400;  // slider 27, level 5.4: level 5
    QCOMPARE(OutputBytesPerSecond(JobMode::EncodeToOgg, mp3, ogg), 128 * 160);
    ogg.UseQuality = false;
    ogg.Bitrate = 96;
    QCOMPARE(OutputBytesPerSecond(JobMode::EncodeToOgg, mp3, ogg), 128 * 96);
    QCOMPARE(OutputBytesPerSecond(JobMode::EncodeToFlac, mp3, ogg), 88200);
    // 3600 s × 176400 B/s is 635,040,000 bytes. Divided by 1,048,576 that is 605.6, shown as 606.
    // Zero seconds gives an empty number before " Mb".
    QCOMPARE(DiskSpaceText(3600, 176400), QStringLiteral("606 Mb"));
    QCOMPARE(DiskSpaceText(0, 176400), QStringLiteral(" Mb"));
    // 100 hours of WAV: past 2^31 bytes-seconds, still right.
    QCOMPARE(DiskSpaceText(360000, 176400), QStringLiteral("60,562 Mb"));
    // 2^32 × 176400 needs 64-bit arithmetic. Divided by 2^20 it is exactly 4096 × 176400, which is
    // 722,534,400, shown with group separators.
    QCOMPARE(DiskSpaceText(std::int64_t(1) << 32, 176400), QStringLiteral("722,534,400 Mb"));
}

QTEST_GUILESS_MAIN(EncoderSettingsTest)
#include "tst_encodersettings.moc"
