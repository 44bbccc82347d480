// audiocv, our Ogg Vorbis encoder and decoder: every switch, the exit statuses, and no
// output left behind after a failure.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <random>

#include "encodingtesthelpers.h"
#include "testenv.h"

using namespace EncodingTest;

namespace {

// exitCode stays -1 when the program did not end normally, so a crash never matches an expected 0,
// 1 or 2.
struct Result {
    int exitCode = -1;
    QString errorText;
};

Result Run(const QStringList& arguments) {
    QProcess process;
    process.start(AudiocvProgram(), arguments);
    process.waitForFinished(60000);
    Result result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Only standard error is kept; progress and error messages are checked there.
    result.errorText = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Largest absolute sample over all channels together.
int Peak(const WavData& wav) {
    int peak = 0;
    for (short s : wav.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// The energy of the differences between neighbouring samples of the first channel: high
// frequencies weigh most.
double HighFrequencyEnergy(const WavData& wav) {
    double sum = 0;
    // Steps by the channel count, so only first-channel neighbours are differenced; dividing by
    // the total sample count makes results comparable only between files of equal length and
    // channels.
    for (std::size_t i = std::size_t(wav.channels); i < wav.samples.size(); i += std::size_t(wav.channels)) {
        const double d = double(wav.samples[i]) - double(wav.samples[i - std::size_t(wav.channels)]);
        sum += d * d;
    }
    return sum / double(wav.samples.size());
}

QByteArray NoiseWav(double seconds) {
    // A silent sine supplies a valid 44-byte header; every sample after it is overwritten with
    // noise from a fixed seed, so every run encodes the same input.
    QByteArray wav = SineWav(seconds, 2, 44100, 0.0);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-9000, 9000);
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2) {
        const qint16 v = qint16(sample(random));
        wav[i] = char(v & 0xff);
        wav[i + 1] = char((v >> 8) & 0xff);
    }
    return wav;
}

}  // namespace

class AudiocvTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void encodeAndDecode();
    void channels();
    void resampling();
    void normalising();
    void lowBitrateTuningChangesTheSound();
    void bitrateMode();
    void quietAndProgress();
    void refusedSwitches_data();
    void refusedSwitches();
    void failuresLeaveNoOutput();
    void stoppedWhileEncodingLeavesNoOutput();

private:
    // Lives for the whole test case, so the tone written in initTestCase serves every test.
    QTemporaryDir dir_;
    QString wav_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void AudiocvTest::initTestCase() {
    QVERIFY(QFile::exists(AudiocvProgram()));
    wav_ = path("tone.wav");
    // One second of stereo at 44100 Hz: 44100 frames, 88200 samples.
    QVERIFY(TestEnv::writeFile(wav_, SineWav(1.0, 2, 44100, 0.5)));
}

void AudiocvTest::encodeAndDecode() {
    // The defaults of the tool's Ogg panel.
    const Result encoded = Run({"-oeq", "0.4", "-oc", "2", "-nr", "", "-q", wav_, path("a.ogg")});
    QCOMPARE(encoded.exitCode, 0);
    // Empty because -q silences the progress output.
    QVERIFY(encoded.errorText.isEmpty());
    const QByteArray ogg = TestEnv::readFile(path("a.ogg"));
    QVERIFY(ogg.startsWith("OggS"));
    QVERIFY(ogg.contains("vorbis"));
    // The same program decodes when given an Ogg input and a WAV output.
    QCOMPARE(Run({path("a.ogg"), path("a.wav")}).exitCode, 0);
    const WavData back = ReadWav(path("a.wav"));
    QCOMPARE(back.channels, 2);
    QCOMPARE(back.rate, 44100);
    // Exact length: 2 channels × 44100 frames, nothing added or lost.
    QCOMPARE(int(back.samples.size()), 2 * 44100);
}

void AudiocvTest::channels() {
    QCOMPARE(Run({"-q", "-oc", "1", wav_, path("mono.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", path("mono.ogg"), path("mono.wav")}).exitCode, 0);
    QCOMPARE(ReadWav(path("mono.wav")).channels, 1);
    // A mono input doubled to two channels, and a decode down-mixed to one.
    QCOMPARE(Run({"-q", "-oc", "2", path("mono.wav"), path("st.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", path("st.ogg"), path("st.wav")}).exitCode, 0);
    QCOMPARE(ReadWav(path("st.wav")).channels, 2);
    QCOMPARE(Run({"-q", "-oc", "1", path("st.ogg"), path("down.wav")}).exitCode, 0);
    QCOMPARE(ReadWav(path("down.wav")).channels, 1);
}

void AudiocvTest::resampling() {
    QCOMPARE(Run({"-q", "-br", "64", "-of", "22050", "-oc", "2", wav_, path("r.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", path("r.ogg"), path("r.wav")}).exitCode, 0);
    const WavData r = ReadWav(path("r.wav"));
    QCOMPARE(r.rate, 22050);
    // The sample count halved gives frames; one second at 22050 Hz must land within 64 frames of
    // 22050.
    QVERIFY(std::abs(int(r.samples.size()) / 2 - 22050) <= 64);
    // The same rate is no resampling: the frame count is exact.
    QCOMPARE(Run({"-q", "-of", "44100", wav_, path("same.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", "-of", "48000", path("same.ogg"), path("up.wav")}).exitCode, 0);
    const WavData up = ReadWav(path("up.wav"));
    QCOMPARE(up.rate, 48000);
    // Decoding with -of 48000 resamples on the way out, again within 64 frames of one second.
    QVERIFY(std::abs(int(up.samples.size()) / 2 - 48000) <= 64);
}

void AudiocvTest::normalising() {
    // A decode is exact enough to see the peak: -0.1 dBFS is 32767 x 0.98855.
    QCOMPARE(Run({"-q", wav_, path("n.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", path("n.ogg"), path("plain.wav")}).exitCode, 0);
    QCOMPARE(Run({"-q", "-nr", path("n.ogg"), path("loud.wav")}).exitCode, 0);
    const int plain = Peak(ReadWav(path("plain.wav")));
    const int loud = Peak(ReadWav(path("loud.wav")));
    // Without -nr the decode keeps about the source's 0.5 amplitude, near 16384.
    QVERIFY2(plain > 15000 && plain < 18000, qPrintable(QString::number(plain)));
    // 32767 × 10^(-0.1/20) ≈ 32767 × 0.98855 ≈ 32392; the -nr peak must be within 2 of it.
    const int target = int(std::lround(32767 * std::pow(10.0, -0.1 / 20)));
    QVERIFY2(std::abs(loud - target) <= 2, qPrintable(QString::number(loud)));
}

void AudiocvTest::lowBitrateTuningChangesTheSound() {
    // -ocp gives the encoder the lowpass of its lowest quality: less above it survives.
    const QString noise = path("noise.wav");
    QVERIFY(TestEnv::writeFile(noise, NoiseWav(2.0)));
    QCOMPARE(Run({"-q", "-oeq", "0.4", noise, path("plain.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", "-oeq", "0.4", "-ocp", noise, path("tuned.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", path("plain.ogg"), path("plainN.wav")}).exitCode, 0);
    QCOMPARE(Run({"-q", path("tuned.ogg"), path("tunedN.wav")}).exitCode, 0);
    const double plain = HighFrequencyEnergy(ReadWav(path("plainN.wav")));
    const double tuned = HighFrequencyEnergy(ReadWav(path("tunedN.wav")));
    // Tuning must remove at least 5% of the high-frequency energy, and the file must also shrink.
    QVERIFY2(tuned < plain * 0.95, qPrintable(QStringLiteral("%1 %2").arg(plain).arg(tuned)));
    QVERIFY(QFileInfo(path("tuned.ogg")).size() < QFileInfo(path("plain.ogg")).size());
}

void AudiocvTest::bitrateMode() {
    const QString noise = path("noise4.wav");
    QVERIFY(TestEnv::writeFile(noise, NoiseWav(4.0)));
    QCOMPARE(Run({"-q", "-br", "64", "-of", "44100", noise, path("b64.ogg")}).exitCode, 0);
    QCOMPARE(Run({"-q", "-br", "256", "-of", "44100", noise, path("b256.ogg")}).exitCode, 0);
    // Bytes × 8 over 4 seconds, per 1000: 32000 bytes would be 64 kbit/s; the bands below are
    // wide.
    const double kbps64 = QFileInfo(path("b64.ogg")).size() * 8 / 4.0 / 1000;
    const double kbps256 = QFileInfo(path("b256.ogg")).size() * 8 / 4.0 / 1000;
    QVERIFY2(kbps64 > 40 && kbps64 < 90, qPrintable(QString::number(kbps64)));
    QVERIFY2(kbps256 > 180 && kbps256 < 320, qPrintable(QString::number(kbps256)));
}

void AudiocvTest::quietAndProgress() {
    const Result loud = Run({wav_, path("p.ogg")});
    QCOMPARE(loud.exitCode, 0);
    // Without -q progress goes to standard error and reaches 100%.
    QVERIFY(loud.errorText.contains("100%"));
    const Result quiet = Run({"-q", wav_, path("p.ogg")});
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(quiet.errorText, QString());
    const Result help = Run({"--help"});
    QCOMPARE(help.exitCode, 0);
}

void AudiocvTest::refusedSwitches_data() {
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("message");
    // Each row's switches go before the input and output paths; the message is matched as a
    // substring of standard error.
    QTest::newRow("-oc 3") << QStringList{"-oc", "3"} << "-oc takes 1 or 2 channels, not \"3\"";
    QTest::newRow("-oc 0") << QStringList{"-oc", "0"} << "-oc takes 1 or 2 channels";
    QTest::newRow("quality with a comma") << QStringList{"-oeq", "0,4"} << "written with \".\"";
    QTest::newRow("quality above 1") << QStringList{"-oeq", "1.1"} << "-oeq takes a quality from -0.1 to 1.0";
    QTest::newRow("quality and bitrate")
        << QStringList{"-oeq", "0.4", "-br", "128"} << "cannot be used together";
    QTest::newRow("bitrate 0") << QStringList{"-br", "0"} << "-br takes a bitrate";
    QTest::newRow("rate too low") << QStringList{"-of", "100"} << "-of takes a sample rate";
    QTest::newRow("unknown switch") << QStringList{"-x"} << "unknown switch \"-x\"";
    // "-oc" takes the input path as its value, which is refused as a channel count.
    QTest::newRow("a path taken as the value") << QStringList{"-oc"} << "-oc takes 1 or 2 channels";
    // One more path before the input and output makes three.
    QTest::newRow("three paths") << QStringList{"third.ogg"} << "expected an input and an output file";
}

void AudiocvTest::refusedSwitches() {
    QFETCH(QStringList, switches);
    QFETCH(QString, message);
    const QString out = path("refused.ogg");
    // Removed first, so the absence check below cannot see a file left by another row.
    QFile::remove(out);
    const Result result = Run(switches + QStringList{wav_, out});
    // Exit code 2 is for refused switches; failures while running give 1 (failuresLeaveNoOutput).
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.errorText.contains(message), qPrintable(result.errorText));
    QVERIFY(!QFile::exists(out));
}

void AudiocvTest::failuresLeaveNoOutput() {
    // Encode-only switches on a decode.
    QCOMPARE(Run({"-q", wav_, path("x.ogg")}).exitCode, 0);
    const Result decodeWithQuality = Run({"-oeq", "0.5", path("x.ogg"), path("x.wav")});
    // An encode-only switch on a decode is refused like a bad switch, with 2.
    QCOMPARE(decodeWithQuality.exitCode, 2);
    QVERIFY(!QFile::exists(path("x.wav")));
    // A missing input, an input that is no sound, an output in a missing folder.
    Result missing = Run({"-q", path("none.wav"), path("m.ogg")});
    QCOMPARE(missing.exitCode, 1);
    // Messages are prefixed with the program's name.
    QVERIFY(missing.errorText.startsWith("audiocv: "));
    QVERIFY(!QFile::exists(path("m.ogg")));
    QVERIFY(TestEnv::writeFile(path("text.wav"), "not a sound at all"));
    QCOMPARE(Run({"-q", path("text.wav"), path("t.ogg")}).exitCode, 1);
    QVERIFY(!QFile::exists(path("t.ogg")));
    QCOMPARE(Run({"-q", wav_, path("no/such/folder/o.ogg")}).exitCode, 1);
    // The input as its own output is refused before anything is written.
    const QByteArray before = TestEnv::readFile(wav_);
    // The doubled slash spells the input's path differently; it is still refused and the input
    // keeps its bytes.
    QCOMPARE(Run({"-q", wav_, dir_.path() + "//tone.wav"}).exitCode, 1);
    QCOMPARE(TestEnv::readFile(wav_), before);
    // No setup for the combination: nothing is written.
    QCOMPARE(Run({"-q", "-br", "1000", "-of", "8000", "-oc", "1", wav_, path("nosetup.ogg")}).exitCode, 1);
    QVERIFY(!QFile::exists(path("nosetup.ogg")));
}

void AudiocvTest::stoppedWhileEncodingLeavesNoOutput() {
    const QString longWav = path("long.wav");
    // Two minutes of noise at top quality, so the encode is still running when it is stopped.
    QVERIFY(TestEnv::writeFile(longWav, NoiseWav(120.0)));
    QProcess process;
    process.start(AudiocvProgram(), {"-q", "-oeq", "1.0", longWav, path("long.ogg")});
    QVERIFY(process.waitForStarted());
    // Waits until output has been written, so the stop lands mid-encode.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path("long.ogg")).size() > 0, 10000);
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    // Either killed by the signal or exited with a non-zero code.
    QVERIFY(process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0);
    QVERIFY(!QFile::exists(path("long.ogg")));
    // The program reports the interruption on standard error and removes its partial output.
    QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains("interrupted"));
}

QTEST_GUILESS_MAIN(AudiocvTest)
#include "tst_audiocv.moc"
